// The category screens as the user drives them: Enter, "Clear", "Menu".
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "units/category_screens.h"

namespace {

using kxtest::ProgramTest;

// One row per category screen, read by every CategoryScreen test through GetParam(). A new
// category screen needs a row in kCategories, or none of these tests run for it.
struct CategoryCase {
  std::string_view screen;
  const char* menuButton;
  // A function pointer, so building the table calls none of these functions; category() makes the
  // call while a test runs.
  const units::Category& (*category)();
  const char* clearText;  // what "Clear" and "Menu" leave in every box
  bool clearsBeforeMenu;  // "Menu" clears the boxes before it shows the menu, not after
};

// GoogleTest finds this by argument-dependent lookup and names the screen in a failure message
// instead of dumping the bytes of the row.
void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.screen; }

// The screen names also become the test name suffixes, so they must be unique and hold only
// characters GoogleTest accepts there. Mass, Temperature and Velocity clear to one space, the
// others to an empty text, and Velocity alone clears before it shows the menu.
const CategoryCase kCategories[] = {
    {shell::kLengthScreen, "Command1", units::Length, "", false},
    {shell::kVolumeScreen, "Command4", units::Volume, "", false},
    {shell::kMassScreen, "Command5", units::Mass, " ", false},
    {shell::kAreaScreen, "Command6", units::Area, "", false},
    {shell::kTimeScreen, "Command9", units::Time, "", false},
    {shell::kTemperatureScreen, "Command10", units::Temperature, " ", false},
    {shell::kVelocityScreen, "Command8", units::Velocity, " ", true},
    {shell::kEnergyPowerScreen, "Command13", units::EnergyAndPower, "", false},
    {shell::kPressureScreen, "Command14", units::Pressure, "", false},
};

class CategoryScreen : public ProgramTest, public ::testing::WithParamInterface<CategoryCase> {
 protected:
  // Goes in by the menu's own button instead of ShowScreen, so a wrong menuButton in the row fails
  // the test too.
  void Open() {
    Enter();
    Click(shell::kMainMenu, GetParam().menuButton);
  }
  const units::Category& category() { return GetParam().category(); }
  // Every box of every array, as "c(3)=text" lines.
  std::string Boxes() {
    // One string for the whole screen lets a single EXPECT_EQ compare every box, and the control
    // name on each line tells which box differs.
    std::string all;
    for (const units::UnitArray& a : category().arrays) {
      for (std::size_t k = 0; k < a.units.size(); ++k) {
        all += shell::ControlName(a.name, static_cast<int>(k)) + "=" +
               Text(GetParam().screen, a.name, static_cast<int>(k)) + "\n";
      }
    }
    return all;
  }
  // The boxes of every array but `array`.
  std::string BoxesBut(std::string_view array) {
    std::string all;
    for (const units::UnitArray& a : category().arrays) {
      if (a.name == array) continue;
      for (std::size_t k = 0; k < a.units.size(); ++k) {
        all += Text(GetParam().screen, a.name, static_cast<int>(k)) + "\n";
      }
    }
    return all;
  }
  // The text Boxes() must return after clearing. Both build their lines in the same order and
  // format, so a change to one needs the same change in the other.
  std::string Cleared() {
    std::string all;
    for (const units::UnitArray& a : category().arrays) {
      for (std::size_t k = 0; k < a.units.size(); ++k) {
        all += shell::ControlName(a.name, static_cast<int>(k)) + "=" + GetParam().clearText + "\n";
      }
    }
    return all;
  }
  // Replaces the whole text without pressing a key. Tests that depend on the screen noticing the
  // typing call Key as well.
  void Type(std::string_view array, int index, std::string_view text) {
    program.SetText(GetParam().screen, array, index, text);
  }
};

