// The new file is created exclusively under an unpredictable name in the same
// folder (a rename does not cross file systems), written, flushed to the disk
// and renamed; it takes the old file's permissions. Links are followed.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace platform {
namespace {

constexpr int kNameTries = 16;

std::string SystemReason() { return std::strerror(errno); }

// A new, exclusive file beside `path`; -1 when none could be made.
int CreateBeside(const std::string& path, std::string* made) {
  std::random_device source;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.partial", static_cast<unsigned>(source()));
    *made = path + suffix;
    const int descriptor = open(made->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A device or pipe (--log /dev/stdout) takes the text as it comes: it cannot be replaced.
bool WriteInPlace(const std::string& path, std::string_view text, std::string* reason) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool done = descriptor >= 0 && WriteAll(descriptor, text);
  if (!done) *reason = SystemReason();
  if (descriptor >= 0 && close(descriptor) != 0 && done) {
    *reason = SystemReason();
    done = false;
  }
  return done;
}

}  // namespace

bool ReplaceFileWith(const std::string& requested, std::string_view text, std::string* reason) {
  struct stat old {};
  const bool exists = stat(requested.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(requested, text, reason);
  // A link keeps pointing at the file it named, which is the one replaced.
  std::string target = requested;
  if (exists) {
    std::error_code unresolved;
    const std::filesystem::path real = std::filesystem::canonical(requested, unresolved);
    if (!unresolved) target = real.string();
  }
  std::string partial;
  const int descriptor = CreateBeside(target, &partial);
  if (descriptor < 0) {
    *reason = SystemReason();
    return false;
  }
  if (exists) fchmod(descriptor, old.st_mode & 07777);
  bool done = WriteAll(descriptor, text) && fsync(descriptor) == 0;
  if (!done) *reason = SystemReason();
  if (close(descriptor) != 0 && done) {
    *reason = SystemReason();
    done = false;
  }
  if (done && std::rename(partial.c_str(), target.c_str()) != 0) {
    *reason = SystemReason();
    done = false;
  }
  if (!done) unlink(partial.c_str());
  return done;
}

}  // namespace platform
