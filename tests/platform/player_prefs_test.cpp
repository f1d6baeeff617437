// Player prefs: value round trips, type rules, persistence, crash durability, refusal of files that are not ours
// or that this user cannot write, and play that goes on when the disk stops taking writes.
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sqlite_db.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using value = std::variant<int32_t, float, std::string>;

// A key and the value to store under it. The alternative held by `v` picks the setter in store()
// and the getter in expect_holds(), so one list can mix all three types.
struct sample {
  std::string key;
  value v;
};

// Bit-exact, so -0.0 must come back as -0.0; any NaN matches any NaN.
bool same_float(float a, float b) {
  // Plain == would not do: it calls -0.0f and 0.0f equal although their bits are 0x80000000 and 0,
  // and it calls a NaN unequal even to itself.
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Reads `key` back with the getter of the sample's type and reports a mismatch in readable form.
void expect_holds(const player_prefs& p, const sample& s) {
  if (auto* i = std::get_if<int32_t>(&s.v)) {
    EXPECT_EQ(p.get_int(s.key), *i) << "key " << s.key;
  } else if (auto* f = std::get_if<float>(&s.v)) {
    EXPECT_TRUE(same_float(p.get_float(s.key), *f)) << "key " << s.key << " read " << p.get_float(s.key);
  } else {
    EXPECT_EQ(p.get_string(s.key), std::get<std::string>(s.v)) << "key " << s.key;
  }
}

// get_if returns null for each alternative the variant does not hold, so just one of the three
// setters runs.
void store(player_prefs& p, const sample& s) {
  if (auto* i = std::get_if<int32_t>(&s.v)) p.set_int(s.key, *i);
  if (auto* f = std::get_if<float>(&s.v)) p.set_float(s.key, *f);
  if (auto* t = std::get_if<std::string>(&s.v)) p.set_string(s.key, *t);
}

// A file that cannot be opened reads as an empty string, so a before-and-after comparison also
// works for a profile that does not exist yet.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for both reading and writing keeps the present content, so bytes can be replaced in the
// middle of a file at `at`. That mode fails when the file is missing, and the second open then
// creates it.
void write_bytes(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string random_bytes(size_t n, unsigned seed) {
  // The sequence for a given seed is fixed by the C++ standard, so a case built from these bytes
  // is the same on every run.
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// Runs SQL straight on a file, as another program or a newer build of ours would.
void raw_sql(const std::string& path, const char* sql) {
  detail::sqlite_db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  db.exec(sql);
}

// Returns the message of the prefs_error that open throws. Any other exception passes through and
// fails the test. The fallback text names no path and no reason, so callers that search for those
// fail when the open succeeds.
std::string open_error(const std::string& path) {
  try {
    player_prefs::open(path);
  } catch (const prefs_error& e) {
    return e.what();
  }
  return "(opened without error)";
}

// A fresh directory per test, removed with everything in it afterwards.
class PlayerPrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the six X characters, so it needs a buffer it may change;
    // afterwards `pattern` holds the path of the new directory.
    std::string pattern = (fs::temp_directory_path() / "vantorix-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

TEST_F(PlayerPrefsFile, ValuesRoundTripThroughTheCacheAndTheDisk) {
  const float inf = std::numeric_limits<float>::infinity();
  // Besides the limits of each type, the list holds keys that differ only in case, an empty key,
  // and text that would break a statement if it were pasted into SQL. The string with a zero byte
  // needs its explicit length of 3.
  const std::vector<sample> samples = {
      {"int_zero", 0},
      {"int_negative", -123456789},
      {"int_min", std::numeric_limits<int32_t>::min()},
      {"int_max", std::numeric_limits<int32_t>::max()},
      {"float_zero", 0.0f},
      {"float_negative_zero", -0.0f},
      {"float_fraction", -3.25f},
      {"float_max", std::numeric_limits<float>::max()},
      {"float_denormal", std::numeric_limits<float>::denorm_min()},
      {"float_inf", inf},
      {"float_minus_inf", -inf},
      {"float_nan", std::numeric_limits<float>::quiet_NaN()},
      {"string_empty", std::string()},
      {"string_unicode", std::string("Снайпер 狙击手 🎯 ñ")},
      {"string_nul_inside", std::string("a\0b", 3)},
      {"string_sql", std::string("it's \"quoted\"'); DROP TABLE prefs; --")},
      {"string_long", std::string(100000, 'x')},
      {"Coins", 1},
      {"coins", 2},
      {"COINS", 3},
      {"ключ🔑", std::string("unicode key")},
      {"", std::string("empty key")},
      {"k'); DELETE FROM prefs; --", 42},
  };
  const std::string path = file("profile.db");
  auto p = player_prefs::open(path);
  // Everything is stored before anything is read, so a write that overwrote another sample's key,
  // such as "Coins" and "coins", would show up.
  for (const auto& s : samples) store(*p, s);
  for (const auto& s : samples) expect_holds(*p, s);

  p.reset();  // the game closes its profile before opening it again
  p = player_prefs::open(path);
  for (const auto& s : samples) expect_holds(*p, s);
}

TEST(PlayerPrefs, AbsentKeysReadAsDefaultsOrFallbacks) {
  // SQLite keeps a database of this name in memory, so the test needs no directory and leaves no
  // file.
  auto p = player_prefs::open(":memory:");
  EXPECT_FALSE(p->has_key("missing"));
  EXPECT_EQ(p->get_int("missing"), 0);
  EXPECT_EQ(p->get_float("missing"), 0.0f);
  EXPECT_EQ(p->get_string("missing"), "");
  EXPECT_EQ(p->get_int("missing", -7), -7);
  EXPECT_EQ(p->get_float("missing", 2.5f), 2.5f);
  EXPECT_EQ(p->get_string("missing", "none"), "none");
  EXPECT_FALSE(p->has_key("missing")) << "reading must not create the key";
}

// Two games on one profile would fight over its locks mid-frame: the second is refused at open, at once.
TEST_F(PlayerPrefsFile, ASecondOpenWhileTheFirstIsOpenIsRefusedNamingTheFile) {
  const std::string path = file("profile.db");
  auto first = player_prefs::open(path);
  first->set_int("coins", 5);
  try {
    player_prefs::open(path);
    FAIL() << "opened twice";
  } catch (const vx::prefs_error& e) {
    EXPECT_NE(std::string(e.what()).find("the game is already running with this profile (" + path + ")"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(first->get_int("coins"), 5) << "the first store keeps working";
  // The first store must be gone before the next open, which would otherwise be refused like the
  // one above.
  first.reset();
  EXPECT_EQ(player_prefs::open(path)->get_int("coins"), 5) << "free again once the first is closed";
}

TEST_F(PlayerPrefsFile, AKeyHoldsOneTypeAtATimeAndOtherGettersFallBack) {
  // The same key goes from int to float to string and back to int, so each later write has to
  // replace a value of another type.
  const std::vector<sample> writes = {{"k", 5}, {"k", 1.5f}, {"k", std::string("five")}, {"k", -9}};
  const std::string path = file("profile.db");
  auto p = player_prefs::open(path);
  for (const auto& w : writes) {
    store(*p, w);
    // The first pass reads from the store that took the write, the second from one opened afresh.
    // Each pass ends by reopening, so the next write also starts from a profile loaded from disk.
    for (int reopen = 0; reopen < 2; ++reopen) {
      SCOPED_TRACE(std::string("written as type ") + std::to_string(w.v.index()) + (reopen ? ", reopened" : ""));
      EXPECT_TRUE(p->has_key("k"));
      expect_holds(*p, w);
      // A getter of the wrong type must act as if the key were absent: it gives the caller's
      // fallback, or zero or an empty string when none is passed. The distinct fallback -1 shows
      // that the argument itself comes back.
      if (!std::holds_alternative<int32_t>(w.v)) {
        EXPECT_EQ(p->get_int("k", -1), -1);
        EXPECT_EQ(p->get_int("k"), 0);
      }
      if (!std::holds_alternative<float>(w.v)) {
        EXPECT_EQ(p->get_float("k", -1.0f), -1.0f);
        EXPECT_EQ(p->get_float("k"), 0.0f);
      }
      if (!std::holds_alternative<std::string>(w.v)) {
        EXPECT_EQ(p->get_string("k", "fb"), "fb");
        EXPECT_EQ(p->get_string("k"), "");
      }
      p.reset();
      p = player_prefs::open(path);
    }
  }
}

TEST_F(PlayerPrefsFile, DeletionsPersist) {
  const std::string path = file("profile.db");
  auto p = player_prefs::open(path);
  p->set_int("a", 1);
  p->set_float("b", 2.0f);
  p->set_string("c", "3");
  p->delete_key("b");
  // Deleting a key that does not exist must pass quietly.
  p->delete_key("never_written");
  EXPECT_FALSE(p->has_key("b"));
  p.reset();  // the game closes its profile before opening it again
  p = player_prefs::open(path);
  EXPECT_TRUE(p->has_key("a"));
  EXPECT_FALSE(p->has_key("b"));
  EXPECT_TRUE(p->has_key("c"));

  p->delete_all();
  EXPECT_FALSE(p->has_key("a"));
  p.reset();  // the game closes its profile before opening it again
  p = player_prefs::open(path);
  EXPECT_FALSE(p->has_key("a"));
  EXPECT_FALSE(p->has_key("c"));
  // A profile emptied by delete_all must still take writes and keep them.
  p->set_int("a", 4);
  p.reset();
  EXPECT_EQ(player_prefs::open(path)->get_int("a"), 4);
}

TEST_F(PlayerPrefsFile, BlankOrMissingFilesBecomeMarkedWriteAheadProfiles) {
  write_bytes(file("empty.db"), "");
  for (const std::string& path : {file("empty.db"), file("new/nested/profile.db")}) {
    SCOPED_TRACE(path);
    // The store is a temporary that is destroyed at the end of the statement. That closes the
    // profile, so the open on the next line is not refused.
    player_prefs::open(path)->set_int("coins", 10);
    EXPECT_EQ(player_prefs::open(path)->get_int("coins"), 10);

    // Closing checkpoints the log, so the header is now in the main file.
    const std::string header = read_bytes(path).substr(0, 100);
    // The checks below index up to byte 71, so a shorter file has to end the test here.
    ASSERT_EQ(header.size(), 100u);
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(header[18], 2) << "write version: WAL";
    EXPECT_EQ(header.substr(68, 4), "VTRX") << "application id";
    EXPECT_EQ(header.substr(60, 4), std::string("\0\0\0\1", 4)) << "schema version";
  }
  // Both missing parent directories must have been created by open, each with access for the owner
  // alone.
  for (const char* made : {"new", "new/nested"})
    EXPECT_EQ(fs::status(file(made)).permissions(), fs::perms::owner_all) << made;
}

TEST_F(PlayerPrefsFile, FilesThatAreNotOurIntactProfileAreRefusedAndLeftUntouched) {
  // One way to get a file that open must refuse. `make` builds it at the given path, and `reason`
  // is a piece of text the error has to contain. The lambdas capture nothing, which lets them
  // convert to plain function pointers.
  struct refused_file {
    const char* name;
    void (*make)(const std::string& path);
    const char* reason;
  };
  const refused_file cases[] = {
      {"random bytes", [](const std::string& path) { write_bytes(path, random_bytes(8192, 7)); },
       "is not an SQLite database"},
      {"damaged page",
       [](const std::string& path) {
         {
           // The inner block closes the store before the file is damaged, so its content is in the
           // main file and no open connection writes over the random bytes. The 200 values of 100
           // characters take about 20000 bytes, which puts the overwritten range 4096 to 8191 well
           // inside the file.
           auto p = player_prefs::open(path);
           for (int i = 0; i < 200; ++i) p->set_string("level_" + std::to_string(i), std::string(100, 'v'));
         }
         // The first 4096 bytes, with the database header, stay intact. The file is therefore
         // still recognised as SQLite, and the refusal has to come from the damage further in.
         write_bytes(path, random_bytes(4096, 11), 4096);  // the prefs table's root page
       },
       "is corrupt"},
      {"another program's id",
       [](const std::string& path) { raw_sql(path, "PRAGMA application_id = 305419896; CREATE TABLE scores(x)"); },
       "is not a Vantorix profile (application id 0x12345678)"},
      {"another program's tables",
       [](const std::string& path) {
         // No application id is set here, so the foreign table alone must give the file away.
         raw_sql(path, "CREATE TABLE highscores(name, score); INSERT INTO highscores VALUES ('a', 1)");
       },
       "is not a Vantorix profile"},
      {"newer schema",
       [](const std::string& path) {
         // The temporary store closes at the end of this statement, before raw_sql opens the same
         // file. The profile is genuine, so only the raised version on the next line can cause the
         // refusal.
         player_prefs::open(path)->set_int("coins", 500);
         raw_sql(path, "PRAGMA user_version = 2");
       },
       "newer Vantorix (schema version 2"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file("refused" + std::to_string(n++) + ".db");
    c.make(path);
    const std::string before = read_bytes(path);
    // The second attempt shows that a refused open leaves nothing behind that would change the
    // answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const std::string error = open_error(path);
      EXPECT_NE(error.find(path), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(read_bytes(path), before);
  }
}

TEST_F(PlayerPrefsFile, UnusableLocationsAreReportedWithThePath) {
  // The two paths fail differently: one is a directory where a file is expected, the other has a
  // plain file where its parent directory should be.
  write_bytes(file("plain_file"), "x");
  for (const std::string& path : {dir_, file("plain_file/profile.db")}) {
    const std::string error = open_error(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

// Who plays in the refusal cases: as root, whose writes no mode stops, a child drops to "nobody".
struct player_ids {
  uid_t player;
  std::optional<uid_t> other;  // a second user who can own a file; none without root
};

player_ids player_ids_here() {
  if (::geteuid() == 0) return {65534, 0};
  return {::geteuid(), std::nullopt};
}

// What open says about `path` to a player with `uid`, asked in a child so a dropped root stays dropped.
std::string open_error_as(uid_t uid, const std::string& path) {
  // The child opens the profile and sends the message through the pipe; the parent collects it and
  // then checks how the child ended.
  int fds[2];
  if (::pipe(fds) != 0) return "(no pipe)";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The group has to change first, because a process that has given up root may no longer change
    // it. Without root the ids already match and nothing is switched.
    if (::geteuid() != uid && (::setgid(uid) != 0 || ::setuid(uid) != 0)) _exit(2);
    const std::string error = open_error(path);
    const bool sent = ::write(fds[1], error.data(), error.size()) == static_cast<ssize_t>(error.size());
    // _exit ends the child without running the test program's exit handlers or the fixture's
    // TearDown, which belong to the parent.
    _exit(sent ? 0 : 3);
  }
  ::close(fds[1]);
  std::string error;
  char chunk[512];
  // The loop ends when no write end of the pipe is open any more, which is why the parent closes
  // its own copy first. Reading before waitpid also keeps a child with a long message from
  // blocking on a full pipe.
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) error.append(chunk, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit status 2 means the user could not be switched and 3 that the message was not sent whole.
  // The text returned in such a case matches none of the expected reasons, so the test fails and
  // shows the status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "(the child failed, status " + std::to_string(status) + ")";
  return error;
}

struct unwritable_case {
  const char* name;
  // Whether a profile is written before the modes are set. When false, `file_mode` and
  // `owned_by_other` have no effect.
  bool existing;
  bool owned_by_other;
  mode_t file_mode, dir_mode;
  const char* reason;  // "{dir}" stands for the profile's directory
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const unwritable_case& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsUnwritable : public PlayerPrefsFile, public testing::WithParamInterface<unwritable_case> {};

TEST_P(PlayerPrefsUnwritable, IsRefusedAtOpenNamingThePathAndWhatToDo) {
  const unwritable_case& c = GetParam();
  const player_ids ids = player_ids_here();
  if (c.owned_by_other && !ids.other) GTEST_SKIP() << "only root can give a file to another user";
  const std::string dir = file("home");
  const std::string path = dir + "/profile.db";
  // mkdtemp creates the directory for its owner only, so a player who is not the owner could not
  // even reach the profile inside it.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  // The profile is made while the directory can still be written, and it is closed again at the
  // end of the statement. Ownership and modes are changed only after that.
  if (c.existing) player_prefs::open(path)->set_int("coins", 7);
  ASSERT_EQ(::chown(dir.c_str(), ids.player, ids.player), 0);
  if (c.existing) {
    const uid_t owner = c.owned_by_other ? *ids.other : ids.player;
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.file_mode), 0);
  }
  // This comes last, since mode 0555 would keep a user other than root from creating the profile.
  // It matters for an existing writable file too: SQLite's write-ahead log is created beside the
  // database.
  ASSERT_EQ(::chmod(dir.c_str(), c.dir_mode), 0);
  const std::string before = read_bytes(path);

  const std::string error = open_error_as(ids.player, path);
  std::string reason = c.reason;
  // Five is the length of "{dir}"; the directory is known only at run time, so the table cannot
  // hold it.
  if (size_t at = reason.find("{dir}"); at != std::string::npos) reason.replace(at, 5, dir);
  EXPECT_NE(error.find("profile " + path + " cannot be written"), std::string::npos) << error;
  EXPECT_NE(error.find(reason), std::string::npos) << error;
  EXPECT_NE(error.find("choose another profile file"), std::string::npos) << "what to do: " << error;
  EXPECT_EQ(read_bytes(path), before);
  ::chmod(dir.c_str(), 0755);
  if (c.existing) {
    EXPECT_EQ(player_prefs::open(path)->get_int("coins"), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, PlayerPrefsUnwritable,
    testing::Values(unwritable_case{"ReadOnlyFile", true, false, 0444, 0755, "the file is read-only"},
                    unwritable_case{"AnotherUsersFile", true, true, 0644, 0755, "the file belongs to another user"},
                    unwritable_case{"ReadOnlyDirectory", true, false, 0644, 0555, "its directory {dir} is read-only"},
                    unwritable_case{"NewFileInAReadOnlyDirectory", false, false, 0644, 0555,
                                    "its directory {dir} is read-only"}),
    [](const testing::TestParamInfo<unwritable_case>& i) { return std::string(i.param.name); });

// Caps the size any file may grow to, so the next growth fails the way a full disk does.
class file_size_cap {
 public:
  // The signal is ignored before the limit drops, because SIGXFSZ by default kills the process.
  // With it ignored, a write past the limit returns an error that the caller can handle.
  explicit file_size_cap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~file_size_cap() {
    // The limit is lifted first, so the signal's former handling returns only when the cap can no
    // longer trigger it.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }
  // A copy would restore the saved limit a second time, perhaps in the middle of another cap.
  file_size_cap(const file_size_cap&) = delete;
  file_size_cap& operator=(const file_size_cap&) = delete;

 private:
  rlimit saved_{};
  sighandler_t old_handler_{};
};

TEST_F(PlayerPrefsFile, AWriteTheDiskRefusesKeepsTheValueForThisRunWarnsOnceAndLeavesTheDiskAsItWas) {
  const std::string path = file("profile.db");
  auto p = player_prefs::open(path);
  p->set_string("name", "old");
  p->set_int("coins", 10);
  p->set_int("gone", 1);
  // Capturing starts after the successful writes, so the entries counted below come from the
  // refused ones and what follows.
  vx::log_capture log;
  {
    // The limit holds for each file of the process. Taking the larger of the database and its log
    // means neither can grow past that size, while reads go on as before.
    file_size_cap cap(std::max(fs::file_size(path), fs::file_size(path + "-wal")));
    // The value changes type as well as content, so memory and disk now disagree on both: an int 5
    // here, the string "old" there. The reads below must follow memory, and those after the reopen
    // must follow the disk.
    EXPECT_NO_THROW(p->set_int("name", 5));
    EXPECT_NO_THROW(p->set_string("coins", std::string(1 << 20, 'x')));
    EXPECT_NO_THROW(p->set_float("fresh", 1.5f));
    EXPECT_NO_THROW(p->delete_key("gone"));
    EXPECT_EQ(p->get_int("name", -1), 5) << "later reads in this run see the value";
    EXPECT_EQ(p->get_string("name", "fb"), "fb");
    EXPECT_EQ(p->get_string("coins").size(), size_t{1} << 20);
    EXPECT_EQ(p->get_float("fresh"), 1.5f);
    EXPECT_FALSE(p->has_key("gone"));
  }
  ASSERT_EQ(log.entries().size(), 1u) << "one warning for the run, not one per write";
  EXPECT_EQ(log.entries()[0].level, vx::log_level::warning);
  EXPECT_NE(log.entries()[0].text.find(path), std::string::npos) << log.entries()[0].text;
  // The cap is gone, so this write must reach the disk, and it must not bring a second warning.
  p->set_int("later", 11);
  EXPECT_EQ(log.entries().size(), 1u);

  p.reset();  // the game closes its profile before opening it again
  p = player_prefs::open(path);
  EXPECT_EQ(p->get_string("name"), "old") << "what was committed stays intact";
  EXPECT_EQ(p->get_int("coins"), 10);
  // The refused deletion was never stored, so the key is back with its old value.
  EXPECT_EQ(p->get_int("gone"), 1);
  EXPECT_FALSE(p->has_key("fresh"));
  EXPECT_EQ(p->get_int("later"), 11) << "writes land again once the disk takes them";
}

// Iteration i of the child's write loop: a new key of a rotating type, or an overwrite of "coins".
sample write_number(int32_t i) {
  // The result depends on `i` alone, so the parent can work out from a reported number what the
  // child wrote. For example, 3 gives "coins" = 3, 4 gives "key_4" = 28, 5 gives "key_5" = 2.5 and
  // 6 gives "key_6" = "value 6".
  if (i % 4 == 3) return {"coins", i};
  const std::string key = "key_" + std::to_string(i);
  if (i % 4 == 0) return {key, i * 7};
  if (i % 4 == 1) return {key, static_cast<float>(i) * 0.5f};
  return {key, "value " + std::to_string(i)};
}

[[noreturn]] void write_until_killed(const std::string& path, int report_fd) {
  try {
    auto p = player_prefs::open(path);
    for (int32_t i = 0; i < 10'000'000; ++i) {
      store(*p, write_number(i));
      // The number is sent only after store() has returned, so each one the parent reads stands
      // for a write that must survive. A write this small goes into a pipe whole or not at all, so
      // the kill cannot leave half a number.
      if (::write(report_fd, &i, sizeof i) != sizeof i) _exit(4);
    }
  } catch (...) {
    _exit(3);
  }
  _exit(5);
}

// False at the end of the pipe, on an error and on an incomplete number, so callers can loop on
// it.
bool read_report(int fd, int32_t& i) { return ::read(fd, &i, sizeof i) == sizeof i; }

TEST_F(PlayerPrefsFile, EveryWriteThatReturnedSurvivesSigkill) {
  const std::string path = file("profile.db");
  // Numbers 0 to 59 cover each value type and overwrite "coins" 15 times.
  const size_t kill_after = 60;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    write_until_killed(path, fds[1]);
  }
  ::close(fds[1]);
  // Reports are read up to the kill and then until the pipe is empty, because the child may have
  // finished more writes before it died. Those must survive as well.
  std::vector<int32_t> reported;
  int32_t i = 0;
  while (reported.size() < kill_after && read_report(fds[0], i)) reported.push_back(i);
  ::kill(child, SIGKILL);
  while (read_report(fds[0], i)) reported.push_back(i);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child's own exits use status 3, 4 or 5. Any of them would mean that it was not interrupted
  // while writing, and the test would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself, status " << status;
  ASSERT_GE(reported.size(), kill_after);

  auto p = player_prefs::open(path);
  // Each write to "coins" replaces the one before, so only the last reported number can serve as a
  // lower bound. The other keys are written once and can be compared exactly.
  int32_t last_coins = -1;
  for (int32_t n : reported) {
    const sample s = write_number(n);
    if (s.key == "coins")
      last_coins = n;
    else
      expect_holds(*p, s);
  }
  // The write in flight at the kill may or may not have landed, but never half-way.
  EXPECT_GE(p->get_int("coins"), last_coins);
  // "coins" is written at every fourth number, so the next write to it is at most four past the
  // last report: after 59 it is 63.
  EXPECT_LE(p->get_int("coins"), reported.back() + 4);
  // The child may have stored this one and died before reporting it. The key may therefore be
  // absent, but if it is there it must hold the full value.
  const sample in_flight = write_number(reported.back() + 1);
  if (in_flight.key != "coins" && p->has_key(in_flight.key)) expect_holds(*p, in_flight);
  // Nothing after the write in flight was started ("coins" exists anyway, so only fresh keys tell).
  const sample never_started = write_number(reported.back() + 2);
  if (never_started.key != "coins") {
    EXPECT_FALSE(p->has_key(never_started.key));
  }
}

TEST(PlayerPrefsCurrent, InstallReplacesTheProcessWideStore) {
  player_prefs::install(player_prefs::open(":memory:"));
  player_prefs::current().set_int("coins", 3);
  EXPECT_EQ(player_prefs::current().get_int("coins"), 3);

  // A key missing from the second store shows that reads no longer reach the first.
  player_prefs::install(player_prefs::open(":memory:"));
  EXPECT_FALSE(player_prefs::current().has_key("coins"));

  // Even after a null install, current() must give a store that takes writes and reads them back.
  player_prefs::install(nullptr);
  player_prefs::current().set_int("coins", 4);
  EXPECT_EQ(player_prefs::current().get_int("coins"), 4);
  player_prefs::install(nullptr);
}

// Sets or unsets an environment variable for one scope.
class env_override {
 public:
  // A null `v` unsets the variable. The old value is copied into a string because the pointer from
  // getenv may not outlast the change.
  env_override(const char* name, const char* v) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (v)
      ::setenv(name, v, 1);
    else
      ::unsetenv(name);
  }
  ~env_override() {
    // A variable that was unset before is unset again, which differs from setting it to an empty
    // string.
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  env_override(const env_override&) = delete;
  env_override& operator=(const env_override&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(PlayerPrefsDefaultPath, FollowsXdgDataHomeThenHome) {
  struct env_case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A trailing slash must not be doubled, and an unset, empty or relative XDG_DATA_HOME must give
  // way to HOME.
  const env_case cases[] = {
      {"/data", "/home/p", "/data/vantorix/profile.db"},
      {"/data/", "/home/p", "/data/vantorix/profile.db"},
      {nullptr, "/home/p", "/home/p/.local/share/vantorix/profile.db"},
      {"", "/home/p", "/home/p/.local/share/vantorix/profile.db"},
      {"relative/data", "/home/p", "/home/p/.local/share/vantorix/profile.db"},
  };
  for (const auto& c : cases) {
    // Both overrides last for one pass of the loop, so each case starts from the real environment.
    env_override xdg("XDG_DATA_HOME", c.xdg);
    env_override home("HOME", c.home);
    EXPECT_EQ(player_prefs::default_path(), c.expected) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace vx
