// Pressure (Form15): ten units through the atmosphere box c(1).
//
// The torr (0.00131579), the inch of mercury (0.033420972) and the centimeter
// of mercury (0.013157858) are independent rounded constants: ten torr are not
// one centimeter of mercury here. The pascal factor is 9.86923266716 times
// 10^-6 atmospheres and the dyne per square centimeter's 9.86923266716 times
// 10^-7, each product formed anew at every use. Kilopascals come in as
// t * P * 1000 but go out divided once by the product P * 1000.
#include <cmath>

#include "units/category_screens.h"

namespace units {

namespace {

// Atmospheres per pascal and per dyne per square centimeter.
double P() { return 9.86923266716 * std::pow(10.0, -6); }
double D() { return 9.86923266716 * std::pow(10.0, -7); }

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption                 label place                box place                  to base (t), in atmospheres                 from base (x), atmospheres
  {"Label8",  "Torr:",                { 300, 1056,  576, 324}, { 960,  960, 2412, 384}, [](double t) { return t * 0.00131579; },   [](double x) { return x / 0.00131579; }},
  {"Label10", "Atm:",                 { 312, 1668,  504, 324}, { 948, 1560, 2412, 384}, nullptr,                                   nullptr},
  {"Label5",  "in. Hg:",              { 180, 2232,  612, 252}, { 960, 2160, 2412, 384}, [](double t) { return t * 0.033420972; },  [](double x) { return x / 0.033420972; }},
  {"Label3",  "Bars:",                { 312, 2808,  504, 324}, { 960, 2760, 2412, 384}, [](double t) { return t * 0.986923267; },  [](double x) { return x / 0.986923267; }},
  {"Label4",  "cmHg:",                { 192, 3408,  612, 324}, { 960, 3360, 2412, 384}, [](double t) { return t * 0.013157858; },  [](double x) { return x / 0.013157858; }},
  {"Label1",  "Pascals:",             {3540, 1020,  744, 324}, {4680,  960, 2412, 384}, [](double t) { return t * P(); },          [](double x) { return x / P(); }},
  {"Label2",  "Kilopascals:",         {3528, 1560, 1044, 324}, {4680, 1560, 2412, 384}, [](double t) { return t * P() * 1000; },   [](double x) { return x / (P() * 1000); }},
  {"Label9",  "Dyne/ square cm:",     {3540, 2052, 1092, 480}, {4680, 2160, 2412, 384}, [](double t) { return t * D(); },          [](double x) { return x / D(); }},
  {"Label6",  "Kilopond/ square cm:", {3552, 2700, 1008, 492}, {4680, 2760, 2412, 384}, [](double t) { return t * 0.9678; },       [](double x) { return x / 0.9678; }},
  {"Label7",  "Pound/ square inch:",  {3552, 3300, 1212, 708}, {4680, 3360, 2412, 384}, [](double t) { return t * 0.068045961; },  [](double x) { return x / 0.068045961; }},
};
// clang-format on

// The torr box is the millimeter of mercury.
const shell::ControlDesc kNotes[] = {
    {.kind = shell::ControlKind::Label,
     .name = "Label11",
     .caption = "(mmHg)",
     .place = {360, 1320, 612, 252},
     .font = {.family = "Times New Roman", .points = 7.8, .italic = true}},
};

}  // namespace

std::span<const Unit> PressureUnits() { return kUnits; }
std::span<const shell::ControlDesc> PressureNotes() { return kNotes; }

}  // namespace units
