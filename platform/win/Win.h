#pragma once
// Our stand-in for the operating-system services the viewers use. Every path
// here is in Windows form (backslashes, "\media\cd\go.ini"); it is turned into
// a native path, resolving each component without regard to case, only at the
// moment the file system is touched.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace win {

// ---- Paths ----------------------------------------------------------------
// "\media\cd\go.ini" -> "/media/cd/go.ini"; a component that does not exist
// with the exact case is replaced by the one that matches without regard to
// case (the first such entry in name order). A drive prefix such as "C:" is
// dropped; "/" separates components as well; a relative path stays relative
// (resolved from the current folder).
QString ToNativePath(const QString& windowsPath);
// "/media/cd/go.ini" -> "\media\cd\go.ini".
QString ToWindowsPath(const QString& nativePath);

// ---- Settings files -------------------------------------------------------
// GetPrivateProfileStringA: copies the value (or `defaultValue` when the file,
// section or key is missing), cut to size - 1 characters, into `buffer` and
// returns the number of characters copied.
uint32_t GetPrivateProfileString(const QString& section, const QString& key,
                                 const QString& defaultValue, QString& buffer,
                                 uint32_t size, const QString& fileName);
// WritePrivateProfileStringA: creates file, section or key as needed and keeps
// every other line; false when nothing could be written.
bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& fileName);

// ---- File services ----------------------------------------------------------
// FindFirstFileA + FindClose: true when a file, folder or wildcard match exists.
bool FindFirstFileExists(const QString& path);
// CreateFileA(GENERIC_READ, share 0, OPEN_EXISTING) + CloseHandle: true when
// the file could be opened exclusively (no other process holds it open or
// locked).
bool CanOpenExclusive(const QString& path);
// Dir(path, vbNormal): the name of the first plain file that matches (hidden
// and system files and folders do not count), "" when none or when the
// folder does not exist; a path ending in a separator (or "") searches the
// whole folder; raises error 52 for a name no file can have.
QString Dir(const QString& path);
// FileCopy, Kill, GetAttr, SetAttr, FileLen: raise run-time errors as the
// platform does (52 bad file name, 53 file not found, 76 path not found,
// 70 permission denied: the file is in use; 75 path/file access error: it is
// read-only or refused). Kill takes a pattern. Attributes: read-only is a
// file without any write permission, hidden a name starting with "."; no
// file is a system file; SetAttr changes only the read-only state.
void FileCopy(const QString& source, const QString& destination);
void Kill(const QString& path);
constexpr int vbNormal = 0, vbReadOnly = 1, vbHidden = 2, vbSystem = 4,
              vbDirectory = 16, vbArchive = 32;
int GetAttr(const QString& path);
void SetAttr(const QString& path, int attributes);
int64_t FileLen(const QString& path);
// Open path For Append (`exists`) or For Output (a new file): a handle that
// writes at the end of the file. A file that is not expected is never
// emptied: when one stands there after all, the open fails. Raises the error
// of OpenErrorNumber when the system refuses the open, and 75 for anything
// but an ordinary file (the open never waits for a FIFO's reader).
std::unique_ptr<QFile> OpenForAppend(const QString& path, bool exists);
// The run-time error of a file open that the system refused with `error`
// (errno): 76 path not found when a folder of the path is missing, else 75
// path/file access error: no permission on the file or on a folder of its
// path (even one that exists), a read-only file system, a folder of that
// name.
int OpenErrorNumber(int error);

// ---- Reading files ---------------------------------------------------------------
// Every file the viewers read from a CD or a folder (settings and launch
// files, pictures) is read through ReadableFile. Only an ordinary file is
// read: a FIFO, socket, device or folder is refused by its type before
// anything opens it, and the open itself never waits (a FIFO put in the
// file's place meanwhile is refused on the open descriptor). Each caller
// reads no more than a cap of its own, so memory never grows with a file's
// size.

// The most of a settings file (remember.ini, a launch file, cstmflds.ini)
// that is read: 64 KiB, a hundred times the largest real one. What lies
// beyond is not read: its keys do not exist.
constexpr int64_t kSettingsFileCap = int64_t(64) << 10;

class ReadableFile {
 public:
  // Opens the file at a native path for reading; never raises.
  explicit ReadableFile(const QString& nativePath);
  ~ReadableFile();
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Why the file did not open, as the run-time error of an open statement:
  // 53 file not found, 76 path not found (a folder of the path is missing),
  // 75 path/file access error (a folder, FIFO, socket or device, or an open
  // the system refused).
  int OpenErrorNumber() const { return openError_; }
  // The file's size when it was opened.
  int64_t Size() const { return size_; }
  // The open descriptor, for probes of its locks (-1 when not open).
  int Descriptor() const { return fd_; }
  // The next bytes of the file, at most `most`; fewer at its end. Nothing
  // when the file is not open or the read fails.
  std::optional<QByteArray> Read(int64_t most);

 private:
  int fd_ = -1;
  int openError_ = 0;
  int64_t size_ = 0;
  int64_t offset_ = 0;
};

// ---- Program ------------------------------------------------------------------
// The program's folder in Windows form, without a trailing backslash (App.Path).
QString AppPath();
// Where the program keeps one of its own files (its settings file, its error
// log), both paths in Windows form. One rule decides both, so that what is
// written is what the next start reads:
// - beside the program (AppPath\fileName), read and written there, while the
//   program may write that file there: the folder is writable and the file
//   is either not there yet or writable itself. A folder that is not there
//   is named as it is.
// - otherwise (a folder the user may not write, a read-only mount, or a file
//   the user may not write in a folder the user may, such as a copy from a
//   CD that kept its read-only mode) it is written in the per-user folder
//   $XDG_CONFIG_HOME/<programName> (~/.config/<programName> without that
//   variable), which is created when missing, and read from there once the
//   per-user file exists; until then the file beside the program is read,
//   so a file installed with the program counts until the user's own choice
//   replaces it.
// A file or folder without any write permission counts as not writable even
// for the superuser, as the platform's read-only attribute does.
struct OwnFilePaths {
  QString read;
  QString write;
};
OwnFilePaths OwnFile(const QString& programName, const QString& fileName);
// The command-line argument text (Command$): the launch file's absolute path
// in Windows form, "" without arguments.
QString CommandLine();
// Called once by main(): the program file and its arguments.
void SetProgramArguments(int argc, char** argv);
// For tests: a program folder and command line of their own.
void SetAppPathForTesting(const QString& windowsPath);
void SetCommandLineForTesting(const QString& commandLine);

// ---- Web addresses ----------------------------------------------------------
// ShellExecuteA(..., "open", url, ...): opens the address in the user's
// browser through the installed opener (the window host installs one).
bool ShellExecuteOpen(const QString& url);
void SetUrlOpener(std::function<bool(const QString&)> opener);

}  // namespace win
