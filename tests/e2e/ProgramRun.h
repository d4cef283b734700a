#pragma once
// Runs the built `centurion` program with arguments and standard input, for the
// tests that go through the program as a user would.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace centurion::test {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines;
};

// A temporary folder of its own per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("centurion-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    for (char& c : const_cast<std::string&>(path_.native()))
      if (c == '\\' || c == ' ') c = '_';
    // A folder left by an earlier process with the same id would bring its files into this test,
    // so it goes first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string Quote(const std::string& word) {
  std::string q = "'";
  // A single quote cannot stand inside single quotes, so it closes the word, adds an escaped quote
  // and opens the word again.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs `PROGRAM ARGS < input` in dir; input empty means /dev/null.
inline ProgramRun RunProgramAt(const std::string& program, const TempDir& dir, const std::string& args,
                               const std::string& input = {}) {
  const std::string in = dir / "stdin.txt";
  const std::string errFile = dir / "stderr.txt";
  std::ofstream(in) << input;
  const std::string command = "cd " + Quote(dir.path().string()) + " && " + Quote(program) + " " + args +
                              " < " + Quote(in) + " 2> " + Quote(errFile);
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  std::ifstream err(errFile);
  std::getline(err, run.err, '\0');
  return run;
}

// Runs `centurion ARGS < input` in dir, the program of this build.
inline ProgramRun RunProgram(const TempDir& dir, const std::string& args, const std::string& input = {}) {
  return RunProgramAt(CENTURION_BINARY, dir, args, input);
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace centurion::test
