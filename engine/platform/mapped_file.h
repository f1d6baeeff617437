// A read-only view of a whole file mapped into memory: large data files (fonts) stay on disk and only the
// pages that are read become resident.
#pragma once
#include <cstddef>
#include <string>

namespace vx {

/// Maps a file read-only for its lifetime; movable, not copyable.
class mapped_file {
 public:
  /// An empty view.
  mapped_file() = default;
  /// Maps `path`; an unreadable or empty file leaves the view empty (see error()).
  explicit mapped_file(const std::string& path);
  ~mapped_file();
  mapped_file(mapped_file&& other) noexcept;
  mapped_file& operator=(mapped_file&& other) noexcept;
  mapped_file(const mapped_file&) = delete;
  mapped_file& operator=(const mapped_file&) = delete;

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  /// Why the file could not be mapped, or empty.
  const std::string& error() const { return error_; }

 private:
  void release();
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  std::string error_;
};

}  // namespace vx
