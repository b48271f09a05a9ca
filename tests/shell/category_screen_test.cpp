// The category screens as the user drives them: Enter, "Clear", "Menu".
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "units/category_screens.h"

namespace {

using kxtest::ProgramTest;

struct CategoryCase {
  std::string_view screen;
  const char* menu_button;
  const units::Category& (*category)();
  const char* clear_text;  // what "Clear" and "Menu" leave in every box
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.screen; }

const CategoryCase kCategories[] = {
    {shell::kLengthScreen, "Command1", units::Length, ""},
    {shell::kVolumeScreen, "Command4", units::Volume, ""},
    {shell::kMassScreen, "Command5", units::Mass, " "},
    {shell::kAreaScreen, "Command6", units::Area, ""},
    {shell::kTimeScreen, "Command9", units::Time, ""},
    {shell::kTemperatureScreen, "Command10", units::Temperature, " "},
    {shell::kVelocityScreen, "Command8", units::Velocity, " "},
    {shell::kEnergyPowerScreen, "Command13", units::EnergyAndPower, ""},
    {shell::kPressureScreen, "Command14", units::Pressure, ""},
};

class CategoryScreen : public ProgramTest, public ::testing::WithParamInterface<CategoryCase> {
 protected:
  void Open() {
    Enter();
    Click(shell::kMainMenu, GetParam().menu_button);
  }
  const units::Category& category() { return GetParam().category(); }
  // Every box of every array, as "c(3)=text" lines.
  std::string Boxes() {
    std::string all;
    for (const units::UnitArray& a : category().arrays) {
      for (std::size_t k = 0; k < a.units.size(); ++k) {
        all += shell::ControlName(a.name, static_cast<int>(k)) + "=" +
               Text(GetParam().screen, a.name, static_cast<int>(k)) + "\n";
      }
    }
    return all;
  }
  std::string Cleared() {
    std::string all;
    for (const units::UnitArray& a : category().arrays) {
      for (std::size_t k = 0; k < a.units.size(); ++k) {
        all += shell::ControlName(a.name, static_cast<int>(k)) + "=" + GetParam().clear_text + "\n";
      }
    }
    return all;
  }
  void Type(std::string_view array, int index, std::string_view text) {
    program.SetText(GetParam().screen, array, index, text);
  }
};

TEST_P(CategoryScreen, EnterConvertsAndTakesTheKey) {
  Open();
  const units::UnitArray& a = category().arrays.front();
  const int typed = a.base == 0 ? 1 : 0;
  Type(a.name, typed, "2");
  EXPECT_TRUE(Key(GetParam().screen, a.name, typed, 13));
  EXPECT_EQ(Text(GetParam().screen, a.name, typed), "2");
  EXPECT_NE(Text(GetParam().screen, a.name, a.base), "");
  // The same Enter again converts the same number again.
  const std::string once = Boxes();
  EXPECT_TRUE(Key(GetParam().screen, a.name, typed, 13));
  EXPECT_EQ(Boxes(), once);
}

TEST_P(CategoryScreen, OtherKeysAreLeftToTheBox) {
  Open();
  const units::UnitArray& a = category().arrays.front();
  const std::string before = Boxes();
  for (const int key : {int{'5'}, int{'.'}, int{'E'}, 8, 27, 10}) {
    EXPECT_FALSE(Key(GetParam().screen, a.name, 0, key)) << "key " << key;
  }
  EXPECT_EQ(Boxes(), before);
}

TEST_P(CategoryScreen, ClearWritesTheScreensClearText) {
  Open();
  for (const units::UnitArray& a : category().arrays) Type(a.name, a.base, "7");
  Click(GetParam().screen, "Command1");
  EXPECT_EQ(Boxes(), Cleared());
}

TEST_P(CategoryScreen, MenuLeavesAndReopensTheSameScreenCleared) {
  Open();
  const units::UnitArray& a = category().arrays.front();
  Type(a.name, a.base, "3");
  Key(GetParam().screen, a.name, a.base, 13);
  Click(GetParam().screen, "Command2");
  EXPECT_EQ(Visible(), std::vector<std::string>{"Form1"});
  EXPECT_EQ(Boxes(), Cleared());
  Click(shell::kMainMenu, GetParam().menu_button);
  EXPECT_EQ(toolkit.CreateCount(GetParam().screen), 1);
  EXPECT_EQ(Boxes(), Cleared());
}

TEST_P(CategoryScreen, QuitEndsTheProgram) {
  Open();
  Click(GetParam().screen, "Command3");
  EXPECT_TRUE(toolkit.ended);
}

INSTANTIATE_TEST_SUITE_P(All, CategoryScreen, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.screen); });

