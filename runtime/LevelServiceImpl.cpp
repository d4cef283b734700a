/*
 * Keeps an ordered list of mission names for advancing to the next scene, and stores per-level
 * flags as integers in the preference store. Completion is just one such flag, so its getter and
 * setter go through the same key building as the others.
 */
#include "runtime/LevelServiceImpl.h"

#include "runtime/SceneCatalog.h"

namespace centurion::rt {

LevelServiceImpl::LevelServiceImpl(Engine& engine, PreferenceStore& store) : engine_(engine), store_(store) {
  for (int n = 1; n <= 100; ++n) levels_.push_back("Mission" + std::to_string(n));
}

void LevelServiceImpl::LoadNextLevelAsync() {
  const std::string current = CurrentLevelName();
  const int number = MissionNumber(current);
  if (number == 0) {
    engine_.Log(LogLevel::Error, "cannot load the next level: '" + current + "' is not in the level list");
    return;
  }
  if (number == 100) {
    engine_.Log(LogLevel::Error, "cannot load the next level: '" + current + "' is the last level");
    return;
  }
  // Mission numbers start at 1 and indexes at 0, so the number is already the next level's index:
  // 5 selects Mission6. The check for 100 above keeps this inside the list.
  engine_.LoadSceneAsync(levels_[static_cast<std::size_t>(number)]);
}

namespace {
constexpr std::string_view kFlagKeyPrefix = "@progress/";
}  // namespace

// Level "Mission5" with flag "done" gives "@progress/8/Mission5/done".
std::string LevelServiceImpl::FlagKey(const std::string& level, const std::string& flag) {
  // The length prefix keeps "a/b" + "c" apart from "a" + "b/c".
  return std::string(kFlagKeyPrefix) + std::to_string(level.size()) + "/" + level + "/" + flag;
}

// Reverses FlagKey, returning level and flag, or nothing for a key of another shape.
std::optional<std::pair<std::string, std::string>> LevelServiceImpl::ParseFlagKey(const std::string& key) {
  if (key.rfind(kFlagKeyPrefix, 0) != 0) return std::nullopt;
  std::size_t at = kFlagKeyPrefix.size();
  const std::size_t digits = at;
  std::size_t length = 0;
  // Stopping at nine digits keeps the length small enough not to overflow; a tenth digit then
  // fails the slash test.
  while (at < key.size() && key[at] >= '0' && key[at] <= '9' && at - digits < 9)
    length = length * 10 + static_cast<std::size_t>(key[at++] - '0');
  if (at == digits || at >= key.size() || key[at] != '/') return std::nullopt;
  ++at;
  // The size test comes first so that the separator's index exists. An empty flag is accepted.
  if (key.size() < at + length + 1 || key[at + length] != '/') return std::nullopt;
  return std::pair{key.substr(at, length), key.substr(at + length + 1)};
}

bool LevelServiceImpl::LevelFlag(const std::string& level, const std::string& flag) const {
  // A missing key reads as 0, hence unset; only exactly 1 counts as set.
  return store_.GetInt(FlagKey(level, flag), 0) == 1;
}

void LevelServiceImpl::SetLevelFlag(const std::string& level, const std::string& flag, bool value) {
  store_.SetInt(FlagKey(level, flag), value ? 1 : 0);
}

bool LevelServiceImpl::IsCompleted(const std::string& level) const {
  return LevelFlag(level, std::string(kCompletedFlag));
}

void LevelServiceImpl::SetCompleted(const std::string& level, bool completed) {
  SetLevelFlag(level, std::string(kCompletedFlag), completed);
}

}  // namespace centurion::rt
