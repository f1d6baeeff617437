// Thin owning wrappers over an SQLite connection and its prepared statements (internal to platform/).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::detail {

/// An SQLite call failed: `code` is SQLite's extended result code, what() its message.
class sqlite_failure : public std::runtime_error {
 public:
  sqlite_failure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  /// SQLite's extended result code (SQLITE_IOERR_WRITE, SQLITE_NOTADB, ...).
  int code() const { return code_; }
  /// The primary result code, the low byte of code().
  int primary_code() const { return code_ & 0xff; }

 private:
  int code_;
};

/// One open SQLite connection; closes on destruction.
class sqlite_db {
 public:
  /// Opens `path` with SQLITE_OPEN_* `flags`; throws sqlite_failure when SQLite refuses.
  sqlite_db(const std::string& path, int flags);
  ~sqlite_db();
  sqlite_db(const sqlite_db&) = delete;
  sqlite_db& operator=(const sqlite_db&) = delete;

  /// The raw handle, for preparing statements.
  sqlite3* handle() const { return db_; }
  /// Runs SQL that returns no rows we need (pragmas, DDL, BEGIN/COMMIT); throws on failure.
  void exec(const char* sql);
  /// First column of the first row of `sql` as text ("" when there is no row).
  std::string query_text(const char* sql);
  /// First column of the first row of `sql` as an integer (0 when there is no row).
  int64_t query_int(const char* sql);
  /// True while an explicit or failed transaction is still open.
  bool in_transaction() const;
  /// True when SQLite opened the main database for reading only (it does so quietly when it may not write).
  bool read_only() const;
  /// Waits up to `ms` for another process's lock instead of failing at once.
  void set_busy_timeout(int ms);
  /// When off, closing the connection leaves the WAL as it is instead of checkpointing into the main file.
  void set_checkpoint_on_close(bool on);
  /// Throws sqlite_failure for `rc` with the connection's current message.
  [[noreturn]] void fail(int rc) const;

 private:
  sqlite3* db_ = nullptr;
};

/// A statement prepared once and reused; bind, step, read columns, then reset (reset_on_exit does it).
class sqlite_statement {
 public:
  /// Prepares `sql` on `db` for repeated use; throws sqlite_failure on a bad statement.
  sqlite_statement(sqlite_db& db, std::string_view sql);
  ~sqlite_statement();
  sqlite_statement(const sqlite_statement&) = delete;
  sqlite_statement& operator=(const sqlite_statement&) = delete;

  /// Binds parameter `index` (1-based) to text, copied by SQLite.
  void bind_text(int index, std::string_view text);
  /// Binds parameter `index` to a 64-bit integer.
  void bind_int(int index, int64_t value);
  /// Binds parameter `index` to a double.
  void bind_double(int index, double value);
  /// Advances: true when a row is ready, false when the statement is done; throws on failure.
  bool step();
  /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL for column `col` of the current row.
  int column_type(int col) const;
  /// Column `col` of the current row as an integer.
  int64_t column_int(int col) const;
  /// Column `col` of the current row as a double.
  double column_double(int col) const;
  /// Column `col` of the current row as text; valid until the next step or reset.
  std::string_view column_text(int col) const;
  /// Readies the statement for its next use and drops its bindings, ending any read it held open.
  void reset();

  /// Resets a statement when the scope that used it ends, however it ends.
  class reset_on_exit {
   public:
    explicit reset_on_exit(sqlite_statement& s) : s_(s) {}
    ~reset_on_exit() { s_.reset(); }
    reset_on_exit(const reset_on_exit&) = delete;
    reset_on_exit& operator=(const reset_on_exit&) = delete;

   private:
    sqlite_statement& s_;
  };

 private:
  sqlite_db& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace vx::detail
