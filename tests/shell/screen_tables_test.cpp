// Invariants over every screen table of the program.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "app/composition.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "support/memory_toolkit.h"

namespace {

class ScreenTable : public ::testing::TestWithParam<std::string> {
 protected:
  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  app::Composition composition{program};
};

std::vector<std::string> AllScreens() {
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  app::Composition composition(program);
  std::vector<std::string> names;
  for (std::string_view n : program.RegisteredScreens()) names.emplace_back(n);
  return names;
}

TEST(Screens, TheProgramHasSixteen) {
  EXPECT_EQ(AllScreens(),
            (std::vector<std::string>{"Form1", "Form10", "Form11", "Form12", "Form13", "Form14",
                                      "Form15", "Form16", "Form2", "Form3", "Form4", "Form5",
                                      "Form6", "Form7", "Form8", "form9"}));
}

TEST_P(ScreenTable, HoldsTogether) {
  // Describe also fails when a handler names a control the screen lacks.
  const shell::ScreenDef def = program.Describe(GetParam());
  const shell::ScreenDesc& d = def.desc;
  EXPECT_EQ(d.name, GetParam());

  std::set<std::pair<std::string_view, int>> names;
  int default_buttons = 0;
  for (const shell::ControlDesc& c : d.controls) {
    const std::string name = shell::ControlName(c.name, c.index);
    EXPECT_TRUE(names.emplace(c.name, c.index).second) << name << " appears twice";
    if (c.defaultButton) ++default_buttons;
    EXPECT_GE(c.place.left, 0) << name;
    EXPECT_GE(c.place.top, 0) << name;
    EXPECT_GT(c.place.width, 0) << name;
    EXPECT_GT(c.place.height, 0) << name;
    // A label may reach past the right edge: its caption, left-aligned,
    // ends well inside ("Zuzizuv 95" on the information screen).
    EXPECT_LT(c.place.left, d.place.width) << name << " leaves the screen";
    if (c.kind != shell::ControlKind::Label) {
      EXPECT_LE(c.place.left + c.place.width, d.place.width) << name << " leaves the screen";
    }
    EXPECT_LE(c.place.top + c.place.height, d.place.height) << name << " leaves the screen";
    if (c.kind == shell::ControlKind::TextBox && c.caption.find('\n') != std::string::npos) {
      EXPECT_TRUE(c.multiLine) << name << " holds lines";
    }
  }
  EXPECT_LE(default_buttons, 1);
  // A control array is either all indexed or not indexed at all.
  for (const shell::ControlDesc& c : d.controls) {
    if (c.index < 0) {
      EXPECT_EQ(names.lower_bound({c.name, 0}) == names.end() ||
                    names.lower_bound({c.name, 0})->first != c.name,
                true)
          << c.name << " is both an array and a single control";
    }
  }
}

// The title and information screens show the project's version.
TEST(Screens, TheVersionShownIsTheProjects) {
  for (std::string_view screen : {shell::kTitleScreen, shell::kInfoScreen}) {
    shell::MemoryToolkit toolkit;
    shell::Program program(toolkit);
    app::Composition composition(program);
    const shell::ScreenDef def = program.Describe(screen);
    const shell::ControlDesc* version = def.desc.Find("Label2");
    ASSERT_NE(version, nullptr) << screen;
    EXPECT_EQ(version->caption, "Version " KX_PROJECT_VERSION) << screen;
  }
}

// Enter closes the screens that open beside the menu: their OK is the
// default button. The title screen and the menu have none.
TEST(Screens, EnterPressesTheOkOfTheScreensBesideTheMenu) {
  const std::pair<std::string_view, std::string_view> kDefaults[] = {
      {shell::kInfoScreen, "Command1"},
      {shell::kPrefixScreen, "Command1"},
      {shell::kHelpScreen, "Command2"},
      {shell::kTitleScreen, ""},
      {shell::kMainMenu, ""}};
  shell::MemoryToolkit toolkit;
  shell::Program program(toolkit);
  app::Composition composition(program);
  for (const auto& [screen, ok] : kDefaults) {
    const shell::ScreenDef def = program.Describe(screen);
    std::string_view found;
    for (const shell::ControlDesc& c : def.desc.controls) {
      if (c.defaultButton) found = c.name;
    }
    EXPECT_EQ(found, ok) << screen;
  }
}

// The SI prefixes, from tera down to atto, as the chart shows them.
TEST(Screens, ThePrefixChartHoldsTheSiPrefixes) {
  const shell::Prefix kSi[] = {{12, "tera", "T"},       {9, "giga", "G"},   {6, "mega", "M"},
                               {3, "kilo", "k"},        {2, "hecto", "h"},  {1, "deka", "da"},
                               {-1, "deci", "d"},       {-2, "centi", "c"}, {-3, "milli", "m"},
                               {-6, "micro", "\u00B5"}, {-9, "nano", "n"},  {-12, "pico", "p"},
                               {-15, "femto", "f"},     {-18, "atto", "a"}};
  const std::span<const shell::Prefix> chart = shell::PrefixChart();
  ASSERT_EQ(chart.size(), std::size(kSi));
  for (std::size_t k = 0; k < chart.size(); ++k) {
    EXPECT_EQ(chart[k].power, kSi[k].power) << k;
    EXPECT_EQ(chart[k].name, kSi[k].name) << k;
    EXPECT_EQ(chart[k].symbol, kSi[k].symbol) << k;
  }
}

// A member of a control array is named with its index, from 0 on.
TEST(Screens, AControlIsNamedWithItsIndexInAnArray) {
  EXPECT_EQ(shell::ControlName("Text1", -1), "Text1");
  EXPECT_EQ(shell::ControlName("Text1", 0), "Text1(0)");
  EXPECT_EQ(shell::ControlName("Text1", 1), "Text1(1)");
  EXPECT_EQ(shell::ControlName("Text1", 12), "Text1(12)");
}

INSTANTIATE_TEST_SUITE_P(All, ScreenTable, ::testing::ValuesIn(AllScreens()),
                         [](const auto& info) { return info.param; });

}  // namespace
