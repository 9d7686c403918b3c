/*
 * Switches a component on and off and forwards its routines and delayed calls to the engine, with
 * the component as their owner. SetEnabled pairs OnEnable with OnDisable through enabledCalled_
 * and queues the start step, which the engine runs later.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

// Holders of the shared token keep it after the component is gone and can see from it that their
// pointer is dead.
Component::~Component() { life_->alive = false; }

Engine& Component::engine() const { return object_->engine(); }

std::string Component::TypeName() const {
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below; on failure the raw type
    // name is used instead.
    char* raw = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(*this).name();
    std::free(raw);
    // Drop namespaces (but not those inside template arguments).
    std::size_t angle = name.find('<');
    // The search starts at the first '<' and goes backwards, so engine::Box<engine::Item> becomes
    // Box<engine::Item>.
    std::size_t cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before creation, or after destruction, only the flag is stored and no callback runs.
    if (!created_ || destroyed_) return;
    Engine& e = engine();
    if (on && object_->activeInHierarchy() && !enabledCalled_) {
        // Set before the callback, so that a nested SetEnabled call inside it sees the new state.
        enabledCalled_ = true;
        e.SafeCall("OnEnable", this, &Component::OnEnable);
        // Switching off and on again before the start step must not queue the component twice.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            e.startQueue_.push_back(this);
        }
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        e.SafeCall("OnDisable", this, &Component::OnDisable);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_; }

std::shared_ptr<RoutineSlot> Component::StartRoutine(Routine routine) { return engine().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(const std::shared_ptr<RoutineSlot>& routine) { engine().StopRoutine(routine); }
void Component::StopAllRoutines() { engine().StopRoutinesOf(this); }

void Component::InvokeImpl(MethodId id, std::function<void()> call, double delay, double rate) {
    engine().AddInvoke(this, id, std::move(call), delay, rate);
}
void Component::CancelInvokeImpl(MethodId id) { engine().CancelInvokes(this, &id); }
void Component::CancelInvoke() { engine().CancelInvokes(this, nullptr); }
bool Component::IsInvokingImpl(MethodId id) const { return engine().IsInvoking(this, id); }

}  // namespace engine
