#pragma once
// Waiting routines: C++20 coroutines owned by one component.
//
// A routine's body runs at once, up to its first co_await, inside the call that
// creates it. Component::StartCoroutine hands it to the platform's scheduler, which
// resumes it when its wait is over and destroys it when it finishes, when its
// object is deactivated or destroyed, or when its scene ends. No routine resumes
// while the time scale is 0.
//
// Pitfalls on GCC 12: make routines member functions taking their parameters by
// value; never make a capturing lambda a coroutine; no co_await inside a
// conditional expression or a structured binding.

#include <utility>

// The coroutine library: the standard's, or the experimental one that older libc++
// (Emscripten's) ships instead, with the same names.
#if __has_include(<coroutine>)
#include <coroutine>
namespace centurion {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace centurion {
namespace coro = std::experimental;
}
#endif

namespace centurion {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, NextFrame };
  Kind kind = Kind::None;
  double seconds = 0.0;  // scaled game time, for Kind::Seconds
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool failed = false;  // the body let an exception out; it is ended

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failed = true; }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Gives the coroutine frame to the scheduler, which then owns it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await WaitForSeconds(s): resume once s seconds of scaled game time have passed.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Seconds, seconds};
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume at the routine step of a later frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0};
  }
  void await_resume() const noexcept {}
};

}  // namespace centurion
