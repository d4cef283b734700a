#pragma once
// One windowed game, `centurion play --drive -` under Xvfb, driven line by line through
// a pipe: each command's answer is read back as JSON.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/desktop/WindowTestEnvironment.h"

namespace centurion::testing {

using nlohmann::json;

class WindowSession {
 public:
  explicit WindowSession(const std::vector<std::string>& extraArgs, const std::string& screen = "1280x720") {
    int toChild[2], fromChild[2];
    // Close-on-exec, so only the game's own stdin and stdout hold the pipes: an X server
    // that outlives a killed game must not keep the answers' pipe open.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {"xvfb-run",       "-a",   "-s",      "-screen 0 " + screen + "x24",
                                     CENTURION_BINARY, "play", "--drive", "-",
                                     "--no-links",     "--dt", "0.05"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    pid_ = SpawnInWindowTestEnvironment(std::move(args), actions);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (pid_ <= 0) {
      pid_ = -1;
      close(toChild[1]);
      close(fromChild[0]);
      return;
    }
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~WindowSession() { Finish(); }

  bool started() const { return pid_ > 0 && in_ && out_; }

  // Sends one command and returns its answer (null when the program went away).
  json Send(const std::string& line) {
    if (!started()) return nullptr;
    std::fprintf(in_, "%s\n", line.c_str());
    std::fflush(in_);
    std::string answer;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
    return json::parse(answer, nullptr, false);
  }

  // Ends the game with `quit` and returns its exit status (0 for a clean end).
  int Finish() {
    if (pid_ <= 0) return -1;
    if (in_) {
      std::fprintf(in_, "quit\n");
      std::fclose(in_);
      in_ = nullptr;
    }
    if (out_) {
      // Read to the end, so the last answers are not written into a closed pipe.
      while (std::fgetc(out_) != EOF) {
      }
      std::fclose(out_);
      out_ = nullptr;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }

  // Moves the menu focus with the right bumper (next widget, wrapping) until it is on
  // the widget at path; false when the screen has no such widget.
  bool FocusOn(const std::string& path) {
    for (int step = 0; step < 80; ++step) {
      const json window = Send("window");
      if (window.value("focus", "") == path) return true;
      const json moved = Send("pad rb");
      if (!moved.value("ok", false)) return false;
    }
    return false;
  }

  // Focuses the widget at path and presses A on it, then lets frames run.
  bool Choose(const std::string& path, int frames = 4) {
    if (!FocusOn(path)) return false;
    if (!Send("pad a").value("ok", false)) return false;
    return Send("frames " + std::to_string(frames)).value("ok", false);
  }

  std::string Scene() { return Send("platform").value("scene", ""); }

  // Kills the game itself (not the X server's wrapper) with SIGKILL, as a phone does
  // to an app in the background, and waits for the wrapper to end.
  bool Kill() {
    const pid_t game = FindGame(pid_);
    if (game <= 0 || ::kill(game, SIGKILL) != 0) return false;
    Finish();
    return true;
  }

 private:
  // The descendant of root that runs the game's programs, or -1.
  static pid_t FindGame(pid_t root) {
    namespace fs = std::filesystem;
    std::vector<pid_t> todo{root};
    while (!todo.empty()) {
      const pid_t p = todo.back();
      todo.pop_back();
      std::error_code ec;
      // `centurion play` hands over to the window program beside it.
      const fs::path exe = fs::read_symlink("/proc/" + std::to_string(p) + "/exe", ec);
      if (!ec && exe.parent_path() == fs::path(CENTURION_BINARY).parent_path() &&
          exe.filename().string().rfind("centurion", 0) == 0)
        return p;
      for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(p) + "/task", ec)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child; children >> child;) todo.push_back(child);
      }
    }
    return -1;
  }

  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace centurion::testing
