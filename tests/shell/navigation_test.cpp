// Start, the main menu and the screens that open beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "program_fixture.h"
#include "shell/screens.h"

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
  const ScreenDesc& menu = *program.Created(kMainMenu);
  EXPECT_EQ(menu.Find("Command2")->caption, "Info");
  EXPECT_EQ(menu.Find("Command15")->caption, "Help");
  EXPECT_EQ(menu.Find("Command12")->caption, "SI Prefixes");
  ::testing::internal::CaptureStderr();
  Click(kMainMenu, "Command2");   // Info
  Click(kMainMenu, "Command15");  // Help
  Click(kMainMenu, "Command12");  // SI Prefixes
  EXPECT_EQ(Visible(), Screens({kMainMenu, kPrefixScreen, kHelpScreen, kInfoScreen}));
  Click(kInfoScreen, "Command1");
  Click(kPrefixScreen, "Command1");
  EXPECT_EQ(Visible(), Screens({kMainMenu, kHelpScreen}));
  // No step of the way reached a screen its binding does not name.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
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
  const char* back;     // the screen's button back to the menu
  const char* caption;  // what the menu's button says
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.button; }

class MenuButton : public ProgramTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButton, ReplacesTheMenuAndComesBackToIt) {
  const MenuCase& c = GetParam();
  Enter();
  EXPECT_EQ(program.Created(kMainMenu)->Find(c.button)->caption, c.caption);
  ::testing::internal::CaptureStderr();
  Click(kMainMenu, c.button);
  EXPECT_EQ(Visible(), Screens({c.screen}));
  Click(c.screen, c.back);
  EXPECT_EQ(Visible(), Screens({kMainMenu}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuButton,
    ::testing::Values(MenuCase{"Command1", kLengthScreen, "Command2", "Length"},
                      MenuCase{"Command5", kMassScreen, "Command2", "Mass"},
                      MenuCase{"Command9", kTimeScreen, "Command2", "Time"},
                      MenuCase{"Command4", kVolumeScreen, "Command2", "Volume"},
                      MenuCase{"Command6", kAreaScreen, "Command2", "Area"},
                      MenuCase{"Command10", kTemperatureScreen, "Command2", "Temperature"},
                      MenuCase{"Command8", kVelocityScreen, "Command2", "Velocity"},
                      MenuCase{"Command13", kEnergyPowerScreen, "Command2",
                               "      Energy            &&  Power"},
                      MenuCase{"Command14", kPressureScreen, "Command2", "Pressure"},
                      MenuCase{"Command11", kCalculatorScreen, "command1", "Calculator"},
                      MenuCase{"Command7", kSettingsScreen, "OK", "Settings"}),
    [](const auto& info) { return std::string(info.param.screen); });

TEST_F(ProgramTest, QuitEndsTheProgramWithoutSaving) {
  Enter();
  EXPECT_EQ(program.Created(kMainMenu)->Find("Command3")->caption, "Quit");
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
                  "screen Form8 closes by control Command1, which has no Click"},
        StartCase{"CloseControlNotTheOneClicked", Navigate("Command1", kTitleScreen, kMainMenu),
                  "Label1", "screen Form8 closes by control Label1, which has no Click"},
        StartCase{"ChangeOfAButton",
                  {"Command1", EventKind::Change, kIgnore},
                  "",
                  "screen Form8 control Command1 Change is never raised"},
        StartCase{"KeyPressOfAButton",
                  {"Command1", EventKind::KeyPress, kIgnore},
                  "",
                  "screen Form8 control Command1 KeyPress is never raised"},
        StartCase{"LoadOfAControl",
                  {"Command1", EventKind::Load, kIgnore},
                  "",
                  "screen Form8 control Command1 Load is never raised"}),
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

// Faults of the registry itself, each the first Start finds: a title
// screen (Form8) whose OK shows the main menu, and a menu (Form1) whose one
// button shows Form8, unless the case registers otherwise.
struct RegistryCase {
  const char* name;
  std::function<void(Program&)> registers;
  std::string line;
};

void PrintTo(const RegistryCase& c, std::ostream* os) { *os << c.name; }

class RegistryFault : public ::testing::TestWithParam<RegistryCase> {};

ScreenDef FineTitle() {
  return TitleWith({"", Navigate("Command1", kTitleScreen, kMainMenu), "", ""});
}

ScreenDef MenuWith(Binding binding) {
  ScreenDef def;
  def.desc = {.name = kMainMenu, .controls = {Button("Command1", "OK", {0, 0, 10, 10})}};
  def.bindings = {std::move(binding)};
  return def;
}

TEST_P(RegistryFault, StopsTheProgramBeforeItsFirstWindow) {
  const RegistryCase& c = GetParam();
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  ::testing::internal::CaptureStderr();
  c.registers(program);
  EXPECT_EQ(program.Start(), c.line);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(toolkit.CreateCount(kTitleScreen), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryFault,
    ::testing::Values(
        RegistryCase{"NoTitleScreen",
                     [](Program& p) {
                       p.Register(kMainMenu,
                                  [] { return MenuWith(Navigate("Command1", kMainMenu, "")); });
                     },
                     "no title screen Form8"},
        RegistryCase{"DescribedUnderAnotherName",
                     [](Program& p) {
                       p.Register(kTitleScreen, FineTitle);
                       p.Register(kMainMenu, [] {
                         ScreenDef def = MenuWith(Navigate("Command1", kMainMenu, kTitleScreen));
                         def.desc.name = "Form99";
                         return def;
                       });
                     },
                     "screen Form1 is described under the name Form99"},
        RegistryCase{"NoDefinition",
                     [](Program& p) {
                       p.Register(kTitleScreen, FineTitle);
                       p.Register(kMainMenu, ScreenFactory{});
                     },
                     "screen Form1 has no definition"},
        RegistryCase{"DefinitionThrows",
                     [](Program& p) {
                       p.Register(kTitleScreen, FineTitle);
                       p.Register(kMainMenu, []() -> ScreenDef {
                         throw std::runtime_error("no room for its controls");
                       });
                     },
                     "screen Form1: no room for its controls"},
        // The first fault is the one told.
        RegistryCase{"TwoScreensRegisteredTwice",
                     [](Program& p) {
                       p.Register(kTitleScreen, FineTitle);
                       p.Register(kTitleScreen, FineTitle);
                       const auto menu = [] {
                         return MenuWith(Navigate("Command1", kMainMenu, kTitleScreen));
                       };
                       p.Register(kMainMenu, menu);
                       p.Register(kMainMenu, menu);
                     },
                     "screen Form8 is registered twice"},
        // A screen shown before Start (as tests do) is checked as a whole
        // at Start all the same.
        RegistryCase{"ShownBeforeStart",
                     [](Program& p) {
                       p.Register(kTitleScreen, FineTitle);
                       p.Register(kMainMenu, [] {
                         return MenuWith(Navigate("Command1", kMainMenu, "Form99"));
                       });
                       p.ShowScreen(kMainMenu);
                     },
                     "screen Form1 control Command1 Click navigates to unknown screen Form99"}),
    [](const auto& info) { return std::string(info.param.name); });

// The title screen's OK shows the main menu also where nothing else is to
// be done after the title.
TEST(Registry, TheTitleNeedsNoStepAfterIt) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  RegisterShellScreens(program, {});
  program.ShowScreen(kTitleScreen);
  Event click{.kind = EventKind::Click, .control = "Command1"};
  EXPECT_NO_THROW(program.Dispatch(kTitleScreen, click));
  EXPECT_EQ(toolkit.VisibleScreens(), Screens({kMainMenu}));
}

TEST(Registry, DescribeThrowsForAnUnknownOrFaultyScreen) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  const StartCase faulty{"", Navigate("Command7", kTitleScreen, ""), "", ""};
  program.Register(kTitleScreen, [&faulty] { return TitleWith(faulty); });
  try {
    program.Describe("Form99");
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "unknown screen Form99");
  }
  EXPECT_THROW(program.Describe(kTitleScreen), std::logic_error);
}

