// The desktop's share plugin: a desktop has no share sheet, so the invitation goes to the clipboard of
// the window's SDL video session, ready to paste wherever the player wants to share it.
#pragma once
#include <string>

#include "engine/platform/share.h"

namespace vx {

/// Puts the shared text on the clipboard; install it once SDL's video subsystem is up (the window is open).
class clipboard_share_plugin : public share_plugin {
 public:
  bool available() const override { return true; }

 protected:
  /// Without SDL video, or when SDL refuses, the share is logged as a warning and dropped.
  void do_share(const std::string& title, const std::string& subject, const std::string& text) override;
};

}  // namespace vx
