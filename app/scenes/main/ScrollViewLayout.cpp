/*
 * Nests a grid inside a content rectangle inside a viewport, all three starting at the same size,
 * then fills in the references by which the scroll area and the UIScrollView on the viewport reach
 * them.
 */
#include "app/scenes/main/ScrollViewLayout.h"

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiBuilder.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace ui = engine::ui;

UIScrollView& BuildScrollViewFrame(engine::SceneObject& parent, const std::string& prefix, engine::Vector2 size,
                                   UIManager& owner) {
    ui::RectTransform& viewport = ui::CreateUiObject(parent, prefix + "ScrollView", size);
    viewport.Object().AddComponent<ui::RectMask>();
    // The whole viewport catches drags, also between the items.
    ui::Image& catcher = viewport.Object().AddComponent<ui::Image>();
    // Zero alpha, so the catcher adds no colour of its own over or between the items.
    catcher.color = {0.0f, 0.0f, 0.0f, 0.0f};
    ui::RectTransform& content = ui::CreateUiObject(viewport.Object(), prefix + "Content", size);
    ui::RectTransform& grid = ui::CreateUiObject(content.Object(), prefix + "Grid", size);
    ui::ScrollRect& area = viewport.Object().AddComponent<ui::ScrollRect>();
    area.content = &content;
    area.viewport = &viewport;
    area.movementType = ui::ScrollRect::MovementType::Elastic;
    UIScrollView& view = viewport.Object().AddComponent<UIScrollView>();
    // Read once, here, so the owner's canvasMainRect has to be set before this function is called.
    view.canvasRect = owner.canvasMainRect;
    view.scrollViewRect = &viewport;
    view.scrollRect = &area;
    view.contentRect = &content;
    view.gridRect = &grid;
    view.gridLayoutGroup = &grid.Object().AddComponent<ui::GridLayoutGroup>();
    return view;
}
