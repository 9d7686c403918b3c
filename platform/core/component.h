#pragma once
#include <memory>
#include <string>

#include "platform/core/method_id.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vector2.h"

namespace engine {

class Engine;
class Object;
struct RoutineSlot;

// A behaviour attached to an object. The engine calls the steps:
//   OnCreate  when the object is created (for a loaded screen: all creation steps before any start step),
//             deferred until the object is first shown when it is created hidden;
//   OnEnable / OnDisable when the component becomes active and enabled, or stops being so;
//   OnStart   once, before the component's first update;
//   OnUpdate  every frame while active and enabled;
//   OnDestroy when its object is destroyed (at the end of the frame of the Destroy call).
// Lower execution order runs first; equal orders run in creation order.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The class name without namespaces, as shown in scene dumps.
    virtual std::string TypeName() const;
    // The world area (centre and size) the component covers, for placing on the screen an object
    // that draws nothing itself (a tap target's collider). False for components that cover none.
    virtual bool WorldArea(Vector2& centre, Vector2& size) const {
        (void)centre;
        (void)size;
        return false;
    }

    Object& object() const { return *object_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is shown in the hierarchy.
    bool isActiveAndEnabled() const;
    int executionOrder() const { return executionOrder_; }

    const std::shared_ptr<LifeToken>& Life() const { return life_; }

    // Starts a routine owned by this component: it runs at once up to its first wait.
    // It ends when it returns, when StopRoutine/StopAllRoutines is called, or when this
    // component's object is destroyed or switched off.
    std::shared_ptr<RoutineSlot> StartRoutine(Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineSlot>& routine);
    void StopAllRoutines();

    // Delayed calls, named by the member function. Switching the object off does not cancel them;
    // destroying it does.
    template <class T>
    void Invoke(void (T::*method)(), double delay) {
        InvokeImpl(MethodId::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
    }
    template <class T>
    void InvokeEvery(void (T::*method)(), double delay, double rate) {
        InvokeImpl(MethodId::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeImpl(MethodId::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingImpl(MethodId::Of(method));
    }

protected:
    void SetExecutionOrder(int order) { executionOrder_ = order; }

private:
    friend class Engine;
    friend class Object;
    void InvokeImpl(MethodId id, std::function<void()> call, double delay, double rate);
    void CancelInvokeImpl(MethodId id);
    bool IsInvokingImpl(MethodId id) const;

    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    int executionOrder_ = 0;
    unsigned long long seq_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
