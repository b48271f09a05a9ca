// Energy and power (Form14): two independent Enter conversions, energy
// through the joule box c(0) and power through the watt box d(0), and the
// tables and places they run on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "enter_check.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace units {
namespace {

constexpr int kEnergy = 0;  // array c
constexpr int kPower = 1;   // array d

// Energy boxes c by index: 0 Joules, 1 Calories, 2 Ergs, 3 BTUs, 4 Electron
// Volts, 5 Kilowatt-hours, 6 Foot-pound-force, 7 Kilocalories.
// Power boxes d by index: 0 Watts, 1 Kilowatts, 2 Erg/sec, 3 Calorie/sec,
// 4 BTU/hr, 5 Horse Power.
// clang-format off
const EnterCase kEnergyCases[] = {
    // Typed into the base box: it keeps the general form, since the base
    // box is rewritten by the pattern only when another box was typed
    // into. The electron volt is 1.60219E-19 joules, so a joule is
    // written in full as 6241457005723416576 of them.
    {"OneJouleInTheBaseBox", 0, "1", kPattern,
     {"1", "0.23901", "10000000.00000", "0.00095", "6241457005723420000.00000",
      "0.00000", "0.73756", "0.00024"}},
    // Joules first receive the general text 4184.
    {"OneKilocalorie", 7, "1", kPattern,
     {"4184.00000", "1000.00000", "41840000000.00000", "3.96832",
      "26114256111946800000000.00000", "0.00116", "3085.96064", "1"}},
    {"ThousandCaloriesAreAKilocalorie", 1, "1000", kPattern,
     {"4184.00000", "1000", "41840000000.00000", "3.96832",
      "26114256111946800000000.00000", "0.00116", "3085.96064", "1.00000"}},
    // The energy BTU is the thermochemical 1054.350264488 joules.
    {"OneBtu", 3, "1", kPattern,
     {"1054.35026", "251.99576", "10543502644.88000", "1",
      "6580681844774970000000.00000", "0.00029", "777.64900", "0.25200"}},
    // Ergs are x * 10^7, 70465380.29035 here; x / 10^-7 gives the power
    // screen's 70465380.29036.
    {"ErgsMultiplyByTenToTheSeventh", 0, "7.0465380290355", kPattern,
     {"7.0465380290355", "1.68416", "70465380.29035", "0.00668",
      "43980664147420100000.00000", "0.00000", "5.19726", "0.00168"}},
    // Kilocalories divide by 4184 at once: by 4.184 and then by 1000 they
    // would be 5736137667.30401.
    {"KilocaloriesDivideBy4184AtOnce", 0, "24E12", kPattern,
     {"24000000000000", "5736137667304.01000", "240000000000000000000.00000",
      "22762833954.09830", "149794968137362000000000000000000.00000", "6666666.66667",
      "17701495061570.60000", "5736137667.30402"}},
    {"EmptyEnergyBoxConvertsZero", 2, "", kPattern,
     {"0.00000", "0.00000", "0", "0.00000", "0.00000", "0.00000", "0.00000",
      "0.00000"}},
};

const EnterCase kPowerCases[] = {
    // The BTU/hr box takes 0.29329625862819 watts, not the energy BTU
    // divided by 3600 (which would give 3.41443).
    {"OneWattInTheBaseBox", 0, "1", kPattern,
     {"1", "0.00100", "10000000.00000", "0.23901", "3.40952", "0.00134"}},
    // Watts first receive the general text 745.699871637.
    {"OneHorsePower", 5, "1", kPattern,
     {"745.69987", "0.74570", "7456998716.37000", "178.22655", "2542.48000", "1"}},
    // Ergs per second are x / 10^-7: the same value as the energy case
    // above, a different last bit.
    {"ErgsPerSecondDivideByTenToTheMinusSeventh", 0, "7.0465380290355", kPattern,
     {"7.0465380290355", "0.00705", "70465380.29036", "1.68416", "24.02533", "0.00945"}},
    {"TextWithoutANumberConvertsZero", 3, "abc", kPattern,
     {"0.00000", "0.00000", "0.00000", "0", "0.00000", "0.00000"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Energy, EnterOnArray,
                         testing::ValuesIn(On(EnergyAndPower().arrays[kEnergy], kEnergyCases)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Power, EnterOnArray,
                         testing::ValuesIn(On(EnergyAndPower().arrays[kPower], kPowerCases)),
                         CaseName);

// Each array has its own texts: a conversion in one leaves the other as it
// was, whichever array it runs in.
TEST(EnergyAndPowerTest, ArraysConvertIndependently) {
  const Category& category = EnergyAndPower();
  ASSERT_EQ(category.arrays.size(), 2u);
  const std::vector<std::string> energy_before = {"1", "0.23901", "10000000.00000", "0.00095",
                                                  "x", "0.00000", "0.73756",        "0.00024"};
  const std::vector<std::string> power_before = {"1",       "0.00100", "10000000.00000",
                                                 "0.23901", "3.40952", "y"};

  std::vector<std::string> energy = energy_before;
  std::vector<std::string> power = power_before;
  power[5] = "2";
  EnterConversion(category.arrays[kPower], power, 5, "0.00000");
  EXPECT_EQ(power[0], "1491.39974");
  EXPECT_EQ(energy, energy_before);

  power = power_before;
  energy[7] = "2";
  EnterConversion(category.arrays[kEnergy], energy, 7, "0.00000");
  EXPECT_EQ(energy[0], "8368.00000");
  EXPECT_EQ(power, power_before);
}

bool Overlap(const shell::Rect& a, const shell::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

bool Inside(const shell::Rect& inner, const shell::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

// Every label stands left of its box, beside it; labels, notes, boxes and
// buttons overlap nothing but the frame they stand in, energy in Frame1 and
// power in Frame2.
TEST(EnergyAndPowerTableTest, PlacesStandApartInsideTheirFrames) {
  const Category& category = EnergyAndPower();
  struct Placed {
    std::string name;
    shell::Rect place;
  };
  std::vector<Placed> placed;
  const shell::ControlDesc* frames[2] = {nullptr, nullptr};
  for (const shell::ControlDesc& extra : category.extras) {
    if (extra.kind == shell::ControlKind::Frame) {
      EXPECT_TRUE(extra.frame.empty()) << extra.name;
      if (extra.name == "Frame1") frames[kEnergy] = &extra;
      if (extra.name == "Frame2") frames[kPower] = &extra;
    } else {
      ASSERT_NE(frames[kEnergy], nullptr) << "the frames come before the notes";
      EXPECT_TRUE(Inside(extra.place, frames[kEnergy]->place)) << extra.name;
      placed.push_back({std::string(extra.name), extra.place});
    }
  }
  ASSERT_NE(frames[kEnergy], nullptr);
  ASSERT_NE(frames[kPower], nullptr);

  for (int a = 0; a < 2; ++a) {
    const UnitArray& array = category.arrays[static_cast<std::size_t>(a)];
    for (std::size_t k = 0; k < array.units.size(); ++k) {
      const Unit& u = array.units[k];
      const std::string box = std::string(array.name) + "(" + std::to_string(k) + ")";
      EXPECT_LE(u.labelPlace.left + u.labelPlace.width, u.boxPlace.left) << u.label;
      EXPECT_LT(u.labelPlace.top, u.boxPlace.top + u.boxPlace.height) << u.label;
      EXPECT_LT(u.boxPlace.top, u.labelPlace.top + u.labelPlace.height) << u.label;
      EXPECT_TRUE(Inside(u.labelPlace, frames[a]->place)) << u.label;
      EXPECT_TRUE(Inside(u.boxPlace, frames[a]->place)) << box;
      placed.push_back({std::string(u.label), u.labelPlace});
      placed.push_back({box, u.boxPlace});
    }
  }
  placed.push_back({"Quit", category.quit});
  placed.push_back({"Clear", category.clear});
  placed.push_back({"Menu", category.menu});

  const shell::Rect window{0, 0, category.place.width, category.place.height};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(Inside(placed[i].place, window)) << placed[i].name;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(Overlap(placed[i].place, placed[j].place))
          << placed[i].name << " and " << placed[j].name;
    }
  }
}

}  // namespace
}  // namespace units
