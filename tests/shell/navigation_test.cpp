// Start, the main menu and the screens that open beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "program_fixture.h"

namespace {

using kxtest::ProgramTest;
using namespace shell;

// The names of screens, as VisibleScreens gives them.
std::vector<std::string> Screens(std::initializer_list<std::string_view> names) {
  return {names.begin(), names.end()};
}

TEST_F(ProgramTest, StartShowsOnlyTheTitleScreen) {
  program.Start();
  EXPECT_EQ(Visible(), Screens({kTitleScreen}));
  EXPECT_FALSE(program.IsCreated(kMainMenu));
}

TEST_F(ProgramTest, TitleOkShowsTheMenuWithTheSettingsLoaded) {
  toolkit.files["settings.kx"] = "\"0.0##E-\",3,1,0\r\n";
  Enter();
  EXPECT_EQ(Visible(), Screens({kMainMenu}));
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
  EXPECT_EQ(Visible(), Screens({kMainMenu, kPrefixScreen, kHelpScreen, kInfoScreen}));
  Click(kInfoScreen, "Command1");
  Click(kPrefixScreen, "Command1");
  EXPECT_EQ(Visible(), Screens({kMainMenu, kHelpScreen}));
}

TEST_F(ProgramTest, HelpOkShowsTheMenuEvenWhenAnotherScreenIsOpen) {
  Enter();
  Click(kMainMenu, "Command15");  // Help, beside the menu
  Click(kMainMenu, "Command1");   // Length, which hides the menu
  EXPECT_EQ(Visible(), Screens({kHelpScreen, kLengthScreen}));
  Click(kHelpScreen, "Command2");
  EXPECT_EQ(Visible(), Screens({kMainMenu, kLengthScreen}));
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
  EXPECT_EQ(Visible(), Screens({c.screen}));
  Click(c.screen, c.back);
  EXPECT_EQ(Visible(), Screens({kMainMenu}));
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MenuButton,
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
  toolkit.SetValue({kSettingsScreen, "Check1", -1}, 1);  // the user ticks a box
  Click(kSettingsScreen, "OK");
  Click(kMainMenu, "Command7");
  EXPECT_EQ(toolkit.CreateCount(kSettingsScreen), 1);
  EXPECT_EQ(program.Value(kSettingsScreen, "Check1"), 1);
}

// A fault in the screen tables stops the program at Start, before its first
// window, with one line that names it: a title screen (Form8) whose one
// binding is the case's, beside a main menu.
struct StartCase {
  const char* name;
  Binding binding;
  std::string_view closeControl;
  std::string line;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartFault : public ::testing::TestWithParam<StartCase> {};

ScreenDef TitleWith(const StartCase& c) {
  ScreenDef def;
  def.desc = {.name = kTitleScreen,
              .closeControl = c.closeControl,
              .controls = {Button("Command1", "OK", {0, 0, 10, 10}),
                           Label("Label1", "Title", {0, 20, 10, 10})}};
  def.bindings = {c.binding};
  return def;
}

TEST_P(StartFault, StopsTheProgramBeforeItsFirstWindow) {
  const StartCase& c = GetParam();
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, [&c] { return TitleWith(c); });
  program.Register(kMainMenu, [] { return ScreenDef{.desc = {.name = kMainMenu}}; });
  EXPECT_EQ(program.Start(), c.line);
  EXPECT_FALSE(program.IsCreated(kTitleScreen));
  EXPECT_EQ(toolkit.CreateCount(kTitleScreen), 0);
}

const auto kNoHandler = Handler{};
const auto kIgnore = [](Program&, Event&) {};

INSTANTIATE_TEST_SUITE_P(
    Registry, StartFault,
    ::testing::Values(
        StartCase{"UnknownScreen", Navigate("Command1", kTitleScreen, "Form99"), "",
                  "screen Form8 control Command1 Click navigates to unknown screen Form99"},
        StartCase{"UnknownControl", Navigate("Command9", kTitleScreen, kMainMenu), "",
                  "screen Form8 binds unknown control Command9"},
        StartCase{"NoHandler",
                  {"Command1", EventKind::Click, kNoHandler},
                  "",
                  "screen Form8 control Command1 Click has no handler"},
        StartCase{"EventNeverRaised",
                  {"Label1", EventKind::Click, kIgnore},
                  "",
                  "screen Form8 control Label1 Click is never raised"},
        StartCase{"KeysNotSeenFirst",
                  {"", EventKind::KeyPress, kIgnore},
                  "",
                  "screen Form8 KeyPress is never raised"},
        StartCase{"CloseControlWithoutClick",
                  {"", EventKind::Load, kIgnore},
                  "Command1",
                  "screen Form8 closes by control Command1, which has no Click"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same faults in a screen other than the title stop the program too,
// though Start keeps no definition but the title screen's.
TEST_P(StartFault, StopsTheProgramFromAnotherScreen) {
  const StartCase& c = GetParam();
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  const StartCase fine{"", Navigate("Command1", kTitleScreen, kMainMenu), "", ""};
  program.Register(kTitleScreen, [&fine] { return TitleWith(fine); });
  program.Register(kMainMenu, [&c] {
    ScreenDef def = TitleWith(c);
    def.desc.name = kMainMenu;
    return def;
  });
  std::string line = c.line;
  line.replace(0, std::string_view("screen Form8").size(), "screen Form1");
  EXPECT_EQ(program.Start(), line);
  EXPECT_EQ(toolkit.CreateCount(kTitleScreen), 0);
}

// Start makes every definition to check it and keeps the title screen's
// alone; any other is made again when its screen is first shown, and never
// after.
TEST(Registry, AScreenIsDefinedAtStartAndAgainAtItsFirstShowing) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  int titles = 0, menus = 0;
  const StartCase fine{"", Navigate("Command1", kTitleScreen, kMainMenu), "", ""};
  program.Register(kTitleScreen, [&] {
    ++titles;
    return TitleWith(fine);
  });
  program.Register(kMainMenu, [&menus] {
    ++menus;
    return ScreenDef{.desc = {.name = kMainMenu}};
  });
  ASSERT_EQ(program.Start(), std::nullopt);
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(menus, 1);
  program.ShowScreen(kMainMenu);
  program.HideScreen(kMainMenu);
  program.ShowScreen(kMainMenu);
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(menus, 2);
  EXPECT_EQ(toolkit.CreateCount(kMainMenu), 1);
}

TEST(Registry, AnEventBoundTwiceStopsTheProgram) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, [] {
    ScreenDef def = TitleWith({"", Navigate("Command1", kTitleScreen, ""), "", ""});
    def.bindings.push_back(Navigate("Command1", kTitleScreen, ""));
    return def;
  });
  EXPECT_EQ(program.Start(), "screen Form8 control Command1 Click is bound twice");
}

TEST(Registry, AScreenRegisteredTwiceStopsTheProgram) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  const StartCase fine{"", Navigate("Command1", kTitleScreen, ""), "", ""};
  program.Register(kTitleScreen, [&fine] { return TitleWith(fine); });
  program.Register(kTitleScreen, [&fine] { return TitleWith(fine); });
  EXPECT_EQ(program.Start(), "screen Form8 is registered twice");
  EXPECT_EQ(toolkit.CreateCount(kTitleScreen), 0);
}