// Enter in a box of every array runs the conversion of that array on the
// screen's texts with the pattern in effect, writes every box of it back and
// leaves the other arrays alone; a wrong array, box or pattern, or a box not
// written back, shows in some box. (What each conversion writes is the units
// tests' matter.)
TEST_P(CategoryScreen, EnterConvertsTheBoxesOfItsArrayAndTakesTheKey) {
  Open();
  for (const units::UnitArray& a : category().arrays) {
    // Picks a box that is not the array's base: box 1 when the base is 0, otherwise box 0. An
    // array whose base is 0 therefore needs at least two units.
    const int typed = a.base == 0 ? 1 : 0;
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < a.units.size(); ++k) {
      // Gives 90, 91, 92 and so on, a different number in each box, so that converting from the
      // wrong box shows in the results.
      texts.push_back("9" + std::to_string(k));
      Type(a.name, static_cast<int>(k), texts.back());
    }
    // Turns texts into the expected results in place, from the same inputs the screen holds. The
    // pattern must equal the one in effect, which is the default here because no settings file was
    // loaded.
    units::EnterConversion(a, texts, typed, "0.00000");
    // Taken after the typing and just before Enter, so it also holds what earlier rounds of the
    // loop converted in other arrays.
    const std::string others = BoxesBut(a.name);
    EXPECT_TRUE(Key(GetParam().screen, a.name, typed, shell::Key::Enter));
    for (std::size_t k = 0; k < a.units.size(); ++k) {
      EXPECT_EQ(Text(GetParam().screen, a.name, static_cast<int>(k)), texts[k])
          << shell::ControlName(a.name, static_cast<int>(k));
    }
    EXPECT_EQ(BoxesBut(a.name), others);
    // The same Enter again converts the same number again.
    const std::string once = Boxes();
    EXPECT_TRUE(Key(GetParam().screen, a.name, typed, shell::Key::Enter));
    EXPECT_EQ(Boxes(), once);
  }
}

TEST_P(CategoryScreen, OtherKeysAreLeftToTheBox) {
  Open();
  const units::UnitArray& a = category().arrays.front();
  const std::string before = Boxes();
  for (const shell::Key key : {shell::CharacterKey('5'), shell::CharacterKey('.'),
                               shell::CharacterKey('E'), shell::Key::Backspace}) {
    EXPECT_FALSE(Key(GetParam().screen, a.name, 0, key)) << "key " << static_cast<int>(key);
  }
  EXPECT_EQ(Boxes(), before);
}

TEST_P(CategoryScreen, ClearWritesTheScreensClearText) {
  Open();
  // Only the base boxes are filled, yet Cleared() covers every box: where the clear text is a
  // space, a box left empty fails.
  for (const units::UnitArray& a : category().arrays) Type(a.name, a.base, "7");
  Click(GetParam().screen, units::kClearButton);
  EXPECT_EQ(Boxes(), Cleared());
}

// "Clear" gives the focus back to the box last typed into, whether or not
// Enter was pressed there, and to box 0 before anything was typed and once
// "Menu" has left the screen.
TEST_P(CategoryScreen, ClearGivesTheFocusBackToTheBoxLastTypedInto) {
  Open();
  const units::UnitArray& first = category().arrays.front();
  const units::UnitArray& last = category().arrays.back();
  const int n = static_cast<int>(last.units.size());
  const shell::ControlId box0{GetParam().screen, first.name, 0};
  const shell::ControlId lastBox{GetParam().screen, last.name, n - 1};
  Click(GetParam().screen, units::kClearButton);
  EXPECT_EQ(toolkit.focus, box0) << "nothing typed yet";
  // The key press alone must mark the box as typed into; no text is set here.
  Key(GetParam().screen, last.name, n - 1, shell::CharacterKey('5'));
  Click(GetParam().screen, units::kClearButton);
  EXPECT_EQ(toolkit.focus, lastBox) << "typed without Enter";
  // Moves the remembered box away from lastBox first, so the next check passes only if the Enter
  // press itself records its box.
  Key(GetParam().screen, first.name, 0, shell::CharacterKey('5'));
  Key(GetParam().screen, last.name, n - 1, shell::Key::Enter);
  Click(GetParam().screen, units::kClearButton);
  EXPECT_EQ(toolkit.focus, lastBox) << "Enter pressed";
  Click(GetParam().screen, units::kMenuButton);
  Click(shell::kMainMenu, GetParam().menuButton);
  Click(GetParam().screen, units::kClearButton);
  EXPECT_EQ(toolkit.focus, box0) << "opened again";
}

TEST_P(CategoryScreen, MenuLeavesAndReopensTheSameScreenCleared) {
  Open();
  const units::UnitArray& a = category().arrays.front();
  Type(a.name, a.base, "3");
  Key(GetParam().screen, a.name, a.base, shell::Key::Enter);
  Click(GetParam().screen, units::kMenuButton);
  EXPECT_EQ(Visible(), std::vector<std::string>{std::string(shell::kMainMenu)});
  EXPECT_EQ(Boxes(), Cleared());
  Click(shell::kMainMenu, GetParam().menuButton);
  // The screen was created once, so the cleared boxes come from "Menu" and not from a new screen.
  // The check before it reads the boxes while the screen is hidden.
  EXPECT_EQ(toolkit.CreateCount(GetParam().screen), 1);
  EXPECT_EQ(Boxes(), Cleared());
}

