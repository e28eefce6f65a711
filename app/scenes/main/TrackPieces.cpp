#include "app/scenes/main/TrackPieces.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using engine::Vector3;
namespace L = TrackLook;

namespace {

// A wall block standing on the floor over [x0, x1] by [z0, z1]; its
// collider is exactly what is drawn.
PartDesign Block(std::string_view name, std::string_view parent, float x0, float x1, float z0, float z1,
               std::string_view material, std::string_view layer, float height = L::wallHeight) {
    return {name, parent, PartShape::Box, {(x0 + x1) * 0.5f, height * 0.5f, (z0 + z1) * 0.5f},
            {x1 - x0, height, z1 - z0}, material, layer, PartCollider::Box};
}

// A spike: a pyramid whose collider is a box standing inside its lower half,
// so a ball grazing the slope is spared.
PartDesign Spike(std::string_view name, std::string_view parent, float x, float z) {
    PartDesign spike{name, parent, PartShape::Pyramid, {x, 0.4f, z}, {0.9f, 0.8f, 0.9f}, "Danger", "WallShape",
                   PartCollider::Box};
    spike.colliderScale = 0.5f;
    return spike;
}

PartDesign Decoration(std::string_view name, std::string_view parent, PartShape shape, Vector3 position, Vector3 size,
                    std::string_view material) {
    return {name, parent, shape, position, size, material, {}, PartCollider::None};
}

// Names of parts made in loops must outlive the tables; they live here.
std::string_view Keep(std::string name) {
    static std::vector<std::unique_ptr<std::string>> names;
    names.push_back(std::make_unique<std::string>(std::move(name)));
    return *names.back();
}

// Spikes standing across at one z, on a dark base plate.
void AddSpikeRow(std::vector<PartDesign>& parts, std::string_view parent, std::string_view name, float z,
                 std::initializer_list<float> xs) {
    float lo = 1e9f, hi = -1e9f;
    int i = 0;
    for (float x : xs) {
        parts.push_back(Spike(Keep(std::string(name) + std::to_string(++i)), parent, x, z));
        lo = std::min(lo, x - 0.45f);
        hi = std::max(hi, x + 0.45f);
    }
    parts.push_back(Decoration(Keep(std::string(name) + "Base"), parent, PartShape::Plate,
                               {(lo + hi) * 0.5f, 0.01f, z}, {hi - lo, 0.02f, 1.0f}, "DangerBase"));
}

// A laser from a post at fromX across to a post at toX, at local z. The
// beam is fatal only while it fires; the posts always are.
void AddLaser(std::vector<PartDesign>& parts, std::string_view name, float fromX, float toX, float z) {
    const float dir = toX > fromX ? 1.0f : -1.0f;
    const float half = L::laserPostSize * 0.5f;
    const float emitterX = fromX + dir * half, targetX = toX - dir * half;
    const float mid = (emitterX + targetX) * 0.5f;
    parts.push_back(Decoration(name, "Group", PartShape::Empty, {mid, 0.0f, z}, {0.0f, 0.0f, 0.0f}, {}));
    parts.push_back(Block(Keep(std::string(name) + "/Emitter"), name, emitterX - mid - half, emitterX - mid + half,
                          -half, half, "Danger", "WallShape", L::laserPostHeight));
    parts.push_back(Block(Keep(std::string(name) + "/Target"), name, targetX - mid - half, targetX - mid + half,
                          -half, half, "Danger", "WallShape", L::laserPostHeight));
    const float length = std::fabs(targetX - emitterX) - L::laserPostSize;
    parts.push_back({Keep(std::string(name) + "/Beam"), name, PartShape::Box, {0.0f, L::laserBeamHeight, 0.0f},
                     {length, L::laserBeamThickness, L::laserBeamThickness}, "LaserBeam", "WallShape",
                     PartCollider::Box});
    parts.push_back(Decoration(Keep(std::string(name) + "/ParticleTarget"), name, PartShape::Empty,
                               {targetX - mid - dir * half, L::laserBeamHeight, 0.0f}, {0.0f, 0.0f, 0.0f}, {}));
}

// The part every shape wall shares: side walls closing the room, and the
// trigger at its end that lets the recycler hide the room once passed.
PieceDesign Room(std::string_view name) {
    PieceDesign room{name, {}};
    room.parts.push_back(Decoration("Group", {}, PartShape::Empty, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {}));
    const float outer = L::roomHalfWidth + L::wallReach;
    room.parts.push_back(Block("SideLeft", "Group", -outer, -L::roomHalfWidth, L::roomEntryZ, L::roomExitZ,
                               "RoomWall", "WallShape"));
    room.parts.push_back(Block("SideRight", "Group", L::roomHalfWidth, outer, L::roomEntryZ, L::roomExitZ,
                               "RoomWall", "WallShape"));
    // Unseen: a pale line across the floor would read as a beam or a low
    // wall, and it is neither; it is only there for the recycler.
    PartDesign exit = Block("ExitTrigger", "Group", -L::roomHalfWidth, L::roomHalfWidth, 26.75f, 27.25f, {},
                          "WallShapeTrigger", 0.02f);
    exit.shape = PartShape::Empty;
    room.parts.push_back(exit);
    return room;
}

// The whole front face of a row's wall, drawn only where no row stands in
// front (the run controller shows it); the wall itself draws just the
// ends of that face.
PartDesign FrontFace(std::string_view name, float x0, float x1) {
    return {name, {}, PartShape::Panel, {(x0 + x1) * 0.5f, L::wallHeight * 0.5f, -L::wallDepth * 0.5f},
            // A flat shape: its depth is only a scale that keeps the normal sound.
            {x1 - x0, L::wallHeight, 1.0f}, "Wall", "Wall", PartCollider::None};
}

PieceDesign MakeRow() {
    const float outer = L::gapHalfWidth + L::wallReach;
    const float d = L::wallDepth * 0.5f;
    PartDesign left = Block("Left", {}, -outer, -L::gapHalfWidth, -d, d, "Wall", "Wall");
    PartDesign right = Block("Right", {}, L::gapHalfWidth, outer, -d, d, "Wall", "Wall");
    left.shape = right.shape = PartShape::RowBlock;
    return {"Wall",
            {left, right, FrontFace("LeftFront", -outer, -L::gapHalfWidth),
             FrontFace("RightFront", L::gapHalfWidth, outer)}};
}

PieceDesign MakeFirstWall() {
    // The corridor the ball starts in, up to the face of the first row.
    const float outer = L::gapHalfWidth + L::wallReach;
    return {"FirstWall",
            {Block("Left", {}, -outer, -L::gapHalfWidth, -10.0f, 3.5f, "Wall", "FirstWall"),
             Block("Right", {}, L::gapHalfWidth, outer, -10.0f, 3.5f, "Wall", "FirstWall")}};
}

PieceDesign MakeGoal() {
    // Nothing to touch: the ball finds the goal by its z. The posts stand
    // beyond the gap's edges, where the last row's walls were.
    const float postX = L::gapHalfWidth + 0.35f;
    return {"Goal",
            {Decoration("Line", {}, PartShape::Plate, {0.0f, 0.01f, 0.0f}, {2.0f * L::gapHalfWidth, 0.02f, 1.0f},
                        "Goal"),
             Decoration("PostLeft", {}, PartShape::Cylinder, {-postX, 1.4f, 0.0f}, {0.3f, 2.8f, 0.3f}, "GoalPost"),
             Decoration("PostRight", {}, PartShape::Cylinder, {postX, 1.4f, 0.0f}, {0.3f, 2.8f, 0.3f}, "GoalPost"),
             Decoration("Banner", {}, PartShape::Box, {0.0f, 2.8f, 0.0f}, {2.0f * postX + 0.3f, 0.4f, 0.1f}, "Goal")}};
}

PieceDesign MakeCoin() {
    // The collider is the sphere the spinning disc sweeps through.
    PartDesign spin{"Coin", {}, PartShape::Empty, {0.0f, 0.6f, 0.0f}, {0.7f, 0.7f, 0.7f}, {}, "Coin",
                  PartCollider::Sphere};
    PartDesign disc = Decoration("Disc", "Coin", PartShape::Cylinder, {0.0f, 0.0f, 0.0f}, {0.7f, 0.1f, 0.7f}, "Coin");
    disc.eulerDegrees = {90.0f, 0.0f, 0.0f};
    return {"Coin", {spin, disc}};
}

PieceDesign MakeJump() {
    // The jump wall is narrower than the pad, so a ball that would meet the
    // wall has touched the pad (and switched the wall off) first.
    PartDesign pad = Block("Pad", {}, -0.6f, 0.6f, -0.6f, 0.6f, "PadBase", "Jump", 0.12f);
    pad.shape = PartShape::Plate;
    return {"Jump",
            {pad,
             Decoration("Arrow", {}, PartShape::Chevron, {0.0f, 0.14f, 0.0f}, {0.8f, 0.04f, 0.6f}, "JumpTop"),
             Block("JumpWall", {}, -0.35f, 0.35f, 1.35f, 1.85f, "Danger", "WallShape", 1.0f)}};
}

PieceDesign MakeSpeedBurst() {
    PartDesign pad = Block("Pad", {}, -0.6f, 0.6f, -0.8f, 0.8f, "PadBase", "SpeedBurst", 0.12f);
    pad.shape = PartShape::Plate;
    return {"SpeedBurst",
            {pad,
             Decoration("ArrowFront", {}, PartShape::Chevron, {0.0f, 0.14f, 0.35f}, {0.8f, 0.04f, 0.5f}, "SpeedTop"),
             Decoration("ArrowBack", {}, PartShape::Chevron, {0.0f, 0.14f, -0.35f}, {0.8f, 0.04f, 0.5f}, "SpeedTop")}};
}

PieceDesign MakeSpikes() {
    PieceDesign spikes{"Spikes", {}};
    spikes.parts.push_back(Spike("SpikeFront", {}, 0.0f, -0.45f));
    spikes.parts.push_back(Spike("SpikeBack", {}, 0.0f, 0.45f));
    spikes.parts.push_back(
        Decoration("Base", {}, PartShape::Plate, {0.0f, 0.01f, 0.0f}, {0.9f, 0.02f, 1.8f}, "DangerBase"));
    return spikes;
}

// 1: pillars in the middle, then at the sides, then in the middle again.
PieceDesign MakePillars() {
    PieceDesign room = Room("WallShape1");
    room.parts.push_back(Block("PillarFront", "Group", -1.25f, 1.25f, 8.0f, 9.5f, "RoomWall", "WallShape"));
    room.parts.push_back(Block("PillarLeft", "Group", -5.0f, -2.25f, 15.0f, 16.5f, "RoomWall", "WallShape"));
    room.parts.push_back(Block("PillarRight", "Group", 2.25f, 5.0f, 15.0f, 16.5f, "RoomWall", "WallShape"));
    room.parts.push_back(Block("PillarBack", "Group", -1.25f, 1.25f, 22.0f, 23.5f, "RoomWall", "WallShape"));
    return room;
}

// 2: two lasers, the first across the left, the second across the right.
PieceDesign MakeLaserGates() {
    PieceDesign room = Room("WallShape2");
    AddLaser(room.parts, "LaserLeft", -L::roomHalfWidth, 0.75f, 9.0f);
    AddLaser(room.parts, "LaserRight", L::roomHalfWidth, -0.75f, 19.0f);
    return room;
}

// 3: baffles from alternate sides.
PieceDesign MakeZigzag() {
    PieceDesign room = Room("WallShape3");
    room.parts.push_back(Block("BaffleFront", "Group", -5.0f, 0.75f, 7.0f, 8.0f, "RoomWall", "WallShape"));
    room.parts.push_back(Block("BaffleBack", "Group", -0.75f, 5.0f, 17.0f, 18.0f, "RoomWall", "WallShape"));
    return room;
}

// 4: beds of spikes: at the sides, in the middle, at the sides.
PieceDesign MakeSpikeGarden() {
    PieceDesign room = Room("WallShape4");
    AddSpikeRow(room.parts, "Group", "SpikesFrontLeft", 8.0f, {-3.6f, -2.7f});
    AddSpikeRow(room.parts, "Group", "SpikesFrontRight", 8.0f, {2.7f, 3.6f});
    AddSpikeRow(room.parts, "Group", "SpikesMiddle", 14.0f, {-0.45f, 0.45f});
    AddSpikeRow(room.parts, "Group", "SpikesBackLeft", 20.0f, {-4.5f, -3.6f, -2.7f});
    AddSpikeRow(room.parts, "Group", "SpikesBackRight", 20.0f, {2.7f, 3.6f, 4.5f});
    return room;
}

// 5: three lasers from alternate sides, each leaving the other side free.
PieceDesign MakeCrossfire() {
    PieceDesign room = Room("WallShape5");
    AddLaser(room.parts, "LaserFront", -L::roomHalfWidth, 0.75f, 6.0f);
    AddLaser(room.parts, "LaserMiddle", L::roomHalfWidth, -0.75f, 15.0f);
    AddLaser(room.parts, "LaserBack", -L::roomHalfWidth, 0.75f, 24.0f);
    return room;
}

// 6: a narrow channel guarded by spikes at its mouth, and a spike bed to
// pass on either side after it.
PieceDesign MakeChannel() {
    PieceDesign room = Room("WallShape6");
    room.parts.push_back(Block("ChannelLeft", "Group", -5.0f, -1.4f, 9.0f, 19.0f, "RoomWall", "WallShape"));
    room.parts.push_back(Block("ChannelRight", "Group", 1.4f, 5.0f, 9.0f, 19.0f, "RoomWall", "WallShape"));
    AddSpikeRow(room.parts, "Group", "SpikesMouthLeft", 8.05f, {-4.3f, -3.4f, -2.5f});
    AddSpikeRow(room.parts, "Group", "SpikesMouthRight", 8.05f, {2.5f, 3.4f, 4.3f});
    AddSpikeRow(room.parts, "Group", "SpikesAfter", 24.0f, {0.0f});
    return room;
}

}  // namespace

