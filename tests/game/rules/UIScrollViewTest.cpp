// The snapping scroll view on its own: layout of the cells, which cell is
// focused, the focus event, snapping after a drag, scaling of the focused
// cell and linked views. Built from plain UI objects, no boot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "ComponentScene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiBuilder.h"
#include "ui/UIScrollView.h"

namespace {
// Switched on only around the frames being measured, so that setup and the test framework's own
// allocations stay out of the count.
bool countingAllocations = false;
long allocations = 0;
}  // namespace

// Replaces the global allocator of the whole test program, so that allocations inside the view are
// seen too. A request for zero bytes asks malloc for one, because malloc(0) may return null while
// operator new must not.
void* operator new(std::size_t size) {
    if (countingAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Memory now comes from malloc, so both forms of delete have to hand it back to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// One frame at 60 per second, so 120 ticks stand for two seconds.
constexpr float kDt = 1.0f / 60.0f;

// A sideways carousel 1000 x 600 with five cells on screen, each cell 200 wide.
class ScrollViewTest : public ::testing::Test {
protected:
    // Nests Viewport, Content and Grid and wires the view by hand. Init is left to the tests, so
    // they can still change direction or columns before the layout is made.
    void SetUp() override {
        engine::SceneObject& root = scene.Make("Root");
        ui::RectTransform& viewport = ui::CreateUiObject(root, "Viewport", {1000, 600});
        ui::RectTransform& content = ui::CreateUiObject(viewport.Object(), "Content", {1000, 600});
        ui::RectTransform& grid = ui::CreateUiObject(content.Object(), "Grid", {1000, 600});
        ui::ScrollRect& area = viewport.Object().AddComponent<ui::ScrollRect>();
        area.content = &content;
        view = &viewport.Object().AddComponent<UIScrollView>();
        view->scrollViewRect = &viewport;
        view->scrollRect = &area;
        view->contentRect = &content;
        view->gridRect = &grid;
        view->gridLayoutGroup = &grid.Object().AddComponent<ui::GridLayoutGroup>();
        view->type = SCROLL_VIEW::ITEMS;
        // Fill passes VERTICAL to Init, which selects the portrait direction; setting both to
        // HORIZONTAL makes the carousel run sideways either way.
        view->landscapeScrollDirection = view->portraitScrollDirection = ORIENTATION::HORIZONTAL;
        view->scaleItems = true;
        // The event is shared by all scroll views, so the handler keeps only what this fixture's
        // view sends.
        UIScrollView::OnScrollViewFocused.Attach(this, [this](UIScrollView* sender, UIScrollViewItem* cell) {
            if (sender == view) focusEvents.push_back(cell->index);
        });
    }
    // The event outlives the fixture, and a handler left attached would call into a destroyed
    // object.
    void TearDown() override { UIScrollView::OnScrollViewFocused.Detach(this); }

    // Builds cells under the grid, or under another parent for a second view. It does not hand
    // them to a view; the caller does that through SetItems or leaves them to be found as
    // children.
    std::vector<UIScrollViewItem*> MakeCells(int count, engine::SceneObject* parent = nullptr) {
        std::vector<UIScrollViewItem*> cells;
        for (int i = 0; i < count; ++i) {
            ui::RectTransform& rect =
                ui::CreateUiObject(parent ? *parent : view->gridRect->Object(), "Cell" + std::to_string(i));
            UIScrollViewItem& cell = rect.Object().AddComponent<UIScrollViewItem>();
            cell.itemRect = &rect;
            // The view scales and moves this inner object, which is separate from the rect that
            // the grid lays out.
            cell.itemContainer = &scene.Make("Container", &rect.Object()).GetTransform();
            cell.index = i;
            cell.isItem = true;
            cell.itemId = i;
            cells.push_back(&cell);
        }
        return cells;
    }
    // The order matters: Init lays out the cells and shows the focus child, so both must be set
    // before it. A negative focus leaves the view without a focus child.
    void Fill(int count, int focus = -1) {
        cells = MakeCells(count);
        view->SetItems(cells);
        if (focus >= 0) view->focusChild = cells[focus];
        view->Init(true, ORIENTATION::VERTICAL);
    }
    // Returned by reference so that a test can move the content as a drag would. In the sideways
    // layout cell i is centred at x = -200 * i.
    Vector2& Content() { return view->contentRect->anchoredPosition; }
    // Ticks the view but not the scroll rect, so a velocity set there does not move the content by
    // itself.
    void Ticks(int frames) {
        for (int i = 0; i < frames; ++i) view->Tick(kDt);
    }

    ComponentScene scene;
    UIScrollView* view = nullptr;
    std::vector<UIScrollViewItem*> cells;
    std::vector<int> focusEvents;
};

}  // namespace

TEST_F(ScrollViewTest, SidewaysCellsFillTheViewportAndThePaddingLetsBothEndsReachTheCentre) {
    Fill(7);
    EXPECT_EQ(view->gridLayoutGroup->cellSize, Vector2(200, 600));
    // Half of what the viewport leaves beside one cell: (1000 - 200) / 2 = 400. With it the first
    // cell is centred at x = 0 and the fourth at -3 * 200 = -600.
    EXPECT_EQ(view->gridLayoutGroup->padding.left, 400.0f);
    EXPECT_EQ(view->contentRect->GetSize(), Vector2(400 + 400 + 7 * 200, 600));
    EXPECT_EQ(view->gridRect->GetSize(), view->contentRect->GetSize());
    EXPECT_TRUE(view->scrollRect->horizontal);
    EXPECT_FALSE(view->scrollRect->vertical);
    EXPECT_EQ(view->GetItemPosition(*cells[3]), Vector2(-600, 0));
    EXPECT_EQ(view->scrollviewItemCount, 7);
}

TEST_F(ScrollViewTest, UpAndDownCellsStackInColumns) {
    view->portraitScrollDirection = ORIENTATION::VERTICAL;
    view->columns = 2;
    Fill(5);
    // Two columns share the width of 1000, and five rows the height of 600. Five cells fill three
    // rows, and the padding at each end is (600 - 120) / 2 = 240.
    EXPECT_EQ(view->gridLayoutGroup->cellSize, Vector2(500, 120));
    EXPECT_EQ(view->contentRect->GetSize(), Vector2(1000, 240 + 240 + 3 * 120));
    EXPECT_EQ(view->GetItemPosition(*cells[2]), Vector2(0, 240));
    EXPECT_EQ(view->contentRect->pivot, Vector2(0.5f, 1.0f));
}

TEST_F(ScrollViewTest, TheFocusIsTheCellAtTheCentreAndStaysInsideTheListPastEitherEnd) {
    Fill(5);
    struct Row {
        float x;
        int focused;
    };
    // The focus changes half a cell from a centre, at 100 units, hence -99 and -101. The last two
    // values lie far beyond the ends and give the first and last cell.
    const Row rows[] = {{0, 0}, {-99, 0}, {-101, 1}, {-600, 3}, {-800, 4}, {5000, 0}, {-99999, 4}};
    for (const Row& row : rows) {
        Content().x = row.x;
        EXPECT_EQ(view->GetFocusedItem()->index, row.focused) << "content at " << row.x;
    }
}

TEST_F(ScrollViewTest, WithoutAFocusChildTheFirstFrameFocusesTheFirstCellOnce) {
    Fill(5);
    // Init raises nothing without a focus child; the event comes with the first tick.
    EXPECT_TRUE(focusEvents.empty());
    Ticks(3);
    EXPECT_EQ(focusEvents, std::vector<int>{0});
}

TEST_F(ScrollViewTest, AFocusChildIsShownAtOnceWithOneEventAndNoSecondOneNextFrame) {
    Fill(5, 3);
    EXPECT_EQ(Content(), Vector2(-600, 0));
    // Here the event comes from Init itself, before any tick.
    EXPECT_EQ(focusEvents, std::vector<int>{3});
    Ticks(3);
    EXPECT_EQ(focusEvents, std::vector<int>{3});
}

TEST_F(ScrollViewTest, ASecondInitWithoutForceChangesNothing) {
    Fill(5, 2);
    // No cell is centred here, so any new layout or snap would show.
    Content().x = -777;
    view->Init(false, ORIENTATION::NONE);
    EXPECT_EQ(Content().x, -777);
    view->Init(true, ORIENTATION::VERTICAL);
    EXPECT_EQ(Content().x, -400) << "a forced one lays out again and shows the focus child";
}

TEST_F(ScrollViewTest, AnEmptyViewHasNoFocusAndAMissingListNoCells) {
    Fill(0);
    EXPECT_EQ(view->GetFocusedItem(), nullptr);
    Ticks(5);
    EXPECT_TRUE(focusEvents.empty());
    EXPECT_EQ(Content(), Vector2(0, 0));
    // A null list counts as an empty one when Init runs.
    view->scrollviewItems = nullptr;
    view->Init(true, ORIENTATION::VERTICAL);
    EXPECT_EQ(view->scrollviewItemCount, 0);
}

TEST_F(ScrollViewTest, HandPlacedCellsAreNumberedInChildOrder) {
    MakeCells(3);
    scene.Make("NotACell", &view->gridRect->Object());
    // With an empty list Init collects the cells from the grid's children and passes over a child
    // without a UIScrollViewItem. MakeCells leaves itemCategoryId alone, so its numbers come from
    // Init.
    view->SetItems({});
    view->Init(true, ORIENTATION::VERTICAL);
    ASSERT_EQ(view->scrollviewItemCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*view->scrollviewItems)[i]->index, i);
        EXPECT_EQ((*view->scrollviewItems)[i]->itemCategoryId, i);
    }
}

