#include "list/file_replace.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReplacement::FileReplacement(const char* path) {
  if (path == nullptr || path[0] == '\0') return;
  target_ = path;
  struct stat st {};
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    // Replace what the link points to, keeping the link.
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr) target_ = resolved;
  }
  bool exists = stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return;
  // A read-only file is refused, as opening it for writing would be; the rename below would
  // replace it regardless. For the file's owner the owner's write bit is the read-only mark
  // (which also holds for root, who may write anything).
  if (exists && S_ISREG(st.st_mode)) {
    bool writable =
        st.st_uid == geteuid() ? (st.st_mode & S_IWUSR) != 0 : access(target_.c_str(), W_OK) == 0;
    if (!writable) return;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    stream_ = std::fopen(target_.c_str(), "wb");
    return;
  }
  size_t slash = target_.rfind('/');
  std::string directory = slash == std::string::npos ? "." : target_.substr(0, slash ? slash : 1);
  std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  temporary_ = directory + "/." + base + ".XXXXXX";
  int fd = mkstemp(temporary_.data());
  if (fd < 0) {
    temporary_.clear();
    return;
  }
  // The new file gets the old one's permissions, or those of a newly created file.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    close(fd);
    unlink(temporary_.c_str());
    temporary_.clear();
  }
}

FileReplacement::~FileReplacement() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool FileReplacement::Write(const char* text) {
  if (stream_ == nullptr) failed_ = true;
  if (!failed_ && std::fputs(text, stream_) == EOF) failed_ = true;
  return !failed_;
}

bool FileReplacement::Commit() {
  if (stream_ == nullptr) return false;
  bool ok = !failed_ && std::fflush(stream_) == 0 && !std::ferror(stream_);
  // fsync fails on some devices (a pipe, /dev/null) that still took every byte.
  if (ok && !temporary_.empty() && fsync(fileno(stream_)) != 0) ok = false;
  if (std::fclose(stream_) != 0) ok = false;
  stream_ = nullptr;
  if (ok && !temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;  // dtor unlinks
    temporary_.clear();
    // Make the rename itself durable.
    size_t slash = target_.rfind('/');
    std::string directory = slash == std::string::npos ? "." : target_.substr(0, slash ? slash : 1);
    int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
      fsync(dirFd);
      close(dirFd);
    }
  }
  return ok;
}
