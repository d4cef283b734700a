#pragma once
// Entries that come and go often (the world's waiting routines), kept in a slab:
// blocks that never move, so an entry stays where it is while others are added (a
// routine that starts another while it runs), and slots that are reused through a free
// list, so a steady flow of short-lived entries allocates nothing once the slab has
// grown to its working size.
//
// An entry is named by a ticket: its slot and its start order, a number no other entry
// ever has. A ticket of a removed entry finds nothing, even once a later entry took
// its slot, so queues may keep tickets of entries that are gone and drop them when
// they come up. Tickets order as their entries were added.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace centurion::rt {

struct SlabTicket {
  std::uint64_t order = 0;  // 0 for no entry
  std::uint32_t slot = 0;
  friend bool operator<(const SlabTicket& a, const SlabTicket& b) { return a.order < b.order; }
  friend bool operator==(const SlabTicket&, const SlabTicket&) = default;
};

template <class T>
class Slab {
 public:
  SlabTicket Add(T value) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.order = nextOrder_++;
    s.value = std::move(value);
    ++size_;
    return {s.order, slot};
  }

  // The entry the ticket names, or nullptr once it was removed.
  T* Find(SlabTicket ticket) {
    if (ticket.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[ticket.slot];
    return s.order == ticket.order && ticket.order != 0 ? &s.value : nullptr;
  }

  // Removes the entry (its value is reset); a ticket that names nothing is ignored.
  void Remove(SlabTicket ticket) {
    if (!Find(ticket)) return;
    Slot& s = slots_[ticket.slot];
    s.order = 0;
    s.value = T{};
    free_.push_back(ticket.slot);
    --size_;
  }

  // Calls visit(ticket, entry) for every entry, in slot order (not the order added).
  template <class Visit>
  void ForEach(Visit&& visit) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].order != 0)
        visit(SlabTicket{slots_[i].order, static_cast<std::uint32_t>(i)}, slots_[i].value);
  }

  std::size_t size() const { return size_; }
  void Clear() {
    slots_.clear();
    free_.clear();
    size_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t order = 0;  // 0 while free
    T value{};
  };
  std::deque<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::uint64_t nextOrder_ = 1;
  std::size_t size_ = 0;
};

}  // namespace centurion::rt
