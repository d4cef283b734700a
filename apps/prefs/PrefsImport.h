#pragma once
// Reads back what `centurion prefs export` wrote: {"entries": {KEY: {"type": T,
// "value": V}}, "progress": {...}}. Each entry's value must fit its type: an int a
// whole number in 32 bits, a float a number within the float range (neither too large
// nor so small that it would be kept as 0) or "NaN", "Infinity", "-Infinity", a string
// a string. "progress" repeats entries and is not read. Whatever size an export has,
// it is read (as it streams by, never as a whole document); a name given twice in one
// object, or nesting deeper than an export ever has, is refused. Errors quote at most
// a short excerpt of what they name.

#include <optional>
#include <string>
#include <vector>

#include "runtime/store/StoreBackend.h"

namespace centurion::prefs {

// The entries of an export, in key order; nothing with one line about the first bad
// entry (or the document) in *error.
std::optional<std::vector<rt::Entry>> ParseExport(const std::string& text, std::string* error);

}  // namespace centurion::prefs
