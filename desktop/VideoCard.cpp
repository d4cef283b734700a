/*
 * Shows the playing video's card through ImGui and ends the video through ads_, when its time is
 * up or when Skip is pressed. Draw keeps no state of its own: everything follows from now,
 * startedAt and the timing, so now must run on the same clock as startedAt.
 */
#include "desktop/VideoCard.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace centurion::desktop {
namespace {

// Rounds up, so 4.2 s reads 0:05, and 65 gives 1:05. The 1e-9 keeps a tiny rounding excess over a
// whole second from showing one second too many.
std::string Clock(double seconds) {
  const int whole = static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9));
  const int s = whole % 60;
  return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace

void VideoCard::Draw(double now, float w, float h, const WindowFonts& fonts) {
  const auto& playing = ads_.playing();
  const auto& timing = ads_.videoTiming();
  if (!playing || !timing) return;
  const double played = now - playing->startedAt;
  // A finished video is ended here and nothing more is read from it. If EndVideo returns false the
  // card is still drawn, with Clock holding the countdown at 0:00.
  if (played >= timing->lengthSeconds && ads_.EndVideo(false)) return;

  // One window over the whole screen: the card is drawn in it, and its Skip button
  // is the only thing a player can press while the video plays.
  ImGui::SetNextWindowPos({0.f, 0.f});
  ImGui::SetNextWindowSize({w, h});
  ImGui::SetNextWindowFocus();
  ImGui::Begin("##videoCard", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  draw.AddRectFilled({0.f, 0.f}, {w, h}, IM_COL32(6, 7, 10, 245));
  // The card is laid out for 1280 x 720 and scaled by the tighter side: 1920 x 1080 gives 1.5 and
  // a card of 840 x 450. Below 0.6 it stops shrinking.
  const float scale = std::max(0.6f, std::min(w / 1280.f, h / 720.f));
  const ImVec2 size{560.f * scale, 300.f * scale};
  const ImVec2 at{(w - size.x) * 0.5f, (h - size.y) * 0.5f};
  draw.AddRectFilled(at, {at.x + size.x, at.y + size.y}, IM_COL32(28, 32, 40, 255), 14.f * scale);
  const float title = 40.f * scale, line = 24.f * scale;
  const std::string heading = playing->rewarded ? "Reward video" : "Advertisement";
  const ImVec2 headingSize = fonts.Measure(Face::Display, title, heading);
  fonts.Draw(draw, Face::Display, title, {at.x + (size.x - headingSize.x) * 0.5f, at.y + 28.f * scale},
             IM_COL32(240, 200, 80, 255), heading);
  const std::string left = "Ends in " + Clock(timing->lengthSeconds - played);
  const ImVec2 leftSize = fonts.Measure(Face::Text, line, left);
  fonts.Draw(draw, Face::Text, line, {at.x + (size.x - leftSize.x) * 0.5f, at.y + 110.f * scale},
             IM_COL32(230, 232, 236, 255), left);
  // The playing bar.
  const float barY = at.y + 160.f * scale, barX = at.x + 40.f * scale, barW = size.x - 80.f * scale;
  const float done = static_cast<float>(std::clamp(played / timing->lengthSeconds, 0.0, 1.0));
  draw.AddRectFilled({barX, barY}, {barX + barW, barY + 10.f * scale}, IM_COL32(60, 66, 78, 255),
                     5.f * scale);
  draw.AddRectFilled({barX, barY}, {barX + barW * done, barY + 10.f * scale}, IM_COL32(240, 200, 80, 255),
                     5.f * scale);

  const bool skippable = played >= timing->skippableAfter;
  const std::string skip =
      skippable ? "Skip (no reward)" : "Skip in " + Clock(timing->skippableAfter - played);
  const ImVec2 button{300.f * scale, 52.f * scale};
  ImGui::SetCursorScreenPos({at.x + (size.x - button.x) * 0.5f, at.y + size.y - 88.f * scale});
  ImGui::SetWindowFontScale(scale * 1.2f);
  ImGui::BeginDisabled(!skippable);
  // EndDisabled and End must still run after the video ends here, to match their Begin calls.
  if (ImGui::Button(skip.c_str(), button) && skippable) ads_.EndVideo(true);
  ImGui::EndDisabled();
  ImGui::End();
}

}  // namespace centurion::desktop
