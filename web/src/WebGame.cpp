#include "web/src/WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>

#include "apps/common/GameRegistry.h"
#include "apps/prefs/PrefsImport.h"
#include "apps/prefs/PrefsView.h"
#include "desktop/FramePacer.h"
#include "runtime/store/PrefStore.h"
#include "web/src/PageDriver.h"
#include "web/src/WebStoreBackend.h"

namespace centurion::web {
namespace {

// What the page's data file holds (web/CMakeLists.txt packs it).
constexpr const char* kDataDir = "/data";
constexpr const char* kFontDir = "/data/fonts";
// An import is read as `prefs import` reads a file: at most this many bytes.
constexpr std::size_t kMaxImportBytes = 8u << 20;

// clang-format off
EM_JS(void, centurion_download_save, (const char* text), {
  if (window.centurionExportSave) window.centurionExportSave(UTF8ToString(text));
});
EM_JS(void, centurion_choose_save, (), {
  if (window.centurionImportSave) window.centurionImportSave();
});
// clang-format on

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const PageOptions& options) {
  std::unique_ptr<WebGame> web(new WebGame);
  web->options_ = options;
  rt::WorldOptions world;
  world.dataDir = kDataDir;
  rt::PrefStoreOptions store;
  store.commitOnGameThread = true;
  web->runtime_ =
      std::make_unique<rt::Runtime>(world, FullGameRegistry(), std::make_unique<WebStoreBackend>(), store);
  desktop::WindowOptions windowOptions;
  windowOptions.gles = true;  // WebGL 2
  windowOptions.fontFolder = kFontDir;
  std::string error;
  web->window_ = desktop::DesktopWindow::Open(windowOptions, &error);
  if (!web->window_) {
    std::cerr << "centurion: " << error << '\n';
    return nullptr;
  }
  desktop::GameOptions gameOptions;
  gameOptions.driven = options.drive;
  gameOptions.useStoredSize = false;
  gameOptions.touch = options.touch;
  gameOptions.videoCards = !options.drive;  // as `play --drive`: a script's videos end at once
  gameOptions.safeInsets = options.safeInsets;
  gameOptions.dpi = options.dpi;
  web->game_ = std::make_unique<desktop::DesktopGame>(*web->runtime_, *web->window_, gameOptions);
  // The settings' "Export save" and "Import save": the page downloads the export and
  // asks for a file (web/page/shell.js), which comes back through ImportSave.
  web->game_->SetSaveTransfer({[game = web.get()] { centurion_download_save(game->ExportSave().c_str()); },
                               [] { centurion_choose_save(); }});
  rt::World& w = web->runtime_->world();
  if (options.drive) web->driver_ = std::make_unique<PageDriver>(*web->runtime_, *web->game_);
  // The lines logged while the store loaded came before the echo: said again with it.
  std::vector<rt::LogLine> early = w.TakeLog();
  w.SetLogEcho(true);
  for (const rt::LogLine& line : early) w.Log(line.level, line.text);
  if (!w.LoadSceneNow("Splash", &error)) {
    std::cerr << "centurion: " << error << '\n';
    return nullptr;
  }
  web->lastStep_ = emscripten_get_now();
  return web;
}

WebGame::~WebGame() {
  if (runtime_) runtime_->store().Flush();
}

void WebGame::Frame(double now) {
  // Driven, the frames are the driver's (its fixed step, when it asks), as with
  // `centurion play --drive`, and an animation frame only shows the latest; an import
  // waits for the page to start again.
  if (importing_) return;
  if (driver_) {
    driver_->ShowLatest();
    return;
  }
  const int cap = runtime_->world().TargetFrameRate();
  const double elapsed = (now - lastStep_) / 1000.0;
  // A cap is kept by leaving out animation frames (a little early is on time: the
  // browser's frames do not fall exactly on the cap's).
  if (cap > 0 && elapsed < 0.9 / cap) return;
  lastStep_ = now;
  game_->Step(std::clamp(elapsed, 1e-4, desktop::FramePacer::kMaxStep));
}

void WebGame::SendWindowEvent(int event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window_->handle());
  e.window.event = static_cast<Uint8>(event);
  SDL_PushEvent(&e);
  game_->PollInput();
}

void WebGame::Hidden() {
  SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // What the pause itself changed is committed with it, while the page still runs.
  runtime_->store().CommitPoint();
  runtime_->store().Flush();
}

void WebGame::Shown() {
  SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
  lastStep_ = emscripten_get_now();  // the hidden time is no step of the game's
}

void WebGame::PointerReleased() {
  // The game letting go itself (Tab, a fight's end) turned relative mode off first.
  if (SDL_GetRelativeMouseMode() != SDL_TRUE) return;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(window_->handle());
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  game_->PollInput();
}

void WebGame::ScreenChanged(const desktop::Rect& safeInsets, float dpi) { game_->SetScreen(safeInsets, dpi); }

std::string WebGame::ExportSave() const {
  const nlohmann::json out = prefs::ExportJson(runtime_->store().Entries());
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string WebGame::ImportSave(const std::string& text) {
  if (text.size() > kMaxImportBytes) return "the file is larger than 8 MB; nothing was imported";
  std::string error;
  const auto entries = prefs::ParseExport(text, &error);
  if (!entries) return error + "; nothing was imported";
  rt::PrefStore& store = runtime_->store();
  store.DeleteAll();
  for (const rt::Entry& e : *entries) {
    if (e.type == rt::EntryType::Int) store.SetInt(e.key, e.intValue);
    if (e.type == rt::EntryType::Float) store.SetFloat(e.key, e.floatValue);
    if (e.type == rt::EntryType::String) store.SetString(e.key, e.stringValue);
  }
  store.CommitPoint();
  // The game's state in memory is the old save's: nothing of it may be written over the
  // import, so the store closes here and the page starts again on the new save.
  if (!store.CloseAtLastCommitPoint()) return "the imported save could not be written; nothing was imported";
  importing_ = true;
  return {};
}

std::string WebGame::Drive(const std::string& line) {
  if (!driver_) return {};
  return driver_->Answer(line);
}

}  // namespace centurion::web