// The toolkit's events come by handle: a screen's place in the registry, a
// control's among its screen's controls. A handle of no created screen or
// control, or an event nothing is bound to, runs nothing.
TEST(Registry, EventsByHandleReachTheBindingOfTheirControl) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, FineTitle);  // handle 0: Command1 at 0, Label1 at 1
  program.Register(kMainMenu, [] { return MenuWith(Navigate("Command1", kMainMenu, "")); });
  ASSERT_EQ(program.Start(), std::nullopt);
  const ScreenHandle title{0}, menu{1}, none{2};
  for (const ControlHandle unbound : {ControlHandle{title, 1}, ControlHandle{title, 2},
                                      ControlHandle{menu, 0}, ControlHandle{none, 0}}) {
    Event click{.kind = EventKind::Click};
    EXPECT_FALSE(program.Dispatch(unbound, click)) << unbound.control;
  }
  for (const ScreenHandle screen : {title, menu, none}) {
    Event load{.kind = EventKind::Load};
    EXPECT_FALSE(program.Dispatch(screen, load));
  }
  EXPECT_EQ(toolkit.VisibleScreens(), Screens({kTitleScreen}));
  Event click{.kind = EventKind::Click};
  EXPECT_TRUE(program.Dispatch(ControlHandle{title, 0}, click));
  EXPECT_EQ(click.control, "Command1");
  EXPECT_EQ(toolkit.VisibleScreens(), Screens({kMainMenu}));
}

