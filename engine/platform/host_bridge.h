// The bridge to the host activity the game runs inside: calls to it by method name, and its answers,
// which name a scene object, a method and one text value. On Android the host is the Java activity;
// here a desktop stand-in, a silent one and a recording one for tests.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// The host activity. Calls never throw and return nothing: a failure inside an implementation is
/// logged as a warning and dropped, just as a missing host method is on the device.
class host_activity {
 public:
  virtual ~host_activity() = default;

  /// Calls `method` on the host with no argument.
  void call(std::string_view method);
  /// Calls `method` on the host with text arguments.
  void call(std::string_view method, const std::vector<std::string>& args);

  /// The process-wide host; the desktop one until another is installed. Main thread only.
  static host_activity& current();
  /// Makes `host` the process-wide one (null: back to a fresh desktop host) and returns it.
  static host_activity& install(std::unique_ptr<host_activity> host);

 protected:
  /// Does the call; may throw, the caller catches.
  virtual void invoke(const std::string& method, const std::vector<std::string>& args) = 0;
};

/// Answers the host sends back. Delivery happens on the main thread during a frame.
namespace host_callbacks {

/// Sends `method` with the text to the active object named `object_name` in the current runtime, now.
/// A missing object (or no runtime) is logged as an error and the answer dropped. Main thread only.
void deliver(std::string_view object_name, std::string_view method, std::string_view text);

/// Queues the answer for delivery at the next frame. Safe to call from any thread (the host's).
void post(std::string object_name, std::string method, std::string text, double delay_seconds = 0);

/// Queues the answer to a call the host answers on the main thread, while the call is made: the object is
/// looked up now and the answer goes to that object only, so one unloaded meanwhile (with its scene)
/// drops the answer, logged as an error, instead of handing it to a namesake of the next scene. An object
/// not found now is looked up at delivery, as `post` does. Main thread only.
void post_for_object(std::string object_name, std::string method, std::string text, double delay_seconds = 0);

}  // namespace host_callbacks

/// One answer the desktop host simulates for a method it is called with.
struct host_answer {
  std::string object_name;   ///< scene object that receives the answer
  std::string method;        ///< its method
  std::string text;          ///< the one text value
  double delay_seconds = 1;  ///< real time before the answer arrives
};

/// Stands in for the publisher's host on a desktop: logs every call and answers like the publisher would.
/// A call with three texts (object name, method, value) is answered by sending the value back to that
/// object's method; other answers are taught per method with `answer_with`.
class desktop_host_activity : public host_activity {
 public:
  /// `echo_delay_seconds`: real time before the answer to a three-text call arrives.
  explicit desktop_host_activity(double echo_delay_seconds = 0.2) : echo_delay_(echo_delay_seconds) {}
  /// Every later call of `method` is answered with `answer`.
  void answer_with(std::string method, host_answer answer);

 protected:
  void invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  double echo_delay_;
  std::map<std::string, host_answer, std::less<>> answers_;
};

/// No host at all: calls vanish and nothing ever answers.
class silent_host_activity : public host_activity {
 protected:
  void invoke(const std::string&, const std::vector<std::string>&) override {}
};

/// Records every call for tests; a test plays the host's part with `answer` and can make calls fail.
class recording_host_activity : public host_activity {
 public:
  /// One call as the host received it.
  struct call_record {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const call_record&) const = default;
  };
  const std::vector<call_record>& calls() const { return calls_; }
  /// The methods called, in order.
  std::vector<std::string> methods() const;
  void clear() { calls_.clear(); }
  /// Queues an answer from the host, delivered at the next frame.
  void answer(std::string object_name, std::string method, std::string text);
  /// Makes later calls of `method` throw with `reason` after being recorded (empty reason: stop failing).
  void fail_calls_to(std::string method, std::string reason);

 protected:
  void invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  std::vector<call_record> calls_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace vx
