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
  engine_.LoadSceneAsync(levels_[static_cast<std::size_t>(number)]);
}

std::string LevelServiceImpl::FlagKey(const std::string& level, const std::string& flag) {
  // The length prefix keeps "a/b" + "c" apart from "a" + "b/c".
  return "@progress/" + std::to_string(level.size()) + "/" + level + "/" + flag;
}

bool LevelServiceImpl::LevelFlag(const std::string& level, const std::string& flag) const {
  return store_.GetInt(FlagKey(level, flag), 0) == 1;
}

void LevelServiceImpl::SetLevelFlag(const std::string& level, const std::string& flag, bool value) {
  store_.SetInt(FlagKey(level, flag), value ? 1 : 0);
}

bool LevelServiceImpl::IsCompleted(const std::string& level) const { return LevelFlag(level, "@completed"); }

void LevelServiceImpl::SetCompleted(const std::string& level, bool completed) {
  SetLevelFlag(level, "@completed", completed);
}

}  // namespace centurion::rt
