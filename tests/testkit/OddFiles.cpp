#include "tests/testkit/OddFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace testkit {

namespace {

std::atomic<int> lettingGo{0};

// Opens the FIFO for writing without waiting, which succeeds only while a
// reader has it open, and closes it again; then for reading, which lets a
// writer that waits go on (its first write then fails). Ends when the FIFO
// is gone.
void Watch(const std::string& path) {
  for (;;) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ++lettingGo;
      close(fd);
    }
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

void MakeFifo(const QString& nativePath) {
  const std::string path = QFile::encodeName(nativePath).toStdString();
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
  std::thread(Watch, path).detach();
}

int FifoReadersLetGo() { return lettingGo; }

void MakeZeroDeviceLink(const QString& nativePath) {
  ASSERT_TRUE(QFile::link("/dev/zero", nativePath)) << nativePath.toStdString();
}

void MakeSparseFile(const QString& nativePath, const QByteArray& head, qint64 size) {
  QFile file(nativePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(head), head.size());
  ASSERT_TRUE(file.resize(size));
}

}  // namespace testkit
