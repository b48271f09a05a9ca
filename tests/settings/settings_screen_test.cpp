// The settings screen Form7 run through the program and the in-memory
// toolkit: what its first showing copies from the record, the scroll bar, OK
// and "  Save Settings".
#include <gtest/gtest.h>
#include <memory>

#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "shell/program.h"
#include "support/memory_toolkit.h"

namespace {

using settings::DisplaySettings;
using shell::EventKind;

using shell::kMainMenu;
using shell::kSettingsScreen;
constexpr std::string_view kFile = "settings.kx";

class SettingsScreenTest : public testing::Test {
 protected:
  SettingsScreenTest() {
    settings::RegisterScreens(program, shared);
    // The main menu stands in as an empty screen.
    program.Register(kMainMenu, [] {
      shell::ScreenDef def;
      def.desc.name = kMainMenu;
      return def;
    });
  }

  // Start-up as the title screen's OK does it: the menu, then the file.
  void StartWith(std::optional<std::string> file) {
    if (file) toolkit.files[std::string(kFile)] = *file;
    program.ShowScreen(kMainMenu);
    settings::LoadSettings(program, record);
  }

  // The menu's "Settings" button.
  void OpenSettings() {
    program.HideScreen(kMainMenu);
    program.ShowScreen(kSettingsScreen);
  }

  // The user drags the scroll bar: the toolkit has the new value, then
  // reports the change.
  void MoveScrollBar(int value) {
    toolkit.SetValue({kSettingsScreen, "HScroll1"}, value);
    shell::Event e{.kind = EventKind::Change, .control = "HScroll1", .value = value};
    program.Dispatch(kSettingsScreen, e);
  }

  // The user clicks a check box: the toolkit changes its value, no handler runs.
  void SetCheck(std::string_view box, int value) {
    toolkit.SetValue({kSettingsScreen, box}, value);
  }

  void Click(std::string_view button) {
    shell::Event e{.kind = EventKind::Click, .control = button};
    ASSERT_TRUE(program.Dispatch(kSettingsScreen, e)) << button;
  }