TEST_F(ScrollViewTest, SnappingWaitsUntilTheGlideIsSlowerThanTheLimitAndEndsExactlyOnTheCell) {
    Fill(5);
    Ticks(1);
    Content().x = -560;  // nearest cell 3 at -600
    // The limit itself still counts as gliding; one unit per second less lets the snapping begin.
    view->scrollRect->SetVelocity({view->snapMaxDistance, 0});
    view->Tick(kDt);
    EXPECT_EQ(Content().x, -560) << "at the limit the inertia carries it";
    view->scrollRect->SetVelocity({view->snapMaxDistance - 1, 0});
    view->Tick(kDt);
    EXPECT_LT(Content().x, -560) << "below it snapping starts";
    view->scrollRect->StopMovement();
    // The comparison is exact on purpose: snapping has to finish by landing on the target, not
    // just keep approaching it.
    const int frames = scene.FramesUntil([&] {
        view->Tick(kDt);
        return Content().x == -600.0f;
    });
    EXPECT_GE(frames, 0) << "lands exactly on the target";
    EXPECT_EQ(view->focusChild, cells[3]);
}

TEST_F(ScrollViewTest, NoSnappingWhileTheFingerHoldsTheContent) {
    Fill(5);
    Content().x = -560;
    // The velocity is zero all along, so only the drag holds the snapping back.
    view->OnBeginDrag();
    Ticks(30);
    EXPECT_EQ(Content().x, -560);
    view->OnEndDrag();
    Ticks(120);
    EXPECT_EQ(Content().x, -600);
}

