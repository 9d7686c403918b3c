/*
 * Checks how Engine replaces one screen with another. A load is first only requested; it takes
 * effect at the end of a Step or in ApplyPendingLoad, which destroys the old objects except those
 * marked with KeepAcrossLoads and builds the new screen from its ScreenDef. Ref handles show which
 * objects have gone.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace engine;

namespace {
struct Marker : Component {
    // One count for all markers, so it is set to zero right before the load being measured.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

std::vector<ScreenDef> ThreeScreens() {
    auto make = [](std::string name) {
        // The name is captured by value because the builder runs later, when make's parameter no
        // longer exists.
        return ScreenDef{name, [name](Engine& e) { e.CreateObject(name)->AddComponent<Marker>(); }};
    };
    return {make("home"), make("select"), make("play")};
}
}  // namespace

TEST(Screens, LoadsTakeEffectBetweenFramesAndDestroyAllButSurvivors) {
    Engine e;
    e.SetScreens(ThreeScreens());
    e.LoadScreen(0);
    e.ApplyPendingLoad();
    Object* music = e.CreateObject("music");
    music->KeepAcrossLoads();
    Ref<Object> home = e.FindPath("home");
    Ref<Object> keep = music;
    ASSERT_TRUE(home);

    Marker::destroyed = 0;
    e.LoadNext();
    EXPECT_TRUE(home) << "the load waits for the end of the frame";
    EXPECT_EQ(e.currentScreen(), 0);
    e.Step(0.1);
    EXPECT_EQ(e.currentScreen(), 1);
    EXPECT_FALSE(home);
    EXPECT_TRUE(keep);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_NE(e.FindPath("select"), nullptr);

    e.LoadNext();
    e.Step(0.1);
    Ref<Object> play = e.FindPath("play");
    e.Reload();
    e.Step(0.1);
    EXPECT_FALSE(play) << "a reload builds the screen anew";
    EXPECT_NE(e.FindPath("play"), nullptr);
    EXPECT_EQ(e.currentScreen(), 2);

    e.LoadPrevious();
    e.Step(0.1);
    EXPECT_EQ(e.currentScreen(), 1);
    EXPECT_TRUE(keep);
    // The two are the kept music object and the one that "select" builds.
    EXPECT_EQ(e.roots().size(), 2u);
}

TEST(Screens, AChildMarkedToSurviveMovesToTheTopLevel) {
    Engine e;
    e.SetScreens(ThreeScreens());
    e.LoadScreen(0);
    e.ApplyPendingLoad();
    Object* holder = e.CreateObject("holder");
    Object* kid = e.CreateObject("kid", holder);
    kid->KeepAcrossLoads();
    // Out of its parent at once, so it does not go when the holder is destroyed.
    EXPECT_EQ(kid->parent(), nullptr);
    Ref<Object> k = kid;
    e.LoadNext();
    e.Step(0.1);
    EXPECT_TRUE(k);
}

TEST(Screens, LoadingOutsideTheListIsAnErrorAndKeepsTheScreen) {
    Engine e;
    e.SetScreens(ThreeScreens());
    e.LoadScreen(0);
    e.ApplyPendingLoad();
    e.LoadPrevious();
    e.Step(0.1);
    EXPECT_EQ(e.currentScreen(), 0);
    EXPECT_NE(e.FindPath("home"), nullptr);
}
