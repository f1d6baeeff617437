// Thin owning wrappers over an SQLite connection and its prepared statements.
#include "engine/platform/sqlite_db.h"

#include <sqlite3.h>

namespace vx::detail {

sqlite_db::sqlite_db(const std::string& path, int flags) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite hands back a handle even when opening fails; it carries the message and must still be closed.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // The destructor does not run when a constructor throws, so the handle is closed here. The
    // message was copied first because its text belongs to the connection.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw sqlite_failure(rc, message);
  }
  // From here on codes carry detail in the higher bytes: SQLITE_IOERR_WRITE is 778, and 778 & 0xff
  // gives the primary code 10, SQLITE_IOERR.
  sqlite3_extended_result_codes(db_, 1);
}

sqlite_db::~sqlite_db() { sqlite3_close_v2(db_); }

// The message describes the latest call on the connection, so this must run before any other
// SQLite call on it.
void sqlite_db::fail(int rc) const { throw sqlite_failure(rc, sqlite3_errmsg(db_)); }

void sqlite_db::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc);
}

std::string sqlite_db::query_text(const char* sql) {
  sqlite_statement s(*this, sql);
  // The text is copied because the column's memory goes away when `s` is finalized on return. A
  // NULL column also gives "".
  return s.step() ? std::string(s.column_text(0)) : std::string();
}

int64_t sqlite_db::query_int(const char* sql) {
  sqlite_statement s(*this, sql);
  return s.step() ? s.column_int(0) : 0;
}

// Autocommit is off between BEGIN and the COMMIT or ROLLBACK that ends it. Some errors make SQLite
// roll back by itself, so after a failure this tells whether a ROLLBACK is still due.
bool sqlite_db::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool sqlite_db::read_only() const { return sqlite3_db_readonly(db_, "main") == 1; }

void sqlite_db::set_busy_timeout(int ms) { sqlite3_busy_timeout(db_, ms); }

void sqlite_db::set_checkpoint_on_close(bool on) {
  // The SQLite option is the negative one (no checkpoint), hence the swapped 0 and 1.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

sqlite_statement::sqlite_statement(sqlite_db& db, std::string_view sql) : db_(db) {
  // The length is passed along, so `sql` need not end in a null byte. With no tail pointer, only
  // the first statement in the text is compiled and the rest is ignored.
  int rc = sqlite3_prepare_v3(db.handle(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                              nullptr);
  if (rc != SQLITE_OK) db.fail(rc);
}

sqlite_statement::~sqlite_statement() { sqlite3_finalize(stmt_); }

void sqlite_statement::bind_text(int index, std::string_view text) {
  // SQLite refuses to bind on a statement that has been stepped and not reset, so reset() must
  // come between two uses.
  int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) db_.fail(rc);
}

void sqlite_statement::bind_int(int index, int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) db_.fail(rc);
}

void sqlite_statement::bind_double(int index, double value) {
  int rc = sqlite3_bind_double(stmt_, index, value);
  if (rc != SQLITE_OK) db_.fail(rc);
}

bool sqlite_statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  db_.fail(rc);
}

int sqlite_statement::column_type(int col) const { return sqlite3_column_type(stmt_, col); }

int64_t sqlite_statement::column_int(int col) const { return sqlite3_column_int64(stmt_, col); }

double sqlite_statement::column_double(int col) const { return sqlite3_column_double(stmt_, col); }

std::string_view sqlite_statement::column_text(int col) const {
  // Text first, then its length: that is the order SQLite documents for a stable result.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  int size = sqlite3_column_bytes(stmt_, col);
  // SQL NULL comes back as a null pointer and becomes an empty view; column_type tells it from
  // empty text.
  return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

void sqlite_statement::reset() {
  // The result is ignored because it only repeats the error of the last step, which step() has
  // already thrown.
  sqlite3_reset(stmt_);
  // A reset alone keeps the bound values, and the next use would silently inherit any parameter it
  // does not bind.
  sqlite3_clear_bindings(stmt_);
}

}  // namespace vx::detail
