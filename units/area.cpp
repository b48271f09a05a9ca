// Area (Form6): twelve units through the square meter box c(8).
//
// The square inch is 0.00064516 square meters; the square foot and square
// yard apply 144 and then 9 to it, one factor after the other. The square rod
// is 25.293 square meters (rounded), the square mile 2589988.110336 and the
// acre 4046.8564224. The square millimeter, square centimeter and square
// kilometer go through 10^6 and 10^4, computed when the conversion runs; the
// hectare through the integer 10000.
#include <cmath>

#include "units/category_screens.h"

namespace units {

namespace {

using std::pow;

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption                label place                box place                 to base (t), in square meters                 from base (x), square meters
  {"Label4",  "Square inches:",      { 276,  648,  972, 492}, { 972,  720, 2412, 372}, [](double t) { return t * 0.00064516; },            [](double x) { return x / 0.00064516; }},
  {"Label1",  "Square feet:",        { 288, 1260,  972, 612}, { 960, 1320, 2412, 372}, [](double t) { return t * 0.00064516 * 144; },      [](double x) { return x / 0.00064516 / 144; }},
  {"Label2",  "Square yards:",       { 288, 1836,  972, 852}, { 960, 1920, 2412, 372}, [](double t) { return t * 0.00064516 * 144 * 9; },  [](double x) { return x / 0.00064516 / 144 / 9; }},
  {"Label5",  "Square rods:",        { 276, 2448,  852, 612}, { 960, 2520, 2412, 360}, [](double t) { return t * 25.293; },                [](double x) { return x / 25.293; }},
  {"Label6",  "Square miles:",       { 276, 3048,  852, 612}, { 960, 3120, 2412, 372}, [](double t) { return t * 2589988.110336; },        [](double x) { return x / 2589988.110336; }},
  {"Label10", "Acres:",              { 288, 3780, 1332, 492}, { 960, 3720, 2412, 372}, [](double t) { return t * 4046.8564224; },          [](double x) { return x / 4046.8564224; }},
  {"Label12", "Square millimeters:", {3756,  648, 1332, 492}, {4800,  720, 2412, 372}, [](double t) { return t / pow(10.0, 6); },          [](double x) { return x * pow(10.0, 6); }},
  {"Label3",  "Square centimeters:", {3744, 1248, 1332, 492}, {4800, 1320, 2412, 372}, [](double t) { return t / pow(10.0, 4); },          [](double x) { return x * pow(10.0, 4); }},
  {"Label7",  "Square meters:",      {3756, 1848,  972, 492}, {4800, 1920, 2412, 372}, nullptr,                                             nullptr},
  {"Label11", "Centares:",           {3744, 2580, 1332, 492}, {4800, 2520, 2412, 372}, [](double t) { return t; },                         [](double x) { return x; }},
  {"Label9",  "Hectares:",           {3744, 3192, 1332, 492}, {4800, 3120, 2412, 372}, [](double t) { return t * 10000; },                 [](double x) { return x / 10000; }},
  {"Label8",  "Square kilometers:",  {3744, 3636, 1332, 492}, {4800, 3720, 2412, 360}, [](double t) { return t * pow(10.0, 6); },          [](double x) { return x / pow(10.0, 6); }},
};
// clang-format on

}  // namespace

std::span<const Unit> AreaUnits() { return kUnits; }

}  // namespace units
