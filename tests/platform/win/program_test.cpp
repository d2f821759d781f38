// The program's folder, its command line and the web-address opener.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/win/Win.h"
#include "tests/testkit/ScopedChanges.h"

namespace win {
namespace {

QString CommandLineOf(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  SetProgramArguments(static_cast<int>(argv.size()), argv.data());
  return CommandLine();
}

// The arguments name one launch file: absolute, in Windows form, without
// quotation marks, also when a folder has blanks or names outside any 8-bit
// code page.
TEST(ProgramTest, CommandLineIsTheLaunchFilesAbsolutePathInWindowsForm) {
  QTemporaryDir current;
  ASSERT_TRUE(current.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(current.path()));
  const QString here = ToWindowsPath(QDir::currentPath());
  struct Case { std::vector<std::string> argv; QString commandLine; };
  const Case cases[] = {
      {{"prog"}, ""},
      {{"prog", ""}, ""},
      {{"prog", "/media/cd/go.ini"}, "\\media\\cd\\go.ini"},
      {{"prog", "/media/anna/MAPLE HILL/gravelight.ini"},
       "\\media\\anna\\MAPLE HILL\\gravelight.ini"},
      // Typed without quotation marks, the path arrives split at its blank.
      {{"prog", "/media/anna/MAPLE", "HILL/gravelight.ini"},
       "\\media\\anna\\MAPLE HILL\\gravelight.ini"},
      {{"prog", "gravelight.ini"}, here + "\\gravelight.ini"},
      {{"prog", "./disc/../gravelight.ini"}, here + "\\gravelight.ini"},
      {{"prog", "say \"hi\".ini"}, here + "\\say \"hi\".ini"},
      {{"prog", "/media/\xC5\x81\xC3\xB3" "d\xC5\xBA/go.ini"},
       QString::fromUtf8("\\media\\\u0141\u00f3d\u017a\\go.ini")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineOf(c.argv), c.commandLine) << c.commandLine.toStdString();
  }
  QDir::setCurrent(previous);
}

TEST(ProgramTest, AppPathIsTheProgramFolderInWindowsForm) {
  std::string program = "prog";
  char* argv[] = {program.data()};
  SetProgramArguments(1, argv);
  const QString folder = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath();
  EXPECT_EQ(AppPath(), ToWindowsPath(folder));
  EXPECT_FALSE(AppPath().endsWith(u'\\'));
  SetAppPathForTesting("\\opt\\app");
  SetCommandLineForTesting("\"quoted\"");
  EXPECT_EQ(AppPath(), "\\opt\\app");
  EXPECT_EQ(CommandLine(), "\"quoted\"");
}

// A program folder "program" (or another) and the per-user folders under
// "config" ($XDG_CONFIG_HOME), in a temporary folder of the test's own.
struct InstalledProgram {
  explicit InstalledProgram(const QString& programFolder = "program")
      : dir(root.path()),
        program(dir.filePath(programFolder)),
        config("XDG_CONFIG_HOME", dir.filePath("config").toUtf8()) {
    EXPECT_TRUE(root.isValid());
    EXPECT_TRUE(dir.mkpath(programFolder));
    SetAppPathForTesting(ToWindowsPath(program));
  }
  // The file's path beside the program and in the program's per-user folder.
  QString BesideProgram(const QString& name) const { return ToWindowsPath(program) + "\\" + name; }
  QString PerUser(const QString& programName, const QString& name) const {
    return ToWindowsPath(dir.filePath("config/" + programName + "/" + name));
  }
  void CreateFile(const QString& relativePath) const {
    QFile file(dir.filePath(relativePath));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QTemporaryDir root;
  const QDir dir;
  const QString program;
  const testutil::ScopedEnvironmentVariable config;
};

// A program's own files stay beside it while it may write there, and go to
// the per-user folder when it may not (a folder without write permission
// counts as such for the superuser too).
TEST(ProgramTest, OwnFilesGoToThePerUserFolderWhenTheProgramFolderIsNotWritable) {
  const InstalledProgram installed("Program Files/Gravelight");
  const QDir& dir = installed.dir;
  const testutil::ScopedEnvironmentVariable home("HOME", dir.filePath("home").toUtf8());
  const QString besideProgram = installed.BesideProgram("remember.ini");
  EXPECT_EQ(OwnFile("Gravelight", "remember.ini").write, besideProgram);
  EXPECT_FALSE(dir.exists("config"));

  const testutil::ScopedReadOnlyFolder readOnly(installed.program);
  const OwnFilePaths own = OwnFile("Gravelight", "remember.ini");
  EXPECT_EQ(own.write, installed.PerUser("Gravelight", "remember.ini"));
  EXPECT_EQ(own.read, besideProgram);
  EXPECT_TRUE(QFileInfo(dir.filePath("config/Gravelight")).isDir());
  // Without a usable XDG_CONFIG_HOME: ~/.config.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/config"}) {
    const testutil::ScopedEnvironmentVariable unusable("XDG_CONFIG_HOME", value);
    EXPECT_EQ(OwnFile("Mournlight", "remember.ini").write,
              ToWindowsPath(dir.filePath("home/.config/Mournlight/remember.ini")));
  }
  EXPECT_TRUE(QFileInfo(dir.filePath("home/.config/Mournlight")).isDir());

