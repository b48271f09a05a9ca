// The unit tables of all nine categories hold together: every box but the
// base filled exactly once, formulas where they belong, one label per unit
// naming it, and boxes and buttons apart from each other inside the window.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "units/category_screens.h"

namespace units {
namespace {

struct TableCase {
  const char* name;
  const Category& (*category)();
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

bool Overlap(const shell::Rect& a, const shell::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

bool Inside(const shell::Rect& r, const shell::Rect& window) {
  return r.left >= 0 && r.top >= 0 && r.left + r.width <= window.width &&
         r.top + r.height <= window.height;
}

class CategoryTable : public testing::TestWithParam<TableCase> {
 protected:
  const Category& category() { return GetParam().category(); }
};

TEST_P(CategoryTable, FillsEveryBoxButTheBaseOnce) {
  ASSERT_FALSE(category().arrays.empty());
  for (const UnitArray& array : category().arrays) {
    const int n = static_cast<int>(array.units.size());
    ASSERT_GE(array.base, 0);
    ASSERT_LT(array.base, n);
    std::vector<int> fills(array.units.size(), 0);
    for (const int k : array.fill_order) {
      ASSERT_GE(k, 0);
      ASSERT_LT(k, n);
      ++fills[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(fills[static_cast<std::size_t>(k)], k == array.base ? 0 : 1)
          << array.name << "(" << k << ")";
    }
  }
}

TEST_P(CategoryTable, OnlyTheBaseBoxHasNoFormulas) {
  for (const UnitArray& array : category().arrays) {
    for (std::size_t k = 0; k < array.units.size(); ++k) {
      const Unit& u = array.units[k];
      const bool base = static_cast<int>(k) == array.base;
      EXPECT_EQ(u.to_base == nullptr, base) << array.name << "(" << k << ") " << u.caption;
      EXPECT_EQ(u.from_base == nullptr, base) << array.name << "(" << k << ") " << u.caption;
    }
  }
}

TEST_P(CategoryTable, LabelsAreUniqueAndNameTheirUnits) {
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
      EXPECT_LT(u.label_place.left, u.box_place.left) << u.caption << " stands left of its box";
    }
  }
}

TEST_P(CategoryTable, BoxesAndButtonsStandApartInTheWindow) {
  std::vector<shell::Rect> places;
  for (const UnitArray& array : category().arrays) {
    for (const Unit& u : array.units) places.push_back(u.box_place);
  }
  places.insert(places.end(), {category().quit, category().clear, category().menu});
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_TRUE(Inside(places[i], category().place)) << "control " << i;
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
