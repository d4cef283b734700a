#pragma once
// Waiting work ordered by the clock value at which it may become due, so that a
// frame looks only at the front: work that is not due costs nothing.
//
// The key is only a first cut: the caller checks its exact rule on what the queue
// hands out and puts back what is not due after all. Entries are identified by a
// number; the caller drops a number it no longer knows (ended work), so ending
// work never has to search the queue. Id is what names the work: a number, or a
// ticket of a slab (runtime/Slab.h).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace centurion::rt {

template <class Id>
class WakeQueue {
 public:
  struct Entry {
    double at;
    Id id;
  };

  void Push(double at, Id id) {
    heap_.push_back({at, id});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }

  // Moves every entry whose key is at most now into out.
  void PopUpTo(double now, std::vector<Entry>& out) {
    while (!heap_.empty() && heap_.front().at <= now) {
      std::pop_heap(heap_.begin(), heap_.end(), Later);
      out.push_back(heap_.back());
      heap_.pop_back();
    }
  }

  // Keeps only the entries for which keep(id) holds; for when ended work piles up.
  template <class Keep>
  void Retain(Keep&& keep) {
    std::erase_if(heap_, [&](const Entry& e) { return !keep(e.id); });
    std::make_heap(heap_.begin(), heap_.end(), Later);
  }

  std::size_t size() const { return heap_.size(); }
  bool empty() const { return heap_.empty(); }
  void Clear() { heap_.clear(); }

 private:
  static bool Later(const Entry& a, const Entry& b) { return a.at > b.at; }
  std::vector<Entry> heap_;
};

}  // namespace centurion::rt
