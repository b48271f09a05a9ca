// What the user is told when the settings file cannot be saved or read: the
// message of each cause, once, with the old file kept on a failed save and
// the defaults taken on a failed read; a missing file at start says nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/settings.h"
#include "shell/program.h"
#include "support/memory_toolkit.h"

namespace {

using files::Failure;
using settings::DisplaySettings;

// A valid line whose values differ from the defaults: one decimal place against the default five.
// A record or a file that took the wrong source therefore shows up in the comparisons.
const std::string kOldFile = "\"0.0\",1,0,1\r\n";

// One cause of failure with its two messages. Each row drives both TEST_P bodies below: one hands
// the failure to the toolkit's writes and checks save, the other hands it to its reads and checks
// read.
struct MessageCase {
  // Becomes the test's name suffix through the lambda at the end of the table, so it must be
  // unique there and hold just letters, digits and underscores.
  std::string name;
  Failure failure;
  std::string save;  // the message of a failed "  Save Settings"
  std::string read;  // the message at start, when the file is there but cannot be read
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

// GoogleTest builds a new fixture for each test and each row, so the message list starts empty and
// the counts of one below are exact.
class FileMessages : public testing::TestWithParam<MessageCase> {
 protected:
  // The body runs after the members declared below it are initialized, so program and shared are
  // ready to be passed on here.
  FileMessages() { settings::RegisterScreens(program, shared); }

  // Must stay above program: members are initialized in the order of declaration, and program is
  // built from this toolkit. They are destroyed in reverse, so the toolkit also outlives the
  // program.
  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  // Shared with the settings screen's handlers.
  std::shared_ptr<DisplaySettings> shared = std::make_shared<DisplaySettings>();
  // A second name for the record that shared owns, not a copy, so what a test changes here is what
  // the screen's handlers see. It must follow shared, which it dereferences on initialization.
  DisplaySettings& record = *shared;
};

TEST_P(FileMessages, ASaveThatFailsSaysWhyAndKeepsTheOldFile) {
  const MessageCase& c = GetParam();
  // The old file is put straight into the toolkit's map, so no write is involved in setting it up.
  toolkit.files["settings.kx"] = kOldFile;
  program.ShowScreen(settings::kSettingsScreen);
  // Set after the screen is shown, so the failure is in force for the save but not while the
  // screen opens.
  toolkit.write_failure = c.failure;
  EXPECT_FALSE(settings::SaveSettings(program, record));
  // The record still holds the defaults, whose line begins "0.00000",5, so a save that got through
  // would differ from the old bytes. If the entry had been removed, at() would throw and the test
  // would fail as well.
  EXPECT_EQ(toolkit.files.at("settings.kx"), kOldFile);
  // ASSERT stops the test here when the count is wrong, since indexing an empty list on the next
  // line would be undefined behaviour. The count also takes in anything said while the screen
  // opened.
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text, c.save);
  EXPECT_EQ(toolkit.messages[0].caption, "KX Zuzizuv 95");
  EXPECT_EQ(toolkit.messages[0].style, shell::MessageStyle::Exclamation);
}

TEST_P(FileMessages, AFileThatCannotBeReadIsSaidOnceAndGivesTheDefaults) {
  const MessageCase& c = GetParam();
  toolkit.files["settings.kx"] = kOldFile;
  // The file is present and holds valid contents, so it is this failure, not a missing or
  // malformed file, that leads to the defaults.
  toolkit.read_failure = c.failure;
  // Nine places and a stale pattern are neither the defaults nor the file's values. Without them
  // the record would already equal the defaults, and a load that did nothing would pass.
  record.DecimalPlaces = 9;
  record.FormatPattern = "stale";
  settings::LoadSettings(program, record);
  // Compares the whole record, so a field left at its stale value or taken from the file fails the
  // test.
  EXPECT_EQ(record, DisplaySettings{});
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text, c.read);
  EXPECT_EQ(toolkit.messages[0].caption, "KX Zuzizuv 95");
  EXPECT_EQ(toolkit.messages[0].style, shell::MessageStyle::Exclamation);
  // The screen then opens on the defaults, and says nothing more.
  program.ShowScreen(settings::kSettingsScreen);
  // Five is the default number of places. The stale record had nine and the file has one, so the
  // scroll bar can't have got its value from either.
  EXPECT_EQ(program.Value(settings::kSettingsScreen, "HScroll1"), 5);
  // The list is never cleared, so a count still at one means that opening the screen added no
  // message, even with read_failure still set.
  EXPECT_EQ(toolkit.messages.size(), 1u);
}

