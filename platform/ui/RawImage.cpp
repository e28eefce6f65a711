#include "platform/ui/RawImage.h"

namespace engine::ui {

void RawImage::Populate(UiMesh& mesh, const GraphicContext& context) {
    if (!texture) return;
    mesh.SetTexture(texture.get());
    float v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
    // A render target's first row is its bottom one.
    if (texture->FlipsVertically()) {
        v0 = 1.0f - v0;
        v1 = 1.0f - v1;
    }
    mesh.AddQuad(context.rect, FinalColor(context), uvRect.x, v0, uvRect.x + uvRect.width, v1);
}

}  // namespace engine::ui
