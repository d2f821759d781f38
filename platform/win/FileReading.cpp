// Reading ordinary files without ever waiting. The type is looked at before
// the open, so that a FIFO, a socket or a device is never opened at all (an
// open of a FIFO for reading waits for a writer; a device's open may act),
// and again on the descriptor, in case the entry was replaced in between;
// the open asks not to wait, which an ordinary file ignores.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <algorithm>

#include "platform/vb/VbError.h"
#include "platform/win/FileSystem.h"
#include "platform/win/Win.h"

namespace win {
namespace {

// The reads beyond the size that the file had at its open.
constexpr int64_t kGrowthChunk = int64_t(64) << 10;

}  // namespace

ReadableFile::ReadableFile(const QString& nativePath) {
  const QByteArray name = QFile::encodeName(nativePath);
  struct stat info;
  if (name.isEmpty() || stat(name.constData(), &info) != 0) {
    // A file of the path where a folder should be: a folder is missing.
    const int error = name.isEmpty() ? ENOENT : errno;
    openError_ = error == ENOENT    ? fs::NotFoundErrorNumber(nativePath)
                 : error == ENOTDIR ? vb::err::PathNotFound
                                    : vb::err::PathFileAccessError;
    return;
  }
  openError_ = vb::err::PathFileAccessError;
  if (!S_ISREG(info.st_mode)) return;
  const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return;
  }
  fd_ = fd;
  openError_ = 0;
  size_ = info.st_size;
}

ReadableFile::~ReadableFile() {
  if (fd_ >= 0) close(fd_);
}

std::optional<QByteArray> ReadableFile::Read(int64_t most) {
  if (fd_ < 0) return std::nullopt;
  // The bytes the size at the open promises go straight into the result;
  // a file that has grown since is read on in small chunks.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(std::clamp<int64_t>(size_ - offset_, 0, most)));
  QByteArray chunk;
  while (bytes.size() < most) {
    const int64_t promised = size_ - offset_;
    const bool direct = promised > 0;
    const int64_t want = std::min<int64_t>(most - bytes.size(), direct ? promised : kGrowthChunk);
    if (!direct && chunk.isEmpty()) chunk.resize(kGrowthChunk);
    const qsizetype at = bytes.size();
    if (direct) bytes.resize(at + want);
    char* into = direct ? bytes.data() + at : chunk.data();
    const ssize_t got = read(fd_, into, static_cast<size_t>(want));
    if (got < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    if (got < 0) return std::nullopt;
    if (direct) bytes.resize(at + got);
    else bytes.append(chunk.constData(), got);
    offset_ += got;
    if (got == 0) break;
  }
  return bytes;
}

}  // namespace win
