/*
 * Walks a piece's part list in order and makes one scene object per part, hung under the root or
 * under a part made earlier, then gives it a scaled unit mesh, a shared material and a collider
 * expressed in the object's own scaled space. The unit meshes come into being together on the
 * first call of UnitMesh and are reused after that. Templates run the same build later, each time
 * a new root is handed to them.
 */
#include "app/scenes/main/PieceBuilder.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/main/MainSceneData.h"
#include "app/scenes/main/TrackPieces.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A flat arrow pointing along +z: two bars meeting at the tip.
engine::MeshPtr MakeChevron() {
    // Each bar covers 0.5 in x and 1 in z, so its length is the hypotenuse, about 1.118, and its
    // tilt about 26.6 degrees.
    const float halfAngle = std::atan2(0.5f, 1.0f);
    const float barLength = std::hypot(0.5f, 1.0f);
    engine::MeshPtr bar = engine::MeshBuilder::Box({0.3f, 1.0f, barLength});
    std::vector<engine::MeshPart> parts;
    for (float side : {-1.0f, 1.0f}) {
        engine::Matrix4 m = glm::translate(engine::Matrix4(1.0f), engine::Vector3(side * 0.25f, 0.0f, 0.0f));
        // Applied to the bar before the translation, so it turns about its own centre. For side 1
        // the far end lands at x = 0.25 - 0.25 = 0, z = 0.5, where the other bar's end meets it.
        m = glm::rotate(m, -side * halfAngle, engine::Vector3(0.0f, 1.0f, 0.0f));
        parts.push_back({bar, m, {255, 255, 255, 255}});
    }
    return engine::MeshBuilder::Combine(parts, "chevron");
}

// The unit box of a row's wall: its front face only as a strip at each end,
// each as wide as TrackLook::rowFrontStrip once the box has the wall's reach.
engine::MeshPtr MakeRowBlock() {
    const engine::MeshPtr box = engine::MeshBuilder::Box(engine::Vector3(1.0f));
    auto open = std::make_shared<engine::Mesh>("row block");
    open->vertices = box->vertices;
    for (size_t i = 0; i + 2 < box->indices.size(); i += 3) {
        // One vertex is enough to classify a triangle, as long as the box gives each face its own
        // vertices with flat normals.
        const bool front = box->vertices[box->indices[i]].normal.z < -0.5f;
        if (!front) open->indices.insert(open->indices.end(), box->indices.begin() + i, box->indices.begin() + i + 3);
    }
    open->MarkChanged();
    // The part is later scaled in x by its width, which is wallReach for a row's wall, so dividing
    // here makes the strip come out at rowFrontStrip.
    const float strip = TrackLook::rowFrontStrip / TrackLook::wallReach;
    const engine::MeshPtr face = engine::MeshBuilder::Quad(strip, 1.0f);
    std::vector<engine::MeshPart> parts{{open, engine::Matrix4(1.0f), {255, 255, 255, 255}}};
    for (float side : {-1.0f, 1.0f}) {
        // Puts the strip's outer edge on the box's edge: a strip of 0.2 is centred at 0.4 and
        // covers 0.3 to 0.5.
        const engine::Vector3 at(side * (0.5f - strip * 0.5f), 0.0f, -0.5f);
        parts.push_back({face, glm::translate(engine::Matrix4(1.0f), at), {255, 255, 255, 255}});
    }
    return engine::MeshBuilder::Combine(parts, "row block");
}

// Drops the path before the last slash: "LaserLeft/Beam" becomes "Beam". Parent lookup still uses
// the full name.
std::string_view ObjectName(std::string_view partName) {
    const size_t slash = partName.rfind('/');
    return slash == std::string_view::npos ? partName : partName.substr(slash + 1);
}

