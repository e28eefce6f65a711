#include "platform/render/MeshRenderer.h"

#include "platform/render/CullIndex.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ViewCulling.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    RenderScene::Remove(*this);
    RenderScene::Culling().Remove(*this);
}

bool MeshRenderer::IsVisible() const { return visibleCameras != 0 && cullStamp == ViewCulling::LastPass(); }

void MeshRenderer::OnEnable() {
    RenderScene::Add(*this);
    RenderScene::Culling().Add(*this);
}

// A renderer switched off is not "left the view": it simply is not there,
// and counts as unseen from now on.
void MeshRenderer::OnDisable() {
    RenderScene::Remove(*this);
    RenderScene::Culling().Remove(*this);
    visibleCameras = 0;
    wasVisible = false;
}

}  // namespace engine
