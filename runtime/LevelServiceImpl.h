#pragma once
// The level service: the mission list, loading by name or the next mission, and
// the progress profile kept in the preference store under keys that start with
// '@', which no variable or slot key can produce.

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/LevelService.h"
#include "platform/PreferenceStore.h"

namespace centurion::rt {

class LevelServiceImpl final : public LevelService {
 public:
  LevelServiceImpl(Engine& engine, PreferenceStore& store);

  const std::vector<std::string>& Levels() const override { return levels_; }
  std::string CurrentLevelName() const override { return engine_.ActiveSceneName(); }
  void LoadLevel(const std::string& name) override { engine_.LoadScene(name); }
  void LoadNextLevelAsync() override;

  bool LevelFlag(const std::string& level, const std::string& flag) const override;
  void SetLevelFlag(const std::string& level, const std::string& flag, bool value) override;
  bool IsCompleted(const std::string& level) const override;
  void SetCompleted(const std::string& level, bool completed) override;

  static std::string FlagKey(const std::string& level, const std::string& flag);

 private:
  Engine& engine_;
  PreferenceStore& store_;
  std::vector<std::string> levels_;
};

}  // namespace centurion::rt
