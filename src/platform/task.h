#pragma once
// Timed sequences: C++20 coroutines owned by the component that started them.
//
//   Task General::LoadMaps(float wait) {
//       co_await WaitForSeconds(wait);   // scaled game time
//       ...
//   }
//   StartCoroutine(LoadMaps(1.0f));
//
// A sequence runs synchronously up to its first wait. Waits: NextFrame (the next frame),
// WaitForSeconds (scaled time; never ends while the time scale is 0), WaitForSecondsRealtime.
// Never write a capturing lambda inside a co_await expression, and never make a capturing lambda a
// coroutine: GCC 12 miscompiles both. Member coroutines must not take reference parameters.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/coroutine.h"

namespace hm {

using CoroutineId = uint64_t;

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};

enum class WaitKind { None, NextFrame, Scaled, Realtime };

class Task {
  public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0;     // scaled or real time at which the wait ends
        long long waitFrame = 0;  // frame in which the wait began; a wait never ends in that frame
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

  private:
    Handle h_;
};

}  // namespace hm
