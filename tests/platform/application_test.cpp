// Application services: which URLs may be opened, that the browser gets the URL as one plain argument,
// and the state the game sets (quit, orientation, sleep time-out, frame rate).
#include "engine/platform/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/url_check.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The application calls are static, so what one test sets would still be there for the next.
// Resetting on both sides of a test keeps the order of tests from mattering.
class app_services : public ::testing::Test {
 protected:
  void SetUp() override { application::reset(); }
  void TearDown() override { application::reset(); }
};

// An empty string from url_refusal means the URL may be opened; any other text is the reason
// against it. The list covers an upper-case scheme, a port, a bracketed IPv6 host, a percent
// escape and four store schemes.
TEST(url_check, accepts_web_and_store_links) {
  for (const char* url :
       {"http://example.com", "https://example.com/a/b?c=1&d=%20#top", "HTTPS://Example.COM:8443/",
        "https://[::1]:8080/x", "market://details?id=com.maker.game", "amzn://apps/android?p=com.maker.game&showAll=1",
        "itms-apps://itunes.apple.com/app/id123", "itms-appstore://itunes.apple.com/app/id123"})
    EXPECT_EQ(url_refusal(url), "") << url;
}

TEST(url_check, refuses_other_schemes_and_malformed_links_with_the_reason) {
  struct row {
    // A std::string and not a char pointer, because one row holds a NUL byte. That row passes its
    // length of 22 (20 bytes of URL, the NUL and the x); read as a C string it would end at the
    // slash and be a valid link.
    std::string url;
    const char* reason;
  };
  const row rows[] = {
      {"file:///etc/passwd", "scheme \"file\" is not allowed"},
      {"javascript:alert(1)", "scheme \"javascript\" is not allowed"},
      {"JavaScript:alert(1)", "scheme \"javascript\" is not allowed"},
      {"data:text/html,<b>hi</b>", "scheme \"data\" is not allowed"},
      {"", "empty URL"},
      {"example.com/page", "no scheme"},
      {"-https://example.com", "no scheme"},
      {"https:example.com", "needs \"//\" and a host"},
      {"https://", "missing host"},
      {"https:///path", "missing host"},
      {"https://user:pw@example.com/", "user names or passwords"},
      {"https://exa mple.com/", "space at position 11"},
      {"https://x.test/?a=1;rm -rf ~", "space at position 22"},
      {"https://example.com/\nX-Evil: 1", "control character at position 20"},
      {std::string("https://example.com/\0x", 22), "control character at position 20"},
      {"https://example.com/caf\xc3\xa9", "non-ASCII byte at position 23"},
      {"https://example.com:0/", "malformed port"},
      {"https://example.com:99999/", "malformed port"},
      {"https://exa$mple.com/", "malformed host"},
      {"https://example.com\\@evil.test/", "backslash"},
      {"market:", "nothing after \"market:\""},
  };
  // Some rows hold control characters or non-ASCII bytes, so the failure message goes through
  // printable_url instead of printing the raw text.
  for (const row& r : rows) EXPECT_THAT(url_refusal(r.url), HasSubstr(r.reason)) << printable_url(r.url);
}

TEST_F(app_services, open_url_records_accepted_urls_and_logs_refusals) {
  log_capture log;
  EXPECT_TRUE(application::open_url("https://example.com/privacy"));
  EXPECT_TRUE(application::open_url("market://details?id=com.maker.game"));
  EXPECT_FALSE(application::open_url("file:///etc/passwd"));
  EXPECT_FALSE(application::open_url("javascript:alert(1)"));
  // Accepted URLs are kept in the order they were opened, and the two refused ones leave no entry.
  EXPECT_THAT(application::opened_urls(),
              ElementsAre("https://example.com/privacy", "market://details?id=com.maker.game"));
  EXPECT_TRUE(log.contains("open_url: https://example.com/privacy", log_level::info));
  EXPECT_TRUE(log.contains("open_url refused \"file:///etc/passwd\": scheme \"file\" is not allowed"));
  // Exactly two errors: one for each refusal and none for the accepted links, which are logged at
  // info level.
  EXPECT_EQ(log.count(log_level::error), 2);
}

