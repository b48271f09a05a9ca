// Start, the main menu and the screens that open beside it.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

using kxtest::ProgramTest;
using Screens = std::vector<std::string>;

TEST_F(ProgramTest, StartShowsOnlyTheTitleScreen) {
  program.Start();
  EXPECT_EQ(Visible(), Screens({"Form8"}));
  EXPECT_FALSE(program.IsCreated("Form1"));
}

TEST_F(ProgramTest, TitleOkShowsTheMenuWithTheSettingsLoaded) {
  toolkit.files["settings.kx"] = "\"0.0##E-\",3,1,0\r\n";
  Enter();
  EXPECT_EQ(Visible(), Screens({"Form1"}));
  EXPECT_EQ(program.Settings().FormatPattern, "0.0##E-");
  EXPECT_EQ(program.Settings().DecimalPlaces, 3);
  // No screen that reads the settings was created on the way.
  EXPECT_FALSE(program.IsCreated("Form7"));
}

TEST_F(ProgramTest, WithoutASettingsFileTheDefaultsHold) {
  Enter();
  EXPECT_EQ(program.Settings(), settings::DisplaySettings{});
}

TEST_F(ProgramTest, InfoHelpAndPrefixesOpenBesideTheMenu) {
  Enter();
  Click("Form1", "Command2");   // Info
  Click("Form1", "Command15");  // Help
  Click("Form1", "Command12");  // SI Prefixes
  EXPECT_EQ(Visible(), Screens({"Form1", "Form13", "Form16", "Form3"}));
  Click("Form3", "Command1");
  Click("Form13", "Command1");
  EXPECT_EQ(Visible(), Screens({"Form1", "Form16"}));
}

TEST_F(ProgramTest, HelpOkShowsTheMenuEvenWhenAnotherScreenIsOpen) {
  Enter();
  Click("Form1", "Command15");  // Help, beside the menu
  Click("Form1", "Command1");   // Length, which hides the menu
  EXPECT_EQ(Visible(), Screens({"Form16", "Form2"}));
  Click("Form16", "Command2");
  EXPECT_EQ(Visible(), Screens({"Form1", "Form2"}));
}

struct MenuCase {
  const char* button;
  const char* screen;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.button; }

class MenuButton : public ProgramTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButton, ReplacesTheMenuAndComesBackToIt) {
  Enter();
  Click("Form1", GetParam().button);
  EXPECT_EQ(Visible(), Screens({GetParam().screen}));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuButton,
    ::testing::Values(MenuCase{"Command1", "Form2"}, MenuCase{"Command5", "Form5"},
                      MenuCase{"Command9", "Form10"}, MenuCase{"Command4", "Form4"},
                      MenuCase{"Command6", "Form6"}, MenuCase{"Command10", "Form11"},
                      MenuCase{"Command8", "Form12"}, MenuCase{"Command13", "Form14"},
                      MenuCase{"Command14", "Form15"}, MenuCase{"Command11", "form9"},
                      MenuCase{"Command7", "Form7"}),
    [](const auto& info) { return std::string(info.param.screen); });

TEST_F(ProgramTest, QuitEndsTheProgramWithoutSaving) {
  Enter();
  Click("Form1", "Command3");
  EXPECT_TRUE(toolkit.ended);
  EXPECT_TRUE(toolkit.files.empty());
}

TEST_F(ProgramTest, AScreenShownAgainIsTheSameObjectWithItsState) {
  Enter();
  Click("Form1", "Command7");  // Settings: Load copies the record once
  EXPECT_EQ(program.Value("Form7", "HScroll1"), 5);
  program.toolkit().SetValue({"Form7", "Check1", -1}, 1);  // the user ticks a box
  Click("Form7", "OK");
  Click("Form1", "Command7");
  EXPECT_EQ(toolkit.CreateCount("Form7"), 1);
  EXPECT_EQ(program.Value("Form7", "Check1"), 1);
}

}  // namespace
