/*
 * Maps a whole file read-only, so that an object holds either a live mapping or a null pointer
 * with size zero. The constructor does not throw when a system call fails; it leaves the reason in
 * error_. Each mapping has one owner: moves hand it over, and release() unmaps it.
 */
#include "engine/platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vx {

mapped_file::mapped_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error_ = path + ": " + std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
    error_ = path + ": empty or not a regular file";
    ::close(fd);
    return;
  }
  void* at = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping keeps the file open
  // mmap signals failure with MAP_FAILED, not null, so data_ is set only after this test.
  if (at == MAP_FAILED) {
    error_ = path + ": " + std::strerror(errno);
    return;
  }
  data_ = static_cast<const unsigned char*>(at);
  size_ = static_cast<size_t>(info.st_size);
}

mapped_file::~mapped_file() { release(); }

mapped_file::mapped_file(mapped_file&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      error_(std::move(other.error_)) {}

mapped_file& mapped_file::operator=(mapped_file&& other) noexcept {
  if (this != &other) {
    // Unmaps the current file first, since overwriting data_ would leak its mapping.
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    error_ = std::move(other.error_);
  }
  return *this;
}

void mapped_file::release() {
  if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace vx
