#pragma once
// Any texture, whole or a part of it (uvRect, v from the top): a picture
// downloaded at run time, or the render target of a second camera that
// films 3D objects for the menus. Without a texture it draws nothing.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTexture.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<UiTexture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Populate(UiMesh& mesh, const GraphicContext& context) override;
};

}  // namespace engine::ui
