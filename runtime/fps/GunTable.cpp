/*
 * Reads the gun list from JSON and accepts it whole or not at all. Each row goes through a reader
 * that remembers its first problem and ignores later reads, so the parser can list the figures one
 * after another and check for trouble once at the end. The first bad row ends the parse with its
 * message.
 */
#include "runtime/fps/GunTable.h"

#include <cmath>
#include <set>

namespace centurion::rt {
namespace {

// Serves both as the required length of the list and as the highest weapon number.
constexpr int kGuns = 6;

// One row's figures, each read and checked by name.
class RowReader {
 public:
  // The row is held by reference and must outlive the reader.
  RowReader(const nlohmann::json& row, std::string where) : row_(row), where_(std::move(where)) {}

  // The type of out picks the check. The limits are inclusive and apply to numbers only; booleans
  // and names ignore them, which is why their calls pass 0, 0. On a problem out keeps its old
  // value.
  template <class T>
  void Read(const char* key, T& out, double min, double max) {
    if (!problem_.empty()) return;
    // Noted before the lookup, so that RefuseUnknown knows every key that was asked for.
    seen_.insert(key);
    const auto it = row_.find(key);
    if (it == row_.end()) {
      problem_ = where_ + ": '" + key + "' is missing";
      return;
    }
    if constexpr (std::is_same_v<T, bool>) {
      if (!it->is_boolean())
        problem_ = where_ + ": '" + key + "' is true or false";
      else
        out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!it->is_string() || it->template get<std::string>().empty())
        problem_ = where_ + ": '" + key + "' is a name";
      else
        out = it->template get<std::string>();
    } else {
      const bool whole = std::is_integral_v<T>;
      // A whole-number figure must be written as an integer: 3.0 is refused for it, while a
      // fractional figure accepts a plain 3.
      if (!it->is_number() || (whole && !it->is_number_integer())) {
        problem_ = where_ + ": '" + key + "' is a " + (whole ? "whole number" : "number");
        return;
      }
      const double value = it->template get<double>();
      // The range is checked on the double before the cast, so a value too large for T never
      // reaches the conversion.
      if (!std::isfinite(value) || value < min || value > max) {
        problem_ = where_ + ": '" + key + "' is from " + Number(min) + " to " + Number(max);
        return;
      }
      out = static_cast<T>(value);
    }
  }

  // The first key that is neither a figure nor a comment, as a problem.
  void RefuseUnknown() {
    // Has to run after the last Read, since a key not yet asked for would count as unknown.
    if (!problem_.empty()) return;
    for (auto it = row_.begin(); it != row_.end(); ++it)
      if (!it.key().starts_with('_') && !seen_.contains(it.key())) {
        problem_ = where_ + ": unknown key '" + it.key() + "'";
        return;
      }
  }

  const std::string& problem() const { return problem_; }

 private:
  // Trims the six decimals of to_string for messages: 0.01 goes from "0.010000" to "0.01", and 60
  // from "60.000000" through "60." to "60". The decimal point stops the trimming, so the zeros of
  // 10000 survive.
  static std::string Number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
  }

  const nlohmann::json& row_;
  std::string where_;
  std::set<std::string, std::less<>> seen_;
  std::string problem_;
};

std::optional<GunData> ParseRow(const nlohmann::json& row, const std::string& where, std::string* error) {
  if (!row.is_object()) {
    if (error) *error = where + ": a gun is a JSON object";
    return std::nullopt;
  }
  GunData gun;
  RowReader r(row, where);
  r.Read("weaponNumber", gun.weaponNumber, 1, kGuns);
  r.Read("name", gun.name, 0, 0);
  r.Read("damage", gun.damage, 0, 10000);
  r.Read("pellets", gun.pellets, 1, 64);
  r.Read("fireInterval", gun.fireInterval, 0.01, 60);
  r.Read("automatic", gun.automatic, 0, 0);
  r.Read("magazine", gun.magazine, 1, 1000);
  r.Read("reserve", gun.reserve, 0, 100000);
  r.Read("reloadSeconds", gun.reloadSeconds, 0, 60);
  r.Read("spreadDegrees", gun.spreadDegrees, 0, 45);
  r.Read("range", gun.range, 0.5, 1000);
  r.Read("splashDamage", gun.splashDamage, 0, 10000);
  r.Read("splashRadius", gun.splashRadius, 0, 100);
  r.Read("freeFromStart", gun.freeFromStart, 0, 0);
  r.RefuseUnknown();
  std::string problem = r.problem();
  // Both figures must be above 0 or both 0; a splashDamage of 50 with a splashRadius of 0 is
  // refused.
  if (problem.empty() && (gun.splashDamage > 0.f) != (gun.splashRadius > 0.f))
    problem = where + ": splash needs both a damage and a radius";
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return gun;
}

}  // namespace

std::optional<std::vector<GunData>> ParseGunTable(const nlohmann::json& guns, const std::string& where,
                                                  std::string* error) {
  if (!guns.is_array() || guns.size() != kGuns) {
    if (error) *error = where + ": guns: a list of " + std::to_string(kGuns) + " guns is expected";
    return std::nullopt;
  }
  std::vector<GunData> table;
  for (std::size_t i = 0; i < guns.size(); ++i) {
    auto gun = ParseRow(guns[i], where + " (gun " + std::to_string(i + 1) + ")", error);
    if (!gun) return std::nullopt;
    // Tying the number to the position rules out gaps and repeats without a separate check: in a
    // list starting 1, 2, 2 the third row is refused.
    if (gun->weaponNumber != static_cast<std::int32_t>(i + 1)) {
      if (error)
        *error = where + " (gun " + std::to_string(i + 1) + "): the guns are numbered 1 to 6 in order";
      return std::nullopt;
    }
    table.push_back(std::move(*gun));
  }
  return table;
}

}  // namespace centurion::rt
