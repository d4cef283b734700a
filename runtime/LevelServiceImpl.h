#pragma once
// The level service: the mission list, loading by name or the next mission, and
// the progress profile kept in the preference store under keys that start with
// '@', which no variable or slot key can produce.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/LevelService.h"
#include "platform/PreferenceStore.h"

namespace centurion::rt {

class LevelServiceImpl final : public LevelService {
 public:
  LevelServiceImpl(Engine& engine, PreferenceStore& store);

  const std::vector<std::string>& Levels() const override { return levels_; }
  const std::string& CurrentLevelName() const override { return engine_.ActiveSceneName(); }
  void LoadLevel(const std::string& name) override { engine_.LoadScene(name); }
  void LoadNextLevelAsync() override;

  bool LevelFlag(const std::string& level, const std::string& flag) const override;
  void SetLevelFlag(const std::string& level, const std::string& flag, bool value) override;
  bool IsCompleted(const std::string& level) const override;
  void SetCompleted(const std::string& level, bool completed) override;

  // The store key of a level's flag: "@progress/<length of the name>/<name>/<flag>".
  static std::string FlagKey(const std::string& level, const std::string& flag);
  // The level and flag of such a key; nothing for any other key.
  static std::optional<std::pair<std::string, std::string>> ParseFlagKey(const std::string& key);
  // The flag under which the completed mark is kept.
  static constexpr std::string_view kCompletedFlag = "@completed";

 private:
  Engine& engine_;
  PreferenceStore& store_;
  std::vector<std::string> levels_;
};

}  // namespace centurion::rt
