#pragma once
// The level service as the game sees it during a campaign, with one addition: it
// notes the star flags the game sets, so the simulator reports the stars the
// game's own rules gave a won try (the profile keeps only the best of all tries,
// and a stored profile may hold stars of an earlier campaign).
//
// It stands in for the runtime's level service in the services while it lives
// and puts the runtime's back when it goes.

#include <string>

#include "platform/LevelService.h"

namespace centurion::sim {

class StarWatch final : public LevelService {
 public:
  explicit StarWatch(LevelService& inner);
  ~StarWatch() override;
  StarWatch(const StarWatch&) = delete;
  StarWatch& operator=(const StarWatch&) = delete;

  // Forget the stars noted so far (a new try begins).
  void Reset() { stars_ = 0; }
  // The stars the game set since the last Reset: the highest "star_N" flag set true.
  int stars() const { return stars_; }

  const std::vector<std::string>& Levels() const override { return inner_.Levels(); }
  const std::string& CurrentLevelName() const override { return inner_.CurrentLevelName(); }
  void LoadLevel(const std::string& name) override { inner_.LoadLevel(name); }
  void LoadNextLevelAsync() override { inner_.LoadNextLevelAsync(); }
  bool LevelFlag(const std::string& level, const std::string& flag) const override {
    return inner_.LevelFlag(level, flag);
  }
  void SetLevelFlag(const std::string& level, const std::string& flag, bool value) override;
  bool IsCompleted(const std::string& level) const override { return inner_.IsCompleted(level); }
  void SetCompleted(const std::string& level, bool completed) override {
    inner_.SetCompleted(level, completed);
  }

 private:
  LevelService& inner_;
  LevelService* replaced_;
  int stars_ = 0;
};

}  // namespace centurion::sim
