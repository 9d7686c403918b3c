#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Shared by an engine object or component and every reference to it; cleared when it is destroyed.
struct LifeToken {
    bool alive = true;
};

// Thrown when code reaches through a reference whose target is gone. The engine catches it around
// every step it runs, logs it and goes on, so one stale reference never takes the game down.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to an object or component. True exactly while the target exists and has not been
// destroyed ("present"); it never dangles, also across screen loads.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Get()), life_(o.Get() ? o.Token() : nullptr) {}

    explicit operator bool() const { return ptr_ && life_ && life_->alive; }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() { ptr_ = nullptr; life_.reset(); }

    // Two references are equal when they name the same live target, or are both absent.
    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return !*this; }

    const std::shared_ptr<LifeToken>& Token() const { return life_; }

private:
    T* Checked() const {
        if (!*this) throw MissingReference("reference to a destroyed or unset object");
        return ptr_;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
