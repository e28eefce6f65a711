/*
 * Copies one theme's colours and textures into shared materials, skipping any material that is not
 * set.
 */
#include "gameplay/effects/ThemeConfig.h"

namespace {

void Paint(const engine::MaterialPtr& material, const engine::Color& color) {
    if (material) material->color = color;
}

// A theme without a texture assigns null, which replaces the earlier picture.
void Picture(const engine::MaterialPtr& material, const engine::TexturePtr& texture) {
    if (material) material->texture = texture;
}

}  // namespace

void ThemeConfig::ActivateTheme(int index) {
    // With three themes, 0 to 2 pass; the sign is tested before the cast to size_t, where -1 would
    // become huge.
    if (index < 0 || index >= static_cast<int>(themes.size())) return;
    const Theme& theme = themes[static_cast<size_t>(index)];
    Paint(bouncerTopMaterial, theme.bouncerTopColor);
    Paint(dangerMaterial, theme.dangerColor);
    Paint(dangerBaseMaterial, theme.dangerBaseColor);
    Paint(wallMaterial, theme.wallColor);
    Paint(defaultBackgroundMaterial, theme.backgroundColor);
    Picture(laserbeamMaterial, theme.laserbeamTexture);
    Picture(laserparticleMaterial, theme.laserparticleTexture);
    Picture(backgroundMaterial, theme.backgroundTexture);
}
