/*
 * Owns one sqlite3_stmt handle that can be moved but not copied, so a prepared statement is
 * finalised once, by its last owner.
 */
#pragma once
// A prepared SQLite statement that finalises itself.

#include <sqlite3.h>

#include <utility>

namespace centurion::rt {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares `sql` on `db`; prepareResult() tells whether it worked.
  SqliteStatement(sqlite3* db, const char* sql)
      : rc_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {}
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  // The source is left with a null handle, which sqlite3_finalize ignores.
  SqliteStatement(SqliteStatement&& other) noexcept
      : statement_(std::exchange(other.statement_, nullptr)), rc_(other.rc_) {}
  SqliteStatement& operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
      sqlite3_finalize(statement_);
      statement_ = std::exchange(other.statement_, nullptr);
      rc_ = other.rc_;
    }
    return *this;
  }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return statement_; }
  int Step() { return sqlite3_step(statement_); }

 private:
  // Must stay declared before rc_: members initialise in this order, and preparing inside rc_'s
  // initialiser writes the handle here.
  sqlite3_stmt* statement_ = nullptr;
  int rc_ = SQLITE_MISUSE;
};

}  // namespace centurion::rt
