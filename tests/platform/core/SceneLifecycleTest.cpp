#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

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
    SceneObject* hides = nullptr;
    void OnDisable() override {
        if (hides) hides->SetActive(false);
    }
};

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
    op->allowSceneActivation = false;
    EXPECT_TRUE(calls.empty()) << "objects of a scene being loaded stay inert";
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(calls.empty());
    op->allowSceneActivation = true;
    eng.Step(1.0 / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    calls.clear();
    eng.Step(1.0 / 60);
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
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "b.disable"}));
    calls.clear();
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable"}));
    calls.clear();
    SceneObject::Destroy(*a);
    eng.Step(1.0 / 60);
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
