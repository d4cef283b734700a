// The slab that keeps the world's routines: tickets that never name another entry,
// entries that stay where they are, slots that are reused.

#include <gtest/gtest.h>

#include <string>

#include "runtime/Slab.h"

namespace centurion::rt {
namespace {

TEST(SlabTest, ATicketOfARemovedEntryFindsNothingEvenOnceItsSlotIsReused) {
  Slab<std::string> slab;
  const SlabTicket first = slab.Add("first");
  const SlabTicket second = slab.Add("second");
  slab.Remove(first);
  const SlabTicket third = slab.Add("third");
  EXPECT_EQ(third.slot, first.slot) << "the free slot is reused";
  EXPECT_EQ(slab.Find(first), nullptr);
  ASSERT_NE(slab.Find(third), nullptr);
  EXPECT_EQ(*slab.Find(third), "third");
  EXPECT_TRUE(first < second && second < third) << "tickets order as the entries were added";
  slab.Remove(first);  // already gone: nothing happens
  EXPECT_EQ(slab.size(), 2u);
  EXPECT_EQ(slab.Find(SlabTicket{}), nullptr);
}

TEST(SlabTest, EntriesStayWhereTheyAreWhileOthersAreAdded) {
  Slab<std::string> slab;
  const SlabTicket kept = slab.Add("kept");
  const std::string* where = slab.Find(kept);
  for (int i = 0; i < 10000; ++i) slab.Add(std::to_string(i));
  EXPECT_EQ(slab.Find(kept), where);
  int visited = 0;
  slab.ForEach([&](SlabTicket, const std::string&) { ++visited; });
  EXPECT_EQ(visited, 10001);
}

}  // namespace
}  // namespace centurion::rt