// Outside a handler, names of no screen, or of a screen not created yet,
// reach nothing and say so; none throws.
TEST(Registry, UnknownAndUncreatedScreensReachNothing) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, FineTitle);
  program.Register(kMainMenu, [] { return MenuWith(Navigate("Command1", kMainMenu, "")); });
  ASSERT_EQ(program.Start(), std::nullopt);
  EXPECT_TRUE(program.IsCreated(kTitleScreen));
  EXPECT_NE(program.Created(kTitleScreen), nullptr);
  EXPECT_FALSE(program.IsCreated(kMainMenu));
  EXPECT_EQ(program.Created(kMainMenu), nullptr);
  EXPECT_FALSE(program.IsCreated("Form99"));
  EXPECT_EQ(program.Created("Form99"), nullptr);
  ::testing::internal::CaptureStderr();
  program.ShowScreen("Form99");
  program.HideScreen("Form99");
  program.HideScreen(kMainMenu);
  EXPECT_EQ(program.Text(kMainMenu, "Command1"), "");
  EXPECT_EQ(program.Text("Form99", "Command1"), "");
  EXPECT_EQ(program.Value(kTitleScreen, "HScroll1"), 0);
  program.SetValue(kTitleScreen, "HScroll1", 3);
  const std::pair<std::string_view, std::string_view> unbound[] = {
      {"Form99", "Command1"}, {kMainMenu, "Command1"}, {kTitleScreen, "Label1"}};
  for (const auto& [screen, control] : unbound) {
    Event click{.kind = EventKind::Click, .control = control};
    EXPECT_FALSE(program.Dispatch(screen, click)) << screen << " " << control;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kxzuzizuv95: unknown screen Form99\n"
            "kxzuzizuv95: screen Form1 has no created control Command1\n"
            "kxzuzizuv95: screen Form99 has no created control Command1\n"
            "kxzuzizuv95: screen Form8 has no created control HScroll1\n"
            "kxzuzizuv95: screen Form8 has no created control HScroll1\n");
  EXPECT_EQ(toolkit.VisibleScreens(), Screens({kTitleScreen}));
  EXPECT_EQ(toolkit.CreateCount(kMainMenu), 0);
}

