/*
 * Copies the calling thread's variables into one list per kind, then writes them back or compares
 * them. No names are kept: a value belongs to its variable only by its position among the values
 * of its kind. Take, Restore and Matches therefore all walk Variables::ForEach, and a Cursor
 * counts through the lists in the order Append filled them.
 */
#include "game/state/VariableSnapshot.h"

#include <bit>
#include <string_view>

#include "game/state/Variables.h"

namespace centurion {
namespace {

// Walks the snapshot's lists in step with Variables::ForEach: each kind has a cursor.
template <class Floats, class Ints, class Strings>
struct Cursor {
  Floats& floats;
  Ints& ints;
  Strings& strings;
  std::size_t nextFloat = 0, nextInt = 0, nextString = 0;

  // The argument only selects the list by its type. The third variable walked, playerExpereience,
  // is the first int, so it reads ints[0] after two floats were consumed.
  auto& At(const float&) { return floats[nextFloat++]; }
  auto& At(const std::int32_t&) { return ints[nextInt++]; }
  auto& At(const std::string&) { return strings[nextString++]; }
};
template <class Floats, class Ints, class Strings>
Cursor(Floats&, Ints&, Strings&) -> Cursor<Floats, Ints, Strings>;

// A NaN matches itself here, while 0 and -0 differ.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(std::int32_t a, std::int32_t b) { return a == b; }
bool Same(const std::string& a, const std::string& b) { return a == b; }

void Append(std::vector<float>& floats, std::vector<std::int32_t>&, std::vector<std::string>&, float v) {
  floats.push_back(v);
}
void Append(std::vector<float>&, std::vector<std::int32_t>& ints, std::vector<std::string>&, std::int32_t v) {
  ints.push_back(v);
}
void Append(std::vector<float>&, std::vector<std::int32_t>&, std::vector<std::string>& strings,
            const std::string& v) {
  strings.push_back(v);
}

}  // namespace

void VariableSnapshot::Take() {
  floats_.clear();
  ints_.clear();
  strings_.clear();
  Variables::ForEach(
      [this](std::string_view, const auto& value) { Append(floats_, ints_, strings_, value); });
  taken_ = true;
}

void VariableSnapshot::Restore() const {
  if (!taken_) return;
  Cursor cursor{floats_, ints_, strings_};
  Variables::ForEach([&](std::string_view, auto& value) { value = cursor.At(value); });
}

bool VariableSnapshot::Matches() const {
  if (!taken_) return false;
  Cursor cursor{floats_, ints_, strings_};
  bool same = true;
  // Same comes before "&& same" so that At runs even after a mismatch; skipping it would leave the
  // cursor behind for the later variables.
  Variables::ForEach(
      [&](std::string_view, const auto& value) { same = Same(value, cursor.At(value)) && same; });
  return same;
}

}  // namespace centurion
