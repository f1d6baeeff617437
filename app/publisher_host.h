// The publisher's host activity as the desktop plays it: what each of its methods shows in the window.
#pragma once

namespace app {

/// Installs the desktop stand-in for the publisher's host: rewarded videos, ad and more-games screens as
/// panels of our own, the privacy policy in the browser, every three-text question echoed back.
void install_publisher_host();

}  // namespace app