// A stand-in browser that writes the number of its arguments and each argument, one a line.
class fake_browser : public app_services {
 protected:
  // The base class resets first, so the headless flag and browser command set at the end are
  // applied to a fresh state and stay in force for the test body.
  void SetUp() override {
    app_services::SetUp();
    // A skip here leaves SetUp at once and the test body doesn't run, but TearDown still does,
    // with dir empty.
    if (access("/bin/sh", X_OK) != 0) GTEST_SKIP() << "no /bin/sh for the stand-in browser";
    std::string pattern = (fs::temp_directory_path() / "vx_browser_XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why pattern is a writable string. Only
    // after it succeeds is dir assigned, so a non-empty dir means a directory that TearDown has to
    // remove.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    script = dir / "browser";
    // printf repeats its format for each argument, giving the count first and then one argument a
    // line. The script writes to a .tmp file and renames it, so a reader that sees the .out file
    // sees it complete. The unnamed stream closes at the end of this statement, before anything
    // runs the script.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    // A newly written file has no execute permission, and without it the script could not be
    // started as a program.
    fs::permissions(script, fs::perms::owner_all);
    application::set_headless(false);
    application::set_browser_command(script.string());
  }
  void TearDown() override {
    app_services::TearDown();
    // dir is empty when SetUp skipped or failed early, and then there is nothing to remove.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // The browser's argument lines, once it has run (bounded wait: it runs in its own process).
  std::vector<std::string> received() {
    const fs::path out = script.string() + ".out";
    // At most 1000 waits of 10 ms, about ten seconds. If the file never appears, the stream below
    // fails to open and the result is an empty list, which fails the caller's comparison instead
    // of hanging.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path dir, script;
};

TEST_F(fake_browser, gets_shell_metacharacters_as_one_plain_argument) {
  const std::string marker = (dir / "pwned").string();
  // The URL must pass the URL check to reach the browser, so it holds no spaces and uses ${IFS}
  // where a shell would split words. Had a shell expanded it, the touch or the cat redirection
  // could create the marker file, and the argument would no longer equal url.
  const std::string url =
      "https://x.test/?a=1;rm${IFS}-rf${IFS}~&b=`id`&c=$(touch${IFS}" + marker + ")|cat>" + marker + "&d='\"*\\";
  ASSERT_TRUE(application::open_url(url));
  // The leading "1" is the argument count, so the URL was neither split nor joined by extra
  // arguments.
  EXPECT_THAT(received(), ElementsAre("1", url));
  EXPECT_FALSE(fs::exists(marker));
}

// The refused URLs go first and an accepted one follows, which gives received() an output file to
// wait for. Waiting for a file that should never appear would cost the full time limit.
TEST_F(fake_browser, a_refused_url_never_reaches_the_browser) {
  EXPECT_FALSE(application::open_url("https://x.test/?a=1;rm -rf ~&b=`id`"));
  EXPECT_FALSE(application::open_url("file:///etc/passwd"));
  EXPECT_TRUE(application::open_url("https://x.test/ok"));
  EXPECT_THAT(received(), ElementsAre("1", "https://x.test/ok"));
}

// A start failure makes open_url return false like a refusal does, but it is logged as a warning
// and not as an error.
TEST_F(app_services, a_browser_that_cannot_start_is_reported) {
  application::set_headless(false);
  application::set_browser_command("/nonexistent/vx-browser");
  log_capture log;
  EXPECT_FALSE(application::open_url("https://example.com/"));
  EXPECT_TRUE(log.contains("open_url: could not start /nonexistent/vx-browser", log_level::warning));
}

TEST_F(app_services, game_settings_are_kept_until_reset) {
  EXPECT_STREQ(application::platform_name(), "desktop");
  EXPECT_TRUE(application::headless());
  EXPECT_EQ(application::orientation(), screen_orientation::landscape_left);
  EXPECT_EQ(application::sleep_timeout(), application::system_setting);
  EXPECT_FALSE(application::quit_requested());

  application::quit();
  application::set_orientation(screen_orientation::portrait);
  application::set_sleep_timeout(application::never_sleep);
  application::set_target_frame_rate(60);
  EXPECT_TRUE(application::quit_requested());
  // orientation_name gives a C string, so STREQ compares the characters; EXPECT_EQ would compare
  // pointers.
  EXPECT_STREQ(application::orientation_name(application::orientation()), "portrait");
  EXPECT_EQ(application::sleep_timeout(), -1);
  EXPECT_EQ(application::target_frame_rate(), 60);

  application::reset();
  EXPECT_FALSE(application::quit_requested());
  EXPECT_EQ(application::orientation(), screen_orientation::landscape_left);
  // -1 is the frame rate after a reset, when the game has set no target.
  EXPECT_EQ(application::target_frame_rate(), -1);
  EXPECT_THAT(application::opened_urls(), IsEmpty());
}

}  // namespace
}  // namespace vx