void AddCollider(const PartDesign& part, engine::SceneObject& object) {
    if (part.collider == PartCollider::Sphere) {
        object.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), part.size.x * part.colliderScale * 0.5f);
        return;
    }
    if (part.collider != PartCollider::Box) return;
    // The object is scaled to the drawn size; the collider is given in that
    // scaled space.
    const ColliderBox box = ColliderBoxOf(part);
    // Empty parts stay unscaled, so their box keeps its real size. Drawn parts need a non-zero
    // extent on every axis. A spike of height 0.8 at y 0.4 with scale 0.5 has a box 0.4 high
    // centred at y 0.2, which becomes height 0.5 at y -0.25 here.
    const engine::Vector3 scale = part.shape == PartShape::Empty ? engine::Vector3(1.0f) : part.size;
    object.AddComponent<engine::BoxCollider>((box.center - part.position) / scale, box.size / scale);
}

}  // namespace

engine::MeshPtr UnitMesh(PartShape shape) {
    static const engine::MeshPtr box = engine::MeshBuilder::Box(engine::Vector3(1.0f));
    static const engine::MeshPtr cylinder = engine::MeshBuilder::Cylinder(0.5f, 1.0f, 24);
    static const engine::MeshPtr cone = engine::MeshBuilder::Cone(0.5f, 1.0f, 16);
    static const engine::MeshPtr pyramid = engine::MeshBuilder::Pyramid(1.0f, 1.0f);
    static const engine::MeshPtr sphere = engine::MeshBuilder::Sphere(0.5f, 20, 14);
    static const engine::MeshPtr chevron = MakeChevron();
    static const engine::MeshPtr rowBlock = MakeRowBlock();
    static const engine::MeshPtr panel = engine::MeshBuilder::Quad(1.0f, 1.0f);
    switch (shape) {
        case PartShape::Box:
        case PartShape::Plate: return box;
        case PartShape::Cylinder: return cylinder;
        case PartShape::Cone: return cone;
        case PartShape::Pyramid: return pyramid;
        case PartShape::Sphere: return sphere;
        case PartShape::Chevron: return chevron;
        case PartShape::RowBlock: return rowBlock;
        case PartShape::Panel: return panel;
        case PartShape::Empty: break;
    }
    // Empty has no mesh; BuildPiece adds no renderer for it.
    return {};
}

int LayerOf(std::string_view layerName) {
    if (layerName.empty()) return 0;
    const int layer = engine::Engine::Get().GetLayers().NameToLayer(layerName);
    return layer < 0 ? 0 : layer;
}

void BuildPiece(const PieceDesign& piece, engine::SceneObject& root) {
    std::vector<std::pair<std::string_view, engine::SceneObject*>> made;
    made.reserve(piece.parts.size());
    for (const PartDesign& part : piece.parts) {
        engine::SceneObject* parent = &root;
        // Only parts already made can be found, so a parent must be listed before its children;
        // otherwise the child ends up directly under the root.
        for (const auto& [name, object] : made)
            if (name == part.parent) parent = object;
        engine::SceneObject& object = engine::SceneObject::Create(std::string(ObjectName(part.name)), parent);
        object.layer = LayerOf(part.layer);
        engine::Transform& t = object.GetTransform();
        t.localPosition = part.position;
        t.SetLocalEulerAngles(part.eulerDegrees);
        // Empty parts keep scale 1 because their size may be zero, as in the laser groups, and
        // that scale would flatten all their children.
        if (part.shape != PartShape::Empty) {
            t.localScale = part.size;
            object.AddComponent<engine::MeshRenderer>(UnitMesh(part.shape), MainSceneData::Material(part.material));
        }
        AddCollider(part, object);
        made.emplace_back(part.name, &object);
    }
}

// The piece is captured by reference and must outlive the template; the track's pieces meet this
// as function-local statics. The finish callable is owned by the template and may be empty.
SceneObjectTemplate PieceTemplate(const PieceDesign& piece, std::function<void(engine::SceneObject&)> finish) {
    return {std::string(piece.name), [&piece, finish = std::move(finish)](engine::SceneObject& root) {
                BuildPiece(piece, root);
                if (finish) finish(root);
            }};
}