TEST_F(ScrollViewTest, TheFocusedCellGrowsTowardsItsScaleAndTheOthersShrinkBack) {
    Fill(3, 1);
    Ticks(240);
    // The scale eases towards its target and is compared with a tolerance, while the position must
    // match exactly.
    EXPECT_NEAR(cells[1]->itemContainer->localScale.x, view->focusedItemScale.x, 1e-3);
    EXPECT_EQ(cells[1]->itemContainer->localPosition, view->focusedItemPosition);
    EXPECT_NEAR(cells[0]->itemContainer->localScale.x, 1.0f, 1e-3);
    EXPECT_EQ(cells[0]->itemContainer->localPosition, view->nonfocusedItemPosition);
}

TEST_F(ScrollViewTest, LinkedViewsFollowEachOtherWithoutEchoing) {
    Fill(4);
    engine::SceneObject& other = scene.Make("Categories");
    UIScrollView& categories = other.AddComponent<UIScrollView>();
    categories.type = SCROLL_VIEW::CATEGORY;
    categories.contentRect = &ui::CreateUiObject(other, "Content");
    std::vector<UIScrollViewItem*> categoryCells = MakeCells(3, &other);
    for (UIScrollViewItem* c : categoryCells) c->isCategory = true, c->isItem = false, c->categoryId = c->index;
    categories.SetItems(categoryCells);
    // The links form a circle, so a view that passed on a focus it had received would send it
    // straight back.
    view->linkedScrollViews = {&categories};
    categories.linkedScrollViews = {view};
    // Matches the categoryId of the third category cell, which is how the other view knows what to
    // focus.
    cells[2]->itemCategoryId = 2;
    view->FocusOnItemInstantly(cells[2], true, true);
    EXPECT_EQ(categories.focusChild, categoryCells[2]);
    EXPECT_EQ(focusEvents, std::vector<int>{2}) << "the receiver raises nothing and tells no one";
}

TEST_F(ScrollViewTest, TheFramesOfAFullListAllocateNothing) {
    Fill(25, 10);
    Ticks(2);
    // Between cell 6 at -1200 and cell 7 at -1400, nearer to 6. Together with the focus on cell 10
    // from Init that makes the two events expected below.
    Content().x = -1234;
    focusEvents.reserve(16);  // the test's own listener must not count
    allocations = 0;
    countingAllocations = true;
    Ticks(120);  // focus changes, snapping and scaling
    // Switched off before the checks, which may allocate themselves.
    countingAllocations = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(focusEvents.size(), 2u) << "the focus did change on the way";
}
