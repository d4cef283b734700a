#pragma once
// A list of components kept in creation order, walked once per frame. The frame
// loop keeps one for each kind of live work (waiting to start, ticking, drawing an
// immediate-mode screen) so that a frame touches only the components that have
// work, never every component of the scene.
//
// Members may join or leave while a walk is under way (a Start that activates
// another object, an Update that destroys one): a member that leaves is not
// visited any more, and one that joins is visited in the same walk when it comes
// later in creation order than the member being visited, as a walk over every
// component in creation order would do.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace centurion {
class Component;
}

namespace centurion::rt {

class LiveList {
 public:
  bool Contains(std::uint64_t order) const {
    const auto it = Find(order);
    return it != slots_.end() && it->order == order && it->component;
  }

  void Insert(std::uint64_t order, Component* component) {
    auto it = Find(order);
    if (it != slots_.end() && it->order == order) {  // a slot left earlier in this walk
      it->component = component;
      return;
    }
    const auto index = static_cast<std::size_t>(it - slots_.begin());
    slots_.insert(it, Slot{order, component});
    if (walking_ && index <= cursor_) ++cursor_;
  }

  void Remove(std::uint64_t order) {
    auto it = Find(order);
    if (it == slots_.end() || it->order != order || !it->component) return;
    if (walking_) {
      it->component = nullptr;  // the walk skips it; compacted when the walk ends
      holes_ = true;
    } else {
      slots_.erase(it);
    }
  }

  // Calls visit(component) for each member in creation order, up to (not
  // including) creation number limit.
  template <class Visit>
  void Walk(std::uint64_t limit, Visit&& visit) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < slots_.size(); ++cursor_) {
      const Slot slot = slots_[cursor_];
      if (slot.order >= limit) break;
      if (slot.component) visit(slot.component);
    }
    walking_ = false;
    if (holes_) {
      std::erase_if(slots_, [](const Slot& s) { return s.component == nullptr; });
      holes_ = false;
    }
  }

  std::size_t size() const { return slots_.size(); }
  void Clear() { slots_.clear(); }

 private:
  struct Slot {
    std::uint64_t order;
    Component* component;  // nullptr: left during a walk
  };

  std::vector<Slot>::iterator Find(std::uint64_t order) {
    return std::lower_bound(slots_.begin(), slots_.end(), order,
                            [](const Slot& s, std::uint64_t o) { return s.order < o; });
  }
  std::vector<Slot>::const_iterator Find(std::uint64_t order) const {
    return std::lower_bound(slots_.begin(), slots_.end(), order,
                            [](const Slot& s, std::uint64_t o) { return s.order < o; });
  }

  std::vector<Slot> slots_;
  std::size_t cursor_ = 0;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace centurion::rt
