/*
 * Checks how a grid places its cells and how a scroll area shares touches with the buttons inside
 * it. MakeList builds a scrolling row of buttons that record their index in clicked, so a test can
 * compare both the content's position and the cells that were hit. A press can become a click or a
 * drag, and the tests follow it step by step to see which. Movement after the release is checked
 * by letting further steps run.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Halves canvas units into pixels of the 540 x 960 screen and turns y over, since screen y runs
// downwards: (340, 960) becomes (170, 480).
Vector2 Screen(float x, float y) { return {x * 0.5f, 960.0f - y * 0.5f}; }

}  // namespace

class ScrollAndGridTest : public UiFixture {
protected:
    ScrollAndGridTest() : canvas(MakeCanvas()), events(MakeEvents()) {}

    // A 1000 x 400 horizontal list centred on the canvas with n 200-wide cells, each a button.
    ScrollParts MakeList(int n) {
        ScrollParts list = CreateScrollArea(canvas.object, "List", {1000, 400}, true, {200, 400});
        // The content's width sets the scroll range: ten cells make 2000 units in a view of 1000,
        // so x can run from -1000 to 0.
        list.content.sizeDelta = {200.0f * n, 400};
        for (int i = 0; i < n; ++i) {
            // The 10 x 10 size is only a start; the list's grid gives the cells their 200 x 400.
            ButtonParts cell = CreateButton(list.content.Object(), "Cell" + std::to_string(i), {10, 10}, Color(1));
            // The index is captured by value because the callback runs long after the loop has
            // ended.
            cell.button.onClick.Attach(this, [this, i] { clicked.push_back(i); });
        }
        return list;
    }

    CanvasParts canvas;
    EventSystem& events;
    std::vector<int> clicked;
};

TEST_F(ScrollAndGridTest, GridPlacesCellsByColumnsCornerAndAlignment) {
    RectTransform& grid = CreateUiObject(canvas.object, "Grid", {700, 500});
    // With the grid's lower-left corner at the canvas origin, the canvas rectangles expected below
    // can be read as positions inside the grid.
    grid.anchorMin = grid.anchorMax = grid.pivot = Vector2(0.0f);
    GridLayoutGroup& layout = grid.Object().AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.padding = {30, 0, 40, 0};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&CreateUiObject(grid.Object(), "c" + std::to_string(i)));
    layout.ApplyLayout();
    // Row by row from the upper-left: 3 in the first row, 2 in the second.
    EXPECT_EQ(cells[2]->CanvasRect(), (Rect{250, 410, 100, 50}));
    // Padding starts with the left inset, 30, and its third value is the top inset, 40. The first
    // row is at y 500 - 40 - 50 = 410 and the second 50 + 20 lower, at 340.
    EXPECT_EQ(cells[3]->CanvasRect(), (Rect{30, 340, 100, 50}));

    layout.startCorner = GridLayoutGroup::Corner::UpperRight;
    layout.ApplyLayout();
    // Only the filling order is mirrored: cell 0 takes the place cell 2 had, and the block itself
    // stays at the upper left.
    EXPECT_EQ(cells[0]->CanvasRect(), (Rect{250, 410, 100, 50}));

    layout.startCorner = GridLayoutGroup::Corner::UpperLeft;
    // The expected corner follows from the spare room: (700 - 320) / 2 = 190 on the left, and 500
    // - (500 - 120) / 2 - 50 = 260 for the first row.
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.padding = {};
    layout.ApplyLayout();
    // 320 x 120 of cells centred in 700 x 500.
    EXPECT_EQ(cells[0]->CanvasRect(), (Rect{190, 260, 100, 50}));

    cells[1]->Object().SetActive(false);  // inactive children leave no gap
    layout.ApplyLayout();
    // Cell 2 moves up to the second place, 190 + 100 + 10 = 300. Four cells still need two rows,
    // so the block keeps its size.
    EXPECT_EQ(cells[2]->CanvasRect(), (Rect{300, 260, 100, 50}));
}

TEST_F(ScrollAndGridTest, ATapInTheListClicksTheCellButADragScrollsInstead) {
    ScrollParts list = MakeList(10);
    Step();
    // Cell 1 sits at canvas x 240..440 (the list starts at x 40).
    Tap(Screen(340, 960));
    EXPECT_EQ(clicked, std::vector<int>{1});

    Down(Screen(340, 960));
    Step();
    for (int i = 1; i <= 10; ++i) {
        MoveTo(Screen(340 - 30.0f * i, 960));
        Step();
    }
    EXPECT_TRUE(list.scroll.IsDragging());
    // Ten moves of 30 units give exactly 300, so no travel is lost before the drag is recognised.
    EXPECT_NEAR(list.content.anchoredPosition.x, -300.0f, 1e-3f) << "the content follows the finger";
    // Cell 1 has moved along to x -60..140, so the finger is released over the very cell it
    // pressed, and still no click may follow.
    Up(Screen(40, 960));
    Step();
    EXPECT_EQ(clicked, std::vector<int>{1}) << "a drag that ends on a cell is not a tap";
    EXPECT_FALSE(list.scroll.IsDragging());
    EXPECT_LT(list.scroll.GetVelocity().x, -500.0f) << "released while moving: it glides on";
    const float released = list.content.anchoredPosition.x;
    Step(30);
    EXPECT_LT(list.content.anchoredPosition.x, released - 100.0f);
    Step(300);
    EXPECT_EQ(list.scroll.GetVelocity().x, 0.0f) << "inertia dies away";
}

TEST_F(ScrollAndGridTest, ClampedContentStopsAtTheEndsAndElasticSpringsBack) {
    ScrollParts list = MakeList(10);  // content 2000 wide in a 1000 view: x from -1000 to 0
    list.scroll.movementType = ScrollRect::MovementType::Clamped;
    list.scroll.SetVelocity({-20000, 0});
    Step(60);
    EXPECT_NEAR(list.content.anchoredPosition.x, -1000.0f, 1e-2f);
    EXPECT_EQ(list.scroll.GetVelocity().x, 0.0f);

    // The clamp has just set the velocity to zero, so only the spring can bring the content back
    // from 150.
    list.scroll.movementType = ScrollRect::MovementType::Elastic;
    list.content.anchoredPosition.x = 150.0f;  // pulled past the start
    Step(60);
    EXPECT_NEAR(list.content.anchoredPosition.x, 0.0f, 0.5f);
}

TEST_F(ScrollAndGridTest, ElasticDragPastTheEndMovesLessThanTheFinger) {
    ScrollParts list = MakeList(10);
    Down(Screen(540, 960));
    Step();
    MoveTo(Screen(940, 960));  // 400 units to the right, past the start
    Step();
    const float x = list.content.anchoredPosition.x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 400.0f);
    Up(Screen(940, 960));
    Step(90);
    EXPECT_NEAR(list.content.anchoredPosition.x, 0.0f, 0.5f);
}

TEST_F(ScrollAndGridTest, ScrollAreaSwitchedOffTakesNoDragButCellsStillTakeTaps) {
    ScrollParts list = MakeList(10);
    list.scroll.SetEnabled(false);
    Down(Screen(340, 960));
    Step();
    MoveTo(Screen(100, 960));
    Step();
    Up(Screen(100, 960));
    Step();
    EXPECT_EQ(list.content.anchoredPosition.x, 0.0f);
    Tap(Screen(340, 960));
    // The earlier gesture went from cell 1 to cell 0 without scrolling, and that is no click
    // either; the single entry comes from this last tap.
    EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(ScrollAndGridTest, CellsClippedOutOfTheViewportCatchNothing) {
    ScrollParts list = MakeList(10);
    // Cell 6 lies at x 1240..1440, outside the 40..1040 viewport.
    list.content.Object().GetTransform().GetChild(6)->Object().GetComponent<Button>()->onClick.Attach(
        this, [] { FAIL() << "a hidden cell was clicked"; });
    // This point is on the screen but 20 units past the viewport's right edge. Without clipping
    // cell 5, at x 1040..1240, would be here and would add itself to clicked.
    Tap(Screen(1060, 960));
    EXPECT_TRUE(clicked.empty());
}
