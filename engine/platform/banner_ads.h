// The banner ad SDK: banner views by placement id that load, show at a vertical position, hide and are
// disposed, reporting loaded, failed, impression and click. On Android it is the ad network's SDK; here a
// desktop stand-in, a silent one and a recording one for tests.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

namespace detail {
struct banner_journal;
}

/// What a banner view reports. Each runs on the main thread during a frame, never after the view was
/// disposed or destroyed.
struct banner_callbacks {
  std::function<void()> on_loaded;
  std::function<void(const std::string& error)> on_failed;
  std::function<void()> on_impression;
  std::function<void()> on_click;
};

/// One banner view, owned by whoever shows it. Calls on a disposed view are ignored with a warning; a
/// failure inside the SDK is logged as a warning (and reported as a failed load when loading).
class banner_view {
 public:
  /// Height of the standard banner, in the SDK's screen units.
  static constexpr float standard_height = 50;

  virtual ~banner_view();
  banner_view(const banner_view&) = delete;
  banner_view& operator=(const banner_view&) = delete;

  const std::string& placement_id() const { return placement_id_; }
  /// Replaces the callbacks; events already queued use the new ones.
  void set_callbacks(banner_callbacks callbacks);
  /// Requests an ad; on_loaded or on_failed follows.
  void load();
  /// Shows the banner with its top edge at `vertical_position` (SDK units from the top of the screen).
  void show(float vertical_position);
  void hide();
  /// Releases the view for good; no callback runs after this.
  void dispose();
  bool disposed() const;

 protected:
  explicit banner_view(std::string placement_id);
  virtual void do_load() = 0;
  virtual void do_show(float vertical_position) = 0;
  virtual void do_hide() = 0;
  virtual void do_dispose() = 0;

  // The SDK reports through these from any thread; delivery waits for the next frame plus the delay.
  void report_loaded(double delay_seconds = 0);
  void report_failed(std::string error, double delay_seconds = 0);
  void report_impression(double delay_seconds = 0);
  void report_click(double delay_seconds = 0);

 private:
  struct shared_state;
  template <class F>
  bool guarded(const char* what, F&& f);
  void report(std::function<void(const banner_callbacks&)> fire, double delay_seconds);

  std::string placement_id_;
  std::shared_ptr<shared_state> state_;
};

/// The SDK itself: makes banner views.
class banner_sdk {
 public:
  virtual ~banner_sdk() = default;

  /// A view of the standard size for the placement; never null (a failing SDK yields a view that does nothing).
  std::unique_ptr<banner_view> create(std::string_view placement_id);
  /// The screen height in the SDK's units (a bottom banner goes at screen_height() - standard_height).
  virtual float screen_height() const = 0;

  /// The process-wide SDK; the desktop one until another is installed. Main thread only.
  static banner_sdk& current();
  /// Makes `sdk` the process-wide one (null: back to a fresh desktop SDK) and returns it.
  static banner_sdk& install(std::unique_ptr<banner_sdk> sdk);

 protected:
  /// Makes the view; may throw, `create` catches.
  virtual std::unique_ptr<banner_view> make_view(std::string placement_id) = 0;
};

/// Logs every call; a load succeeds after a short delay and a shown banner reports an impression.
class desktop_banner_sdk : public banner_sdk {
 public:
  explicit desktop_banner_sdk(double load_delay_seconds = 0.5, float screen_height = 720)
      : load_delay_(load_delay_seconds), screen_height_(screen_height) {}
  float screen_height() const override { return screen_height_; }

 protected:
  std::unique_ptr<banner_view> make_view(std::string placement_id) override;

 private:
  double load_delay_;
  float screen_height_;
};

/// No ad network: views do nothing and nothing is ever reported.
class silent_banner_sdk : public banner_sdk {
 public:
  float screen_height() const override { return 720; }

 protected:
  std::unique_ptr<banner_view> make_view(std::string placement_id) override;
};

/// Records every call for tests ("create P", "load P", "show P 670", "hide P", "dispose P" for placement P)
/// and lets a test fire the SDK's events at the live views of a placement.
class recording_banner_sdk : public banner_sdk {
 public:
  explicit recording_banner_sdk(float screen_height = 720);
  ~recording_banner_sdk() override;
  float screen_height() const override { return screen_height_; }

  /// Every call so far, in order.
  const std::vector<std::string>& calls() const;
  void clear();
  // Each fires at every live, undisposed view of the placement; callbacks run at the next frame.
  void fire_loaded(std::string_view placement_id);
  void fire_failed(std::string_view placement_id, std::string error);
  void fire_impression(std::string_view placement_id);
  void fire_click(std::string_view placement_id);

 protected:
  std::unique_ptr<banner_view> make_view(std::string placement_id) override;

 private:
  std::shared_ptr<detail::banner_journal> journal_;
  float screen_height_;
};

}  // namespace vx
