#pragma once
// A text file opened for input, read to its length and closed, as the
// start-up reads the launch file (and the obituary viewer remember.ini)
// before it asks for keys: the content is not used, but a file that cannot
// be opened or read raises the platform's error here. Each step is a
// statement of its own, so that after an ignored open the read of the
// unopened file fails as well. Like every settings file it is read up to
// the settings files' cap, and only an ordinary file is opened.
#include "platform/win/Win.h"

#include <QString>
#include <memory>

namespace browser {

class InputFile {
 public:
  // Raises 52 (bad name), 53 / 76 (file / folder missing) or 75 (a folder,
  // FIFO, socket or device, or refused).
  void Open(const QString& windowsPath);
  // The content up to the cap, which nobody uses; 52 when the file is not
  // open.
  void ReadAll();
  // Closing a file that was never opened is no error.
  void Close() { file_.reset(); }

 private:
  std::unique_ptr<win::ReadableFile> file_;
};

}  // namespace browser
