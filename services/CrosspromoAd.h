#pragma once
// One cross-promotion ad: the address of its picture, the picture once it
// has been downloaded, and the store identifier of the promoted app. Copied
// by value; an empty ad has both strings empty and no picture.
#include <memory>
#include <string>

#include "platform/ui/UiTexture.h"

struct CrosspromoAd {
    std::string ad;
    std::shared_ptr<engine::ui::UiTexture> image;
    std::string url;
};
