#pragma once
// Callbacks that a part of a platform connects to the world (the end of a frame, a
// scene change, the GUI pass) and the handle that keeps each one connected.
//
//   rt::Hook drawing = world.AddEndOfFrameHook([this] { Draw(); });
//
// A callback runs from the moment it is connected until its Hook is dropped or
// disconnected, so a part that goes away takes its callbacks with it and nobody
// re-wires anything by hand. A Hook may outlive what it is connected to; it then
// disconnects nothing. Everything runs on the game thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace centurion::rt {

// The handle of one connection: move-only, disconnects when dropped.
class [[nodiscard]] Hook {
 public:
  Hook() = default;
  // disconnect runs once, at Disconnect or when the handle is dropped.
  explicit Hook(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Hook(Hook&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  Hook& operator=(Hook&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;
  ~Hook() { Disconnect(); }

  void Disconnect() {
    if (auto disconnect = std::exchange(disconnect_, {})) disconnect();
  }
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

// Callbacks run in the order they were connected. While Run is under way, one that
// is disconnected does not run any more, and one that is connected first runs at the
// next Run.
class HookList {
 public:
  Hook Add(std::function<void()> callback) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(callback)}));
    return Hook([weak = std::weak_ptr<State>(state_), id] {
      if (const std::shared_ptr<State> state = weak.lock()) state->Remove(id);
    });
  }

  void Run() {
    State& state = *state_;
    const std::size_t count = state.entries.size();
    const Running running(state);
    // Entries are reached by index and stay where they are until the last Run ends, so
    // a callback may connect and disconnect others (or itself) while it runs.
    for (std::size_t i = 0; i < count; ++i)
      if (Entry& entry = *state.entries[i]; entry.id != 0) entry.callback();
  }

  bool empty() const { return state_->entries.empty(); }

 private:
  struct Entry {
    std::uint64_t id;  // 0 once disconnected
    std::function<void()> callback;
  };
  struct State {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    int running = 0;
    bool holes = false;  // some entry was disconnected and is still in the list

    void Remove(std::uint64_t id) {
      for (auto& entry : entries)
        if (entry->id == id) {
          entry->id = 0;
          holes = true;
        }
      if (running == 0) DropRemoved();
    }
    // Every frame runs the lists, while connections change only now and then.
    void DropRemoved() {
      if (!holes) return;
      std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
      holes = false;
    }
  };
  // Marks a Run under way; the last one to end drops what was disconnected meanwhile.
  struct Running {
    explicit Running(State& s) : state(s) { ++state.running; }
    ~Running() {
      if (--state.running == 0) state.DropRemoved();
    }
    State& state;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace centurion::rt
