#include "desktop/DesktopWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/FontFinder.h"
#include "desktop/GlContext.h"
#include "desktop/Theme.h"

namespace centurion::desktop {
namespace {

// The faces are found when the window opens: fontconfig's, or a folder's if one is given.
std::unique_ptr<FontFinder> FinderFor(const WindowOptions& options) {
  if (!options.fontFolder.empty()) return std::make_unique<FontFolder>(options.fontFolder);
  return SystemFontFinder();
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<DesktopWindow> {
    if (error) *error = std::move(why);
    return nullptr;
  };
#if !defined(__EMSCRIPTEN__)  // a browser page always has its canvas
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland))
    return fail("no display is available (DISPLAY is not set)");
#endif
  // Touches come as finger events only; the touch controls make the clicks of taps.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display is available: ") + SDL_GetError());

  if (options.gles) {
    // On X11, SDL makes the ES context through GLX's ES profile where the server offers
    // it, else through EGL (SDL_OPENGL_ES_DRIVER=1 in the environment forces EGL). GLX
    // is kept: Mesa's software EGL presents each frame without shared memory, which
    // makes a frame at phone sizes take 1.5 to 2 times as long, desktop GL and ES alike.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) return fail(std::string("the window could not be opened: ") + SDL_GetError());
  const std::string wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3";
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(wanted + " is not available: " + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (!GlContext::Sufficient() || (GlContext::Current() == GlApi::Es) != options.gles)
    return fail(wanted + " is not available (the context is " + GlContext::Description() + ")");
  w->glDescription_ = GlContext::Description();

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  theme::ApplyToImGui(ImGui::GetStyle());
  w->fontProblems_ = w->fonts_.Load(*io.Fonts, FinderFor(options).get());
  io.FontDefault = w->fonts_.Default();
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_);
  ImGui_ImplOpenGL3_Init(GlContext::ImGuiGlslVersion());
  // The font atlas is built and uploaded now, with the back end's program, rather
  // than in whatever frame comes first (a mission's, say).
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  w->imgui_ = true;
  return w;
}

// The ImGui backend deletes its GL objects, so it goes before the context, and the context before
// its window. The null checks cover an Open that failed halfway.
DesktopWindow::~DesktopWindow() {
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On a high-density display this can exceed the window size in screen units, which SetWindowedSize
// works with.
int DesktopWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void DesktopWindow::SetVsync(bool on) {
#if defined(__EMSCRIPTEN__)
  // A page's frames are the browser's animation frames, at the display's pace; SDL's
  // interval of 0 would turn them into timeouts that run as often as they can.
  on = true;
#endif
  const int want = on ? 1 : 0;
  if (vsync_ == want) return;
  vsync_ = want;
  SDL_GL_SetSwapInterval(want);
}

void DesktopWindow::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back to the size it had (not every window manager restores it, nor a bare X server).
  if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

bool DesktopWindow::fullscreen() const {
  // SDL's desktop-fullscreen flag contains the plain fullscreen bit, so this test is true for
  // either kind of fullscreen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::pair<int, int> DesktopWindow::FittedToDisplay(int width, int height) const {
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return {width, height};
  return {std::min(width, usable.w), std::min(height, usable.h)};
}

bool DesktopWindow::FillsScreen(std::pair<int, int> largest) const {
#if defined(__EMSCRIPTEN__)
  (void)largest;
  return true;
#else
  if (fullscreen()) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w >= largest.first && h >= largest.second;
#endif
}

void DesktopWindow::SetWindowedSize(int width, int height) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w == width && h == height) return;
  SDL_SetWindowSize(window_, width, height);
  if (!fullscreen()) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void DesktopWindow::BeginFrame(std::optional<WindowPointer> pointer) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Dear ImGui works in drawable pixels, as the layouts do: on a screen whose pixels are
  // denser than the window's units (a browser's devicePixelRatio, a HiDPI desktop) its
  // units are made pixels, and the mouse with them.
  ImGuiIO& io = ImGui::GetIO();
  // Two frames inside one tick of a coarse clock (a script's frames in a browser, whose
  // clock has 0.1 ms steps) still move Dear ImGui's clock, which must always advance.
  io.DeltaTime = std::max(io.DeltaTime, 1e-5f);
  const ImVec2 scale = io.DisplayFramebufferScale;
  if (scale.x != 1.f || scale.y != 1.f) {
    io.DisplaySize = {io.DisplaySize.x * scale.x, io.DisplaySize.y * scale.y};
    if (ImGui::IsMousePosValid(&io.MousePos))
      io.MousePos = {io.MousePos.x * scale.x, io.MousePos.y * scale.y};
    io.DisplayFramebufferScale = {1.f, 1.f};
  }
  if (pointer) {
    io.MousePos = {pointer->x, pointer->y};
    io.MouseDown[0] = pointer->down;
  }
  ImGui::NewFrame();
}

void DesktopWindow::RenderImGui() {
  // Render closes the frame; its draw data stays valid until the next NewFrame, so anyone who
  // needs it longer must copy it.
  ImGui::Render();
  glViewport(0, 0, width(), height());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Leaves ImGui's current frame alone, as it never calls ImGui::Render.
void DesktopWindow::RenderImGui(ImDrawData* kept) {
  glViewport(0, 0, width(), height());
  ImGui_ImplOpenGL3_RenderDrawData(kept);
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace centurion::desktop
