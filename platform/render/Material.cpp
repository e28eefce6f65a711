/*
 * Gives each material its own id from an atomic counter starting at 1; Create also sets the blend
 * mode, which the constructor does not take.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextMaterialId{1};
}  // namespace

Material::Material(std::string name, Shading shading, Color color)
    : shading(shading), color(color), name(std::move(name)), id(nextMaterialId++) {}

MaterialPtr Material::Create(std::string name, Shading shading, Color color, Blend blend) {
    auto material = std::make_shared<Material>(std::move(name), shading, color);
    material->blend = blend;
    return material;
}

}  // namespace engine
