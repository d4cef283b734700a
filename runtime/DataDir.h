#pragma once
// Where the scene data is found when no --data is given: the installed copy that sits
// beside the program (PREFIX/share/centurion for PREFIX/bin/centurion, wherever PREFIX
// is, so an unpacked package runs as well as an installed one), else the source tree's
// data, so a program run from its build tree needs no option (a packaged build knows no
// source tree: its fallback is the installed location).

#include <filesystem>

namespace centurion::rt {

// The data directory for the program at executable (PREFIX/bin/NAME or
// PREFIX/games/NAME or PREFIX/libexec/centurion/NAME): PREFIX/share/centurion when it
// holds scenes, else the fallback named at build time.
std::filesystem::path DataDirFor(const std::filesystem::path& executable);

// DataDirFor the running program.
std::filesystem::path DefaultDataDir();

}  // namespace centurion::rt
