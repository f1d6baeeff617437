#include "engine/content/content_error.h"

namespace vx {
namespace {

// "file: object/path: component.field: reason", leaving out the parts that are not known.
std::string located(const std::string& file, const std::string& path, const std::string& field,
                    const std::string& reason) {
  std::string out;
  for (const std::string* part : {&file, &path, &field})
    if (!part->empty()) out += *part + ": ";
  return out + reason;
}

}  // namespace

content_error::content_error(std::string file, std::string object_path, std::string field, std::string reason)
    : std::runtime_error(located(file, object_path, field, reason)),
      file_(std::move(file)),
      object_path_(std::move(object_path)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace vx
