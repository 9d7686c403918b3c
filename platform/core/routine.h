#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a routine can wait for. `co_await NextFrame{}` resumes on the next frame, `co_await Seconds{s}`
// on the first frame whose game time is at least s seconds later, `co_await Until{pred}` on the first
// frame on which pred() holds (tested once per frame).
struct NextFrame {};
struct Seconds {
    double seconds;
};
struct Until {
    std::function<bool()> condition;
};

// A stepwise routine: a C++20 coroutine that the engine resumes once per frame or when its wait ends.
// It is started with Component::StartRoutine, belongs to that component and ends with its object.
class Routine {
public:
    enum class WaitKind { None, NextFrame, Seconds, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        std::function<bool()> condition;
        std::exception_ptr error;
        double (*clock)() = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(Until u) {
            wait = WaitKind::Until;
            condition = std::move(u.condition);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace engine
