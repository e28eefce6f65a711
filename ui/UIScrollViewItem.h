#pragma once
// One cell of a scroll view: a component on the cell's root object, with
// the parts the scroll view scales and the fields its callers fill.
#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIScrollViewItem : public engine::Component {
public:
    engine::ui::RectTransform* itemRect = nullptr;
    engine::Transform* itemContainer = nullptr;  // scaled and moved when focus changes
    engine::Transform* itemObject = nullptr;     // a 3D inventory object shown in the cell
    engine::ui::Button* itemButton = nullptr;
    engine::ui::Text* itemButtonLabel = nullptr;  // price or placeholder
    engine::SceneObject* itemButtonLabelBack = nullptr;  // shown behind the label while it has a text

    int index = 0;  // position in the list; the layout and the focus rely on it
    bool isCategory = false;
    int categoryId = 0;
    bool isItem = false;
    int itemId = 0;
    int itemCategoryId = 0;
    int inventoryIndex[2] = {0, 0};  // category, position of the item in it
    INVENTORY_OBJECT itemInventoryType = INVENTORY_OBJECT::NONE;

    bool isLeaderboardItem = false;
    engine::ui::Image* itemLeaderboardBackgroundImage = nullptr;
    engine::ui::Text* itemLeaderboardRankLabel = nullptr;
    engine::ui::Text* itemLeaderboardNameLabel = nullptr;
    engine::ui::Text* itemLeaderboardScoreLabel = nullptr;
};
