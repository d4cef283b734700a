// The game in a browser page. The page (web/page/shell.js) starts it with its options
// as arguments once it holds the save's lock and has read the save, then calls the
// exports below on its events. The browser's animation frames drive the game; main
// returns at once and the game lives on in `game`.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "web/src/PageOptions.h"
#include "web/src/WebGame.h"

namespace {

std::unique_ptr<centurion::web::WebGame> game;
std::string answer;  // what the last export that returns text returned

// clang-format off
EM_JS(void, centurion_page_event, (const char* name), {
  if (Module.centurionPage) Module.centurionPage.event(UTF8ToString(name));
});
// clang-format on

void AnimationFrame() {
  if (!game) return;
  game->Frame(emscripten_get_now());
  if (game->finished()) {
    emscripten_cancel_main_loop();
    game.reset();
    centurion_page_event("ended");
  }
}

const char* Answered(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void centurion_hidden() {
  if (game) game->Hidden();
}

EMSCRIPTEN_KEEPALIVE void centurion_shown() {
  if (game) game->Shown();
}

EMSCRIPTEN_KEEPALIVE void centurion_pointer_released() {
  if (game) game->PointerReleased();
}

EMSCRIPTEN_KEEPALIVE void centurion_screen(float left, float top, float right, float bottom, float dpi) {
  if (game) game->ScreenChanged({left, top, right, bottom}, dpi);
}

EMSCRIPTEN_KEEPALIVE const char* centurion_drive(const char* line) {
  return Answered(game ? game->Drive(line) : std::string());
}

EMSCRIPTEN_KEEPALIVE const char* centurion_export_save() { return Answered(game ? game->ExportSave() : ""); }

EMSCRIPTEN_KEEPALIVE const char* centurion_import_save(const char* text) {
  return Answered(game ? game->ImportSave(text) : "the game is not running; nothing was imported");
}

}  // extern "C"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  game = centurion::web::WebGame::Start(centurion::web::ParsePageOptions(words));
  if (!game) {
    centurion_page_event("failed");
    return 1;
  }
  centurion_page_event("started");
  emscripten_set_main_loop(AnimationFrame, 0, false);
  return 0;
}
