#pragma once
// Reading the prefs table's rows into entries, shared by the store and the read-only
// reader of `prefs show` and `prefs export`.

#include <sqlite3.h>

#include <cstddef>
#include <vector>

#include "runtime/store/StoreBackend.h"

namespace centurion::rt {

// Every row in table order: the quickest read, for a store that indexes them itself.
inline constexpr const char* kSelectRows = "SELECT key, type, value FROM prefs";
// Every row in key order, for what is shown to a person.
inline constexpr const char* kSelectRowsByKey = "SELECT key, type, value FROM prefs ORDER BY key";

// Appends every well-formed row that `select` gives; SQLITE_DONE, or the failing
// result code. Rows of another shape (a type this store never writes, a value that does
// not match its type) are counted in `skipped` and left in the file.
int ReadEntries(sqlite3* db, const char* select, std::vector<Entry>& out, std::size_t* skipped = nullptr);

}  // namespace centurion::rt
