// Player prefs on SQLite: opening and vetting the profile file, committed writes, cached reads.
#include "engine/platform/player_prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sqlite_db.h"

namespace vx {
namespace {

using detail::sqlite_db;
using detail::sqlite_failure;
using detail::sqlite_statement;

// "VTRX" in the database header, so neither we nor another program mistakes the file for its own.
constexpr int64_t application_id = 0x56545258;
// Raise with a migration whenever the table layout changes; a newer file is refused, never rewritten.
constexpr int64_t schema_version = 1;
// Long enough to ride out another process's checkpoint, short enough not to hang the game.
constexpr int busy_timeout_ms = 5000;

constexpr const char* create_table_sql =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),"
    " value"
    ") WITHOUT ROWID";

// The kind column: which getter may read the row.
enum class value_kind : int64_t { integer = 1, real = 2, text = 3 };

enum class profile_state { blank, ours };

std::string hex32(int64_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(static_cast<uint32_t>(v)));
  return buf;
}

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Why this user cannot write the profile, with what to do about it; empty when nothing stands in the way.
// The journal files count too: the profile cannot be written without them.
std::string unwritable_reason(const std::string& path) {
  const std::string advice = "choose another profile file";
  const std::pair<std::string, std::string> files[] = {{path, "the file"},
                                                       {path + "-wal", "its journal " + path + "-wal"},
                                                       {path + "-shm", "its journal " + path + "-shm"}};
  for (const auto& [file, what] : files) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || ::access(file.c_str(), W_OK) == 0) continue;
    if (errno == EROFS) return "it lies on a read-only file system; " + advice;
    if (st.st_uid != ::geteuid())
      return what + " belongs to another user; play as that user, take the file over (chown) or " + advice;
    return what + " is read-only; make it writable (chmod u+w " + file + ") or " + advice;
  }
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    if (errno == EROFS) return "it lies on a read-only file system; " + advice;
    return "its directory " + dir + " is read-only, and the profile keeps its journal beside it; make the " +
           "directory writable or " + advice;
  }
  return {};
}

[[noreturn]] void throw_unwritable(const std::string& path, std::string reason) {
  if (reason.empty()) reason = "it opens read-only; make it and its directory writable or choose another profile file";
  throw prefs_error("profile " + path + " cannot be written: " + reason);
}

// What went wrong on open, in words a player or a bug report can use.
[[noreturn]] void throw_open_failure(const std::string& path, const sqlite_failure& f) {
  std::string what = "profile " + path;
  if (f.primary_code() == SQLITE_READONLY || f.primary_code() == SQLITE_CANTOPEN) {
    std::string reason = unwritable_reason(path);
    if (!reason.empty()) throw_unwritable(path, std::move(reason));
  }
  switch (f.primary_code()) {
    case SQLITE_NOTADB: throw prefs_error(what + " is not an SQLite database");
    case SQLITE_CORRUPT: throw prefs_error(what + " is corrupt: " + f.what());
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw prefs_error(what + " is locked by another process: " + f.what());
    case SQLITE_READONLY: throw prefs_error(what + " is read-only: " + f.what());
    case SQLITE_CANTOPEN: throw prefs_error(what + " cannot be opened: " + f.what());
    default: throw prefs_error(what + " cannot be read: " + f.what());
  }
}

// Missing parent directories are made private to the user: the profile is nobody else's business.
void make_parent_directories(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::filesystem::path built;
  for (const auto& part : parent) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0) continue;
    int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    throw prefs_error("profile " + path + ": cannot create directory " + built.string() + ": " +
                      (err == EEXIST ? "a file is in the way" : std::strerror(err)));
  }
}

