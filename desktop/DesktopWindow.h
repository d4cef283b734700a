#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or an OpenGL
// ES 3.0 one (through EGL) when asked for, its functions through libepoxy, and a Dear
// ImGui context on it (SDL2 and OpenGL3 backends).
//
// Open fails, with one sentence, where there is no display or not the OpenGL asked
// for; the caller then falls back to a headless mode. An ImGui frame lasts from
// BeginFrame to RenderImGui, within one drawn frame (FrameRenderer).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/WindowFonts.h"

struct SDL_Window;
struct ImDrawData;
typedef void* SDL_GLContext;

namespace centurion::desktop {

// A pointer that stands in for the mouse in ImGui (drawable pixels).
struct WindowPointer {
  float x = 0.f, y = 0.f;
  bool down = false;
};

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool hidden = false;
  bool gles = false;  // OpenGL ES 3.0 instead of desktop OpenGL 3.3
  std::string title = "Centurion";
  // Where the faces are, as files by their usual names; empty: the system's (fontconfig).
  std::filesystem::path fontFolder;
};

class DesktopWindow {
 public:
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  // The drawable size in pixels.
  int width() const;
  int height() const;
  // The context's version and renderer (GlContext::Description).
  const std::string& glDescription() const { return glDescription_; }
  void SetVsync(bool on);
  // Fullscreen at the desktop's resolution, or back to the windowed size.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The windowed size in screen units (ignored while fullscreen, used when leaving it).
  void SetWindowedSize(int width, int height);
  // The size made no larger than the usable part of the display the window is on (as
  // it is when the display cannot say).
  std::pair<int, int> FittedToDisplay(int width, int height) const;
  // Whether the window is the whole of what the game may have: fullscreen, as large
  // as the usable part of its display (maximised), or a browser page's canvas, whose
  // size is the page's. `largest` is FittedToDisplay's largest size, asked once by the caller.
  bool FillsScreen(std::pair<int, int> largest) const;
  // The window's faces at their sizes (WindowFonts.h).
  const WindowFonts& fonts() const { return fonts_; }
  // What went wrong finding the faces, one sentence each, for the game's log.
  const std::vector<std::string>& fontProblems() const { return fontProblems_; }

  // Opens the ImGui frame; a pointer given (a touch, in drawable pixels) replaces
  // the mouse for it.
  void BeginFrame(std::optional<WindowPointer> pointer = std::nullopt);
  // Ends the ImGui frame and renders it into the bound framebuffer.
  void RenderImGui();
  // Draws widgets kept from an earlier frame on the bound target, the window's size.
  void RenderImGui(ImDrawData* kept);
  void Swap();

 private:
  DesktopWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  WindowFonts fonts_;
  std::vector<std::string> fontProblems_;
  bool imgui_ = false;
  std::string glDescription_;
  int vsync_ = -1;
  int windowedW_ = 0, windowedH_ = 0;  // the window's size before it went fullscreen
};

}  // namespace centurion::desktop
