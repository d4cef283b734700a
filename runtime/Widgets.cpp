/*
 * Holds the widget setters and the fade arithmetic. The notifying setters compare before they
 * store and store before they notify, so a listener reads the new value and may set it again
 * without looping.
 */
#include "runtime/Widgets.h"

#include <algorithm>
#include <cmath>

#include "runtime/World.h"

namespace centurion::rt {

void GraphicImpl::SetAlpha(float alpha) {
  alpha_ = alpha;
  fading_ = false;
}

void GraphicImpl::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
  // Written as a negation so that a NaN duration also sets the target at once and never becomes
  // the divisor in AdvanceFade.
  if (!(duration > 0.f)) {
    SetAlpha(target);
    return;
  }
  fading_ = true;
  fadeIgnoresTimeScale_ = ignoreTimeScale;
  // Starting from the current alpha lets a new fade take over a running one without a jump.
  fadeFrom_ = alpha_;
  fadeTo_ = target;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0;
  if (tracker_) tracker_->TrackFade(*this);
}

void GraphicImpl::AdvanceFade(double scaledDelta, double unscaledDelta) {
  if (!fading_) return;
  fadeElapsed_ += fadeIgnoresTimeScale_ ? unscaledDelta : scaledDelta;
  const double t = std::min(1.0, fadeElapsed_ / fadeDuration_);
  alpha_ = static_cast<float>(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
  if (t >= 1.0) {
    alpha_ = fadeTo_;
    fading_ = false;
  }
}

void SliderImpl::SetMinValue(float value) {
  min_ = value;
  // std::clamp needs min_ <= max_, so the other bound is dragged along.
  if (max_ < min_) max_ = min_;
  SetValue(value_);
}

void SliderImpl::SetMaxValue(float value) {
  max_ = value;
  if (min_ > max_) min_ = max_;
  SetValue(value_);
}

void SliderImpl::SetValue(float value) {
  // NaN equals nothing, so it would pass the no-change test below and notify on every call.
  if (std::isnan(value)) return;
  const float clamped = std::clamp(value, min_, max_);
  if (clamped == value_) return;
  value_ = clamped;
  listeners_.Notify(value_);
}

void ToggleImpl::SetIsOn(bool on) {
  if (on == on_) return;
  on_ = on;
  listeners_.Notify(on_);
}

void DropdownImpl::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // Shrinking the list moves the index silently: index 4 with three options becomes 2.
  value_ = Clamp(value_);
}

int DropdownImpl::Clamp(int index) const {
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void DropdownImpl::SetValue(int index) {
  const int clamped = Clamp(index);
  if (clamped == value_) return;
  value_ = clamped;
  listeners_.Notify(value_);
}

void DropdownImpl::InitValue(int index) { value_ = Clamp(index); }

void AudioSourceImpl::Play() {
  playing_ = true;
  world_->RecordSound(clip_.name);
}

void AudioSourceImpl::PlayOneShot(const AudioClip& clip) { world_->RecordSound(clip.name); }

}  // namespace centurion::rt
