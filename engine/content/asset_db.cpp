/*
 * Resolves "kind:key" references to shared assets: the cache answers first, else the loader for
 * that kind builds the asset, which is stamped with its reference and cached. Loaders receive the
 * database, so they can read text and load further assets through it, while a set of references in
 * progress stops cycles. The default loaders, the default content root and the installed database
 * are process-wide state.
 */
#include "engine/content/asset_db.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/content/prefab.h"

namespace vx {
namespace {

std::unique_ptr<asset_db>& installed() {
  static std::unique_ptr<asset_db> db;
  return db;
}

// Keys come from content files, but a key must still never climb out of the content directory.
bool safe_relative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // Compares whole segments: "a/../b" is refused at its second segment, while "a..b" passes. A
  // trailing slash leaves an empty last segment, which the <= still admits.
  for (size_t start = 0; start <= path.size();) {
    size_t slash = path.find('/', start);
    if (path.substr(start, slash == std::string_view::npos ? path.npos : slash - start) == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::shared_ptr<asset> load_prefab_file(asset_db& db, const std::string& key) {
  const std::string file = "prefabs/" + key + ".json";
  return prefab::parse(db.read_text(file), file, db, key);
}

std::filesystem::path& chosen_root() {
  static std::filesystem::path root = "content";
  return root;
}

}  // namespace

std::filesystem::path asset_db::default_root() { return chosen_root(); }

void asset_db::set_default_root(std::filesystem::path root) { chosen_root() = std::move(root); }

namespace {

// A function-local static, because VX_ASSET_LOADER fills the table from static initialisers of
// other files, whose order is not fixed.
std::map<std::string, asset_db::loader, std::less<>>& default_loaders() {
  static std::map<std::string, asset_db::loader, std::less<>> loaders;
  return loaders;
}

}  // namespace

void asset_db::register_default_loader(std::string kind, loader load) {
  default_loaders()[std::move(kind)] = std::move(load);
}

// Copies the default table, so defaults registered later do not reach this database; "prefab" goes
// in last and wins over a default of that kind.
asset_db::asset_db(std::filesystem::path content_root) : root_(std::move(content_root)), loaders_(default_loaders()) {
  register_loader(prefab::asset_kind, &load_prefab_file);
}

void asset_db::register_loader(std::string kind, loader load) { loaders_[std::move(kind)] = std::move(load); }

std::shared_ptr<const asset> asset_db::load(std::string_view reference) {
  // Splits at the first colon, so "clip:a:b" has the key "a:b"; "clip", ":a" and "clip:" are
  // refused.
  size_t colon = reference.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == reference.size())
    throw missing_asset(std::string(reference), "", "", "an asset reference reads \"kind:key\"");
  return load(reference.substr(0, colon), reference.substr(colon + 1));
}

std::shared_ptr<const asset> asset_db::load(std::string_view kind, std::string_view key) {
  const std::string reference = std::string(kind) + ":" + std::string(key);
  // Looked up before the loader, so an asset placed with add() is found even when its kind has no
  // loader.
  if (auto hit = cache_.find(reference); hit != cache_.end()) return hit->second;
  auto how = loaders_.find(kind);
  if (how == loaders_.end())
    throw missing_asset(reference, "", "", "no loader for assets of kind \"" + std::string(kind) + "\"");
  if (!safe_relative(key)) throw missing_asset(reference, "", "", "an asset key is a relative path without \"..\"");
  if (!loading_.insert(reference).second)
    throw content_error(reference, "", "", "the asset refers to itself, directly or through other assets");
  std::shared_ptr<asset> made;
  try {
    made = how->second(*this, std::string(key));
  } catch (...) {
    // Without this a failed load would leave the reference marked, and the next try would be
    // reported as a cycle.
    loading_.erase(reference);
    throw;
  }
  loading_.erase(reference);
  if (!made) throw missing_asset(reference, "", "", "the loader found nothing under this key");
  made->key = reference;
  return cache_[reference] = std::move(made);
}

void asset_db::add(std::string reference, std::shared_ptr<asset> value) {
  if (!value) {
    cache_.erase(reference);
    return;
  }
  // Stamped before the next line moves the reference away.
  value->key = reference;
  cache_[std::move(reference)] = std::move(value);
}

void asset_db::add_text(std::string relative_path, std::string text) {
  overlay_[std::move(relative_path)] = std::move(text);
}

std::string asset_db::read_text(std::string_view relative_path) const {
  if (auto hit = overlay_.find(relative_path); hit != overlay_.end()) return hit->second;
  const std::string file(relative_path);
  if (!safe_relative(relative_path)) throw missing_asset(file, "", "", "a content path is relative and has no \"..\"");
  std::ifstream in(root_ / file, std::ios::binary);
  if (!in) throw missing_asset(file, "", "", "no such file under " + root_.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The returned reference lasts until install_assets replaces or drops the database.
asset_db& assets() {
  auto& db = installed();
  if (!db) db = std::make_unique<asset_db>();
  return *db;
}

void install_assets(std::unique_ptr<asset_db> db) { installed() = std::move(db); }

}  // namespace vx