void check_file_location(const std::string& path) {
  if (path.empty()) throw prefs_error("profile path is empty");
  make_parent_directories(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw prefs_error("profile " + path + " is a directory, not a file");
}

// Reads the header only; a file that is not ours is refused before anything could write to it.
profile_state classify(sqlite_db& db, const std::string& path) {
  int64_t app = db.query_int("PRAGMA application_id");
  int64_t version = db.query_int("PRAGMA user_version");
  if (app == application_id) {
    if (version > schema_version)
      throw prefs_error("profile " + path + " was written by a newer Vantorix (schema version " +
                        std::to_string(version) + ", this build reads up to " + std::to_string(schema_version) + ")");
    if (version < 1) throw prefs_error("profile " + path + " has an unknown schema version " + std::to_string(version));
    return profile_state::ours;
  }
  if (app != 0) throw prefs_error("profile " + path + " is not a Vantorix profile (application id " + hex32(app) + ")");
  if (version != 0 || db.query_int("SELECT count(*) FROM sqlite_master") != 0)
    throw prefs_error("profile " + path + " is not a Vantorix profile (it holds another program's tables)");
  return profile_state::blank;
}

profile_state vet(sqlite_db& db, const std::string& path) {
  std::string check = db.query_text("PRAGMA quick_check(1)");
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');
    throw prefs_error("profile " + path + " is corrupt: " + check);
  }
  return classify(db, path);
}

void use_durable_journal(sqlite_db& db, const std::string& path, bool in_memory) {
  std::string mode = db.query_text("PRAGMA journal_mode=WAL");
  if (!in_memory && mode != "wal")
    throw prefs_error("profile " + path + " cannot use write-ahead logging (journal mode stays " + mode + ")");
  // FULL syncs the log on every commit: a returned write survives a killed process and a power cut.
  db.exec("PRAGMA synchronous=FULL");
}

