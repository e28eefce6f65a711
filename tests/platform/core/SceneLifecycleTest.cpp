/*
 * Steps an Engine frame by frame and compares the exact order of component calls as objects are
 * built, switched, moved and destroyed. Test components append a line to one shared list, which a
 * test clears just before the part it checks. SceneObject::Create and Destroy are given no engine,
 * so each test has its Engine alive before using them. Scenes are built by coroutines that may
 * spread over several frames, which is why tests step before looking for their objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace engine;

namespace {

// Shared by all tests in this file and not reset between them, so each one clears it before making
// its Engine.
std::vector<std::string> calls;

// Records each call as its tag and the event, so one list shows the order across objects as well
// as within one.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".awake"); }
    void OnEnable() override { calls.push_back(tag + ".enable"); }
    void OnDisable() override { calls.push_back(tag + ".disable"); }
    void Start() override { calls.push_back(tag + ".start"); }
    void Update() override { calls.push_back(tag + ".update"); }
    void OnDestroy() override { calls.push_back(tag + ".destroy"); }
};

// Hides another object whenever it is switched off, as a laser hides its
// beam when its piece goes back to the pool.
struct HidesOnDisable : Component {
    // While null the component does nothing, which lets a later test use it as one without
    // per-frame work.
    SceneObject* hides = nullptr;
    void OnDisable() override {
        if (hides) hides->SetActive(false);
    }
};

// Suspends once between parent and child, so the build needs a second step; until then b does not
// exist.
Routine BuildTwo(Scene& scene) {
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>("a");
    scene.buildProgress = 0.5f;
    co_await NextFrame();
    SceneObject& b = scene.CreateObject("b", &a);
    b.AddComponent<Probe>("b");
}

}  // namespace

TEST(SceneLifecycle, SceneObjectsWakeOnActivationAndStartNextFrame) {
    calls.clear();
    Engine eng;
    eng.Scenes().Register("Test", BuildTwo);
    auto op = eng.Scenes().LoadSceneAsync("Test");
    // Holds the finished scene back, so the test can see it built but not yet awake.
    op->allowSceneActivation = false;
    EXPECT_TRUE(calls.empty()) << "objects of a scene being loaded stay inert";
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    // 0.9 is where progress rests while a fully built scene waits for permission to activate.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(calls.empty());
    op->allowSceneActivation = true;
    eng.Step(1.0 / 60);
    EXPECT_TRUE(op->isDone);
    // Each object is woken and enabled before the next, parent first; no Start runs in the
    // activating frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    calls.clear();
    eng.Step(1.0 / 60);
    // Every waiting Start runs before the first Update, so a.update can rely on b having started.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST(SceneLifecycle, ActiveFlagFollowsHierarchy) {
    calls.clear();
    Engine eng;
    eng.Scenes().Register("Test", BuildTwo);
    eng.Scenes().LoadSceneAsync("Test");
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    Scene* s = eng.Scenes().GetSceneByName("Test");
    ASSERT_NE(s, nullptr);
    SceneObject* a = s->RootObjects().front();
    SceneObject* b = a->Find("b");
    ASSERT_NE(b, nullptr);
    calls.clear();
    a->SetActive(false);
    EXPECT_FALSE(b->ActiveInHierarchy());
    // The child's own flag is untouched; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "b.disable"}));
    calls.clear();
    // b is already off through its parent, so this changes its own flag without a call, and a
    // coming back on no longer brings b with it.
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable"}));
    calls.clear();
    SceneObject::Destroy(*a);
    eng.Step(1.0 / 60);
    // b gets no disable here because it was off already, but it is still destroyed along with its
    // parent.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "a.destroy", "b.destroy"}));
    EXPECT_TRUE(s->Objects().empty());
}

TEST(SceneLifecycle, KeptObjectsSurviveUnload) {
    calls.clear();
    Engine eng;
    eng.Scenes().Register("Test", BuildTwo);
    eng.Scenes().LoadSceneAsync("Test");
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    Scene* s = eng.Scenes().GetSceneByName("Test");
    SceneObject* a = s->RootObjects().front();
    // Keeping a root moves its whole subtree, so b survives the unload too and the pointer to a
    // stays valid.
    eng.Scenes().DontDestroyOnLoad(*a);
    eng.Scenes().UnloadSceneAsync("Test");
    eng.Step(1.0 / 60);
    EXPECT_EQ(eng.Scenes().GetSceneByName("Test"), nullptr);
    EXPECT_EQ(&a->GetScene(), &eng.Scenes().KeptObjects());
    EXPECT_NE(a->Find("b"), nullptr);
}

TEST(SceneLifecycle, AChildHiddenWhileItsParentGoesOffStillHearsItWasDisabled) {
    calls.clear();
    Engine eng;
    eng.Scenes().Register("Test", BuildTwo);
    eng.Scenes().LoadSceneAsync("Test");
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    SceneObject* a = eng.Scenes().GetSceneByName("Test")->RootObjects().front();
    SceneObject* b = a->Find("b");
    ASSERT_NE(b, nullptr);
    // b can now be switched off in two ways during one call: by this hook and by the parent's own
    // walk over its children. Exactly one b.disable must come out of it.
    a->AddComponent<HidesOnDisable>().hides = b;
    calls.clear();
    a->SetActive(false);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "b.disable"})) << "b heard it, though hidden on the way";
    calls.clear();
    a->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable"})) << "b stays hidden and quiet";
    calls.clear();
    a->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable"})) << "nothing is disabled twice";
}

namespace {

// Destroys one object and makes another during its own Update.
struct Churn : Component {
    SceneObject* destroys = nullptr;
    // Starts true so that nothing is made until a test sets it to false; both actions happen once
    // per request.
    bool made = true;
    void Update() override {
        calls.push_back("churn.update");
        if (destroys) SceneObject::Destroy(*destroys);
        // Forgotten at once, since the object is gone by the next frame and must not be destroyed
        // again.
        destroys = nullptr;
        if (!made) SceneObject::Create("late").AddComponent<Probe>("late");
        made = true;
    }
};

}  // namespace

TEST(SceneLifecycle, ComponentsMadeAndDestroyedDuringUpdatesKeepTheOthersInCreationOrder) {
    calls.clear();
    Engine eng;
    SceneObject::Create("a").AddComponent<Probe>("a");
    Churn& churn = SceneObject::Create("churn").AddComponent<Churn>();
    SceneObject& doomed = SceneObject::Create("c");
    doomed.AddComponent<Probe>("c");
    SceneObject::Create("d").AddComponent<Probe>("d");
    eng.Step(1.0 / 60);  // starts
    churn.destroys = &doomed;
    churn.made = false;
    calls.clear();
    eng.Step(1.0 / 60);
    // c's turn was still to come when it was destroyed, and d must not be skipped although the set
    // of objects changed in mid-frame. The disable and destroy calls run inside Destroy, before
    // late is made.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "churn.update", "c.disable", "c.destroy", "late.awake",
                                               "late.enable", "d.update"}))
        << "the destroyed object gets no more calls; the new one starts next frame";
    // Twice, so that the engine's list has been compacted in between.
    for (int frame = 0; frame < 2; ++frame) {
        calls.clear();
        eng.Step(1.0 / 60);
        // late was created last, so it updates last, but its Start still comes ahead of all
        // updates.
        const std::vector<std::string> expected =
            frame == 0 ? std::vector<std::string>{"late.start", "a.update", "churn.update", "d.update", "late.update"}
                       : std::vector<std::string>{"a.update", "churn.update", "d.update", "late.update"};
        EXPECT_EQ(calls, expected);
    }
}

TEST(SceneLifecycle, AWideFamilyIsFreedWithItsSceneAndWithItsDestruction) {
    calls.clear();
    Engine eng;
    eng.Scenes().Register("Wide", [](Scene& scene) -> Routine {
        SceneObject& pool = scene.CreateObject("pool");
        // Thousands of siblings under one parent, so that freeing the scene has to take down a
        // wide family and not just a few objects.
        for (int i = 0; i < 3000; ++i) scene.CreateObject("piece", &pool).AddComponent<Probe>("piece");
        co_return;
    });
    eng.Scenes().LoadScene("Wide");
    eng.Step(1.0 / 60);
    SceneObject& kept = SceneObject::Create("kept");
    SceneObject& doomed = SceneObject::Create("doomed", &kept);
    for (int i = 0; i < 100; ++i) SceneObject::Create("child", &doomed);
    SceneObject::Destroy(doomed);
    // A destroyed object stays usable until the next step, so it can still be given a child. After
    // that step the child must have no parent, not a pointer to freed memory.
    SceneObject& late = SceneObject::Create("made after", &doomed);  // a live child of a destroyed parent
    eng.Step(1.0 / 60);
    EXPECT_EQ(kept.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(late.Parent(), nullptr);
    eng.Scenes().UnloadSceneAsync("Wide");
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    // Exactly 3000 means that no piece was missed and none was destroyed twice.
    const size_t pieces = static_cast<size_t>(std::count(calls.begin(), calls.end(), "piece.destroy"));
    EXPECT_EQ(pieces, 3000u);
}

// A pooled piece switched on and off many times before its first frame, as
// the track builder does, waits for its Start once; one destroyed while it
// waits never starts.
TEST(SceneLifecycle, AComponentSwitchedOnAndOffBeforeItsFirstFrameWaitsForItsStartOnce) {
    calls.clear();
    Engine eng;
    eng.Scenes().Register("Pool", [](Scene& scene) -> Routine {
        scene.CreateObject("kept").AddComponent<Probe>("kept");
        scene.CreateObject("doomed").AddComponent<Probe>("doomed");
        co_return;
    });
    eng.Scenes().LoadScene("Pool");
    eng.Step(1.0 / 60);
    calls.clear();
    SceneObject& piece = SceneObject::Create("piece");
    piece.AddComponent<Probe>("piece");
    // Each round trip could queue another Start; after 500 of them there must still be one.
    for (int i = 0; i < 500; ++i) {
        piece.SetActive(false);
        piece.SetActive(true);
    }
    SceneObject& doomed = SceneObject::Create("doomed late");
    doomed.AddComponent<Probe>("doomed late");
    doomed.SetActive(false);
    doomed.SetActive(true);
    // Only piece and the late doomed one wait; the two objects from the scene have already
    // started.
    EXPECT_EQ(eng.WaitingStarts(), 2u);
    SceneObject::Destroy(doomed);
    // Destroy takes the component off the waiting list immediately, without needing a step.
    EXPECT_EQ(eng.WaitingStarts(), 1u);
    eng.Step(1.0 / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "piece.start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "doomed late.start"), 0);
    EXPECT_EQ(eng.WaitingStarts(), 0u);
}

namespace {

// Switches other objects on and off during its own Update, as the recycler
// and the track builder do with pooled pieces.
struct Switcher : Component {
    // Pairs of object and wanted state, applied in order and then dropped, so each request works
    // for one frame.
    std::vector<std::pair<SceneObject*, bool>> switches;
    void Update() override {
        calls.push_back("switcher.update");
        for (auto& [target, on] : switches) target->SetActive(on);
        switches.clear();
    }
};

// Overrides LateUpdate alone, to check that a component without an Update is still called.
struct LateProbe : Component {
    void LateUpdate() override { calls.push_back("late-only.late"); }
};

}  // namespace

TEST(SceneLifecycle, ObjectsSwitchedDuringAFrameAreUpdatedInCreationOrderWhenTheirTurnIsStillToCome) {
    calls.clear();
    Engine eng;
    SceneObject& before = SceneObject::Create("before");
    before.AddComponent<Probe>("before");
    Switcher& switcher = SceneObject::Create("switcher").AddComponent<Switcher>();
    SceneObject& after = SceneObject::Create("after");
    after.AddComponent<Probe>("after");
    SceneObject& bounced = SceneObject::Create("bounced");
    bounced.AddComponent<Probe>("bounced");
    eng.Step(1.0 / 60);  // all started
    before.SetActive(false);
    after.SetActive(false);
    eng.Step(1.0 / 60);  // a frame with both off, so that they leave the engine's list

    struct Case {
        std::vector<std::pair<SceneObject*, bool>> switches;
        std::vector<std::string> expected;
    };
    // The cases run in order on the same objects, each starting from the state the last one left.
    // The second leaves after switched off, which is why it has no update in the two that follow.
    const Case cases[] = {
        // On again: the later one's turn is still to come this frame, the earlier one's is over.
        {{{&before, true}, {&after, true}},
         {"switcher.update", "before.enable", "after.enable", "after.update", "bounced.update"}},
        // Off: the later one's turn never comes.
        {{{&after, false}}, {"before.update", "switcher.update", "after.disable", "bounced.update"}},
        // Off and on again before its turn: one update, in its place.
        {{{&bounced, false}, {&bounced, true}},
         {"before.update", "switcher.update", "bounced.disable", "bounced.enable", "bounced.update"}},
        // Off and on again after its turn: no second update.
        {{{&before, false}, {&before, true}},
         {"before.update", "switcher.update", "before.disable", "before.enable", "bounced.update"}},
    };
    for (const Case& c : cases) {
        switcher.switches = c.switches;
        calls.clear();
        eng.Step(1.0 / 60);
        // A turn is given by creation order, not by when an object was enabled: before sits ahead
        // of the switcher and has had its turn, while after and bounced still have theirs to come.
        EXPECT_EQ(calls, c.expected);
    }
    // Everything back in its place on the next frame.
    after.SetActive(true);
    calls.clear();
    eng.Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"before.update", "switcher.update", "after.update", "bounced.update"}));
}

TEST(SceneLifecycle, AComponentWithOnlyALateUpdateGetsItEveryFrameAndAgainAfterBeingOff) {
    calls.clear();
    Engine eng;
    SceneObject& object = SceneObject::Create("late only");
    object.AddComponent<LateProbe>();
    SceneObject::Create("quiet").AddComponent<HidesOnDisable>();  // no per-frame work at all
    for (int frame = 0; frame < 3; ++frame) eng.Step(1.0 / 60);
    // Three steps give three calls, so the first frame counts as well.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late-only.late"), 3);
    object.SetActive(false);
    eng.Step(1.0 / 60);
    object.SetActive(true);
    calls.clear();
    eng.Step(1.0 / 60);
    // Exactly one call: being off and on again must neither lose the component nor list it twice.
    EXPECT_EQ(calls, std::vector<std::string>{"late-only.late"});
}
