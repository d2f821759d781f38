#include "browser/core/LaunchFile.h"

#include "platform/vb/VbError.h"
#include "platform/win/FileSystem.h"

namespace browser {

void InputFile::Open(const QString& windowsPath) {
  if (win::fs::HasInvalidNameCharacters(windowsPath) || win::fs::HasWildcards(windowsPath))
    vb::Raise(vb::err::BadFileNameOrNumber);
  auto file = std::make_unique<win::ReadableFile>(win::ToNativePath(windowsPath));
  if (!file->IsOpen()) vb::Raise(file->OpenErrorNumber());
  file_ = std::move(file);
}

void InputFile::ReadAll() {
  if (!file_) vb::Raise(vb::err::BadFileNameOrNumber);
  if (!file_->Read(win::kSettingsFileCap)) vb::Raise(vb::err::DeviceIOError);
}

}  // namespace browser
