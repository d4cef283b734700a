#include "desktop/ImGuiGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace centurion::desktop {

void ImGuiGui::BeginPass() {
  recorder_.BeginPass();
  windowOpen_ = false;
  inRow_ = false;
  element_ = 0;
}

void ImGuiGui::EndPass() {
  if (windowOpen_) ImGui::End();
  windowOpen_ = false;
  recorder_.EndPass();
}

void ImGuiGui::BeforeElement() {
  if (!windowOpen_) {
    ImGui::SetNextWindowPos(ImVec2(8.f, 8.f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("##ongui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    // FontWindowScale multiplies with the global scale; the screens set their size alone.
    ImGui::SetWindowFontScale(scale_ / std::max(ImGui::GetIO().FontGlobalScale, 1e-3f));
    windowOpen_ = true;
  }
  if (inRow_ && !firstInRow_) ImGui::SameLine();
  firstInRow_ = false;
  ImGui::PushID(element_++);
}

void ImGuiGui::BeginHorizontal() {
  recorder_.BeginHorizontal();
  inRow_ = true;
  firstInRow_ = true;
}

void ImGuiGui::EndHorizontal() {
  recorder_.EndHorizontal();
  inRow_ = false;
}

void ImGuiGui::Label(std::string_view text) {
  recorder_.Label(text);
  BeforeElement();
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopID();
}

std::string ImGuiGui::TextField(std::string_view text) {
  std::string result = recorder_.TextField(text);
  BeforeElement();
  std::string edited(text);
  ImGui::SetNextItemWidth(220.f * std::max(1.f, scale_ * 2.f));
  if (ImGui::InputText("##field", &edited) && result == text) result = edited;
  ImGui::PopID();
  return result;
}

bool ImGuiGui::Button(std::string_view text) {
  const bool queued = recorder_.Button(text);
  BeforeElement();
  const std::string label(text);
  const bool clicked = ImGui::Button(label.empty() ? "##button" : label.c_str());
  ImGui::PopID();
  return queued || clicked;
}

}  // namespace centurion::desktop
