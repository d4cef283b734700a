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
//
// A routine's coroutine frame comes from a pool of the thread that starts it, so a
// routine started every frame allocates nothing once the first one has finished.

#include <cstddef>
#include <new>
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

// Coroutine frames kept for reuse, per thread, by size in steps of 64 bytes up to
// 1 KiB (larger ones go to the heap). A frame is freed on the thread that made it,
// as every routine of a game runs on its game thread.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    Lists& lists = ThreadLists();
    if (Block* block = lists.free[sizeClass]) {
      lists.free[sizeClass] = block->next;
      return block;
    }
    return ::operator new((sizeClass + 1) * kStep);
  }

  static void Free(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses || ThreadListsGone()) {
      ::operator delete(frame);
      return;
    }
    Lists& lists = ThreadLists();
    Block* block = static_cast<Block*>(frame);
    block->next = lists.free[sizeClass];
    lists.free[sizeClass] = block;
  }

 private:
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kClasses = 16;
  struct Block {
    Block* next;
  };
  struct Lists {
    Block* free[kClasses] = {};
    Lists() = default;
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
    ~Lists() {
      for (Block*& head : free)
        while (head) ::operator delete(std::exchange(head, head->next));
      ThreadListsGone() = true;  // a frame freed later, as the thread ends, goes to the heap
    }
  };

  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
  static Lists& ThreadLists() {
    thread_local Lists lists;
    return lists;
  }
  static bool& ThreadListsGone() {
    thread_local bool gone = false;
    return gone;
  }
};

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

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFramePool::Free(frame, size);
    }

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
