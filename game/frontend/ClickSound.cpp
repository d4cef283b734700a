/*
 * Sets up an audio source and a press listener on the component's own object, then plays the clip
 * on each press. Start adds the source before it looks one up, so the lookup has something to
 * find.
 */
#include "game/frontend/ClickSound.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void ClickSound::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void ClickSound::Start() {
  gameObject().AddAudioSource();
  if (AudioSource* s = source()) {
    s->SetClip(sound);
    s->SetPlayOnAwake(false);
  }
  // The callback captures this, so the component's life token is handed over with it.
  if (Button* b = button()) b->AddListener(lifeToken(), [this] { PlaySound(); });
}

void ClickSound::PlaySound() {
  // Passes the field itself, so a clip changed after Start is heard on the next press.
  if (AudioSource* s = source()) s->PlayOneShot(sound);
}

Button* ClickSound::button() const { return gameObject().button(); }

AudioSource* ClickSound::source() const {
  const auto sources = gameObject().audioSources();
  return sources.empty() ? nullptr : sources.front();
}

void ClickSound::Register(Registry& r) {
  r.Class<ClickSound>("ClickSound")
      .Field("sound", &ClickSound::sound)
      .ReadOnlyField("button", FieldType::Button, [](const ClickSound* c) { return Value{c->button()}; })
      .ReadOnlyField("source", FieldType::Audio, [](const ClickSound* c) { return Value{c->source()}; })
      .Operation("PlaySound", &ClickSound::PlaySound);
}

}  // namespace centurion
