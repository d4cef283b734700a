// Waiting routines, delayed calls and next-frame posts: step 5 of the frame.
//
// A routine waits either for scaled seconds, in a queue ordered by the time its
// wait may be over, or for the next frame, in a plain list; a frame looks only at
// what is due, so a routine that is not due costs nothing. Due routines resume in
// the order they were started, as one walk over all of them would. Routines live in
// a slab whose slots are reused, and their coroutine frames come from a pool
// (platform/Routine.h), so a routine started every frame allocates nothing.

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/World.h"
#include "runtime/WorldGuard.h"

namespace centurion::rt {
namespace {

constexpr double kWaitEpsilon = 1e-6;

// The earliest scaled time at which a wait of seconds begun at start may be over,
// a hair early so that rounding never hides a due wait; the exact rule decides.
double EarliestWake(double start, double seconds) {
  const double at = start + seconds - kWaitEpsilon;
  return at - 1e-9 * (1.0 + std::fabs(at));
}

}  // namespace

void World::StartCoroutine(Component& owner, Routine routine) {
  if (routine.Done()) return;
  if (!IsLive(&owner) || !owner.gameObject().activeInHierarchy()) return;  // the routine ends here
  Routine::Handle handle = routine.Release();
  const SlabTicket ticket = routines_.Add(
      RoutineEntry{{}, &owner, owner.lifeToken(), handle, handle.promise().wait, scaledTime_, frame_});
  RoutineEntry& entry = *routines_.Find(ticket);
  entry.ticket = ticket;
  RecordOf(&owner)->routines.push_back(ticket);
  ScheduleRoutine(entry);
}

void World::StopAllCoroutines(Component& owner) {
  if (Record* record = RecordOf(&owner)) EndRoutinesOf(*record);
}

void World::Invoke(Component& owner, std::function<void()> call, double delay) {
  if (!IsLive(&owner)) return;
  const std::uint64_t id = nextCallId_++;
  delayedCalls_.emplace(id, DelayedCall{&owner, owner.lifeToken(), std::move(call), scaledTime_, delay});
  const double at = EarliestWake(scaledTime_, delay);
  callWaits_.Push(std::isnan(at) ? -std::numeric_limits<double>::infinity() : at, id);  // NaN: due at once
}

void World::PostToNextFrame(LifeToken owner, std::function<void()> fn) {
  posts_.push_back({std::move(owner), std::move(fn), frame_});
}

void World::ScheduleRoutine(const RoutineEntry& entry) {
  if (entry.wait.kind != RoutineWait::Kind::Seconds) {
    frameWaits_.push_back(entry.ticket);
    return;
  }
  const double at = EarliestWake(entry.waitStart, entry.wait.seconds);
  if (std::isnan(at)) return;  // never over: the routine ends with its owner
  secondsWaits_.Push(at, entry.ticket);
}

World::RoutineEntry* World::WaitingRoutine(SlabTicket ticket) {
  RoutineEntry* entry = routines_.Find(ticket);
  return entry && !entry->cancelled ? entry : nullptr;
}

bool World::WaitIsOver(const RoutineEntry& entry) const {
  switch (entry.wait.kind) {
    case RoutineWait::Kind::Seconds:
      return scaledTime_ - entry.waitStart >= entry.wait.seconds - kWaitEpsilon;
    case RoutineWait::Kind::NextFrame:
      return frame_ > entry.waitFrame;
    case RoutineWait::Kind::None:
      return true;
  }
  return true;
}

void World::RunRoutines() {
  if (timeScale_ != 0.f) {
    ResumeDueRoutines();
    RunDueCalls();
  }
  DropEndedRoutines();  // ended at any time scale
  RunPosts();
}

// Routines started or waiting again during this step wait for a later frame.
void World::ResumeDueRoutines() {
  std::vector<SlabTicket>& due = dueScratch_;
  due.clear();
  routineWakes_.clear();
  secondsWaits_.PopUpTo(scaledTime_, routineWakes_);
  for (const auto& wake : routineWakes_) due.push_back(wake.id);
  std::size_t waiting = 0;
  for (const SlabTicket ticket : frameWaits_) {
    const RoutineEntry* entry = WaitingRoutine(ticket);
    if (!entry) continue;
    if (WaitIsOver(*entry))
      due.push_back(ticket);
    else
      frameWaits_[waiting++] = ticket;  // began waiting in this frame
  }
  frameWaits_.resize(waiting);
  std::sort(due.begin(), due.end());
  for (const SlabTicket ticket : due) {
    RoutineEntry* found = WaitingRoutine(ticket);
    if (!found) continue;
    RoutineEntry& entry = *found;
    if (!WaitIsOver(entry)) {
      ScheduleRoutine(entry);  // woken a hair early
      continue;
    }
    if (entry.life.expired()) {
      EndRoutine(entry);
      continue;
    }
    ResumeRoutine(entry);
  }
}

void World::ResumeRoutine(RoutineEntry& entry) {
  RoutineEntry* outer = runningRoutine_;
  runningRoutine_ = &entry;
  entry.handle.resume();
  runningRoutine_ = outer;
  if (entry.cancelled || entry.handle.done()) {
    if (Record* record = entry.cancelled ? nullptr : RecordOf(entry.owner))
      std::erase(record->routines, entry.ticket);
    entry.cancelled = true;  // finished, or ended while it ran
    entry.handle.destroy();
    entry.handle = {};
    endedRoutines_.push_back(entry.ticket);
    return;
  }
  entry.wait = entry.handle.promise().wait;
  entry.waitStart = scaledTime_;
  entry.waitFrame = frame_;
  ScheduleRoutine(entry);
}

void World::EndRoutine(RoutineEntry& entry) {
  if (entry.cancelled) return;
  entry.cancelled = true;
  if (runningRoutine_ == &entry) return;  // destroyed once its resumption returns
  if (entry.handle) entry.handle.destroy();
  entry.handle = {};
  endedRoutines_.push_back(entry.ticket);
}

void World::EndRoutinesOf(Record& record) {
  const std::vector<SlabTicket> tickets = std::exchange(record.routines, {});
  for (const SlabTicket ticket : tickets)
    if (RoutineEntry* entry = WaitingRoutine(ticket)) EndRoutine(*entry);
}

// The routines of the subtree's components, found through the components' records,
// so that ending them costs what the subtree holds rather than every routine.
void World::EndRoutinesOf(const Object& subtreeRoot) {
  for (Component* c : subtreeRoot.components())
    if (Record* record = RecordOf(c)) EndRoutinesOf(*record);
  for (const auto& child : subtreeRoot.childObjects()) EndRoutinesOf(*child);
}

// Frees the slots of ended routines; their queue places are dropped when they come up.
void World::DropEndedRoutines() {
  if (runningRoutine_ || endedRoutines_.empty()) return;  // not while one runs: its entry must stay
  for (const SlabTicket ticket : endedRoutines_) routines_.Remove(ticket);
  endedRoutines_.clear();
  if (secondsWaits_.size() > 2 * routines_.size() + 64)
    secondsWaits_.Retain([this](SlabTicket ticket) { return routines_.Find(ticket) != nullptr; });
}

// Forgets delayed calls that will never run; their queue places are dropped when
// they come up.
void World::DropEndedCalls() {
  std::erase_if(delayedCalls_, [](const auto& entry) { return entry.second.done; });
  if (callWaits_.size() > 2 * delayedCalls_.size() + 64)
    callWaits_.Retain([this](std::uint64_t id) { return delayedCalls_.count(id) != 0; });
}

// Delayed calls due by now, in the order they were asked for.
void World::RunDueCalls() {
  callWakes_.clear();
  callWaits_.PopUpTo(scaledTime_, callWakes_);
  if (callWakes_.empty()) return;
  std::vector<std::uint64_t> due;
  for (const auto& wake : callWakes_) due.push_back(wake.id);
  std::sort(due.begin(), due.end());
  for (std::uint64_t id : due) {
    const auto it = delayedCalls_.find(id);
    if (it == delayedCalls_.end()) continue;
    DelayedCall& call = it->second;
    if (call.done || call.life.expired()) {
      delayedCalls_.erase(it);
      continue;
    }
    if (scaledTime_ - call.start < call.delay - kWaitEpsilon) {
      callWaits_.Push(EarliestWake(call.start, call.delay), id);  // woken a hair early
      continue;
    }
    std::function<void()> fn = std::move(call.call);
    Component* owner = call.owner;
    delayedCalls_.erase(it);
    Guarded(*this, *owner, "delayed call", [&] { fn(); });
  }
}

void World::RunPosts() {
  if (posts_.empty()) return;
  std::vector<Post> due;
  std::vector<Post> later;
  for (Post& p : posts_) (p.frame < frame_ ? due : later).push_back(std::move(p));
  posts_ = std::move(later);
  for (Post& p : due) {
    if (p.owner.expired()) continue;
    try {
      p.fn();
    } catch (const std::exception& e) {
      Log(LogLevel::Error, std::string("a next-frame call failed: ") + e.what());
    }
  }
}

}  // namespace centurion::rt