// The executable's start: the fault as one line on standard error, and the
// status it ends with.
TEST(Registry, AFaultAtStartIsOneLineAndStatusOne) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  const auto title = [] { return TitleWith({"", Navigate("Command7", kTitleScreen, ""), "", ""}); };
  program.Register(kTitleScreen, title);
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(app::Start(program, err), 1);
  ASSERT_EQ(std::fseek(err, 0, SEEK_SET), 0);
  char line[256] = {};
  const std::size_t n = std::fread(line, 1, sizeof line - 1, err);
  std::fclose(err);
  EXPECT_EQ(std::string(line, n), "kxzuzizuv95: screen Form8 binds unknown control Command7\n");
  EXPECT_FALSE(program.IsCreated(kTitleScreen));
}

TEST_F(ProgramTest, TheWholeProgramStarts) {
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(app::Start(program, err), 0);
  EXPECT_EQ(std::ftell(err), 0);
  std::fclose(err);
  EXPECT_EQ(Visible(), Screens({kTitleScreen}));
}

// A handler that shows a screen its binding does not name: inside the event
// loop nothing may be thrown, so the step is refused and named on standard
// error; the names Start checks stay every screen the handlers reach.
TEST(Registry, AHandlerReachingAnUndeclaredScreenIsRefused) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, [] {
    ScreenDef def;
    def.desc = {.name = kTitleScreen, .controls = {Button("Command1", "OK", {0, 0, 10, 10})}};
    def.bindings = {
        {"Command1", EventKind::Click, [](Program& p, Event&) { p.ShowScreen(kMainMenu); }}};
    return def;
  });
  program.Register(kMainMenu, [] { return ScreenDef{.desc = {.name = kMainMenu}}; });
  ASSERT_EQ(program.Start(), std::nullopt);
  Event click{.kind = EventKind::Click, .control = "Command1"};
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(program.Dispatch(kTitleScreen, click));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kxzuzizuv95: screen Form8 control Command1 navigates to Form1, which its binding "
            "does not name\n");
  EXPECT_FALSE(program.IsCreated(kMainMenu));
}

// Inside a handler a control no screen has reaches nothing: one line on
// standard error, an empty text, and no throw through the event loop.
TEST_F(ProgramTest, AnUnknownControlAtEventTimeIsOneLineAndNothingElse) {
  Enter();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(program.Text(kMainMenu, "Command99"), "");
  program.SetText(kMainMenu, "Command99", "x");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kxzuzizuv95: screen Form1 has no created control Command99\n"
            "kxzuzizuv95: screen Form1 has no created control Command99\n");
}

}  // namespace