// Marks and lays out a blank file in one transaction, so a crash leaves it either blank or complete.
void initialise(sqlite_db& db, const std::string& path) {
  db.exec("BEGIN IMMEDIATE");
  try {
    if (classify(db, path) == profile_state::blank) {  // another process may have got here first
      db.exec(create_table_sql);
      db.exec(("PRAGMA application_id = " + std::to_string(application_id)).c_str());
      db.exec(("PRAGMA user_version = " + std::to_string(schema_version)).c_str());
    }
    db.exec("COMMIT");
  } catch (...) {
    if (db.in_transaction()) sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void require_prefs_table(sqlite_db& db, const std::string& path) {
  if (db.query_int("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'") != 1)
    throw prefs_error("profile " + path + " is damaged: its prefs table is missing");
}

// Held while the store is open, so a second game on the same profile is told so at once instead of
// stalling its frames on SQLite's locks. An flock belongs to this open file, apart from SQLite's own
// locks, and goes with the process however it ends.
class profile_lock {
 public:
  profile_lock() = default;
  ~profile_lock() {
    if (fd_ >= 0) ::close(fd_);
  }
  profile_lock(const profile_lock&) = delete;
  profile_lock& operator=(const profile_lock&) = delete;

  void take(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;  // opening the database then says what is wrong with the file
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK)
      throw prefs_error("the game is already running with this profile (" + path +
                        "); close the other game first, or start this one with another --profile");
  }

 private:
  int fd_ = -1;
};

std::unique_ptr<sqlite_db> open_profile(const std::string& path, profile_lock& lock) {
  bool in_memory = path == ":memory:";
  if (!in_memory) {
    check_file_location(path);
    lock.take(path);
  }
  try {
    auto db = std::make_unique<sqlite_db>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite quietly falls back to reading a file it may not write; the game would then lose every change.
    if (db->read_only()) throw_unwritable(path, unwritable_reason(path));
    db->set_busy_timeout(busy_timeout_ms);
    // Until the file is known to be ours, closing must not fold a write-ahead log into it.
    db->set_checkpoint_on_close(false);
    const bool blank = vet(*db, path) == profile_state::blank;
    use_durable_journal(*db, path, in_memory);
    if (blank) initialise(*db, path);
    require_prefs_table(*db, path);
    db->set_checkpoint_on_close(true);
    return db;
  } catch (const sqlite_failure& f) {
    throw_open_failure(path, f);
  }
}

// Binds the kind (?2) and the value (?3) of the upsert statement.
void bind_kind_and_value(sqlite_statement& s, const auto& value) {
  using T = std::decay_t<decltype(value)>;
  if constexpr (std::is_same_v<T, int32_t>) {
    s.bind_int(2, static_cast<int64_t>(value_kind::integer));
    s.bind_int(3, value);
  } else if constexpr (std::is_same_v<T, float>) {
    s.bind_int(2, static_cast<int64_t>(value_kind::real));
    s.bind_double(3, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    s.bind_int(2, static_cast<int64_t>(value_kind::text));
    s.bind_text(3, value);
  } else {
    throw std::logic_error("player_prefs: only ints, floats and strings are written");
  }
}

}  // namespace

// The connection and the statements prepared on it once, for every later read and write.
struct player_prefs::storage {
  storage(std::unique_ptr<profile_lock> held, std::unique_ptr<sqlite_db> opened)
      : lock(std::move(held)),
        db(std::move(opened)),
        select_one(*db, "SELECT kind, value FROM prefs WHERE key = ?1"),
        upsert(*db,
               "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
        erase_one(*db, "DELETE FROM prefs WHERE key = ?1"),
        erase_all(*db, "DELETE FROM prefs") {}

  // A failed statement can leave its transaction open; close it so the next write starts clean.
  void abandon_transaction() noexcept {
    try {
      if (db->in_transaction()) db->exec("ROLLBACK");
    } catch (const sqlite_failure&) {
    }
  }

  // First in, last out: the database is closed (and checkpointed) before another game may take the file.
  std::unique_ptr<profile_lock> lock;
  std::unique_ptr<sqlite_db> db;
  sqlite_statement select_one;
  sqlite_statement upsert;
  sqlite_statement erase_one;
  sqlite_statement erase_all;
};

std::unique_ptr<player_prefs> player_prefs::open(const std::string& path) {
  auto lock = std::make_unique<profile_lock>();
  auto db = open_profile(path, *lock);
  try {
    return std::unique_ptr<player_prefs>(
        new player_prefs(path, std::make_unique<storage>(std::move(lock), std::move(db))));
  } catch (const sqlite_failure& f) {
    throw_open_failure(path, f);
  }
}

player_prefs::player_prefs(std::string path, std::unique_ptr<storage> store)
    : path_(std::move(path)), storage_(std::move(store)) {}

player_prefs::~player_prefs() = default;

void player_prefs::set_int(std::string_view key, int32_t v) { write(key, v); }
int32_t player_prefs::get_int(std::string_view key) const { return read<int32_t>(key, 0); }
int32_t player_prefs::get_int(std::string_view key, int32_t fallback) const { return read(key, fallback); }

void player_prefs::set_float(std::string_view key, float v) { write(key, v); }
float player_prefs::get_float(std::string_view key) const { return read(key, 0.0f); }
float player_prefs::get_float(std::string_view key, float fallback) const { return read(key, fallback); }

void player_prefs::set_string(std::string_view key, std::string_view v) { write(key, std::string(v)); }
std::string player_prefs::get_string(std::string_view key) const { return read(key, std::string()); }
std::string player_prefs::get_string(std::string_view key, std::string_view fallback) const {
  return read(key, std::string(fallback));
}

bool player_prefs::has_key(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return !std::holds_alternative<absent>(lookup(key));
}

void player_prefs::delete_key(std::string_view key) {
  std::lock_guard lock(mutex_);
  storage& s = *storage_;
  try {
    sqlite_statement::reset_on_exit done(s.erase_one);
    s.erase_one.bind_text(1, key);
    s.erase_one.step();
  } catch (const sqlite_failure& f) {
    s.abandon_transaction();
    unsaved("deleting " + quoted(key), f);
  }
  cache_.insert_or_assign(std::string(key), absent{});
}

void player_prefs::delete_all() {
  std::lock_guard lock(mutex_);
  cache_.clear();
  storage& s = *storage_;
  try {
    sqlite_statement::reset_on_exit done(s.erase_all);
    s.erase_all.step();
  } catch (const sqlite_failure& f) {
    s.abandon_transaction();
    unsaved("deleting all keys", f);
    all_deleted_in_memory_ = true;
  }
}

std::vector<std::string> player_prefs::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  try {
    sqlite_statement q(*storage_->db, "SELECT key FROM prefs ORDER BY key");
    while (q.step()) out.emplace_back(q.column_text(0));
  } catch (const sqlite_failure& f) {
    throw prefs_error("profile " + path_ + ": listing the keys failed: " + f.what());
  }
  return out;
}

std::optional<player_prefs::stored_value> player_prefs::value(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return std::visit(
      [](const auto& v) -> std::optional<stored_value> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, absent> || std::is_same_v<T, unreadable>)
          return std::nullopt;
        else
          return v;
      },
      lookup(key));
}

