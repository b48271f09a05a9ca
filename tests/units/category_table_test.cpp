// The unit tables of all nine categories hold together: a base box in the
// array, formulas where they belong, one label per unit
// naming it, and boxes and buttons apart from each other inside the window.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "units/category_screens.h"

namespace units {
namespace {

// Each test body runs once per category: the instantiation at the end supplies a name and a
// function, and the fixture calls that function whenever a test asks for its table. The tests only
// read the tables and share no state, so their order does not matter. Formulas are compared with
// null here, not called. Failed expectations let the loops go on, so one run can report several
// bad units.
struct TableCase {
  const char* name;
  const Category& (*category)();
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// Strict comparisons let touching edges pass: a box ending at 10 and one starting at 10 do not
// overlap.
bool Overlap(const shell::Rect& a, const shell::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Only the window's size counts, since r is measured from the window's own corner.
bool Inside(const shell::Rect& r, const shell::Rect& window) {
  return r.left >= 0 && r.top >= 0 && r.left + r.width <= window.width &&
         r.top + r.height <= window.height;
}

class CategoryTable : public testing::TestWithParam<TableCase> {
 protected:
  const Category& category() { return GetParam().category(); }
};

TEST_P(CategoryTable, TheBaseBoxIsOneOfTheArray) {
  // Without arrays the loop would pass having checked nothing.
  ASSERT_FALSE(category().arrays.empty());
  for (const UnitArray& array : category().arrays) {
    EXPECT_GE(array.base, 0) << array.name;
    EXPECT_LT(array.base, static_cast<int>(array.units.size())) << array.name;
  }
}

TEST_P(CategoryTable, OnlyTheBaseBoxHasNoFormulas) {
  for (const UnitArray& array : category().arrays) {
    for (std::size_t k = 0; k < array.units.size(); ++k) {
      const Unit& u = array.units[k];
      const bool base = static_cast<int>(k) == array.base;
      EXPECT_EQ(u.toBase == nullptr, base) << array.name << "(" << k << ") " << u.caption;
      EXPECT_EQ(u.fromBase == nullptr, base) << array.name << "(" << k << ") " << u.caption;
    }
  }
}

TEST_P(CategoryTable, LabelsAreUniqueAndNameTheirUnits) {
  // One set spans extras and the labels of all arrays, so a clash between any two of them fails
  // the insert.
  std::set<std::string_view> names;
  for (const shell::ControlDesc& extra : category().extras) {
    EXPECT_TRUE(names.insert(extra.name).second) << extra.name;
  }
  std::set<std::string_view> captions;
  for (const UnitArray& array : category().arrays) {
    for (const Unit& u : array.units) {
      EXPECT_TRUE(names.insert(u.label).second) << u.label;
      EXPECT_TRUE(captions.insert(u.caption).second) << u.caption;
      EXPECT_TRUE(u.caption.ends_with(':')) << u.caption;
      EXPECT_LT(u.labelPlace.left, u.boxPlace.left) << u.caption << " stands left of its box";
    }
  }
}

TEST_P(CategoryTable, BoxesAndButtonsStandApartInTheWindow) {
  std::vector<shell::Rect> places;
  for (const UnitArray& array : category().arrays) {
    for (const Unit& u : array.units) places.push_back(u.boxPlace);
  }
  places.insert(places.end(), {category().quit, category().clear, category().menu});
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_TRUE(Inside(places[i], category().place)) << "control " << i;
    // Starting at i + 1 takes each pair once and keeps a rectangle from being compared with
    // itself.
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      EXPECT_FALSE(Overlap(places[i], places[j])) << "controls " << i << " and " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, CategoryTable,
    testing::Values(TableCase{"Length", Length}, TableCase{"Volume", Volume},
                    TableCase{"Mass", Mass}, TableCase{"Area", Area}, TableCase{"Time", Time},
                    TableCase{"Temperature", Temperature}, TableCase{"Velocity", Velocity},
                    TableCase{"EnergyAndPower", EnergyAndPower}, TableCase{"Pressure", Pressure}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace units
