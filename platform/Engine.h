#pragma once
// The game engine services that game code calls. Implemented by the runtime.
//
// Timing: a scene load asked for here takes effect at the start of the next
// frame; an asynchronous load at the start of the frame after that; a newer
// request replaces a pending one. All times are seconds; delta and level time
// are scaled game time and stand still while the time scale is 0.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"

namespace centurion {

class GameObject;

// An object template loaded by resource name.
class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  virtual const std::string& name() const = 0;
};

class Engine {
 public:
  virtual ~Engine() = default;

  // Scenes, by name from the table of known scenes.
  virtual void LoadScene(const std::string& name) = 0;
  virtual void LoadSceneAsync(const std::string& name) = 0;
  // Stays valid for the run; its text changes with the next scene load.
  virtual const std::string& ActiveSceneName() const = 0;

  // Objects.
  // Active objects with the tag, in file order.
  virtual std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const = 0;
  // An object of the loaded scenes by its path from the root, or nullptr.
  virtual GameObject* FindObject(std::string_view path) const = 0;
  virtual const ObjectTemplate* LoadTemplate(std::string_view resourceName) const = 0;
  // Creates an object from a template in the active scene; Awake runs inside this
  // call, Start at the next start step.
  virtual GameObject* Instantiate(const ObjectTemplate& source, Vec3 position, Quat rotation) = 0;
  // Only root objects can be kept; the request for any other object is ignored.
  virtual void DontDestroyOnLoad(GameObject& object) = 0;
  // Removes the object and its children after the current frame; they stop at once.
  virtual void Destroy(GameObject& object) = 0;

  // Time.
  virtual float DeltaTime() const = 0;
  virtual float UnscaledDeltaTime() const = 0;
  virtual float TimeSinceLevelLoad() const = 0;
  virtual float TimeScale() const = 0;
  virtual void SetTimeScale(float scale) = 0;
  virtual long FrameCount() const = 0;

  // Audio.
  virtual void SetAudioPaused(bool paused) = 0;
  virtual bool AudioPaused() const = 0;
  // Plays a clip once at a position (positional sound).
  virtual void PlayClipAtPoint(std::string_view clip, Vec3 position, float volume) = 0;

  // Graphics quality levels 0 to QualityLevelCount()-1; an index outside is clamped.
  virtual int QualityLevelCount() const = 0;
  virtual int QualityLevel() const = 0;
  virtual void SetQualityLevel(int index, bool applyExpensiveChanges) = 0;
  // -1 until set.
  virtual int TargetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;

  // Hands http and https links to the system's browser; refuses anything else with
  // one error line.
  virtual void OpenURL(const std::string& url) = 0;
  virtual void Quit() = 0;

  virtual void Log(LogLevel level, std::string_view text) = 0;

  // The game's random source. RandomRange draws a whole number from [min, max)
  // of the two bounds, whichever order they come in; RandomValue from [0, 1].
  virtual int RandomRange(int a, int b) = 0;
  virtual float RandomValue() = 0;
};

}  // namespace centurion
