#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

// A subtree made on demand: `build` fills the fresh root object (children, components, fields).
struct Template {
    std::string name;
    std::function<void(Object& root)> build;
};

// A screen of the application, built by its layout function.
struct ScreenDef {
    std::string name;
    std::function<void(Engine&)> layout;
};

struct RoutineSlot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    unsigned long long suspendFrame = 0;
    bool finished = false;
};

// The engine: the objects of the loaded screen and the survivors, the frame loop, game time,
// routines, delayed calls, screen loading, randomness and the services the platform plugs in.
// One engine is "current" at a time (the last one made that is still alive); single instances
// and the static time accessors read it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // ---- objects ----
    // A new object at the top level (parent null) or as the last child of `parent`.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    // Builds a template's subtree at a world position; its creation steps run before this returns.
    Object* Create(const Template& t, Vector3 position, Object* parent = nullptr);
    // Destroys the object (and its subtree) at the end of the frame.
    void Destroy(Object* object);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Walks every object (loaded screen and survivors) in tree order.
    void ForEachObject(const std::function<void(Object&)>& fn, bool includeHidden = true) const;
    // Every component of type T on a shown object, in tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        ForEachObject([&](Object& o) {
            for (auto* c : o.GetComponents<T>()) out.push_back(c);
        }, false);
        return out;
    }
    template <class T>
    T* FindFirst() const {
        auto all = FindAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    Object* FindPath(const std::string& path) const;

    // Scope in which new objects and components wait with their creation steps until the build is done.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e);
        ~BuildScope();
    private:
        Engine& engine_;
    };

    // ---- screens ----
    void SetScreens(std::vector<ScreenDef> screens) { screens_ = std::move(screens); }
    const std::vector<ScreenDef>& screens() const { return screens_; }
    int currentScreen() const { return current_; }
    // Loading takes effect between frames (at the end of the current or next Step).
    void LoadScreen(int index);
    void LoadNext() { LoadScreen(current_ + 1); }
    void LoadPrevious() { LoadScreen(current_ - 1); }
    void Reload() { LoadScreen(current_); }
    // Applies a pending load right away (used before the first frame).
    void ApplyPendingLoad();
    bool loadPending() const { return hasPendingScreen_; }
    // Runs the start steps of a screen loaded at the end of the last Step, so that it is drawn
    // finished from its first frame; nothing when that Step loaded none. Its update steps still
    // begin with the next Step.
    void StartLoadedScreen();

    // ---- frames ----
    // Runs one frame of `dt` seconds: input hooks, start steps, update steps, routines and delayed
    // calls that are due, destruction, a pending screen load.
    void Step(double dt);
    // Paused (the application is in the background): frames do nothing and game time stands still.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    unsigned long long frameCount() const { return frame_; }
    // Called at the start of every frame, before any component step (input delivery).
    void AddFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- randomness ----
    void Seed(unsigned seed) { rng_.seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int RandomRange(int minInclusive, int maxExclusive);

    // ---- services (store, input, physics, audio, ...) plugged in by the platform ----
    template <class S>
    void SetService(S* service) { services_[std::type_index(typeid(S))] = service; }
    template <class S>
    S* Service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // ---- used by Component and Object ----
    std::shared_ptr<RoutineSlot> StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineSlot>& slot);
    void StopRoutinesOf(const Component* owner);
    void AddInvoke(Component* owner, MethodId id, std::function<void()> call, double delay, double rate);
    void CancelInvokes(const Component* owner, const MethodId* id);
    bool IsInvoking(const Component* owner, const MethodId& id) const;
    std::size_t routineCount() const;
    bool building() const { return buildDepth_ > 0; }

private:
    friend class Object;
    friend class Component;
    struct Invocation {
        Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        MethodId id;
        std::function<void()> call;
        double due;
        double rate;
        bool cancelled = false;
    };

    void ComponentAttached(Component* c, bool updates);
    void RunCreation(Component* c);
    void Activated(Object& o);
    void Deactivated(Object& o);
    void FinishBuild();
    void DestroyNow(Object* o);
    void TearDown(Object& o);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunInvokes();
    void ProcessDestroys();
    void SafeCall(const char* step, Component* c, void (Component::*fn)());

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<ScreenDef> screens_;
    int current_ = -1;
    int pendingScreen_ = -1;
    bool hasPendingScreen_ = false;
    bool loadedInStep_ = false;

    std::vector<Component*> updaters_;        // sorted by (execution order, creation order)
    std::vector<Component*> newUpdaters_;     // joined before the next update pass
    std::vector<Component*> startQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> pendingCreation_; // made during a build
    std::vector<std::shared_ptr<RoutineSlot>> routines_;
    std::vector<Invocation> invokes_;
    std::vector<std::function<void()>> frameStartHooks_;
    std::unordered_map<std::type_index, void*> services_;

    std::mt19937 rng_{12345u};
    unsigned long long seq_ = 0;
    unsigned long long frame_ = 0;
    double time_ = 0;
    double deltaTime_ = 0;
    int buildDepth_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

// Static accessors of the current engine's clock, for game code.
struct Time {
    static float deltaTime();
    static float time();
};

}  // namespace engine
