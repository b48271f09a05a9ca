// Start, the main menu and the screens that open beside it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "program_fixture.h"

namespace {

using kxtest::ProgramTest;
using Screens = std::vector<std::string>;
using namespace shell;

TEST_F(ProgramTest, StartShowsOnlyTheTitleScreen) {
  program.Start();
  EXPECT_EQ(Visible(), Screens({"Form8"}));
  EXPECT_FALSE(program.IsCreated(kMainMenu));
}

TEST_F(ProgramTest, TitleOkShowsTheMenuWithTheSettingsLoaded) {
  toolkit.files["settings.kx"] = "\"0.0##E-\",3,1,0\r\n";
  Enter();
  EXPECT_EQ(Visible(), Screens({"Form1"}));
  EXPECT_EQ(composition.settings().FormatPattern, "0.0##E-");
  EXPECT_EQ(composition.settings().DecimalPlaces, 3);
  // No screen that reads the settings was created on the way.
  EXPECT_FALSE(program.IsCreated(kSettingsScreen));
}

TEST_F(ProgramTest, WithoutASettingsFileTheDefaultsHold) {
  Enter();
  EXPECT_EQ(composition.settings(), settings::DisplaySettings{});
}

TEST_F(ProgramTest, InfoHelpAndPrefixesOpenBesideTheMenu) {
  Enter();
  Click(kMainMenu, "Command2");   // Info
  Click(kMainMenu, "Command15");  // Help
  Click(kMainMenu, "Command12");  // SI Prefixes
  EXPECT_EQ(Visible(), Screens({"Form1", "Form13", "Form16", "Form3"}));
  Click(kInfoScreen, "Command1");
  Click(kPrefixScreen, "Command1");
  EXPECT_EQ(Visible(), Screens({"Form1", "Form16"}));
}

TEST_F(ProgramTest, HelpOkShowsTheMenuEvenWhenAnotherScreenIsOpen) {
  Enter();
  Click(kMainMenu, "Command15");  // Help, beside the menu
  Click(kMainMenu, "Command1");   // Length, which hides the menu
  EXPECT_EQ(Visible(), Screens({"Form16", "Form2"}));
  Click(kHelpScreen, "Command2");
  EXPECT_EQ(Visible(), Screens({"Form1", "Form2"}));
}

struct MenuCase {
  const char* button;
  std::string_view screen;
  const char* back;  // the screen's button back to the menu
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.button; }

class MenuButton : public ProgramTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButton, ReplacesTheMenuAndComesBackToIt) {
  const MenuCase& c = GetParam();
  Enter();
  Click(kMainMenu, c.button);
  EXPECT_EQ(Visible(), Screens({std::string(c.screen)}));
  Click(c.screen, c.back);
  EXPECT_EQ(Visible(), Screens({"Form1"}));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuButton,
    ::testing::Values(MenuCase{"Command1", kLengthScreen, "Command2"},
                      MenuCase{"Command5", kMassScreen, "Command2"},
                      MenuCase{"Command9", kTimeScreen, "Command2"},
                      MenuCase{"Command4", kVolumeScreen, "Command2"},
                      MenuCase{"Command6", kAreaScreen, "Command2"},
                      MenuCase{"Command10", kTemperatureScreen, "Command2"},
                      MenuCase{"Command8", kVelocityScreen, "Command2"},
                      MenuCase{"Command13", kEnergyPowerScreen, "Command2"},
                      MenuCase{"Command14", kPressureScreen, "Command2"},
                      MenuCase{"Command11", kCalculatorScreen, "command1"},
                      MenuCase{"Command7", kSettingsScreen, "OK"}),
    [](const auto& info) { return std::string(info.param.screen); });

TEST_F(ProgramTest, QuitEndsTheProgramWithoutSaving) {
  Enter();
  Click(kMainMenu, "Command3");
  EXPECT_TRUE(toolkit.ended);
  EXPECT_TRUE(toolkit.files.empty());
}

TEST_F(ProgramTest, AScreenShownAgainIsTheSameObjectWithItsState) {
  Enter();
  Click(kMainMenu, "Command7");  // Settings: Load copies the record once
  EXPECT_EQ(program.Value(kSettingsScreen, "HScroll1"), 5);
  program.toolkit().SetValue({kSettingsScreen, "Check1", -1}, 1);  // the user ticks a box
  Click(kSettingsScreen, "OK");
  Click(kMainMenu, "Command7");
  EXPECT_EQ(toolkit.CreateCount(kSettingsScreen), 1);
  EXPECT_EQ(program.Value(kSettingsScreen, "Check1"), 1);
}

// A screen whose bindings name a screen nobody registered: the program does
// not start.
TEST(Registry, AnUnknownNavigationTargetFailsAtStart) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, [] {
    ScreenDef def;
    def.desc = {.name = kTitleScreen, .controls = {Button("Command1", "OK", {0, 0, 10, 10})}};
    def.bindings = {Navigate("Command1", kTitleScreen, "Form99")};
    return def;
  });
  EXPECT_THROW(program.Start(), std::logic_error);
  EXPECT_FALSE(program.IsCreated(kTitleScreen));
}

// A handler that shows a screen its binding does not name fails when it does,
// so the names Start checks are every screen the handlers reach.
TEST(Registry, AHandlerReachingAnUndeclaredScreenFails) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, [] {
    ScreenDef def;
    def.desc = {.name = kTitleScreen, .controls = {Button("Command1", "OK", {0, 0, 10, 10})}};
    def.bindings = {{"Command1", EventKind::Click,
                     [](Program& p, Event&) { p.ShowScreen(kMainMenu); }}};
    return def;
  });
  program.Register(kMainMenu, [] {
    ScreenDef def;
    def.desc.name = kMainMenu;
    return def;
  });
  program.Start();
  Event click{.kind = EventKind::Click, .control = "Command1"};
  EXPECT_THROW(program.Dispatch(kTitleScreen, click), std::logic_error);
  EXPECT_FALSE(program.IsCreated(kMainMenu));
}

}  // namespace
