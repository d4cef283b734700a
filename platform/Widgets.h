#pragma once
// User-interface widgets that scene objects carry.
//
// Change notifications (button click, slider, toggle, dropdown) reach every
// listener whether or not the listening component's object is active or started.
// A listener is tied to an owner's life token and is dropped once the owner is gone.
// Values set by code are clamped like a player's input, and only a real change
// notifies.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace centurion {

using LifeToken = std::weak_ptr<const void>;

// A sound clip, named by its resource.
struct AudioClip {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// Anything drawn: colour and a rendered alpha that cross-fades animate.
class Graphic {
 public:
  virtual ~Graphic() = default;
  virtual Color color() const = 0;
  virtual void SetColor(Color color) = 0;
  // The rendered alpha, separate from the colour's alpha.
  virtual float alpha() const = 0;
  // Sets the rendered alpha at once and ends any running cross-fade.
  virtual void SetAlpha(float alpha) = 0;
  // Moves the rendered alpha from where it is to target over duration seconds;
  // replaces a running cross-fade; follows scaled time unless ignoreTimeScale.
  virtual void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) = 0;
};

class Label : public virtual Graphic {
 public:
  virtual const std::string& text() const = 0;
  // Copies into the label's own buffer, so a short text costs no allocation.
  virtual void SetText(std::string_view text) = 0;
  // Grows with every SetText: a writer that remembers it knows, while it stands, that
  // the label still shows what the writer put there.
  virtual std::uint64_t textVersion() const = 0;
};

class Image : public virtual Graphic {};

class Button {
 public:
  virtual ~Button() = default;
  virtual bool interactable() const = 0;
  virtual void SetInteractable(bool interactable) = 0;
  virtual void AddListener(LifeToken owner, std::function<void()> onClick) = 0;
};

class Slider {
 public:
  virtual ~Slider() = default;
  virtual float minValue() const = 0;
  virtual float maxValue() const = 0;
  virtual void SetMinValue(float value) = 0;
  virtual void SetMaxValue(float value) = 0;
  virtual float value() const = 0;
  // Clamps to [min, max]; notifies on a change.
  virtual void SetValue(float value) = 0;
  virtual bool interactable() const = 0;
  virtual void AddListener(LifeToken owner, std::function<void(float)> onChange) = 0;
};

class Toggle {
 public:
  virtual ~Toggle() = default;
  virtual bool isOn() const = 0;
  // Notifies on a change.
  virtual void SetIsOn(bool on) = 0;
  virtual bool interactable() const = 0;
  virtual void AddListener(LifeToken owner, std::function<void(bool)> onChange) = 0;
};

class Dropdown {
 public:
  virtual ~Dropdown() = default;
  virtual const std::vector<std::string>& options() const = 0;
  virtual int value() const = 0;
  // Clamps to the option indexes; notifies on a change.
  virtual void SetValue(int index) = 0;
  virtual bool interactable() const = 0;
  virtual void AddListener(LifeToken owner, std::function<void(int)> onChange) = 0;
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual const AudioClip& clip() const = 0;
  virtual void SetClip(AudioClip clip) = 0;
  virtual bool playOnAwake() const = 0;
  virtual void SetPlayOnAwake(bool play) = 0;
  virtual bool isPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // Plays the clip once, mixed over whatever the source is playing.
  virtual void PlayOneShot(const AudioClip& clip) = 0;
};

}  // namespace centurion
