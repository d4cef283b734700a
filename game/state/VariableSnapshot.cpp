#include "game/state/VariableSnapshot.h"

#include <bit>
#include <string_view>
#include <type_traits>

#include "game/state/Variables.h"

namespace centurion {
namespace {

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(std::int32_t a, std::int32_t b) { return a == b; }
bool Same(const std::string& a, const std::string& b) { return a == b; }

}  // namespace

void VariableSnapshot::Take() {
  values_.clear();
  Variables::ForEach([this](std::string_view, const auto& value) { values_.emplace_back(value); });
}

void VariableSnapshot::Restore() const {
  if (values_.empty()) return;
  std::size_t next = 0;
  Variables::ForEach([&](std::string_view, auto& value) {
    value = std::get<std::decay_t<decltype(value)>>(values_[next++]);
  });
}

bool VariableSnapshot::Matches() const {
  if (values_.empty()) return false;
  std::size_t next = 0;
  bool same = true;
  Variables::ForEach([&](std::string_view, const auto& value) {
    same = same && Same(value, std::get<std::decay_t<decltype(value)>>(values_[next++]));
  });
  return same;
}

}  // namespace centurion
