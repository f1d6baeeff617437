// A strict URL gate: scheme allow-list, character rules and a well-formed web authority.
#include "engine/platform/url_check.h"

#include <array>
#include <cstdio>

namespace vx {
namespace {

// Counted in bytes; a URL of exactly 4096 still passes.
constexpr size_t max_url_length = 4096;
// Entries in both lists must be lower case, since they are compared with a scheme that scheme_of
// has already lowered.
constexpr std::array<std::string_view, 2> web_schemes = {"http", "https"};
constexpr std::array<std::string_view, 4> store_schemes = {"market", "amzn", "itms-apps", "itms-appstore"};

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// ASCII only and independent of the locale; other bytes pass through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

template <size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view s) {
  for (std::string_view item : list)
    if (item == s) return true;
  return false;
}

std::string at(size_t i) { return " at position " + std::to_string(i); }

// Characters first: nothing after this check can be fooled by a control byte or a space.
std::string character_refusal(std::string_view url) {
  for (size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == ' ') return "space" + at(i) + " (percent-encode it as %20)";
    if (c < 0x20 || c == 0x7f) return "control character" + at(i);
    if (c >= 0x80) return "non-ASCII byte" + at(i) + " (percent-encode it)";
  }
  return {};
}

// RFC 3986: a letter, then letters, digits, '+', '-' or '.', then ':'.
std::string scheme_of(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(url[0])) return {};
  for (size_t i = 1; i < colon; ++i) {
    char c = url[i];
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return lowered(url.substr(0, colon));
}

bool valid_port(std::string_view port) {
  // At most five digits, checked before the conversion, so std::stoi can neither throw nor
  // overflow. "00080" passes as 80; "0" and "65536" fail the range below.
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!is_digit(c)) return false;
  const int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

bool valid_host_name(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!is_alpha(c) && !is_digit(c) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

bool valid_ipv6_literal(std::string_view inside) {
  // The shortest address is "::". Only length and alphabet are checked, not the grouping; the dot
  // admits forms that end in an IPv4 address.
  if (inside.size() < 2) return false;
  for (char c : inside)
    if (!is_digit(c) && !(lower(c) >= 'a' && lower(c) <= 'f') && c != ':' && c != '.') return false;
  return true;
}

// "//host[:port]" followed by nothing or by '/', '?' or '#'.
std::string authority_refusal(std::string_view rest) {
  if (rest.substr(0, 2) != "//") return "a web address needs \"//\" and a host after the scheme";
  rest.remove_prefix(2);
  // Without a delimiter find_first_of gives npos and the whole rest is the authority. "//h:80/p?q"
  // leaves "h:80", so a '@' or ':' in the path or query is not judged below.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Browsers commonly read a backslash in a web address as '/', so they could see a different host
  // than this function does.
  if (authority.find('\\') != std::string_view::npos) return "backslash in the host";
  if (authority.find('@') != std::string_view::npos) return "user names or passwords in the address are not allowed";
  std::string_view host = authority;
  std::string_view port;
  // Brackets are handled before the split at ':' because an IPv6 address contains colons itself.
  // In "[::1]:8080" the bracket closes at 4, the inside is "::1" and the port starts at 6.
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    if (close == std::string_view::npos || !valid_ipv6_literal(host.substr(1, close - 1))) return "malformed IPv6 host";
    if (close + 1 < host.size()) {
      if (host[close + 1] != ':') return "junk after the IPv6 host";
      port = host.substr(close + 2);
      if (!valid_port(port)) return "malformed port";
    }
    return {};
  }
  // The split is at the first colon, so "h:1:2" has the port "1:2" and is refused, as is "h:" with
  // its empty port.
  if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
    if (!valid_port(port)) return "malformed port \"" + std::string(port) + "\"";
  }
  if (host.empty()) return "missing host";
  if (!valid_host_name(host)) return "malformed host \"" + std::string(host) + "\"";
  return {};
}

std::string allowed_list() {
  std::string out;
  for (std::string_view s : web_schemes) out += std::string(out.empty() ? "" : ", ") + std::string(s);
  for (std::string_view s : store_schemes) out += ", " + std::string(s);
  return out;
}

}  // namespace

// An empty result means the URL is accepted. The length is checked first, which bounds the work of
// the later steps.
std::string url_refusal(std::string_view url) {
  if (url.empty()) return "empty URL";
  if (url.size() > max_url_length) return "URL longer than " + std::to_string(max_url_length) + " characters";
  if (std::string why = character_refusal(url); !why.empty()) return why;
  const std::string scheme = scheme_of(url);
  if (scheme.empty()) return "no scheme (expected one of " + allowed_list() + ")";
  // Lowering keeps the length, so the scheme's size plus one for the colon is also the offset in
  // the original URL.
  const std::string_view rest = url.substr(scheme.size() + 1);
  if (listed(web_schemes, scheme)) return authority_refusal(rest);
  // Store links get no host check; they only need something after the colon.
  if (listed(store_schemes, scheme)) return rest.empty() ? "nothing after \"" + scheme + ":\"" : std::string();
  return "scheme \"" + scheme + "\" is not allowed (expected one of " + allowed_list() + ")";
}

std::string printable_url(std::string_view url) {
  std::string out;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes outside printable ASCII become escapes, so a newline turns into \x0a. A backslash
    // already in the URL is kept as it is, so the output cannot always be turned back.
    if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace vx
