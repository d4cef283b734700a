#pragma once
// Reads back what `centurion prefs export` wrote: {"entries": {KEY: {"type": T,
// "value": V}}, "progress": {...}}. Each entry's value must fit its type: an int a
// whole number in 32 bits, a float a number within the float range or "NaN",
// "Infinity", "-Infinity", a string a string. "progress" repeats entries and is not
// read.

#include <optional>
#include <string>
#include <vector>

#include "runtime/store/StoreBackend.h"

namespace centurion::prefs {

// The entries of an export, in key order; nothing with one line about the first bad
// entry (or the document) in *error.
std::optional<std::vector<rt::Entry>> ParseExport(const std::string& text, std::string* error);

}  // namespace centurion::prefs