bool IsFatalLayer(std::string_view layer) { return layer == "Wall" || layer == "FirstWall" || layer == "WallShape"; }

const PieceDesign& RowPiece() {
    static const PieceDesign piece = MakeRow();
    return piece;
}
const PieceDesign& FirstWallPiece() {
    static const PieceDesign piece = MakeFirstWall();
    return piece;
}
const PieceDesign& GoalPiece() {
    static const PieceDesign piece = MakeGoal();
    return piece;
}
const PieceDesign& CoinPiece() {
    static const PieceDesign piece = MakeCoin();
    return piece;
}
const PieceDesign& JumpPiece() {
    static const PieceDesign piece = MakeJump();
    return piece;
}
const PieceDesign& SpeedBurstPiece() {
    static const PieceDesign piece = MakeSpeedBurst();
    return piece;
}
const PieceDesign& SpikesPiece() {
    static const PieceDesign piece = MakeSpikes();
    return piece;
}

const PieceDesign& ShapeWallPiece(int number) {
    static const PieceDesign pieces[kShapeWallCount] = {MakePillars(),     MakeLaserGates(), MakeZigzag(),
                                                       MakeSpikeGarden(), MakeCrossfire(),  MakeChannel()};
    const int index = number >= 1 && number <= kShapeWallCount ? number - 1 : 0;
    return pieces[index];
}

std::vector<LaserPlacement> LasersOf(const PieceDesign& shapeWall) {
    // Lasers of one room fire in turn rather than together.
    std::vector<LaserPlacement> lasers;
    for (const PartDesign& part : shapeWall.parts)
        if (part.parent == "Group" && part.shape == PartShape::Empty && shapeWall.Find(std::string(part.name) + "/Beam"))
            lasers.push_back({part.name, 0.9f * static_cast<float>(lasers.size())});
    return lasers;
}

ColliderBox ColliderBoxOf(const PartDesign& part) {
    if (part.collider != PartCollider::Box) return {};
    const float s = part.colliderScale;
    switch (part.shape) {
        case PartShape::Pyramid:
        case PartShape::Cone: {
            // Standing on the shape's base.
            const Vector3 size = part.size * s;
            const float baseY = part.position.y - part.size.y * 0.5f;
            return {{part.position.x, baseY + size.y * 0.5f, part.position.z}, size};
        }
        default: return {part.position, part.size * s};
    }
}

Vector3 PiecePosition(const PieceDesign& piece, const PartDesign& part) {
    Vector3 position = part.position;
    for (const PartDesign* p = piece.Find(part.parent); p; p = piece.Find(p->parent)) position += p->position;
    return position;
}
