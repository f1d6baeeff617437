// The error every content load reports: which file, which object in it, which field, and what was wrong.
#pragma once
#include <stdexcept>
#include <string>

namespace vx {

/// A prefab, scene or asset could not be loaded. Nothing was half-applied when this is thrown.
class content_error : public std::runtime_error {
 public:
  /// `file` is the content file (or asset reference), `object_path` the slash-joined names from the
  /// file's root, `field` the key or "component.field" inside that object; any of them may be empty.
  content_error(std::string file, std::string object_path, std::string field, std::string reason);

  const std::string& file() const { return file_; }
  const std::string& object_path() const { return object_path_; }
  const std::string& field() const { return field_; }
  /// What was wrong, without the location.
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, object_path_, field_, reason_;
};

/// The asset named by a reference does not exist (no loader for its kind, or no file for its key):
/// the fault lies with whoever referred to it, so callers report it at their own location.
class missing_asset : public content_error {
 public:
  using content_error::content_error;
};

}  // namespace vx