// A screen whose definition fails when it is first shown (before Start, as
// tests may show one) is told and not created.
TEST(Registry, AScreenThatFailsAtItsFirstShowingIsNotCreated) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kMainMenu, [] { return MenuWith(Navigate("Command9", kMainMenu, "")); });
  ::testing::internal::CaptureStderr();
  program.ShowScreen(kMainMenu);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kxzuzizuv95: screen Form1 binds unknown control Command9\n");
  EXPECT_FALSE(program.IsCreated(kMainMenu));
  EXPECT_EQ(toolkit.CreateCount(kMainMenu), 0);
}

// A toolkit serves the program made last; one that let go of its program,
// or went, leaves every call of the program doing nothing.
class DetachingToolkit : public shell::MemoryToolkit {
 public:
  using Toolkit::DetachProgram;
};

TEST(Registry, AToolkitServesTheLatestProgram) {
  DetachingToolkit toolkit;
  Program first(toolkit);
  Program second(toolkit);
  first.SetClipboard("first");
  EXPECT_EQ(toolkit.clipboard, "");
  second.SetClipboard("second");
  EXPECT_EQ(toolkit.clipboard, "second");
  toolkit.DetachProgram();
  second.SetClipboard("after");
  EXPECT_EQ(toolkit.clipboard, "second");
  // A program made after the detached one went is served again.
  auto gone = std::make_unique<Program>(toolkit);
  toolkit.DetachProgram();
  gone.reset();
  auto next = std::make_unique<Program>(toolkit);
  next->SetClipboard("next");
  EXPECT_EQ(toolkit.clipboard, "next");
}

// The toolkit may go in the first screen's Load: the screen is then not
// shown, and the program's calls do nothing.
TEST(Registry, AToolkitGoneInALoadLeavesNothingToShow) {
  auto toolkit = std::make_unique<shell::MemoryToolkit>();
  shell::Program program(*toolkit);
  program.Register(kTitleScreen, [&toolkit] {
    ScreenDef def = FineTitle();
    def.bindings.push_back(
        {"", EventKind::Load, [&toolkit](Program&, Event&) { toolkit.reset(); }});
    return def;
  });
  program.Register(kMainMenu, [] { return MenuWith(Navigate("Command1", kMainMenu, "")); });
  EXPECT_EQ(program.Start(), std::nullopt);
  EXPECT_EQ(toolkit, nullptr);
  program.ShowScreen(kMainMenu);
  program.HideScreen(kTitleScreen);
  program.SetText(kTitleScreen, "Label1", -1, "x");
  program.MessageBox("x", "y", MessageStyle::Exclamation);
  program.SetClipboard("x");
  program.EndProgram();
}

// After a nested event (the Load of a screen shown), a step the binding does
// not name is told under the screen whose handler took it.
TEST(Registry, AnUndeclaredStepAfterANestedEventNamesItsOwnScreen) {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  program.Register(kTitleScreen, [] {
    ScreenDef def = FineTitle();
    def.bindings = {{.control = "Command1",
                     .kind = EventKind::Click,
                     .handler =
                         [](Program& p, Event&) {
                           p.ShowScreen(kMainMenu);
                           p.ShowScreen(kInfoScreen);
                           p.HideScreen(kTitleScreen);
                         },
                     .targets = {kMainMenu}}};
    return def;
  });
  program.Register(kMainMenu, [] {
    ScreenDef def = MenuWith(Navigate("Command1", kMainMenu, ""));
    def.bindings.push_back({"", EventKind::Load, [](Program&, Event&) {}});
    return def;
  });
  program.Register(kInfoScreen, [] { return ScreenDef{.desc = {.name = kInfoScreen}}; });
  ASSERT_EQ(program.Start(), std::nullopt);
  Event click{.kind = EventKind::Click, .control = "Command1"};
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(program.Dispatch(kTitleScreen, click));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kxzuzizuv95: screen Form8 control Command1 navigates to Form3, which its binding "
            "does not name\n"
            "kxzuzizuv95: screen Form8 control Command1 navigates to Form8, which its binding "
            "does not name\n");
  EXPECT_EQ(toolkit.VisibleScreens(), Screens({kMainMenu, kTitleScreen}));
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
