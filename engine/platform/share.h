// The share plugin: hands a title, a subject and a text to the platform's share sheet. On Android it is
// the plugin class's static "share"; here a desktop stand-in, a silent one and a recording one.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// The share plugin. Sharing never throws: a failure inside an implementation is logged as a warning.
class share_plugin {
 public:
  virtual ~share_plugin() = default;

  /// Whether the platform has the plugin at all (callers skip sharing when it has not).
  virtual bool available() const = 0;
  /// Opens the share sheet with the three texts.
  void share(std::string_view title, std::string_view subject, std::string_view text);

  /// The process-wide plugin; the desktop one until another is installed. Main thread only.
  static share_plugin& current();
  /// Makes `plugin` the process-wide one (null: back to a fresh desktop plugin) and returns it.
  static share_plugin& install(std::unique_ptr<share_plugin> plugin);

 protected:
  /// Does the share; may throw, the caller catches.
  virtual void do_share(const std::string& title, const std::string& subject, const std::string& text) = 0;
};

/// Logs what would be shared.
class desktop_share_plugin : public share_plugin {
 public:
  bool available() const override { return true; }

 protected:
  void do_share(const std::string& title, const std::string& subject, const std::string& text) override;
};

/// No plugin on this platform: reports itself unavailable and ignores shares.
class silent_share_plugin : public share_plugin {
 public:
  bool available() const override { return false; }

 protected:
  void do_share(const std::string&, const std::string&, const std::string&) override {}
};

/// Records every share for tests.
class recording_share_plugin : public share_plugin {
 public:
  /// One share call.
  struct share_record {
    std::string title, subject, text;
    bool operator==(const share_record&) const = default;
  };
  bool available() const override { return available_; }
  /// Lets a test play a platform without the plugin.
  void set_available(bool on) { available_ = on; }
  const std::vector<share_record>& shares() const { return shares_; }
  void clear() { shares_.clear(); }

 protected:
  void do_share(const std::string& title, const std::string& subject, const std::string& text) override {
    shares_.push_back({title, subject, text});
  }

 private:
  std::vector<share_record> shares_;
  bool available_ = true;
};

}  // namespace vx
