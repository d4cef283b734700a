#pragma once
// The driver's command table: each command group adds its handlers. A handler gets
// every word of the line (words[0] is the command) and the answer with "ok":true
// already set, adds its fields, and throws CommandError for a bad line before it
// changes anything.

#include <map>
#include <string>
#include <vector>

#include "apps/common/Json.h"
#include "apps/drive/Session.h"

namespace centurion::drive {

using Words = std::vector<std::string>;
using Handler = void (*)(Session& session, const Words& words, Json& answer);
using CommandTable = std::map<std::string, Handler, std::less<>>;

void AddSceneCommands(
    CommandTable& table);  // load, level, mission, frames, advance, until, press, object, tree
void AddFieldCommands(CommandTable& table);    // describe, call, get, set
void AddServiceCommands(CommandTable& table);  // pref, platform, progress, random, log, sounds, ads, gui
void AddFpsCommands(CommandTable& table);      // enemies, ai, spawn, hit, damage, player, weapons, fire

// Checks the number of words after the command.
void ExpectArgs(const Words& words, std::size_t least, std::size_t most, const char* usage);

}  // namespace centurion::drive
