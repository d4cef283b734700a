#pragma once
// The runtime's widgets: plain state plus listener lists.
//
// Listeners are tied to their owner's life token and skipped (then dropped) once
// the owner is gone. Setters clamp like a player's input and notify only on a
// real change. Cross-fades are advanced by the world once per frame.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Widgets.h"

namespace centurion::rt {

class World;

template <class... Args>
class ListenerList {
 public:
  void Add(LifeToken owner, std::function<void(Args...)> fn) {
    entries_.push_back({std::move(owner), std::move(fn)});
  }
  // Calls every live listener; a listener added during the call waits for the next one.
  void Notify(Args... args) {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (entries_[i].owner.expired()) continue;
      auto fn = entries_[i].fn;  // a listener may add others, which can move the vector
      fn(args...);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.owner.expired(); });
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    LifeToken owner;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
};

// Told when a graphic starts a cross-fade, so only fading graphics are advanced.
class FadeTracker {
 public:
  virtual ~FadeTracker() = default;
  virtual void TrackFade(class GraphicImpl& graphic) = 0;
};

class GraphicImpl : public virtual Graphic {
 public:
  GraphicImpl() = default;
  void SetFadeTracker(FadeTracker* tracker) { tracker_ = tracker; }
  Color color() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  float alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override;
  void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) override;

  bool fading() const { return fading_; }
  // Advances a running cross-fade; called by the world in its animation step.
  void AdvanceFade(double scaledDelta, double unscaledDelta);

 private:
  FadeTracker* tracker_ = nullptr;
  Color color_ = Color::White();
  float alpha_ = 1.f;
  bool fading_ = false;
  bool fadeIgnoresTimeScale_ = false;
  float fadeFrom_ = 1.f;
  float fadeTo_ = 1.f;
  double fadeDuration_ = 0.0;
  double fadeElapsed_ = 0.0;
};

class LabelImpl final : public Label, public GraphicImpl {
 public:
  LabelImpl() = default;
  const std::string& text() const override { return text_; }
  void SetText(std::string_view text) override {
    text_.assign(text);
    ++textVersion_;
  }
  std::uint64_t textVersion() const override { return textVersion_; }

 private:
  std::string text_;
  std::uint64_t textVersion_ = 0;
};

class ImageImpl final : public Image, public GraphicImpl {
 public:
  ImageImpl() = default;
};

class ButtonImpl final : public Button {
 public:
  bool interactable() const override { return interactable_; }
  void SetInteractable(bool interactable) override { interactable_ = interactable; }
  void AddListener(LifeToken owner, std::function<void()> onClick) override {
    listeners_.Add(std::move(owner), std::move(onClick));
  }
  // Runs every listener; the caller has checked that a press is allowed.
  void Click() { listeners_.Notify(); }

 private:
  bool interactable_ = true;
  ListenerList<> listeners_;
};

class SliderImpl final : public Slider {
 public:
  float minValue() const override { return min_; }
  float maxValue() const override { return max_; }
  void SetMinValue(float value) override;
  void SetMaxValue(float value) override;
  float value() const override { return value_; }
  void SetValue(float value) override;
  bool interactable() const override { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  void AddListener(LifeToken owner, std::function<void(float)> onChange) override {
    listeners_.Add(std::move(owner), std::move(onChange));
  }

 private:
  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
  bool interactable_ = true;
  ListenerList<float> listeners_;
};

class ToggleImpl final : public Toggle {
 public:
  bool isOn() const override { return on_; }
  void SetIsOn(bool on) override;
  bool interactable() const override { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  void AddListener(LifeToken owner, std::function<void(bool)> onChange) override {
    listeners_.Add(std::move(owner), std::move(onChange));
  }
  // Sets the state from scene data, without notifying.
  void InitIsOn(bool on) { on_ = on; }

 private:
  bool on_ = true;
  bool interactable_ = true;
  ListenerList<bool> listeners_;
};

class DropdownImpl final : public Dropdown {
 public:
  const std::vector<std::string>& options() const override { return options_; }
  void SetOptions(std::vector<std::string> options);
  int value() const override { return value_; }
  void SetValue(int index) override;
  bool interactable() const override { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  void AddListener(LifeToken owner, std::function<void(int)> onChange) override {
    listeners_.Add(std::move(owner), std::move(onChange));
  }
  // Sets the index from scene data, clamped, without notifying.
  void InitValue(int index);

 private:
  int Clamp(int index) const;
  std::vector<std::string> options_;
  int value_ = 0;
  bool interactable_ = true;
  ListenerList<int> listeners_;
};

class AudioSourceImpl final : public AudioSource {
 public:
  explicit AudioSourceImpl(World& world) : world_(&world) {}
  const AudioClip& clip() const override { return clip_; }
  void SetClip(AudioClip clip) override { clip_ = std::move(clip); }
  bool playOnAwake() const override { return playOnAwake_; }
  void SetPlayOnAwake(bool play) override { playOnAwake_ = play; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool isPlaying() const override { return playing_; }
  void Play() override;
  void Stop() override { playing_ = false; }
  void PlayOneShot(const AudioClip& clip) override;

 private:
  World* world_;
  AudioClip clip_;
  bool playOnAwake_ = false;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace centurion::rt
