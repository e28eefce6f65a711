#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderScene.h"

namespace engine {

MeshRenderer::~MeshRenderer() { RenderScene::Remove(*this); }

void MeshRenderer::OnEnable() { RenderScene::Add(*this); }

// A renderer switched off is not "left the view": it simply is not there,
// and counts as unseen from now on.
void MeshRenderer::OnDisable() {
    RenderScene::Remove(*this);
    visibleCameras = 0;
    wasVisible = false;
}

}  // namespace engine