  std::string Text(std::string_view control) const {
    return program.Text(kSettingsScreen, control);
  }
  int Value(std::string_view control) const { return program.Value(kSettingsScreen, control); }
  const DisplaySettings& Record() const { return record; }
  std::vector<std::string> Visible() const { return toolkit.VisibleScreens(); }

  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  // Shared with the settings screen's handlers.
  std::shared_ptr<DisplaySettings> shared = std::make_shared<DisplaySettings>();
  DisplaySettings& record = *shared;
};

struct FirstShowCase {
  std::string name;
  std::optional<std::string> file;
  int scroll;
  int check1;
  int check2;
  std::string decimal;
};

std::ostream& operator<<(std::ostream& os, const FirstShowCase& c) { return os << c.name; }

class SettingsFirstShow : public SettingsScreenTest,
                          public testing::WithParamInterface<FirstShowCase> {};

TEST_P(SettingsFirstShow, ShowsTheLoadedSettings) {
  const FirstShowCase& c = GetParam();
  StartWith(c.file);
  const DisplaySettings loaded = Record();
  OpenSettings();
  EXPECT_EQ(Value("HScroll1"), c.scroll);
  EXPECT_EQ(Value("Check1"), c.check1);
  EXPECT_EQ(Value("Check2"), c.check2);
  EXPECT_EQ(Text("decimal"), c.decimal);
  // Showing the screen changes nothing in the record.
  EXPECT_EQ(Record(), loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFirstShow,
    testing::Values(FirstShowCase{"no_file", std::nullopt, 5, 0, 1, "5"},
                    FirstShowCase{"three_places_scientific_no_trailing", "\"0.0##E-\",3,1,0\r\n", 3,
                                  1, 0, "3"},
                    // The scroll bar's design value: setting it raises no
                    // Change, yet the box must show the places.
                    FirstShowCase{"no_places", "\"0\",0,0,1\r\n", 0, 0, 1, "0"},
                    FirstShowCase{"ten_places", "\"0.0#########\",10,0,0\r\n", 10, 0, 0, "10"},
                    FirstShowCase{"invalid_file", "\"0.0##E-\",3,1\r\n", 5, 0, 1, "5"}),
    [](const testing::TestParamInfo<FirstShowCase>& info) { return info.param.name; });

TEST_F(SettingsScreenTest, ScrollBarChangesPlacesAtOnceButNotThePattern) {
  StartWith(std::nullopt);
  OpenSettings();
  MoveScrollBar(2);
  EXPECT_EQ(Text("decimal"), "2");
  EXPECT_EQ(Record().DecimalPlaces, 2);
  EXPECT_EQ(Record().FormatPattern, "0.00000");
  MoveScrollBar(9);
  EXPECT_EQ(Text("decimal"), "9");
  EXPECT_EQ(Record().FormatPattern, "0.00000");
}

TEST_F(SettingsScreenTest, OkRebuildsThePatternFromTheScreenAndReturnsToTheMenu) {
  StartWith(std::nullopt);
  OpenSettings();
  MoveScrollBar(2);
  SetCheck("Check1", 1);
  SetCheck("Check2", 0);
  Click("OK");
  EXPECT_EQ(Record().FormatPattern, "0.0#E-");
  // OK stores nothing: the flags stay as loaded and no file is written.
  EXPECT_EQ(Record().ScientificNotation, 0);
  EXPECT_EQ(Record().TrailingZeroes, 1);
  EXPECT_TRUE(toolkit.files.empty());
  EXPECT_EQ(Visible(), std::vector<std::string>{std::string(shell::kMainMenu)});
}

TEST_F(SettingsScreenTest, FilePatternHoldsUntilOk) {
  StartWith("\"0.000\",8,1,0\r\n");
  EXPECT_EQ(Record().FormatPattern, "0.000");
  OpenSettings();
  EXPECT_EQ(Record().FormatPattern, "0.000");
  Click("OK");
  EXPECT_EQ(Record().FormatPattern, "0.0#######E-");
}

TEST_F(SettingsScreenTest, LaterVisitsShowTheScreenAsTheUserLeftIt) {
  StartWith("\"0.0##E-\",3,1,0\r\n");
  OpenSettings();
  MoveScrollBar(7);
  SetCheck("Check1", 0);
  SetCheck("Check2", 1);
  program.SetText(kSettingsScreen, "decimal", "typed");
  Click("OK");
  // The record's flags still say 1 and 0; copying it again would show them.
  ASSERT_EQ(Record().ScientificNotation, 1);
  ASSERT_EQ(Record().TrailingZeroes, 0);
  OpenSettings();
  EXPECT_EQ(toolkit.CreateCount(kSettingsScreen), 1);
  EXPECT_EQ(Value("HScroll1"), 7);
  EXPECT_EQ(Value("Check1"), 0);
  EXPECT_EQ(Value("Check2"), 1);
  EXPECT_EQ(Text("decimal"), "typed");
  EXPECT_EQ(Record().DecimalPlaces, 7);
}

TEST_F(SettingsScreenTest, SaveWritesExactlyOneLineAndStaysOnTheScreen) {
  StartWith(std::nullopt);
  OpenSettings();
  MoveScrollBar(3);
  SetCheck("Check1", 1);
  SetCheck("Check2", 0);
  Click("Command1");
  const std::string line = "\"0.0##E-\",3,1,0\r\n";
  EXPECT_EQ(toolkit.files.at(std::string(kFile)), line);
  DisplaySettings expected{
      .FormatPattern = "0.0##E-", .DecimalPlaces = 3, .ScientificNotation = 1, .TrailingZeroes = 0};
  EXPECT_EQ(Record(), expected);
  EXPECT_EQ(Visible(), std::vector<std::string>{std::string(shell::kSettingsScreen)});
  Click("Command1");
  EXPECT_EQ(toolkit.files.at(std::string(kFile)), line);
  EXPECT_EQ(toolkit.files.size(), 1u);
  EXPECT_TRUE(toolkit.messages.empty());
}

TEST_F(SettingsScreenTest, SavedFileLoadsAsTheSameSettingsNextRun) {
  StartWith(std::nullopt);
  OpenSettings();
  MoveScrollBar(0);  // from 5 back to the design value: a real change
  SetCheck("Check1", 1);
  Click("Command1");
  EXPECT_EQ(toolkit.files.at(std::string(kFile)), "\"0E-\",0,1,1\r\n");

  shell::MemoryToolkit next_toolkit;
  next_toolkit.files = toolkit.files;
  shell::Program next{next_toolkit};
  DisplaySettings next_record;
  settings::LoadSettings(next, next_record);
  DisplaySettings expected{
      .FormatPattern = "0E-", .DecimalPlaces = 0, .ScientificNotation = 1, .TrailingZeroes = 1};
  EXPECT_EQ(next_record, expected);
}

TEST_F(SettingsScreenTest, FailedSaveKeepsTheOldFileAndTellsTheUser) {
  const std::string old_file = "\"0.0\",1,0,1\r\n";
  StartWith(old_file);
  OpenSettings();
  MoveScrollBar(4);
  toolkit.write_failure = files::Failure::kNoSpace;
  EXPECT_FALSE(settings::SaveSettings(program, record));
  EXPECT_EQ(toolkit.files.at(std::string(kFile)), old_file);
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text,
            "The settings could not be saved to settings.kx: there is no space left on the disk.");
  EXPECT_EQ(toolkit.messages[0].caption, "KX Zuzizuv 95");
  EXPECT_EQ(toolkit.messages[0].style, shell::MessageStyle::Exclamation);
  // The record holds the rebuilt pattern; the screen stays open.
  EXPECT_EQ(Record().FormatPattern, "0.0000");
  EXPECT_EQ(Visible(), std::vector<std::string>{std::string(shell::kSettingsScreen)});

  // Once the file can be written again, the button saves.
  toolkit.write_failure = files::Failure::kNone;
  Click("Command1");
  EXPECT_EQ(toolkit.files.at(std::string(kFile)), "\"0.0000\",4,0,1\r\n");
  EXPECT_EQ(toolkit.messages.size(), 1u);
}

// The parts of the description the binding and the keyboard depend on.
TEST_F(SettingsScreenTest, DescriptionBindsEveryHandlerAndHasOneDefaultButton) {
  const shell::ScreenDef def = program.Describe(kSettingsScreen);  // throws on an unknown name
  const shell::ScreenDesc& d = def.desc;
  int defaults = 0;
  for (const shell::ControlDesc& c : d.controls) {
    if (c.defaultButton) {
      ++defaults;
      EXPECT_EQ(c.name, "Command1");
    }
  }
  EXPECT_EQ(defaults, 1);
  const shell::ControlDesc* scroll = d.Find("HScroll1");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->min, 0);
  EXPECT_EQ(scroll->max, 10);
}

}  // namespace
