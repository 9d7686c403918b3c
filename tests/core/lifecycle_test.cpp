/*
 * Pins down the order in which Engine runs component steps, from creation and enabling through
 * start and update to disabling and destruction. Tracer components append each step to the shared
 * g_trace, and Take reads and empties it, so an expectation covers just what happened since the
 * trace was last emptied. Frames run when a test calls Step, which is where starts, updates and
 * pending destruction happen. Other tests cover exceptions, templates, path lookup and seeded
 * random numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace engine;

namespace {
// Shared by the tests here, so a test that reads it clears it first; steps an earlier test left
// untaken would otherwise show up in its expectations.
std::vector<std::string> g_trace;

class Tracer : public Component {
public:
    explicit Tracer(std::string tag, int order = 0) : tag_(std::move(tag)) { SetExecutionOrder(order); }
    void OnCreate() override { g_trace.push_back("create " + tag_); }
    void OnStart() override { g_trace.push_back("start " + tag_); }
    void OnUpdate() override { g_trace.push_back("update " + tag_); }
    void OnEnable() override { g_trace.push_back("enable " + tag_); }
    void OnDisable() override { g_trace.push_back("disable " + tag_); }
    void OnDestroy() override { g_trace.push_back("destroy " + tag_); }

private:
    std::string tag_;
};

class Quiet : public Component {};

std::vector<std::string> Take() {
    auto t = g_trace;
    g_trace.clear();
    return t;
}
using V = std::vector<std::string>;
}  // namespace

TEST(Lifecycle, ScreenCreationStepsAllRunBeforeAnyStartAndInExecutionOrder) {
    g_trace.clear();
    Engine e;
    e.SetScreens({{"s", [](Engine& en) {
                       Object* a = en.CreateObject("a");
                       a->AddComponent<Tracer>("a");
                       Object* b = en.CreateObject("b", a);
                       b->AddComponent<Tracer>("b");
                       en.CreateObject("c")->AddComponent<Tracer>("first", -1);
                   }}});
    // LoadScreen leaves the load pending. Applying it here runs the creation steps without running
    // a frame, which is why the first trace holds no start or update.
    e.LoadScreen(0);
    e.ApplyPendingLoad();
    // "first" is added last but has order -1, so it goes ahead of a and b, which tie at 0 and keep
    // the order they were added in.
    EXPECT_EQ(Take(), (V{"create first", "enable first", "create a", "enable a", "create b", "enable b"}));
    e.Step(1.0 / 60);
    EXPECT_EQ(Take(), (V{"start first", "start a", "start b", "update first", "update a", "update b"}));
    e.Step(1.0 / 60);
    EXPECT_EQ(Take(), (V{"update first", "update a", "update b"}));
}

TEST(Lifecycle, SwitchingOffAndOnRunsDisableEnableAndHiddenObjectsWaitForCreation) {
    g_trace.clear();
    Engine e;
    Object* parent = e.CreateObject("p");
    Object* child = e.CreateObject("c", parent);
    // Hidden before the component is added, so that its creation step is held back until the child
    // is shown.
    child->SetActive(false);
    child->AddComponent<Tracer>("c");
    EXPECT_TRUE(Take().empty()) << "a hidden object's component is created when first shown";
    parent->AddComponent<Tracer>("p");
    EXPECT_EQ(Take(), (V{"create p", "enable p"}));
    child->SetActive(true);
    EXPECT_EQ(Take(), (V{"create c", "enable c"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"disable p", "disable c"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    e.Step(0.1);
    EXPECT_TRUE(Take().empty()) << "nothing updates or starts while switched off";
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"enable p", "enable c"}));
    e.Step(0.1);
    // c's component was added before p's, although p's creation step ran first. Updates follow the
    // order of adding, while starts come parent first, as the enables did.
    EXPECT_EQ(Take(), (V{"start p", "start c", "update c", "update p"})) << "updates run in creation order";
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotEnabledStartedOrUpdated) {
    g_trace.clear();
    Engine e;
    Object* o = e.CreateObject("o");
    Tracer* t = nullptr;
    {
        // The scope holds back creation steps until it closes, so SetEnabled(false) comes before
        // the component could be enabled. Without it AddComponent would run create and enable at
        // once, and the trace would also hold "enable t" and "disable t".
        Engine::BuildScope build(e);
        t = o->AddComponent<Tracer>("t");
        t->SetEnabled(false);
    }
    EXPECT_EQ(Take(), (V{"create t"}));
    e.Step(0.1);
    EXPECT_TRUE(Take().empty());
    t->SetEnabled(true);
    e.Step(0.1);
    EXPECT_EQ(Take(), (V{"enable t", "start t", "update t"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsStopBeingPresent) {
    g_trace.clear();
    Engine e;
    Object* o = e.CreateObject("o");
    Object* child = e.CreateObject("kid", o);
    Ref<Tracer> t = child->AddComponent<Tracer>("t");
    Ref<Object> ro = o;
    e.Step(0.1);
    Take();
    e.Destroy(o);
    EXPECT_TRUE(ro) << "still present until the frame ends";
    EXPECT_TRUE(t);
    e.Step(0.1);
    // The frame in which the object goes still updates it first; disabling and destroying follow
    // at its end. The child goes with its parent, though only the parent was passed to Destroy.
    EXPECT_EQ(Take(), (V{"update t", "disable t", "destroy t"}));
    EXPECT_FALSE(ro);
    EXPECT_FALSE(t);
    EXPECT_EQ(t.Get(), nullptr);
    EXPECT_THROW(t->OnUpdate(), MissingReference);
    EXPECT_TRUE(e.roots().empty());
}

TEST(Lifecycle, ComponentsWithoutAnUpdateStepStayOffTheFrameList) {
    Engine e;
    for (int i = 0; i < 10; ++i) e.CreateObject("q")->AddComponent<Quiet>();
    e.Step(0.1);
    EXPECT_EQ(e.roots().size(), 10u);
}

TEST(Lifecycle, AnExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        // Using an empty Ref throws, which makes this update step fail.
        void OnUpdate() override { Ref<Object> none; none->name(); }
    };
    g_trace.clear();
    Log::Clear();
    Log::SetEcho(false);
    Engine e;
    e.CreateObject("bad")->AddComponent<Thrower>();
    e.CreateObject("good")->AddComponent<Tracer>("g");
    // Drops the creation steps, so the next Take holds one frame's worth.
    Take();
    e.Step(0.1);
    // Switched back on before the checks, because a failing ASSERT returns from the test at once
    // and would leave the echo off for later tests.
    Log::SetEcho(true);
    // "good" was created after "bad", so its update in the same frame shows that the exception did
    // not end the loop.
    EXPECT_EQ(Take(), (V{"start g", "update g"}));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("Thrower.OnUpdate on 'bad'"), std::string::npos) << Log::Errors()[0];
}

TEST(Lifecycle, TemplatesBuildASubtreeAtAPositionAndRunItsCreationStepsAtOnce) {
    g_trace.clear();
    Engine e;
    Object* parent = e.CreateObject("board");
    parent->SetLocalPosition({1, 1, 0});
    Template coin{"Coin", [](Object& root) {
                      root.AddComponent<Tracer>("coin");
                      root.engine().CreateObject("shine", &root)->AddComponent<Tracer>("shine");
                  }};
    Object* c = e.Create(coin, {3, 4, 0}, parent);
    EXPECT_EQ(Take(), (V{"create coin", "enable coin", "create shine", "enable shine"}));
    EXPECT_EQ(c->parent(), parent);
    EXPECT_EQ(c->position(), Vector3(3, 4, 0));
    // Create takes a world position: (3, 4) less the parent's (1, 1) leaves (2, 3) as the local
    // one.
    EXPECT_EQ(c->localPosition(), Vector3(2, 3, 0));
    EXPECT_EQ(parent->FindChild("Coin"), c);
    EXPECT_EQ(e.FindPath("board/Coin/shine"), c->FindChild("shine"));
    EXPECT_EQ(e.FindPath("board/nothing"), nullptr);
}

TEST(Lifecycle, RandomRangeIsSeedableAndStaysInRange) {
    Engine a, b;
    a.Seed(7);
    b.Seed(7);
    for (int i = 0; i < 200; ++i) {
        int x = a.RandomRange(-3, 5);
        EXPECT_EQ(x, b.RandomRange(-3, 5));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 5);
    }
    // The upper bound is exclusive, so 4 to 4 is an empty range; it gives the bound itself.
    EXPECT_EQ(a.RandomRange(4, 4), 4);
}
