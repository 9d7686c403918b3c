/*
 * Drives a tree of objects and their components frame by frame. An attached component gets its
 * creation step at once, or when the outermost BuildScope closes, then waits in the start queue
 * and joins the sorted update list. Step sets the order: hooks, starts, updates, routines, delayed
 * calls, destruction, and last a requested screen load. Stopping, cancelling and destroying mostly
 * just mark things, and the end of a pass frees them, so component code can ask for these in the
 * middle of a loop. The working lists hold raw component pointers, so DestroyNow clears dead ones
 * out before it frees an object.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Slack for summed frame times. Ten steps of 0.1 add up to 0.9999999999999999, and without the
// slack a wait until 1.0 would take one frame more.
constexpr double kTimeEpsilon = 1e-7;

// Equal orders compare false both ways, so the stable sort in FinishBuild keeps them in the order
// they were attached.
bool Before(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return false;
}
}  // namespace

// Stores an absolute deadline on the engine clock, which RunRoutines compares with time_ later.
// Waiting 0.5 seconds at time 2.0 gives 2.5.
std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::Seconds;
    Engine* e = Engine::Current();
    resumeAt = (e ? e->time() : 0.0) + s.seconds;
    return {};
}

Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Tear the world down with its destroy steps, then free what routines still hold.
    for (auto& r : roots_) TearDown(*r);
    // Every root has had its destroy steps by now, so an OnDestroy could still reach objects under
    // other roots.
    for (auto& r : roots_) r.reset();
    roots_.clear();
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
    routines_.clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

// ---------------------------------------------------------------- objects

Object* Engine::CreateObject(const std::string& name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, name);
    Object* raw = obj.get();
    raw->parent_ = parent;
    // A new object takes over its parent's shown state; at the top level it starts shown.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return raw;
}

// The position is set while the scope is open, so OnCreate already sees the object in its place.
// Inside an outer BuildScope the creation steps wait until that one closes.
Object* Engine::Create(const Template& t, Vector3 position, Object* parent) {
    Object* root = nullptr;
    {
        BuildScope scope(*this);
        root = CreateObject(t.name, parent);
        if (t.build) t.build(*root);
        root->SetPosition(position);
    }
    return root;
}

// Only queues the object, so pointers to it stay valid for the rest of the frame's passes. Null
// and a second request are ignored.
void Engine::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::ForEachObject(const std::function<void(Object&)>& fn, bool includeHidden) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        // A hidden object cuts off its whole subtree here.
        if (!includeHidden && !o.activeInHierarchy()) return;
        fn(o);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    // Walks by index and reads the size again each time, so fn may add roots without breaking the
    // loop; they are visited too.
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

// For "a/b/c" the first root named "a" gets the remaining "b/c". Other roots with the same name
// are not tried.
Object* Engine::FindPath(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        return r->FindPath(path.substr(slash + 1));
    }
    return nullptr;
}

Engine::BuildScope::BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
Engine::BuildScope::~BuildScope() {
    // Scopes nest, and only the outermost one finishes the build. The depth is already 0 by then,
    // so components attached from an OnCreate are created at once instead of being held back.
    if (--engine_.buildDepth_ == 0) engine_.FinishBuild();
}

void Engine::ComponentAttached(Component* c, bool updates) {
    // Breaks ties in the update order between components with equal execution order.
    c->seq_ = ++seq_;
    c->wantsUpdate_ = updates;
    if (updates) newUpdaters_.push_back(c);
    if (building()) {
        pendingCreation_.push_back(c);
        return;
    }
    // On a hidden object creation waits until Activated reaches the component.
    if (c->object().activeInHierarchy()) RunCreation(c);
}

void Engine::RunCreation(Component* c) {
    if (c->created_ || c->destroyed_) return;
    // Set before the call, so an OnCreate that leads back here cannot run twice.
    c->created_ = true;
    SafeCall("OnCreate", c, &Component::OnCreate);
    // Checked again because OnCreate may have switched the component off, hidden its object, or
    // already caused OnEnable to run.
    if (c->destroyed_ || !c->enabled_ || !c->object().activeInHierarchy() || c->enabledCalled_) return;
    c->enabledCalled_ = true;
    SafeCall("OnEnable", c, &Component::OnEnable);
    // startQueued_ keeps a component from being queued twice, and started_ limits OnStart to once
    // in its life.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Engine::FinishBuild() {
    // Everything the build made gets its creation steps now, lower execution order first.
    while (!pendingCreation_.empty()) {
        auto batch = std::move(pendingCreation_);
        pendingCreation_.clear();
        // Orders 0, -5, 0 run as -5 first, then the two zeros as attached.
        std::stable_sort(batch.begin(), batch.end(), Before);
        for (auto* c : batch) {
            if (c->object().activeInHierarchy()) RunCreation(c);
        }
    }
}

void Engine::Activated(Object& o) {
    // The object's own switch may be on while an ancestor is still hidden.
    if (!o.activeInHierarchy()) return;
    for (auto& up : o.components_) {
        Component* c = up.get();
        if (!c->created_) {
            // Components attached during the build already wait in pendingCreation_, where
            // FinishBuild sorts them before creating them.
            if (!building()) RunCreation(c);
        } else if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
            c->enabledCalled_ = true;
            SafeCall("OnEnable", c, &Component::OnEnable);
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                startQueue_.push_back(c);
            }
        }
    }
    // A child switched off by itself stays hidden, together with everything below it.
    for (auto& ch : o.children_)
        if (ch->activeSelf_) Activated(*ch);
}

// Routines end for good when their object is hidden; showing it again does not resume them.
// OnDisable runs only where OnEnable ran before, so the two stay paired.
void Engine::Deactivated(Object& o) {
    for (auto& up : o.components_) {
        Component* c = up.get();
        StopRoutinesOf(c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            SafeCall("OnDisable", c, &Component::OnDisable);
        }
    }
    for (auto& ch : o.children_)
        if (ch->activeSelf_) Deactivated(*ch);
}

// Runs the disable and destroy steps of a subtree and marks it dead; memory is freed by the caller.
void Engine::TearDown(Object& o) {
    // The whole subtree gets OnDisable before the first OnDestroy. A subtree that is already
    // hidden skips this.
    if (o.activeInHierarchy()) Deactivated(o);
    std::function<void(Object&)> kill = [&](Object& x) {
        for (auto& up : x.components_) {
            Component* c = up.get();
            if (c->destroyed_) continue;
            // A component that was never created gets no OnDestroy.
            if (c->created_) SafeCall("OnDestroy", c, &Component::OnDestroy);
            c->destroyed_ = true;
            // The token is shared and outlives the component, so routines and delayed calls can
            // still ask whether their owner lives.
            c->life_->alive = false;
            // Done after OnDestroy, which may itself have started routines or delayed calls.
            StopRoutinesOf(c);
            CancelInvokes(c, nullptr);
        }
        x.life_->alive = false;
        x.destroyPending_ = true;
        for (auto& ch : x.children_) kill(*ch);
    };
    kill(o);
}

void Engine::DestroyNow(Object* o) {
    TearDown(*o);
    // Reads the component's own flag, so these lists must be purged before the object is erased
    // below.
    auto dead = [](Component* c) { return c == nullptr || c->destroyed_; };
    std::erase_if(updaters_, dead);
    std::erase_if(newUpdaters_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(pendingCreation_, dead);
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
    // The parent's list, or roots_, owns the object; erasing the entry frees the whole subtree.
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [o](auto& u) { return u.get() == o; });
    if (it != list.end()) list.erase(it);
}

void Engine::ProcessDestroys() {
    // Loops because an OnDestroy may queue further objects.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Keep weak handles: an object may already be gone with an ancestor queued before it.
        std::vector<std::shared_ptr<LifeToken>> lives;
        // With a parent and its child both queued, the parent's turn frees the child. The child's
        // token then reads false, and its dangling pointer is never touched.
        for (auto* o : queue) lives.push_back(o->Life());
        for (std::size_t i = 0; i < queue.size(); ++i)
            if (lives[i]->alive) DestroyNow(queue[i]);
    }
}

// ---------------------------------------------------------------- screens

void Engine::LoadScreen(int index) {
    pendingScreen_ = index;
    hasPendingScreen_ = true;
}

void Engine::ApplyPendingLoad() {
    if (!hasPendingScreen_) return;
    int index = pendingScreen_;
    // Cleared first, so a load requested while this one is being applied stays pending for later.
    hasPendingScreen_ = false;
    // With three screens, 0 to 2 are valid. LoadNext from screen 2 asks for 3, which is logged,
    // and the current screen stays.
    if (index < 0 || index >= static_cast<int>(screens_.size())) {
        Log::Error("no screen " + std::to_string(index) + " in the screen list (it has " +
                   std::to_string(screens_.size()) + ")");
        return;
    }
    // The destroy queue holds raw pointers, so it is emptied before the old roots are freed.
    ProcessDestroys();
    // Collected first, because DestroyNow erases from roots_ and would upset a loop over it.
    std::vector<Object*> doomed;
    for (auto& r : roots_)
        if (!r->keepAcrossLoads_) doomed.push_back(r.get());
    for (auto* o : doomed) DestroyNow(o);
    current_ = index;
    loadedInStep_ = true;
    // Stays open until the function ends, so creation steps run after the layout is complete and
    // already see the new current_.
    BuildScope scope(*this);
    screens_[index].layout(*this);
}

void Engine::StartLoadedScreen() {
    // Reads and clears the flag in one go, so a second call does nothing.
    if (!std::exchange(loadedInStep_, false)) return;
    RunStarts();
}

// ---------------------------------------------------------------- frames

void Engine::Step(double dt) {
    if (paused_) return;
    loadedInStep_ = false;
    ++frame_;
    deltaTime_ = dt;
    // The clock moves before the passes, so waits and delays set in this frame count from its new
    // time.
    time_ += dt;
    for (auto& hook : frameStartHooks_) hook();
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunInvokes();
    ProcessDestroys();
    if (hasPendingScreen_) ApplyPendingLoad();
}

void Engine::RunStarts() {
    // Objects made by a start step start in the same frame, before any update.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto* c : queue) {
            if (c->destroyed_) continue;
            // Cleared even when the start is skipped below, so a component switched off before its
            // start can be queued again by Activated.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            SafeCall("OnStart", c, &Component::OnStart);
        }
    }
}

void Engine::RunUpdates() {
    if (!newUpdaters_.empty()) {
        for (auto* c : newUpdaters_) {
            if (c->destroyed_) continue;
            // Keeps updaters_ sorted without a full sort: a new component with order 0 goes after
            // the older zeros and before an order 10.
            auto at = std::upper_bound(updaters_.begin(), updaters_.end(), c, [](const Component* a, const Component* b) {
                if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
                return a->seq_ < b->seq_;
            });
            updaters_.insert(at, c);
        }
        newUpdaters_.clear();
    }
    // Components attached during this pass land in newUpdaters_ and wait for the next one.
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) SafeCall("OnUpdate", c, &Component::OnUpdate);
    }
}

std::shared_ptr<RoutineSlot> Engine::StartRoutine(Component* owner, Routine routine) {
    auto slot = std::make_shared<RoutineSlot>();
    slot->handle = routine.Release();
    slot->owner = owner;
    slot->ownerLife = owner ? owner->Life() : nullptr;
    if (!slot->handle) {
        slot->finished = true;
        return slot;
    }
    // A routine can only run while its object is shown, as a started routine would end at once.
    if (owner && !owner->object().activeInHierarchy()) {
        Log::Error("routine not started: " + owner->TypeName() + " on '" + owner->object().name() + "' is switched off");
        slot->finished = true;
        slot->handle.destroy();
        slot->handle = {};
        return slot;
    }
    // Listed before it first runs, so StopRoutinesOf can find it even from inside the routine.
    routines_.push_back(slot);
    slot->handle.resume();  // runs at once up to its first wait
    // RunRoutines skips a routine suspended in the same frame. One started by an update in frame 7
    // goes on in frame 8 at the earliest.
    slot->suspendFrame = frame_;
    auto& p = slot->handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine of ") + (owner ? owner->TypeName() : "?") + ": " + e.what());
        }
        slot->finished = true;
    }
    if (slot->handle.done()) slot->finished = true;
    return slot;
}

// Only marks the slot, since a routine may stop itself and a running coroutine must not be
// destroyed. RunRoutines frees it.
void Engine::StopRoutine(const std::shared_ptr<RoutineSlot>& slot) {
    if (slot) slot->finished = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->finished = true;
}

std::size_t Engine::routineCount() const {
    std::size_t n = 0;
    for (auto& s : routines_)
        if (!s->finished) ++n;
    return n;
}

void Engine::RunRoutines() {
    const std::size_t n = routines_.size();
    // Resuming may append to routines_ and move the vector, but the slots live on the heap, so s
    // stays valid. Routines added meanwhile are not visited.
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot* s = routines_[i].get();
        if (s->finished) continue;
        if (s->ownerLife && !s->ownerLife->alive) {
            s->finished = true;
            continue;
        }
        if (s->suspendFrame >= frame_) continue;
        auto& p = s->handle.promise();
        bool due = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::NextFrame: due = true; break;
            case Routine::WaitKind::Seconds: due = time_ + kTimeEpsilon >= p.resumeAt; break;
            case Routine::WaitKind::Until:
                try {
                    // Tested once a frame; an empty condition counts as met.
                    due = !p.condition || p.condition();
                } catch (const std::exception& e) {
                    Log::Error(std::string("routine condition: ") + e.what());
                    s->finished = true;
                }
                break;
        }
        if (!due || s->finished) continue;
        // Forgets the old wait. The next await sets its own, and None means due in the next frame.
        p.wait = Routine::WaitKind::None;
        s->handle.resume();
        s->suspendFrame = frame_;
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Log::Error(std::string("routine of ") + (s->owner ? s->owner->TypeName() : "?") + ": " + e.what());
            }
            s->finished = true;
        }
        if (s->handle.done()) s->finished = true;
    }
    // Free the frames of ended routines (never while one of them is running).
    std::erase_if(routines_, [](const std::shared_ptr<RoutineSlot>& s) {
        if (!s->finished) return false;
        if (s->handle) {
            s->handle.destroy();
            // Others may still share the slot, so it must not keep a handle to a freed frame.
            s->handle = {};
        }
        return true;
    });
}

void Engine::AddInvoke(Component* owner, MethodId id, std::function<void()> call, double delay, double rate) {
    // A negative delay counts as 0. Added at time 3.0 with delay 0.5, the call is due at 3.5.
    invokes_.push_back({owner, owner->Life(), id, std::move(call), time_ + std::max(0.0, delay), rate});
}

// Only marks entries, as this may run from a delayed call while RunInvokes is looping. A null id
// cancels all calls of the owner.
void Engine::CancelInvokes(const Component* owner, const MethodId* id) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (!id || inv.id == *id)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const MethodId& id) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == owner && inv.id == id) return true;
    return false;
}

void Engine::RunInvokes() {
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].ownerLife->alive) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_ + kTimeEpsilon < invokes_[i].due) continue;
        auto call = invokes_[i].call;  // the call may add invokes and move the vector
        // Done before the call, so the call can cancel its own repeat. The next time counts from
        // the planned one, so repeats do not drift. With rate 0.1, due 1.0 and the clock at 1.35,
        // it runs once, moves to 1.1 and runs again next frame.
        if (invokes_[i].rate > 0)
            invokes_[i].due += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string("delayed call: ") + e.what());
        }
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

// A standard exception from one component's step is logged and the others carry on.
void Engine::SafeCall(const char* step, Component* c, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Error(c->TypeName() + "." + step + " on '" + c->object().name() + "': " + e.what());
    }
}

int Engine::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping from the generator's output, so a seed gives the same numbers everywhere.
    unsigned long long span = static_cast<unsigned long long>(static_cast<long long>(maxExclusive) - minInclusive);
    // The largest multiple of span within 2^32; draws at or above it are repeated, or low results
    // would come up more often. For span 10 the limit is 4294967290, so the top six values are
    // redrawn.
    unsigned long long limit = (0x100000000ull / span) * span;
    unsigned long long x;
    do {
        x = rng_();
    } while (x >= limit);
    // For the range 5 to 15, a draw of 23 gives 5 + 3 = 8.
    return static_cast<int>(minInclusive + static_cast<long long>(x % span));
}

float Time::deltaTime() {
    Engine* e = Engine::Current();
    return e ? static_cast<float>(e->deltaTime()) : 0.0f;
}
float Time::time() {
    Engine* e = Engine::Current();
    return e ? static_cast<float>(e->time()) : 0.0f;
}

}  // namespace engine