template <class T>
T player_prefs::read(std::string_view key, T fallback) const {
  std::lock_guard lock(mutex_);
  const entry& e = lookup(key);
  if (const T* v = std::get_if<T>(&e)) return *v;
  return fallback;
}

// Caller holds mutex_. Absent keys are cached too: the game asks for the same missing keys every frame.
const player_prefs::entry& player_prefs::lookup(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), load(key)).first;
  return it->second;
}

player_prefs::entry player_prefs::load(std::string_view key) const {
  if (all_deleted_in_memory_) return absent{};
  sqlite_statement& q = storage_->select_one;
  try {
    sqlite_statement::reset_on_exit done(q);
    q.bind_text(1, key);
    if (!q.step()) return absent{};
    int type = q.column_type(1);
    switch (static_cast<value_kind>(q.column_int(0))) {
      case value_kind::integer:
        if (type == SQLITE_INTEGER && q.column_int(1) >= std::numeric_limits<int32_t>::min() &&
            q.column_int(1) <= std::numeric_limits<int32_t>::max())
          return static_cast<int32_t>(q.column_int(1));
        break;
      case value_kind::real:
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) return static_cast<float>(q.column_double(1));
        break;
      case value_kind::text:
        if (type == SQLITE_TEXT) return std::string(q.column_text(1));
        break;
    }
    return unreadable{};
  } catch (const sqlite_failure& f) {
    throw prefs_error("profile " + path_ + ": reading " + quoted(key) + " failed: " + f.what());
  }
}

// A write the disk refuses (full, made read-only, failing) must not stop the game: the value lives on in
// memory for the rest of the run, and the disk keeps what it last committed.
void player_prefs::write(std::string_view key, entry value) {
  std::lock_guard lock(mutex_);
  storage& s = *storage_;
  try {
    sqlite_statement::reset_on_exit done(s.upsert);
    s.upsert.bind_text(1, key);
    std::visit([&](const auto& v) { bind_kind_and_value(s.upsert, v); }, value);
    s.upsert.step();
  } catch (const sqlite_failure& f) {
    s.abandon_transaction();
    unsaved("writing " + quoted(key), f);
  }
  cache_.insert_or_assign(std::string(key), std::move(value));
}

// One line per run: a full disk fails every write after the first, and the player needs to hear it once.
void player_prefs::unsaved(const std::string& what, const std::exception& failure) {
  if (warned_unsaved_) return;
  warned_unsaved_ = true;
  log_warning("profile " + path_ + ": " + what + " failed (" + failure.what() +
              "); changes the disk does not take are kept only until the game closes");
}

namespace {

std::mutex& current_mutex() {
  static std::mutex m;
  return m;
}

std::unique_ptr<player_prefs>& current_slot() {
  static std::unique_ptr<player_prefs> slot;
  return slot;
}

std::string home_directory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return {};
}

}  // namespace

player_prefs& player_prefs::current() {
  std::lock_guard lock(current_mutex());
  auto& slot = current_slot();
  if (!slot) slot = open(":memory:");
  return *slot;
}

void player_prefs::install(std::unique_ptr<player_prefs> prefs) {
  std::unique_ptr<player_prefs> previous;
  {
    std::lock_guard lock(current_mutex());
    previous = std::exchange(current_slot(), std::move(prefs));
  }
}

std::string player_prefs::default_path() {
  // Relative XDG paths are invalid by the XDG rules and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "vantorix" / "profile.db").string();
  std::string home = home_directory();
  if (home.empty()) throw prefs_error("no place for the profile: neither XDG_DATA_HOME nor HOME is set");
  return (std::filesystem::path(home) / ".local" / "share" / "vantorix" / "profile.db").string();
}

}  // namespace vx
