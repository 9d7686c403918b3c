#pragma once
#include <functional>
#include <vector>

#include "platform/core/method_id.h"

namespace engine {

// A list of subscribers, each bound to one object and one of its methods. Subscribing appends,
// unsubscribing removes one matching entry (if any), raising calls them in subscription order.
// Subscribers added or removed while the event is being raised take effect from the next raise.
template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        entries_.push_back({owner, MethodId::Of(method), [owner, method](Args... a) { (owner->*method)(a...); }});
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        MethodId id = MethodId::Of(method);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->owner == owner && it->method == id) {
                entries_.erase(it);
                return;
            }
        }
    }
    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        // Iterate a snapshot: a handler may subscribe or unsubscribe (even itself) safely.
        auto snapshot = entries_;
        for (auto& e : snapshot) e.call(args...);
    }

private:
    struct Entry {
        const void* owner;
        MethodId method;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
