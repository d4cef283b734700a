#include "runtime/store/SqliteRows.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/store/SqliteStatement.h"

namespace centurion::rt {

namespace {

// The entry of one row; false for a row of a shape this store never writes.
bool ReadRow(sqlite3_stmt* row, Entry& entry) {
  // As UTF-8 text, whatever encoding the file was made with (a file in UTF-16 would
  // otherwise hand back its raw bytes); the length is asked after the conversion.
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  entry.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  const int storage = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case static_cast<int>(EntryType::Int): {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      entry.type = EntryType::Int;
      entry.intValue = static_cast<std::int32_t>(value);
      return storage == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
             value <= std::numeric_limits<std::int32_t>::max();
    }
    case static_cast<int>(EntryType::Float): {
      entry.type = EntryType::Float;
      // SQLite stores a NaN as NULL; it reads back as a float that is not finite.
      if (storage == SQLITE_NULL) {
        entry.floatValue = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) return false;
      // Beyond the float range the conversion is undefined: such a value is infinite.
      const double value = sqlite3_column_double(row, 2);
      entry.floatValue = std::fabs(value) > std::numeric_limits<float>::max()
                             ? std::copysign(std::numeric_limits<float>::infinity(), value)
                             : static_cast<float>(value);
      return true;
    }
    case static_cast<int>(EntryType::String): {
      entry.type = EntryType::String;
      const auto* text = storage == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(row, 2))
                                                : static_cast<const char*>(sqlite3_column_blob(row, 2));
      entry.stringValue.assign(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
      return storage == SQLITE_TEXT || storage == SQLITE_BLOB;
    }
    default:
      return false;
  }
}

}  // namespace

int ReadEntries(sqlite3* db, const char* select, std::vector<Entry>& out, std::size_t* skipped) {
  SqliteStatement statement(db, select);
  if (statement.prepareResult() != SQLITE_OK) return statement.prepareResult();
  int rc;
  Entry entry;
  while ((rc = statement.Step()) == SQLITE_ROW) {
    if (!ReadRow(statement.get(), entry)) {
      if (skipped != nullptr) ++*skipped;
      continue;
    }
    out.push_back(std::move(entry));
    entry = Entry{};
  }
  return rc;
}

}  // namespace centurion::rt
