#pragma once
// Colour and picture themes for the materials the whole track shares. The
// game ships with its scene colours; a theme can repaint every wall, pad,
// hazard and laser at once, since they all draw with these few materials.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace engine {
class SceneObject;
}

struct Theme {
    engine::Color backgroundColor{1.0f};
    engine::Color roomColor{1.0f};
    engine::Color dangerColor{1.0f};
    engine::Color dangerBaseColor{1.0f};
    engine::Color wallColor{1.0f};
    engine::Color bouncerTopColor{1.0f};
    engine::TexturePtr backgroundTexture;
    engine::TexturePtr laserbeamTexture;
    engine::TexturePtr laserparticleTexture;
    engine::SceneObject* room = nullptr;
};

class ThemeConfig : public engine::Component {
public:
    std::vector<Theme> themes;
    engine::MaterialPtr bouncerTopMaterial, dangerMaterial, dangerBaseMaterial, wallMaterial,
        defaultBackgroundMaterial, laserbeamMaterial, laserparticleMaterial, backgroundMaterial,
        defaultRoomMaterial;

    // Applies theme index to the shared materials; an index without a theme
    // changes nothing.
    void ActivateTheme(int index);
};
