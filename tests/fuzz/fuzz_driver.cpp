// The driver's dispatch (AnswerLine) on arbitrary scripts: each input is a few lines
// played in one running game (kept across inputs, started afresh now and then). Every
// line that is not blank or a comment gets exactly one answer line: a JSON object with
// a boolean "ok", and an "error" text when it is false. Lines that would run many frames
// are left out, so that an input stays quick.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "apps/common/GameRegistry.h"
#include "apps/common/Numbers.h"
#include "apps/drive/LineParser.h"
#include "apps/drive/Session.h"
#include "runtime/Runtime.h"
#include "runtime/store/MemoryBackend.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace centurion;

constexpr int kInputsPerGame = 2000;
constexpr std::int64_t kMostFrames = 30;
constexpr double kMostSeconds = 0.5;

struct Game {
  Game()
      : runtime(rt::WorldOptions{}, FullGameRegistry(), std::make_unique<rt::MemoryBackend>()),
        session(runtime) {}
  rt::Runtime runtime;
  drive::Session session;
};

bool Quick(const drive::ParsedLine& parsed) {
  if (parsed.skip || !parsed.error.empty()) return true;
  const auto& w = parsed.words;
  auto seconds = [](const std::string& word) {
    const auto value = centurion::ParseDouble(word);
    return !value || !std::isfinite(*value) || *value <= kMostSeconds;
  };
  if (w[0] == "frames") {
    for (std::size_t i = 1; i < w.size(); ++i) {
      const auto n = centurion::ParseWhole(w[i]);
      if (n && *n > kMostFrames) return false;
    }
  } else if (w[0] == "advance") {
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (!seconds(w[i])) return false;
    }
  } else if (w[0] == "until") {
    // Without a short "within" it may run 60 s of frames.
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
      if (w[i] == "within") return seconds(w[i + 1]);
    }
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<Game> game;
  static int inputs = 0;
  if (!game || ++inputs % kInputsPerGame == 0) {
    game.reset();
    game = std::make_unique<Game>();
  }
  std::string_view script(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  while (!script.empty() && lines++ < 16) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    const auto parsed = drive::ParseLine(line);
    if (!Quick(parsed)) continue;

    const std::string answer = drive::AnswerLine(game->session, line);
    if (parsed.skip) {
      FUZZ_CHECK(answer.empty(), "a blank or comment line was answered: %s", answer.c_str());
      continue;
    }
    FUZZ_CHECK(!answer.empty(), "no answer");
    FUZZ_CHECK(answer.find('\n') == std::string::npos, "a two-line answer: %s", answer.c_str());
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    FUZZ_CHECK(json.is_object(), "the answer is not a JSON object: %s", answer.c_str());
    FUZZ_CHECK(json.contains("ok") && json["ok"].is_boolean(), "no ok: %s", answer.c_str());
    if (!json["ok"].get<bool>()) {
      FUZZ_CHECK(
          json.contains("error") && json["error"].is_string() && !json["error"].get<std::string>().empty(),
          "ok:false without an error: %s", answer.c_str());
    }
  }
  return 0;
}