// The toolkit calls in order, to see what "Menu" does first.
class RecordingToolkit : public shell::MemoryToolkit {
 public:
  void ShowScreen(std::string_view screen) override {
    log.push_back("show " + std::string(screen));
    MemoryToolkit::ShowScreen(screen);
  }
  void HideScreen(std::string_view screen) override {
    log.push_back("hide " + std::string(screen));
    MemoryToolkit::HideScreen(screen);
  }
  void SetText(const shell::ControlId& id, std::string_view text) override {
    if (log.empty() || log.back() != "clear") log.push_back("clear");
    MemoryToolkit::SetText(id, text);
  }
  std::vector<std::string> log;
};

TEST(CategoryMenu, VelocityClearsBeforeShowingTheMenuTheOthersAfter) {
  for (const auto& [screen, button, expected] :
       {std::tuple{shell::kVelocityScreen, "Command8", std::vector<std::string>{"hide Form12", "clear", "show Form1"}},
        std::tuple{shell::kTemperatureScreen, "Command10", std::vector<std::string>{"hide Form11", "show Form1", "clear"}}}) {
    RecordingToolkit toolkit;
    shell::Program program(toolkit);
    app::Composition composition(program);
    program.Start();
    program.ShowScreen(screen);
    toolkit.log.clear();
    shell::Event e{.kind = shell::EventKind::Click, .control = "Command2"};
    program.Dispatch(screen, e);
    EXPECT_EQ(toolkit.log, expected) << screen;
    (void)button;
  }
}

TEST_F(ProgramTest, EnergyAndPowerConvertIndependently) {
  Enter();
  Click(shell::kMainMenu, "Command13");
  program.SetText(shell::kEnergyPowerScreen, "c", 0, "5");
  program.SetText(shell::kEnergyPowerScreen, "c", 1, "leave me");
  program.SetText(shell::kEnergyPowerScreen, "d", 1, "1");
  Key(shell::kEnergyPowerScreen, "d", 1, 13);
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "d", 0), "1000.00000");
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "c", 0), "5");
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "c", 1), "leave me");
  program.SetText(shell::kEnergyPowerScreen, "d", 2, "keep");
  Key(shell::kEnergyPowerScreen, "c", 0, 13);
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "d", 2), "keep");
  EXPECT_EQ(Text(shell::kEnergyPowerScreen, "d", 0), "1000.00000");
}

TEST_F(ProgramTest, ConversionsUseThePatternInEffectAtEnter) {
  Enter();
  Click(shell::kMainMenu, "Command10");  // Temperature
  composition.settings().FormatPattern = "0.0000000000";
  program.SetText(shell::kTemperatureScreen, "c", 0, "100");
  Key(shell::kTemperatureScreen, "c", 0, 13);
  EXPECT_EQ(Text(shell::kTemperatureScreen, "c", 2), "211.9999952316");
  EXPECT_EQ(Text(shell::kTemperatureScreen, "c", 3), "671.6699952316");
  composition.settings().FormatPattern = "0.0#";
  Key(shell::kTemperatureScreen, "c", 0, 13);
  EXPECT_EQ(Text(shell::kTemperatureScreen, "c", 2), "212.0");
}

}  // namespace
