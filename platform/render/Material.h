#pragma once
// How a surface looks: a colour, an optional picture with its offset and
// tiling, lit or unlit, and how it blends. Renderers share materials, so a
// change (the floor's colour every frame, the laser's scrolling offset)
// reaches every object using it at no cost beyond one uniform.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    enum class Shading { Lit, Unlit };
    enum class Blend { Opaque, Alpha, Additive };

    explicit Material(std::string name = {}, Shading shading = Shading::Lit, Color color = Color(1.0f));
    static MaterialPtr Create(std::string name, Shading shading, Color color, Blend blend = Blend::Opaque);

    const std::string& Name() const { return name; }
    uint64_t Id() const { return id; }

    Shading shading;
    Blend blend = Blend::Opaque;
    Color color;
    TexturePtr texture;               // none: plain colour
    Vector2 textureOffset{0.0f};      // added to uv after tiling; scrolls a picture
    Vector2 textureScale{1.0f};       // tiling
    bool fog = true;                  // fades into the camera's fog
    bool doubleSided = false;         // drawn from behind as well
    // Lower draws first; within the opaque and the blended groups.
    int renderQueue = 0;

    bool Transparent() const { return blend != Blend::Opaque; }

private:
    std::string name;
    uint64_t id;
};

}  // namespace engine
