#include "app/scenes/main/MainSceneData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace MainSceneData {

namespace {

using engine::Color;
using engine::Color32;
using Shading = engine::Material::Shading;
using Blend = engine::Material::Blend;

struct MaterialEntry {
    std::string_view name;
    Color color;
    Shading shading;
    Blend blend;
};

// Walls are pale and solid; everything that ends a run on touch is red on
// a near-black base, and what helps is cyan or yellow on a slate plate: the
// shapes differ as well, so no one has to rely on the colours.
constexpr MaterialEntry kMaterials[] = {
    {"Wall", {0.94f, 0.94f, 0.97f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"RoomWall", {0.82f, 0.86f, 0.95f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"Danger", {0.86f, 0.13f, 0.18f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"DangerBase", {0.16f, 0.07f, 0.09f, 1.0f}, Shading::Lit, Blend::Opaque},
    // A beam is a saturated red core in a near-black sheath: added light
    // would wash out to pale pink on the light floors and read as harmless.
    {"LaserBeam", {0.95f, 0.05f, 0.08f, 0.95f}, Shading::Unlit, Blend::Alpha},
    {"LaserBeamBase", {0.10f, 0.01f, 0.02f, 1.0f}, Shading::Unlit, Blend::Opaque},
    {"LaserGlow", {1.0f, 0.45f, 0.4f, 1.0f}, Shading::Unlit, Blend::Additive},
    {"PadBase", {0.22f, 0.26f, 0.34f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"JumpTop", {0.25f, 0.88f, 0.96f, 1.0f}, Shading::Unlit, Blend::Opaque},
    {"SpeedTop", {1.0f, 0.84f, 0.18f, 1.0f}, Shading::Unlit, Blend::Opaque},
    {"Coin", {1.0f, 0.76f, 0.12f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"Goal", {1.0f, 1.0f, 1.0f, 1.0f}, Shading::Unlit, Blend::Opaque},
    {"GoalPost", {0.30f, 0.31f, 0.36f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"Floor", {0.55f, 0.80f, 0.75f, 1.0f}, Shading::Lit, Blend::Opaque},
    {"Shadow", {0.0f, 0.0f, 0.0f, 0.35f}, Shading::Unlit, Blend::Alpha},
    {"SpeedLines", {1.0f, 1.0f, 1.0f, 0.7f}, Shading::Unlit, Blend::Additive},
    // The crash: shards in the ball's colour and a short flash, blended
    // rather than added so that they keep their dark rims on white walls.
    {"Explosion", {1.0f, 1.0f, 1.0f, 1.0f}, Shading::Unlit, Blend::Alpha},
    {"ExplosionFlash", {1.0f, 1.0f, 1.0f, 1.0f}, Shading::Unlit, Blend::Alpha},
};

// A black and white checkerboard for the goal line.
engine::TexturePtr Checkerboard() {
    constexpr int columns = 12, rows = 2, cell = 8;
    std::vector<uint8_t> pixels(static_cast<size_t>(columns * cell * rows * cell * 4));
    for (int y = 0; y < rows * cell; ++y)
        for (int x = 0; x < columns * cell; ++x) {
            const uint8_t v = ((x / cell + y / cell) % 2) ? 30 : 250;
            uint8_t* p = &pixels[static_cast<size_t>((y * columns * cell + x) * 4)];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto texture = std::make_shared<engine::Texture>(columns * cell, rows * cell, std::move(pixels), "checkerboard");
    texture->filter = engine::Texture::Filter::Nearest;
    return texture;
}

// A particle's picture: opaque inside a shape (distance below 1 from the
// middle, with a pixel of soft edge), white within rimFrom of the middle and
// dark towards the edge. The particle's colour multiplies it, so the middle
// shows the colour and the rim shows a dark edge of it, which reads on
// white walls and light floors where a plain bright sprite vanishes.
engine::TexturePtr RimmedSprite(std::string name, float (*distance)(float u, float v), float rimFrom,
                                uint8_t rimValue) {
    constexpr int size = 32;
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
            const float d = distance(u, v);
            const float inside = std::clamp((1.0f - d) * size * 0.5f, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = d < rimFrom ? 255 : rimValue;
            p[3] = static_cast<uint8_t>(std::lround(inside * 255.0f));
        }
    return std::make_shared<engine::Texture>(size, size, std::move(pixels), std::move(name));
}

// A shard: a diamond half as wide as it is long.
float ShardDistance(float u, float v) { return std::fabs(u) * 2.0f + std::fabs(v); }
float DiscDistance(float u, float v) { return std::sqrt(u * u + v * v); }

std::map<std::string, engine::MaterialPtr, std::less<>> MakeMaterials() {
    std::map<std::string, engine::MaterialPtr, std::less<>> table;
    for (const MaterialEntry& e : kMaterials)
        table[std::string(e.name)] = engine::Material::Create(std::string(e.name), e.shading, e.color, e.blend);
    table["Goal"]->texture = Checkerboard();
    table["Explosion"]->texture = RimmedSprite("shard", ShardDistance, 0.35f, 40);
    // The flash is a white disc ringed in black that the shards fly out of.
    table["ExplosionFlash"]->texture = RimmedSprite("flash", DiscDistance, 0.8f, 20);
    table["ExplosionFlash"]->renderQueue = -1;
    return table;
}

constexpr Color32 C(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

}  // namespace

const engine::MaterialPtr& Material(std::string_view name) {
    static const auto table = MakeMaterials();
    static const engine::MaterialPtr missing =
        engine::Material::Create("missing", Shading::Unlit, Color(1.0f, 0.0f, 1.0f, 1.0f));
    const auto it = table.find(name);
    return it != table.end() ? it->second : missing;
}

const std::vector<engine::Color>& FloorPalette() {
    static const std::vector<engine::Color> palette = {
        C(242, 158, 140).ToColor(),  // coral
        C(246, 204, 128).ToColor(),  // apricot
        C(140, 204, 190).ToColor(),  // seafoam
        C(132, 168, 230).ToColor(),  // periwinkle
        C(190, 152, 224).ToColor(),  // lavender
        C(240, 152, 190).ToColor(),  // rose
    };
    return palette;
}

const std::vector<PoolSize>& IngamePoolSizes() {
    static const std::vector<PoolSize> sizes = {
        {INGAME_OBJECT::WALL, 660},
        {INGAME_OBJECT::WALL_ROOM_1, 6},
        {INGAME_OBJECT::WALL_ROOM_2, 6},
        {INGAME_OBJECT::WALL_ROOM_3, 6},
        {INGAME_OBJECT::WALL_ROOM_4, 6},
        {INGAME_OBJECT::WALL_ROOM_5, 6},
        {INGAME_OBJECT::WALL_ROOM_6, 6},
        {INGAME_OBJECT::FX_EXPLOSION, 2},
        {INGAME_OBJECT::COIN, 10},
        {INGAME_OBJECT::JUMP, 18},
        {INGAME_OBJECT::SPEED_BURST, 15},
        {INGAME_OBJECT::SOUND_SPEED_BOOST, 3},
        {INGAME_OBJECT::GOAL, 1},
        {INGAME_OBJECT::SPIKES, 23},
    };
    return sizes;
}

const std::vector<BallLook>& BallCollection() {
    using I = INVENTORY_OBJECT;
    using P = PURCHASE_ID;
    // The first ball is owned from the start; the cheap basics and the
    // commons cost coins, a run of balls can be had for a video, and the
    // two rare ones close the collection.
    static const std::vector<BallLook> balls = {
        {"Snow", I::BALL_1, C(245, 245, 250), C(90, 190, 240), C(200, 230, 255), C(230, 240, 255), P::NONE},
        {"Coral", I::BALL_2, C(250, 120, 100), C(255, 230, 210), C(255, 160, 140), C(255, 110, 80), P::BALL_BASIC},
        {"Mint", I::BALL_3, C(120, 225, 180), C(30, 120, 90), C(160, 240, 200), C(90, 230, 160), P::BALL_BASIC},
        {"Sky", I::BALL_4, C(110, 180, 250), C(250, 250, 255), C(150, 200, 255), C(80, 160, 255), P::BALL_BASIC},
        {"Lemon", I::BALL_5, C(250, 225, 80), C(120, 90, 20), C(255, 240, 140), C(255, 220, 60), P::BALL_BASIC},
        {"Grape", I::BALL_6, C(150, 90, 210), C(240, 200, 255), C(190, 140, 240), C(170, 90, 255), P::BALL_BASIC},
        {"Tangerine", I::BALL_7, C(255, 150, 40), C(255, 240, 200), C(255, 190, 110), C(255, 140, 20), P::BALL_BASIC},
        {"Rose", I::BALL_8, C(240, 120, 170), C(255, 255, 255), C(255, 170, 200), C(255, 90, 160), P::BALL_BASIC},
        {"Slate", I::BALL_9, C(90, 100, 120), C(250, 200, 60), C(160, 170, 190), C(200, 210, 230), P::BALL_BASIC},
        {"Ember", I::BALL_10, C(200, 40, 30), C(255, 190, 40), C(255, 110, 50), C(255, 80, 20), P::BALL_COMMON},
        {"Lagoon", I::BALL_11, C(20, 160, 170), C(240, 250, 200), C(90, 210, 210), C(40, 220, 230), P::BALL_COMMON},
        {"Forest", I::BALL_12, C(40, 120, 60), C(200, 230, 120), C(110, 190, 120), C(90, 200, 90), P::BALL_COMMON},
        {"Midnight", I::BALL_13, C(30, 40, 90), C(130, 180, 255), C(90, 110, 200), C(120, 150, 255), P::BALL_COMMON},
        {"Copper", I::BALL_14, C(190, 110, 60), C(250, 220, 180), C(230, 160, 110), C(240, 140, 70), P::BALL_COMMON},
        {"Orchid", I::BALL_15, C(210, 110, 220), C(60, 20, 80), C(230, 160, 240), C(220, 100, 240), P::BALL_COMMON},
        {"Pebble", I::BALL_16, C(180, 175, 165), C(80, 75, 70), C(210, 205, 195), C(220, 215, 205), P::BALL_COMMON},
        {"Cherry", I::BALL_17, C(180, 20, 60), C(255, 220, 230), C(230, 80, 110), C(255, 40, 80), P::BALL_COMMON},
        {"Aurora", I::BALL_18, C(90, 240, 200), C(180, 90, 255), C(150, 255, 220), C(120, 255, 210), P::REWARDED_VIDEO},
        {"Candy", I::BALL_19, C(255, 180, 220), C(120, 220, 255), C(255, 210, 235), C(255, 150, 210), P::REWARDED_VIDEO},
        {"Volcano", I::BALL_20, C(60, 30, 30), C(255, 90, 20), C(255, 120, 40), C(255, 100, 10), P::REWARDED_VIDEO},
        {"Glacier", I::BALL_21, C(200, 235, 255), C(60, 130, 200), C(220, 245, 255), C(170, 220, 255), P::REWARDED_VIDEO},
        {"Meadow", I::BALL_22, C(170, 220, 90), C(250, 240, 120), C(200, 240, 140), C(160, 230, 60), P::REWARDED_VIDEO},
        {"Dusk", I::BALL_23, C(250, 140, 90), C(90, 60, 150), C(255, 180, 130), C(255, 130, 90), P::REWARDED_VIDEO},
        {"Gold", I::BALL_24, C(255, 200, 40), C(255, 250, 220), C(255, 225, 120), C(255, 210, 50), P::BALL_RARE},
        {"Obsidian", I::BALL_25, C(25, 25, 30), C(200, 60, 255), C(120, 80, 200), C(190, 70, 255), P::BALL_RARE},
    };
    return balls;
}

}  // namespace MainSceneData
