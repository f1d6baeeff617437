// Player prefs: the persistent key-value store that holds all of the player's progress, on SQLite.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx {

/// The store could not be opened or read; the message names the file and what is wrong with it.
class prefs_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Integer, float and string values by case-sensitive key. Every write is committed to disk before it returns;
/// reads are served from a cache that agrees with the disk. One key holds one value of one type.
/// A write the disk refuses after the store opened (disk full, file made read-only, I/O error) does not
/// throw: the value is kept in memory for later reads of this run, one warning is logged for the run, and
/// the disk keeps what it had committed.
class player_prefs {
 public:
  /// Opens or creates the profile at `path` (":memory:" for a throw-away store), creating missing parent
  /// directories. Throws prefs_error, leaving the file untouched, when it is not an intact Vantorix profile
  /// this build can read, or when this user cannot write it (read-only file or directory, another user's
  /// file); the message names the path and what to do.
  static std::unique_ptr<player_prefs> open(const std::string& path);
  /// The process-wide store; an in-memory one is opened on first use when none was installed.
  static player_prefs& current();
  /// Makes `prefs` the process-wide store and closes the previous one (nullptr: back to a lazy in-memory one).
  static void install(std::unique_ptr<player_prefs> prefs);
  /// $XDG_DATA_HOME/vantorix/profile.db, else $HOME/.local/share/vantorix/profile.db.
  static std::string default_path();

  ~player_prefs();
  player_prefs(const player_prefs&) = delete;
  player_prefs& operator=(const player_prefs&) = delete;

  /// Stores an integer under `key`, replacing whatever the key held.
  void set_int(std::string_view key, int32_t v);
  /// The integer under `key`; 0 when the key is absent or holds another type.
  int32_t get_int(std::string_view key) const;
  /// The integer under `key`; `fallback` when the key is absent or holds another type.
  int32_t get_int(std::string_view key, int32_t fallback) const;

  /// Stores a float under `key`, replacing whatever the key held.
  void set_float(std::string_view key, float v);
  /// The float under `key`; 0 when the key is absent or holds another type.
  float get_float(std::string_view key) const;
  /// The float under `key`; `fallback` when the key is absent or holds another type.
  float get_float(std::string_view key, float fallback) const;

  /// Stores a string under `key`, replacing whatever the key held.
  void set_string(std::string_view key, std::string_view v);
  /// The string under `key`; "" when the key is absent or holds another type.
  std::string get_string(std::string_view key) const;
  /// The string under `key`; `fallback` when the key is absent or holds another type.
  std::string get_string(std::string_view key, std::string_view fallback) const;

  /// True when `key` holds a value of any type.
  bool has_key(std::string_view key) const;
  /// Removes `key` and its value (absent keys are fine).
  void delete_key(std::string_view key);
  /// Removes every key.
  void delete_all();
  /// The path this store was opened with.
  const std::string& path() const { return path_; }

  /// A value in the type it was written with.
  using stored_value = std::variant<int32_t, float, std::string>;
  /// Every key that holds a value, in byte order (tools and the console list the profile with it).
  std::vector<std::string> keys() const;
  /// The value under `key` in its own type; nothing when the key is absent or no getter can read it.
  std::optional<stored_value> value(std::string_view key) const;

 private:
  struct storage;
  struct absent {};
  // A row written by a hand or a tool we do not know: it exists, but no getter can read it.
  struct unreadable {};
  using entry = std::variant<absent, int32_t, float, std::string, unreadable>;

  player_prefs(std::string path, std::unique_ptr<storage> store);
  template <class T>
  T read(std::string_view key, T fallback) const;
  const entry& lookup(std::string_view key) const;
  entry load(std::string_view key) const;
  void write(std::string_view key, entry value);
  void unsaved(const std::string& what, const std::exception& failure);

  std::string path_;
  std::unique_ptr<storage> storage_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, entry, std::less<>> cache_;
  // The disk refused a write this run and the player has been told.
  bool warned_unsaved_ = false;
  // delete_all failed on disk: keys not in the cache read as absent, not as the disk's stale rows.
  bool all_deleted_in_memory_ = false;
};

}  // namespace vx
