/*
 * Answers the driver lines that are meant for the window and leaves the rest to the caller. A line
 * is parsed, its first word is looked up in a table built at first use, and the handler found
 * there checks its words, acts on the game and fills a JSON answer. Handlers give up through Fail,
 * and they run inside drive::AnswerWith, which makes the reply text. They keep no state of their
 * own: what they read or change belongs to the game passed in.
 */
#include "apps/play/WindowCommands.h"

#if defined(CENTURION_HAS_DESKTOP)

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "apps/common/Numbers.h"
#include "apps/drive/Errors.h"
#include "apps/drive/LineParser.h"
#include "apps/drive/Session.h"
#include "apps/play/WindowProbe.h"
#include "runtime/OutputFile.h"

namespace centurion::app {
namespace {

using drive::ExpectArgs;
using drive::Fail;
using drive::Words;

void Stats(desktop::DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "stats");
  // The figures have to be computed before ResetStats, which starts the count afresh.
  const desktop::FrameStats::Figures f = game.stats().Compute();
  game.ResetStats();
  auto ms = [](double v) { return Json(static_cast<float>(v)); };
  answer["frames"] = static_cast<std::int64_t>(f.frames);
  answer["frameMedianMs"] = ms(f.frameMedian);
  answer["frameP99Ms"] = ms(f.frameP99);
  answer["renderMedianMs"] = ms(f.renderMedian);
  answer["renderP99Ms"] = ms(f.renderP99);
  answer["logicMedianMs"] = ms(f.logicMedian);
  answer["logicP99Ms"] = ms(f.logicP99);
  answer["gl"] = game.window().glDescription();
}

void Look(desktop::DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 2, "look HEADING [PITCH]");
  const auto yaw = ParseFloat32(words[1]);
  // A pitch left out counts as 0; one that does not parse stays empty and is refused below.
  const auto pitch = words.size() == 3 ? ParseFloat32(words[2]) : std::optional<float>(0.f);
  if (!yaw || !pitch || !std::isfinite(*yaw) || !std::isfinite(*pitch))
    Fail("look takes a heading and an optional pitch in degrees");
  if (std::fabs(*yaw) > 360.f || std::fabs(*pitch) > 90.f)
    Fail("look takes a heading from -360 to 360 degrees and a pitch from -90 to 90");
  game.player().Look(*yaw, *pitch);
  answer["heading"] = *yaw;
  answer["pitch"] = *pitch;
}

// Turns each three bytes into four digits of six bits, padding a short last group with '='. The
// two bytes "Ma" make a group with a zero third byte and come out as "TWE="; empty input gives
// empty text.
std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    // The cast to unsigned char keeps a byte of 128 or more from spreading its sign bit over the
    // bytes already in the group.
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

// `screenshot -`: the PNG in the answer, as base64 (a page has no files to hand over).
std::string InlinePng(desktop::DesktopGame& game) {
  std::string png, why;
  if (!game.ScreenshotPng(&png, &why)) Fail(why);
  return Base64(png);
}

void Screenshot(desktop::DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "screenshot FILE");
  if (words[1] == "-") {
    answer["screenshot"] = "-";
    answer["png"] = InlinePng(game);
    return;
  }
  std::string why;
  if (!game.SaveScreenshot(words[1], &why)) Fail(why);
  answer["screenshot"] = words[1];
}

void Layout(desktop::DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "layout FILE");
  if (words[1] == "-") {  // the array itself, in place of the file's name
    answer["layout"] = DescribeLayout(game);
    return;
  }
  std::string why;
  if (!rt::WriteFileWhole(words[1], JsonText(DescribeLayout(game)) + "\n", &why)) Fail(why);
  answer["layout"] = words[1];
}

void Click(desktop::DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "click PATH");
  const std::optional<ClickResult> result = ClickWidget(game, words[1]);
  if (!result) Fail("no widget is drawn at " + drive::Shown(words[1]));
  answer["at"] = Json::array({result->x, result->y});
  // The widget that took the click may be another than the one asked for, such as one lying over
  // it. With no taker, hit is null and kind is left out.
  answer["hit"] = result->hit.empty() ? Json() : Json(result->hit);
  if (!result->hit.empty()) answer["kind"] = result->hitKind;
}

void Key(desktop::DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "key NAME");
  if (!PressKey(game, words[1])) Fail("no key named " + drive::Shown(words[1]));
  answer["key"] = words[1];
  const std::string focus = game.FocusPath();
  // PressKey has already polled the input, so this is the focus after the key; no focus reads as
  // null.
  answer["focus"] = focus.empty() ? Json() : Json(focus);
}

const WindowCommandTable& Table() {
  static const WindowCommandTable table = [] {
    WindowCommandTable t{{"stats", &Stats},   {"look", &Look},   {"screenshot", &Screenshot},
                         {"layout", &Layout}, {"click", &Click}, {"key", &Key}};
    AddInputCommands(t);
    return t;
  }();
  return table;
}

}  // namespace

std::optional<std::string> AnswerWindowLine(desktop::DesktopGame& game, std::string_view line) {
  const drive::ParsedLine parsed = drive::ParseLine(line);
  // A blank, malformed or unknown line gives nothing rather than an error, so the caller can pass
  // it on to the driver's own commands, as RunScript does.
  if (parsed.skip || !parsed.error.empty() || parsed.words.empty()) return std::nullopt;
  const auto it = Table().find(parsed.words.front());
  if (it == Table().end()) return std::nullopt;
  return drive::AnswerWith([&](Json& answer) { it->second(game, parsed.words, answer); });
}

}  // namespace centurion::app

#endif
