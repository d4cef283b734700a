#pragma once
// Levels, their loading and the progress profile.
//
// The level list is "Mission1" to "Mission100". The current level name is the
// active scene's name. Flags and the completed mark are kept per exact level name.

#include <string>
#include <vector>

namespace centurion {

class LevelService {
 public:
  virtual ~LevelService() = default;

  virtual const std::vector<std::string>& Levels() const = 0;
  // Empty when no level is loaded. Stays valid for the run; its text changes with the
  // next scene load.
  virtual const std::string& CurrentLevelName() const = 0;
  // Loads any known scene by name, at the next frame.
  virtual void LoadLevel(const std::string& name) = 0;
  // From "MissionN" or "Mission N" loads "Mission(N+1)" asynchronously; from
  // "Mission100" or a name that is not a mission logs an error and loads nothing.
  virtual void LoadNextLevelAsync() = 0;

  virtual bool LevelFlag(const std::string& level, const std::string& flag) const = 0;
  virtual void SetLevelFlag(const std::string& level, const std::string& flag, bool value) = 0;
  virtual bool IsCompleted(const std::string& level) const = 0;
  virtual void SetCompleted(const std::string& level, bool completed) = 0;
};

}  // namespace centurion
