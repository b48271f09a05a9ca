// Volume (Form4): fourteen units through the liter box c(6).
//
// The US liquid measures are whole numbers of fluid ounces of
// 0.0295735295625 liters; the dry quart is 1.1012209 liters (rounded) and the
// dry pint half of it; the cubic measures go through 35.314666721 cubic feet
// per cubic meter (rounded). Going to liters the cubic measures multiply by
// 1000; coming back they multiply by 10^-3, computed when the conversion runs.
// The labels are a size smaller than the boxes.
#include <cmath>

#include "units/category_screens.h"

namespace units {

namespace {

using std::pow;

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption               label place                box place                 to base (t), in liters                             from base (x), liters
  {"Label1",  "Fluid Ounces:",      {  96, 1008, 1332, 252}, {1260,  960, 2412, 372}, [](double t) { return t * 0.0295735295625; },              [](double x) { return x / 0.0295735295625; }},
  {"Label2",  "Fluid Quarts:",      { 144, 1476, 2028, 336}, {1260, 1440, 2412, 360}, [](double t) { return t * 0.0295735295625 * 32; },         [](double x) { return x / 0.0295735295625 / 32; }},
  {"Label6",  "Fluid Pints:",       { 288, 1992, 1092, 348}, {1260, 1920, 2412, 372}, [](double t) { return t * 0.0295735295625 * 16; },         [](double x) { return x / 0.0295735295625 / 16; }},
  {"Label4",  "Dry Pints:",         { 360, 2436, 1032, 348}, {1260, 2400, 2412, 360}, [](double t) { return t * 1.1012209 / 2; },                [](double x) { return x / 1.1012209 * 2; }},
  {"Label3",  "Dry Quarts:",        { 264, 2928, 1056, 336}, {1260, 2880, 2412, 360}, [](double t) { return t * 1.1012209; },                    [](double x) { return x / 1.1012209; }},
  {"Label5",  "Gallons:",           { 504, 3408,  852, 288}, {1260, 3360, 2412, 372}, [](double t) { return t * 0.0295735295625 * 128; },        [](double x) { return x / 0.0295735295625 / 128; }},
  {"Label8",  "Liters:",            { 636, 3888,  696, 276}, {1260, 3840, 2412, 360}, nullptr,                                                   nullptr},
  {"Label7",  "Milliliters:",       {4008,  996, 1044, 252}, {4980,  960, 2412, 372}, [](double t) { return t / 1000; },                         [](double x) { return x * 1000; }},
  {"Label9",  "Cubic Centimeters:", {3864, 1368, 1296, 564}, {4980, 1440, 2412, 372}, [](double t) { return t / 1000; },                         [](double x) { return x * 1000; }},
  {"Label10", "Cubic Decimeters:",  {3924, 1860, 1296, 684}, {4980, 1920, 2412, 372}, [](double t) { return t; },                                [](double x) { return x; }},
  {"Label11", "Cubic Meters:",      {3768, 2484, 1776, 348}, {4980, 2400, 2412, 384}, [](double t) { return t * 1000; },                         [](double x) { return x * pow(10.0, -3); }},
  {"Label12", "Cubic Inches:",      {3816, 2940, 1632, 372}, {4980, 2880, 2412, 372}, [](double t) { return t * 1000 / 35.314666721 / 1728; },   [](double x) { return x * pow(10.0, -3) * 35.314666721 * 1728; }},
  {"Label13", "Cubic Feet:",        {3972, 3432, 1020, 348}, {4980, 3360, 2412, 372}, [](double t) { return t * 1000 / 35.314666721; },          [](double x) { return x * pow(10.0, -3) * 35.314666721; }},
  {"Label14", "Cubic Yards:",       {3888, 3900, 1296, 348}, {4980, 3840, 2412, 372}, [](double t) { return t * 1000 / 35.314666721 * 27; },     [](double x) { return x * pow(10.0, -3) * 35.314666721 / 27; }},
};
// clang-format on

}  // namespace

std::span<const Unit> VolumeUnits() { return kUnits; }

}  // namespace units