TEST_P(CategoryScreen, QuitEndsTheProgram) {
  Open();
  Click(GetParam().screen, units::kQuitButton);
  EXPECT_TRUE(toolkit.ended);
}

// The toolkit calls in order, to see what "Menu" does first.
class RecordingToolkit : public shell::MemoryToolkit {
 public:
  void ShowScreen(shell::ScreenHandle screen) override {
    MemoryToolkit::ShowScreen(screen);
    log.push_back("show " + Name(screen));
  }
  void HideScreen(shell::ScreenHandle screen) override {
    log.push_back("hide " + Name(screen));
    MemoryToolkit::HideScreen(screen);
  }
  void SetText(shell::ControlHandle control, std::string_view text) override {
    // Folds a run of writes into one entry, so the log does not depend on the number of boxes.
    // Clearing both before and after the menu is shown would still leave two entries and fail.
    if (log.empty() || log.back() != "clear") log.emplace_back("clear");
    MemoryToolkit::SetText(control, text);
  }
  std::vector<std::string> log;
};

TEST_P(CategoryScreen, MenuClearsBeforeOrAfterShowingTheMenu) {
  // The fixture's program is tied to its own toolkit, so this test builds a second program on the
  // recorder. The features are composed before Start, which checks the registered screens.
  RecordingToolkit recorder;
  shell::Program recorded(recorder);
  app::Composition features(recorded);
  recorded.Start();
  recorded.ShowScreen(GetParam().screen);
  // Drops the calls made by starting up and opening the screen, leaving only what the click on
  // "Menu" causes.
  recorder.log.clear();
  shell::Event e{.kind = shell::EventKind::Click, .control = units::kMenuButton};
  recorded.Dispatch(GetParam().screen, e);
  const std::string hide = "hide " + std::string(GetParam().screen);
  const std::vector<std::string> before{hide, "clear", "show Form1"};
  const std::vector<std::string> after{hide, "show Form1", "clear"};
  EXPECT_EQ(recorder.log, GetParam().clearsBeforeMenu ? before : after);
}

INSTANTIATE_TEST_SUITE_P(All, CategoryScreen, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(ProgramTest, EnergyAndPowerConvertIndependently) {
  Enter();
  Click(shell::kMainMenu, "Command13");
  program.SetText(shell::kEnergyPowerScreen, "c", 0, "5");
  program.SetText(shell::kEnergyPowerScreen, "c", 1, "leave me");
  program.SetText(shell::kEnergyPowerScreen, "d", 1, "1");
  Key(shell::kEnergyPowerScreen, "d", 1, shell::Key::Enter);
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "d", 0), "1000.00000");
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "c", 0), "5");
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "c", 1), "leave me");
  // A text no conversion writes: if Enter in array c also converted array d, this box would be
  // overwritten.
  program.SetText(shell::kEnergyPowerScreen, "d", 2, "keep");
  Key(shell::kEnergyPowerScreen, "c", 0, shell::Key::Enter);
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "d", 2), "keep");
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "d", 0), "1000.00000");
}

TEST_F(ProgramTest, ConversionsUseThePatternInEffectAtEnter) {
  Enter();
  Click(shell::kMainMenu, "Command10");  // Temperature
  // Changes the live record directly while the screen is open, so the screen must read the pattern
  // at each Enter and not keep a copy.
  composition.settings().FormatPattern = "0.0000000000";
  program.SetText(shell::kTemperatureScreen, "c", 0, "100");
  Key(shell::kTemperatureScreen, "c", 0, shell::Key::Enter);
  EXPECT_EQ(Text(shell::kTemperatureScreen, "c", 2), "211.9999952316");
  EXPECT_EQ(Text(shell::kTemperatureScreen, "c", 3), "671.6699952316");
  composition.settings().FormatPattern = "0.0#";
  Key(shell::kTemperatureScreen, "c", 0, shell::Key::Enter);
  // The value 211.9999952316 rounds to 212.00 at two places; the 0 in the pattern keeps the first
  // decimal and the # drops the second, giving 212.0.
  EXPECT_EQ(Text(shell::kTemperatureScreen, "c", 2), "212.0");
}

}  // namespace