// Every cause but kNone and kMissing a file call can give.
INSTANTIATE_TEST_SUITE_P(
    Table, FileMessages,
    testing::Values(
        MessageCase{"read_only_file_system", Failure::kReadOnlyFileSystem,
                    "The settings could not be saved to settings.kx: the file system is "
                    "read-only.",
                    "The settings could not be read from settings.kx: the file system is "
                    "read-only. The default settings are used."},
        MessageCase{"no_space", Failure::kNoSpace,
                    "The settings could not be saved to settings.kx: there is no space left on "
                    "the disk.",
                    "The settings could not be read from settings.kx: there is no space left on "
                    "the disk. The default settings are used."},
        MessageCase{"no_permission", Failure::kNoPermission,
                    "The settings could not be saved to settings.kx: you do not have permission "
                    "to write there.",
                    "The settings could not be read from settings.kx: you do not have permission "
                    "to read it. The default settings are used."},
        MessageCase{"not_yours", Failure::kNotYours,
                    "The settings could not be saved to settings.kx: the file belongs to another "
                    "user.",
                    "The settings could not be read from settings.kx: the file belongs to another "
                    "user. The default settings are used."},
        MessageCase{"write_protected", Failure::kWriteProtected,
                    "The settings could not be saved to settings.kx: the file is "
                    "write-protected.",
                    "The settings could not be read from settings.kx: the file is "
                    "write-protected. The default settings are used."},
        MessageCase{"foreign_link", Failure::kForeignLink,
                    "The settings could not be saved to settings.kx: it leads through a link "
                    "that belongs to another user.",
                    "The settings could not be read from settings.kx: it leads through a link "
                    "that belongs to another user. The default settings are used."},
        MessageCase{"not_a_regular_file", Failure::kNotRegularFile,
                    "The settings could not be saved to settings.kx: it is not a regular file.",
                    "The settings could not be read from settings.kx: it is not a regular file. "
                    "The default settings are used."},
        MessageCase{"folder_gone", Failure::kFolderGone,
                    "The settings could not be saved to settings.kx: its folder no longer "
                    "exists.",
                    "The settings could not be read from settings.kx: its folder no longer "
                    "exists. The default settings are used."},
        MessageCase{"immutable", Failure::kImmutable,
                    "The settings could not be saved to settings.kx: the file or its folder is "
                    "locked against all changes.",
                    "The settings could not be read from settings.kx: the file or its folder is "
                    "locked against all changes. The default settings are used."},
        MessageCase{"attributes_not_kept", Failure::kAttributesNotKept,
                    "The settings could not be saved to settings.kx: the file's group, "
                    "permissions or attributes could not be kept.",
                    "The settings could not be read from settings.kx: the file's group, "
                    "permissions or attributes could not be kept. The default settings are "
                    "used."},
        MessageCase{"too_many_links", Failure::kTooManyLinks,
                    "The settings could not be saved to settings.kx: it leads through too many "
                    "links.",
                    "The settings could not be read from settings.kx: it leads through too many "
                    "links. The default settings are used."},
        MessageCase{"input_output", Failure::kInputOutput,
                    "The settings could not be saved to settings.kx: writing to the disk failed.",
                    "The settings could not be read from settings.kx: reading from the disk "
                    "failed. The default settings are used."}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// A first start has no settings file: nothing is said, the defaults are used.
TEST(FileMessagesAtStart, AMissingFileIsSilent) {
  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  // A plain local record is enough, because loading needs no registered screen.
  DisplaySettings record;
  // Differs from the default of five, so the comparison below proves that the load reset the
  // record.
  record.DecimalPlaces = 9;
  // The toolkit's files hold no settings.kx at this point and no read failure has been set, which
  // makes this the plain missing-file case.
  settings::LoadSettings(program, record);
  EXPECT_EQ(record, DisplaySettings{});
  EXPECT_TRUE(toolkit.messages.empty());
  // Nor does a file read whole, valid or not.
  toolkit.files["settings.kx"] = "not settings";
  // This text has no number fields after its pattern, so it is not a valid settings line. Messages
  // add up over both loads, so the empty list below covers the two together.
  settings::LoadSettings(program, record);
  EXPECT_TRUE(toolkit.messages.empty());
}

}  // namespace
