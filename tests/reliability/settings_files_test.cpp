// The settings file on the Qt side: what LoadSettings makes of whatever
// stands at "settings.kx" in the working directory, and what a save that
// cannot be written leaves behind.
//
// Every case runs in a temporary working directory of its own (the toolkit
// reads and writes "settings.kx" relative to it) with the real QtToolkit,
// and looks at the settings screen afterwards through its real widgets.
#include <gtest/gtest.h>
#include <memory>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "numtext/numtext.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "ui/qt_toolkit.h"

namespace {

using settings::DisplaySettings;

DisplaySettings Record(std::string pattern, int places, int scientific, int trailing) {
  DisplaySettings s;
  s.FormatPattern = std::move(pattern);
  s.DecimalPlaces = places;
  s.ScientificNotation = scientific;
  s.TrailingZeroes = trailing;
  return s;
}

const std::string kValidLine = "\"0.0##E-\",3,1,0\r\n";
const DisplaySettings kValidRecord = Record("0.0##E-", 3, 1, 0);

void WriteFile(const std::string& name, const QByteArray& bytes) {
  QFile f(QString::fromStdString(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ReadAll(const std::string& name) {
  QFile f(QString::fromStdString(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A real toolkit and program in a fresh working directory.
class SettingsFiles : public ::testing::Test {
 protected:
  SettingsFiles() {
    toolkit.SetMessageHook([this](std::string_view text, std::string_view, shell::MessageStyle) {
      messages.emplace_back(text);
    });
    settings::RegisterScreens(program, shared);
    EXPECT_TRUE(dir.isValid());
    old_dir = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(dir.path()));
  }
  ~SettingsFiles() override { QDir::setCurrent(old_dir); }

  // The files and folders of the working directory, by name.
  QStringList Entries() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
  }

  QTemporaryDir dir;
  QString old_dir;
  ui::QtToolkit toolkit;
  shell::Program program{toolkit};
  // Shared with the settings screen's handlers.
  std::shared_ptr<DisplaySettings> shared = std::make_shared<DisplaySettings>();
  DisplaySettings& record = *shared;
  std::vector<std::string> messages;
};

// ---- Loading -----------------------------------------------------------------

struct LoadCase {
  const char* name;
  std::function<void()> make;            // what stands at settings.kx
  std::optional<DisplaySettings> gives;  // nullopt: all the defaults
  // Why a file that is there cannot be read, which the user is told;
  // kNone: nothing is said.
  files::Failure said = files::Failure::kNone;
  bool needs_root = false;  // making the case takes root's rights
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadingSettings : public SettingsFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingSettings, GivesTheFilesSettingsOrTheDefaults) {
  const LoadCase& c = GetParam();
  if (c.needs_root && geteuid() != 0) GTEST_SKIP() << "only root can make this case";
  ASSERT_NO_FATAL_FAILURE(c.make());
  // Start from a record that is neither, so that a field left as it was shows.
  record = Record("stale", 9, 1, 1);

  settings::LoadSettings(program, record);
  const DisplaySettings want = c.gives.value_or(DisplaySettings{});
  EXPECT_EQ(record, want) << "got \"" << record.FormatPattern << "\"," << record.DecimalPlaces
                          << "," << record.ScientificNotation << "," << record.TrailingZeroes;

  // The settings screen shows the record in controls that can hold it.
  program.ShowScreen(settings::kSettingsScreen);
  EXPECT_EQ(program.Value(settings::kSettingsScreen, "HScroll1"), want.DecimalPlaces);
  EXPECT_EQ(program.Text(settings::kSettingsScreen, "decimal"),
            numtext::NumberToText(want.DecimalPlaces));
  EXPECT_EQ(program.Value(settings::kSettingsScreen, "Check1"), want.ScientificNotation);
  EXPECT_EQ(program.Value(settings::kSettingsScreen, "Check2"), want.TrailingZeroes);
  if (c.said == files::Failure::kNone) {
    EXPECT_TRUE(messages.empty());
  } else {
    EXPECT_EQ(messages, std::vector<std::string>{std::string(settings::ReadFailedText(c.said))});
  }
}

QByteArray Garbage(std::size_t size) {
  std::mt19937 random(95);
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  for (std::size_t i = 0; i < size; ++i) bytes.append(static_cast<char>(random() & 0xFF));
  return bytes;
}

// A file of `size` bytes that starts with `head`; the rest is a hole that
// reads as NULs, so that it costs no disk space.
void SparseFile(const QByteArray& head, qint64 size) {
  QFile f("settings.kx");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(head), head.size());
  ASSERT_TRUE(f.resize(size));
}

constexpr qint64 k64MiB = 64LL << 20;

INSTANTIATE_TEST_SUITE_P(
    All, LoadingSettings,
    ::testing::Values(
        LoadCase{"missing", [] {}, std::nullopt},
        LoadCase{"empty", [] { WriteFile("settings.kx", ""); }, std::nullopt},
        LoadCase{"valid_line", [] { WriteFile("settings.kx", kValidLine.c_str()); }, kValidRecord},
        LoadCase{"a_directory", [] { ASSERT_TRUE(QDir().mkdir("settings.kx")); }, std::nullopt,
                 files::Failure::kNotRegularFile},
        // A link is followed to what it names: a regular file is read.
        LoadCase{"symlink_to_a_valid_file",
                 [] {
                   WriteFile("elsewhere.kx", kValidLine.c_str());
                   ASSERT_EQ(symlink("elsewhere.kx", "settings.kx"), 0);
                 },
                 kValidRecord},
        LoadCase{"dangling_symlink",
                 [] { ASSERT_EQ(symlink("no-such-file.kx", "settings.kx"), 0); }, std::nullopt},
        LoadCase{"symlink_to_a_directory", [] { ASSERT_EQ(symlink(".", "settings.kx"), 0); },
                 std::nullopt, files::Failure::kNotRegularFile},
        // Another user's link is not followed, and the user is told.
        LoadCase{"symlink_of_another_user",
                 [] {
                   WriteFile("elsewhere.kx", kValidLine.c_str());
                   ASSERT_EQ(symlink("elsewhere.kx", "settings.kx"), 0);
                   ASSERT_EQ(lchown("settings.kx", 65534, 65534), 0);
                 },
                 std::nullopt, files::Failure::kForeignLink, true},
        // Endless devices and a pipe with no writer would never end a read,
        // or never open: none of them is read.
        LoadCase{"symlink_to_dev_zero", [] { ASSERT_EQ(symlink("/dev/zero", "settings.kx"), 0); },
                 std::nullopt, files::Failure::kNotRegularFile},
        LoadCase{"symlink_to_dev_urandom",
                 [] { ASSERT_EQ(symlink("/dev/urandom", "settings.kx"), 0); }, std::nullopt,
                 files::Failure::kNotRegularFile},
        LoadCase{"fifo", [] { ASSERT_EQ(mkfifo("settings.kx", 0600), 0); }, std::nullopt,
                 files::Failure::kNotRegularFile},
        // Only the first few KiB are read.
        LoadCase{"huge_file_after_a_valid_line",
                 [] { SparseFile(QByteArray::fromStdString(kValidLine), k64MiB); }, kValidRecord},
        LoadCase{"huge_file_of_nuls", [] { SparseFile({}, k64MiB); }, std::nullopt},
        LoadCase{"binary_garbage", [] { WriteFile("settings.kx", Garbage(100000)); }, std::nullopt},
        // Longer than what is read: the closing quote is never seen.
        LoadCase{"pattern_of_10000_characters",
                 [] {
                   WriteFile("settings.kx", QByteArray::fromStdString(
                                                "\"" + std::string(10000, '0') + "\",5,0,1\r\n"));
                 },
                 std::nullopt},
        LoadCase{"valid_line_then_a_megabyte_of_garbage",
                 [] {
                   WriteFile("settings.kx",
                             QByteArray::fromStdString(kValidLine) + Garbage(1 << 20));
                 },
                 kValidRecord}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saving --------------------------------------------------------------------

// What a failed save must leave: the old file byte for byte (or no file), a
// message to the user, no temporary file in the folder.
struct SaveCase {
  const char* name;
  const char* old_contents;         // nullptr: no old settings.kx
  std::function<void()> prepare;    // what else stands in the folder
  std::function<void()> inject;     // the fault, made just before the save
  std::function<void()> undo;       // and undone just after it
  files::Failure gives;             // kNone: saved; else the cause the user is told
  bool needs_unprivileged = false;  // permissions do not stop root
  bool needs_root = false;          // making the case takes root's rights
  std::function<void()> verify{};   // what else must hold afterwards
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SavingSettings : public SettingsFiles, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavingSettings, WritesTheLineOrLeavesTheOldFileAndTellsTheUser) {
  const SaveCase& c = GetParam();
  if (c.needs_unprivileged && geteuid() == 0) {
    GTEST_SKIP() << "running as root: folder permissions do not stop a write";
  }
  if (c.needs_root && geteuid() != 0) {
    GTEST_SKIP() << "only root can make this case";
  }
  if (c.old_contents != nullptr) {
    ASSERT_NO_FATAL_FAILURE(WriteFile("settings.kx", c.old_contents));
  }
  if (c.prepare) {
    ASSERT_NO_FATAL_FAILURE(c.prepare());
  }
  program.ShowScreen(settings::kSettingsScreen);
  program.SetValue(settings::kSettingsScreen, "HScroll1", 2);
  program.SetValue(settings::kSettingsScreen, "Check1", 1);
  program.SetValue(settings::kSettingsScreen, "Check2", 0);
  const QStringList before = Entries();

  if (c.inject) c.inject();
  const bool saved = settings::SaveSettings(program, record);
  if (c.undo) c.undo();

  EXPECT_EQ(saved, c.gives == files::Failure::kNone);
  // The record takes the screen's values either way.
  EXPECT_EQ(record.FormatPattern, "0.0#E-");
  if (c.gives == files::Failure::kNone) {
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ReadAll("settings.kx"), QByteArray("\"0.0#E-\",2,1,0\r\n"));
  } else {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], settings::SaveFailedText(c.gives));
    EXPECT_EQ(Entries(), before) << "a temporary file was left behind, or the old one went";
    if (c.old_contents != nullptr) {
      EXPECT_EQ(ReadAll("settings.kx"), QByteArray(c.old_contents));
    }
  }
  if (c.verify) c.verify();
}

// A file size limit makes every write beyond a few bytes fail as a full disk
// would, for root as well. The signal it raises is ignored for the save.
struct rlimit saved_limit;
void LimitFileSize() {
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved_limit;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
}
void RestoreFileSize() {
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  std::signal(SIGXFSZ, SIG_DFL);
}

const char kOldLine[] = "\"0.000\",3,0,1\r\n";
const char kNewLine[] = "\"0.0#E-\",2,1,0\r\n";
constexpr uid_t kNobody = 65534;

// The entry at `path` itself (not what it leads to).
std::optional<struct stat> Entry(const char* path) {
  struct stat st = {};
  if (lstat(path, &st) != 0) return std::nullopt;
  return st;
}
bool HasType(const char* path, mode_t type) {
  const auto st = Entry(path);
  return st && (st->st_mode & S_IFMT) == type;
}
unsigned Mode(const char* path) {
  const auto st = Entry(path);
  return st ? static_cast<unsigned>(st->st_mode & 07777) : 0u;
}
bool IsLink(const char* path, const char* to) {
  char target[256] = {};
  const ssize_t n = readlink(path, target, sizeof target - 1);
  return n > 0 && std::string(target, static_cast<std::size_t>(n)) == to;
}
void MakeSocket(const char* path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);  // the socket file stays
}

INSTANTIATE_TEST_SUITE_P(
    All, SavingSettings,
    ::testing::Values(
        SaveCase{"new_file", nullptr, nullptr, nullptr, nullptr, files::Failure::kNone},
        SaveCase{"over_an_old_file", kOldLine, nullptr, nullptr, nullptr, files::Failure::kNone},
        SaveCase{"disk_full_over_an_old_file", kOldLine, nullptr, LimitFileSize, RestoreFileSize,
                 files::Failure::kNoSpace},
        SaveCase{"disk_full_without_an_old_file", nullptr, nullptr, LimitFileSize, RestoreFileSize,
                 files::Failure::kNoSpace},
        // The new file cannot be renamed over a folder of that name.
        SaveCase{"settings_kx_is_a_folder", nullptr,
                 [] {
                   ASSERT_TRUE(QDir().mkdir("settings.kx"));
                   WriteFile("settings.kx/keep", "kept");
                 },
                 nullptr, [] { EXPECT_EQ(ReadAll("settings.kx/keep"), QByteArray("kept")); },
                 files::Failure::kNotRegularFile},
        SaveCase{"read_only_folder", kOldLine, nullptr, [] { chmod(".", 0555); },
                 [] { chmod(".", 0755); }, files::Failure::kNoPermission, true},
        // A link of the user's own is followed: its target gets the line and
        // the link stays a link.
        SaveCase{"own_symlink_to_a_file", nullptr,
                 [] {
                   WriteFile("target.kx", kOldLine);
                   ASSERT_EQ(symlink("target.kx", "settings.kx"), 0);
                 },
                 nullptr, nullptr, files::Failure::kNone, false, false,
                 [] {
                   EXPECT_TRUE(IsLink("settings.kx", "target.kx"));
                   EXPECT_EQ(ReadAll("target.kx"), QByteArray(kNewLine));
                 }},
        // ".." after a link to a folder, as the kernel takes it: the
        // parent of the folder the link names.
        SaveCase{"own_symlink_through_a_link_to_a_folder_and_dotdot", nullptr,
                 [] {
                   ASSERT_TRUE(QDir().mkpath("a/b"));
                   ASSERT_EQ(symlink("a/b", "sub"), 0);
                   ASSERT_EQ(symlink("sub/../target.kx", "settings.kx"), 0);
                   WriteFile("target.kx", kOldLine);
                 },
                 nullptr, nullptr, files::Failure::kNone, false, false,
                 [] {
                   EXPECT_EQ(ReadAll("a/target.kx"), QByteArray(kNewLine));
                   EXPECT_EQ(ReadAll("target.kx"), QByteArray(kOldLine));
                 }},
        SaveCase{"own_dangling_symlink", nullptr,
                 [] { ASSERT_EQ(symlink("target.kx", "settings.kx"), 0); }, nullptr, nullptr,
                 files::Failure::kNone, false, false,
                 [] {
                   EXPECT_TRUE(IsLink("settings.kx", "target.kx"));
                   EXPECT_EQ(ReadAll("target.kx"), QByteArray(kNewLine));
                 }},
        // Anything but a regular file is left as it is, and nothing hangs on
        // a pipe with no reader.
        SaveCase{"own_symlink_to_a_folder", nullptr,
                 [] {
                   ASSERT_TRUE(QDir().mkdir("folder"));
                   ASSERT_EQ(symlink("folder", "settings.kx"), 0);
                 },
                 nullptr, nullptr, files::Failure::kNotRegularFile, false, false,
                 [] {
                   EXPECT_TRUE(IsLink("settings.kx", "folder"));
                   EXPECT_TRUE(QDir("folder").isEmpty());
                 }},
        SaveCase{"fifo", nullptr, [] { ASSERT_EQ(mkfifo("settings.kx", 0600), 0); }, nullptr,
                 nullptr, files::Failure::kNotRegularFile, false, false,
                 [] { EXPECT_TRUE(HasType("settings.kx", S_IFIFO)); }},
        SaveCase{"own_symlink_to_a_fifo", nullptr,
                 [] {
                   ASSERT_EQ(mkfifo("pipe", 0600), 0);
                   ASSERT_EQ(symlink("pipe", "settings.kx"), 0);
                 },
                 nullptr, nullptr, files::Failure::kNotRegularFile, false, false,
                 [] {
                   EXPECT_TRUE(IsLink("settings.kx", "pipe"));
                   EXPECT_TRUE(HasType("pipe", S_IFIFO));
                 }},
        SaveCase{"socket", nullptr, [] { ASSERT_NO_FATAL_FAILURE(MakeSocket("settings.kx")); },
                 nullptr, nullptr, files::Failure::kNotRegularFile, false, false,
                 [] { EXPECT_TRUE(HasType("settings.kx", S_IFSOCK)); }},
        // A device node of its own, with the numbers of /dev/null, so that
        // a save that went wrong could harm nothing outside the folder.
        SaveCase{"own_symlink_to_a_device", nullptr,
                 [] {
                   ASSERT_EQ(mknod("null", S_IFCHR | 0666, makedev(1, 3)), 0);
                   ASSERT_EQ(symlink("null", "settings.kx"), 0);
                 },
                 nullptr, nullptr, files::Failure::kNotRegularFile, false, true,
                 [] {
                   EXPECT_TRUE(IsLink("settings.kx", "null"));
                   EXPECT_TRUE(HasType("null", S_IFCHR));
                 }},
        // Another user's link is not followed, whatever it leads to.
        SaveCase{"symlink_of_another_user", nullptr,
                 [] {
                   WriteFile("target.kx", kOldLine);
                   ASSERT_EQ(symlink("target.kx", "settings.kx"), 0);
                   ASSERT_EQ(lchown("settings.kx", kNobody, kNobody), 0);
                 },
                 nullptr, nullptr, files::Failure::kForeignLink, false, true,
                 [] {
                   EXPECT_TRUE(IsLink("settings.kx", "target.kx"));
                   EXPECT_EQ(ReadAll("target.kx"), QByteArray(kOldLine));
                 }},
        // A replaced file keeps its permission bits.
        SaveCase{"keeps_the_mode_of_the_old_file", kOldLine,
                 [] { ASSERT_EQ(chmod("settings.kx", 0640), 0); }, nullptr, nullptr,
                 files::Failure::kNone, false, false,
                 [] { EXPECT_EQ(Mode("settings.kx"), 0640u); }},
        // A file its owner may not write is not replaced, by root neither.
        SaveCase{"read_only_file", kOldLine, [] { ASSERT_EQ(chmod("settings.kx", 0444), 0); },
                 nullptr, nullptr, files::Failure::kWriteProtected, false, false,
                 [] { EXPECT_EQ(Mode("settings.kx"), 0444u); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The working directory removed under the program: no temporary file can be
// made there.
TEST_F(SettingsFiles, SaveIntoARemovedFolderTellsTheUser) {
  program.ShowScreen(settings::kSettingsScreen);
  const QString path = dir.path();
  ASSERT_TRUE(QDir().rmdir(path));
  EXPECT_FALSE(settings::SaveSettings(program, record));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], settings::SaveFailedText(files::Failure::kFolderGone));
  EXPECT_FALSE(QFileInfo::exists(path));
  QDir().mkdir(path);  // for QTemporaryDir's clean-up
}

}  // namespace
