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
#include <memory>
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
      slot = static_cast<std::uint32_t>(used_);
      if (used_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Slot[]>(kChunk));
      ++used_;
    }
    Slot& s = At(slot);
    s.order = nextOrder_++;
    s.value = std::move(value);
    ++size_;
    return {s.order, slot};
  }

  // The entry the ticket names, or nullptr once it was removed.
  T* Find(SlabTicket ticket) {
    if (ticket.slot >= used_) return nullptr;
    Slot& s = At(ticket.slot);
    return s.order == ticket.order && ticket.order != 0 ? &s.value : nullptr;
  }

  // Removes the entry (its value is reset); a ticket that names nothing is ignored.
  void Remove(SlabTicket ticket) {
    if (!Find(ticket)) return;
    Slot& s = At(ticket.slot);
    s.order = 0;
    s.value = T{};
    free_.push_back(ticket.slot);
    --size_;
  }

  // Calls visit(ticket, entry) for every entry, in slot order (not the order added).
  template <class Visit>
  void ForEach(Visit&& visit) {
    for (std::size_t i = 0; i < used_; ++i) {
      Slot& s = At(i);
      if (s.order != 0) visit(SlabTicket{s.order, static_cast<std::uint32_t>(i)}, s.value);
    }
  }

  std::size_t size() const { return size_; }
  void Clear() {
    chunks_.clear();
    free_.clear();
    used_ = 0;
    size_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t order = 0;  // 0 while free
    T value{};
  };
  // Slots in chunks that never move; a slot's place follows from its number.
  static constexpr std::size_t kChunk = 256;
  Slot& At(std::size_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::size_t used_ = 0;  // slots handed out so far, free ones included
  std::vector<std::uint32_t> free_;
  std::uint64_t nextOrder_ = 1;
  std::size_t size_ = 0;
};

}  // namespace centurion::rt