  // A program folder that is not there is named as it is.
  SetAppPathForTesting(ToWindowsPath(dir.filePath("gone")));
  EXPECT_EQ(OwnFile("Gravelight", "remember.ini").write,
            ToWindowsPath(dir.filePath("gone")) + "\\remember.ini");
}

// A file is read back from where it is kept; while the user's own copy does
// not exist, the one installed beside the program is read.
TEST(ProgramTest, OwnFilesAreReadFromThePerUserFolderOnlyOnceThereIsOne) {
  const InstalledProgram installed;
  const QString besideProgram = installed.BesideProgram("remember.ini");
  EXPECT_EQ(OwnFile("Mournlight", "remember.ini").read, besideProgram);
  {
    const testutil::ScopedReadOnlyFolder readOnly(installed.program);
    EXPECT_EQ(OwnFile("Mournlight", "remember.ini").read, besideProgram);
    installed.CreateFile("config/Mournlight/remember.ini");
    EXPECT_EQ(OwnFile("Mournlight", "remember.ini").read,
              installed.PerUser("Mournlight", "remember.ini"));
    EXPECT_EQ(OwnFile("Gravelight", "remember.ini").read, besideProgram);
  }
  // Kept beside the program again once the folder may be written.
  EXPECT_EQ(OwnFile("Mournlight", "remember.ini").read, besideProgram);
  EXPECT_EQ(OwnFile("Mournlight", "remember.ini").write, besideProgram);
}

// In a folder the user may write, the file beside the program decides: one
// the user may not write is kept per user like a file in a read-only folder
// (written there, read there once it exists), so nothing is ever meant to be
// written into it. The permission bits bind as for any user.
TEST(ProgramTest, AFileThatMayNotBeWrittenBesideTheProgramIsKeptPerUser) {
  const auto r = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  struct Case {
    const char* what;
    const char* name;         // the entry beside the program ("" for none)
    QFile::Permissions mode;  // of a file
    bool folder;              // a folder of that name instead
    bool perUser;             // kept per user
  };
  const Case cases[] = {
      {"no file yet", "", {}, false, false},
      {"a writable file", "remember.ini", r | QFile::WriteOwner, false, false},
      {"a copy from a CD: no write permission for anyone", "remember.ini", r, false, true},
      {"the same, named in capitals", "REMEMBER.INI", r, false, true},
      {"writable by its group, not by its owner, the user", "remember.ini",
       r | QFile::WriteGroup, false, true},
      {"a folder of that name", "remember.ini", {}, true, true},
  };
  const testutil::ScopedPermissionChecks checks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InstalledProgram installed;
    const QString entry = installed.program + "/" + c.name;
    if (c.folder) {
      ASSERT_TRUE(QDir().mkpath(entry));
    } else if (*c.name) {
      installed.CreateFile("program/" + QString(c.name));
      ASSERT_TRUE(QFile::setPermissions(entry, c.mode));
    }
    const QString besideProgram = installed.BesideProgram("remember.ini");
    const QString perUser = installed.PerUser("Gravelight", "remember.ini");
    const OwnFilePaths before = OwnFile("Gravelight", "remember.ini");
    EXPECT_EQ(before.write, c.perUser ? perUser : besideProgram);
    EXPECT_EQ(before.read, besideProgram);
    // An old per-user file counts only where the file is kept per user.
    ASSERT_TRUE(installed.dir.mkpath("config/Gravelight"));
    installed.CreateFile("config/Gravelight/remember.ini");
    const OwnFilePaths after = OwnFile("Gravelight", "remember.ini");
    EXPECT_EQ(after.write, before.write);
    EXPECT_EQ(after.read, c.perUser ? perUser : besideProgram);
  }
}

TEST(ProgramTest, ShellExecuteUsesTheInstalledOpener) {
  EXPECT_FALSE(ShellExecuteOpen("http://example.invalid/"));
  QString opened;
  SetUrlOpener([&](const QString& url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(ShellExecuteOpen(QString::fromUtf8("http://example.invalid/a b?x=é&y=Ł")));
  EXPECT_EQ(opened, QString::fromUtf8("http://example.invalid/a b?x=é&y=?"));
  SetUrlOpener(nullptr);
  EXPECT_FALSE(ShellExecuteOpen("http://example.invalid/"));
}

}  // namespace
}  // namespace win
