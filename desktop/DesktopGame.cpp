/*
 * Builds the window's parts around the runtime's world and drives them one frame at a time. Step
 * passes input to the world, runs the world's frame, draws it, then brings sound and link openers
 * up to date and records the timing. PollInput uses the same input path between frames without
 * advancing the world. The parts hold references to one another, so they depend on the order in
 * which they are built.
 */
#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

namespace centurion::desktop {
namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The density given, else the one the window's display reports, else 0.
float ScreenDpi(float given, SDL_Window* window) {
  if (given > 0.f) return given;
  float reported = 0.f;
  const int display = SDL_GetWindowDisplayIndex(window);
  // SDL returns 0 on success and gives the diagonal density first. Zero, infinite or NaN readings
  // are refused, so the caller gets a usable density or 0.
  if (display >= 0 && SDL_GetDisplayDPI(display, &reported, nullptr, nullptr) == 0 &&
      std::isfinite(reported) && reported > 0.f)
    return reported;
  return 0.f;
}

std::string TouchLayoutFile(rt::World& world) {
  return (world.catalog().dataDir() / "touch" / "controls.json").string();
}

}  // namespace

// Members are built in the order the class declares them, whatever the order of this list. input_
// and renderer_ take references to many others and renderer_ also takes input_, so moving a
// declaration can hand out a part that is not yet built. Several callbacks capture this, so the
// object must stay where it is.
DesktopGame::DesktopGame(rt::Runtime& runtime, DesktopWindow& window, GameOptions options)
    : runtime_(runtime),
      world_(runtime.world()),
      window_(window),
      options_(options),
      mixer_(SoundBank::FromDataDir(world_.catalog().dataDir().string(),
                                    [this](std::string_view text) { world_.Log(LogLevel::Warning, text); })),
      sounds_(world_, mixer_),
      links_([this](std::string_view text) { world_.Log(LogLevel::Error, text); }),
      gui_(runtime.gui()),
      services_(runtime, gui_, options.openLinks ? &links_ : nullptr),
      layouts_(world_, [this](std::string_view text) { world_.Log(LogLevel::Warning, text); }),
      painter_(world_),
      arena_(world_, runtime.fps()),
      player_(world_, runtime.fps(), arena_),
      focus_(layout_),
      settings_({window, runtime.store(), player_, lens_}, world_.registry(), options.driven,
                options.useStoredSize),
      touch_(TouchLayout::Read(TouchLayoutFile(world_),
                               [this](std::string_view text) { world_.Log(LogLevel::Warning, text); })),
      combat_(runtime.fps()),
      fight_(world_, runtime.fps(), arena_, settings_.screen()),
      video_(runtime.ads()),
      input_(window.handle(),
             {world_, runtime.store(), layouts_, layout_, painter_, focus_, gui_, settings_, touch_, player_,
              mixer_, fight_, video_},
             options.driven),
      renderer_({world_, runtime.fps(), window, layouts_, layout_, painter_, focus_, gui_, arena_, player_,
                 lens_, combat_, touch_, settings_, fight_, input_, video_},
                ScreenDpi(options.dpi, window.handle()), options.driven) {
  if (options_.touch) touch_.Enable();
  // A player watches videos; a script's ads commands keep ending them at once.
  if (options_.videoCards) runtime.ads().SetVideoTiming(rt::SimulatedAds::VideoTiming{});
  layout_.SetSafeInsets(options_.safeInsets);
  layout_.SetDensity(renderer_.dpi());
  // Holds the window's fonts by reference, so the window must outlive the layout's use of this.
  layout_.SetTextMeasure([&fonts = window_.fonts()](Face face, float px, std::string_view text) {
    return fonts.Measure(face, px, text).x;
  });
  world_.Log(LogLevel::Info, "window: drawing with " + window_.glDescription());
  for (const std::string& problem : window_.fontProblems())
    world_.Log(LogLevel::Warning, "window: " + problem);
  if (!settings_.volumes().available())
    world_.Log(LogLevel::Warning, "window: the game keeps no sound volumes; sound plays at full volume");
  if (!mixer_.problem().empty()) world_.Log(LogLevel::Warning, "sound: " + mixer_.problem());
  gui_.SetBack([this] { world_.LoadScene("MainMenu"); });
  arena_.SetSoundPlayer([this](const std::string& clip, float volume, std::optional<glm::vec3> at) {
    sounds_.PlayEffect(clip, volume, at ? std::optional(Vec3{at->x, at->y, at->z}) : std::nullopt);
  });
  // Without this the first frame's interval would be counted from the clock's epoch.
  lastPresent_ = NowMs();
}

void DesktopGame::SetScreen(const Rect& safeInsets, float dpi) {
  layout_.SetSafeInsets(safeInsets);
  // The insets apply either way; without a density, the renderer and the layout both keep the one
  // they have.
  if (dpi <= 0.f) return;
  renderer_.SetDpi(dpi);
  layout_.SetDensity(dpi);
}

void DesktopGame::Step(double dt) {
  ApplyInput(static_cast<float>(dt));
  world_.SetFrameStep(dt);
  world_.RunFrame();
  const double start = NowMs();
  renderer_.Draw();
  AfterPresent();
  const double end = NowMs();
  // The first figure spans from the end of the last step and includes the caller's pacing; the
  // second covers drawing and AfterPresent only. Ends at 100 and 116 ms with drawing begun at 112
  // give 16 and 4.
  stats_.Add(end - lastPresent_, end - start);
  lastPresent_ = end;
}

void DesktopGame::AfterPresent() {
  mixer_.SetVolumes(settings_.volumes().music(), settings_.volumes().effects());
  // The player hears from the head, facing where the view looks.
  std::optional<Listener> listener;
  // Without a player or a shown arena the listener stays empty, and Sync is told so.
  if (runtime_.fps().MainPlayer() && arena_.shown()) {
    const glm::vec3 eye = player_.eye(), forward = player_.forward();
    listener = Listener{{eye.x, eye.y, eye.z}, {forward.x, forward.y, forward.z}};
  }
  sounds_.Sync(listener);
  links_.Reap();
}

void DesktopGame::ApplyInput(float dt) {
  // Comes before the events are read, so that they act on widgets that match the world as it is
  // now.
  renderer_.KeepWidgetsCurrent();
  input_.Poll();
  input_.Apply(dt);
}

void DesktopGame::PollInput() {
  // No time passes between frames, hence a step of 0. The widgets are placed again afterwards
  // because the input may have changed what is shown.
  ApplyInput(0.f);
  renderer_.PlaceWidgets();
}

std::string DesktopGame::FocusPath() {
  // The settings screen comes first, then the GUI, and the scene's own widgets only when neither
  // is up.
  if (settings_.open()) return "Desktop/Settings";
  if (gui_.shown()) return gui_.FocusPath();
  renderer_.KeepWidgetsCurrent();
  const rt::Object* o = focus_.focused();
  return o ? o->path() : std::string();
}

}  // namespace centurion::desktop
