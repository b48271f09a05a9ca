// Length (Form2): sixteen units through the inch box c(0).
//
// The metric units share one factor, 39.370078740156 inches per meter, shifted
// by powers of ten (not 1 / 0.0254). The nautical mile is 6080.2 feet, the
// light year 3.72462598425E+17 inches, the parsec 1.21483385827E+18 inches and
// the astronomical unit 1.496E+11 meters. Going to inches multiplies factor by
// factor; coming back divides once by the whole product, so the rod, parsec,
// fermi, angstrom and AU group their factors differently in the two
// directions. Powers of ten are computed when the conversion runs.
#include <cmath>

#include "units/category_screens.h"

namespace units {

namespace {

using std::pow;

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption            label place                box place                 to base (t), in inches                                        from base (x), inches
  {"Label1",  "Inches:",         { 264,  660,  648, 264}, { 984,  588, 2400, 360}, nullptr,                                                               nullptr},
  {"Label2",  "Feet:",           { 444, 1128,  492, 264}, { 972, 1068, 2412, 360}, [](double t) { return t * 12; },                                       [](double x) { return x / 12; }},
  {"Label14", "Yards:",          { 312, 1620,  648, 264}, { 972, 1548, 2412, 360}, [](double t) { return t * 36; },                                       [](double x) { return x / 36; }},
  {"Label3",  "Rods:",           { 348, 2100,  648, 264}, { 972, 2028, 2412, 360}, [](double t) { return t * 16.5 * 12; },                                [](double x) { return x / (16.5 * 12); }},
  {"Label4",  "Miles:",          { 312, 2568,  648, 264}, { 972, 2508, 2412, 360}, [](double t) { return t * 63360; },                                    [](double x) { return x / 63360; }},
  {"Label9",  "Nautical Miles:", { 228, 2880,  852, 492}, { 972, 2988, 2412, 360}, [](double t) { return t * 72962.4; },                                  [](double x) { return x / 72962.4; }},
  {"Label11", "Light years:",    { 240, 3408,  732, 492}, { 972, 3468, 2412, 360}, [](double t) { return t * (3.72462598425 * pow(10.0, 17)); },          [](double x) { return x / (3.72462598425 * pow(10.0, 17)); }},
  {"Label15", "Parsecs:",        { 204, 4020,  852, 264}, { 972, 3948, 2412, 360}, [](double t) { return t * 1.21483385827 * pow(10.0, 18); },            [](double x) { return x / (1.21483385827 * pow(10.0, 18)); }},
  {"Label16", "Fermi:",          {4176,  672,  612, 252}, {4812,  588, 2412, 360}, [](double t) { return t * pow(10.0, -15) * 39.370078740156; },         [](double x) { return x / (pow(10.0, -15) * 39.370078740156); }},
  {"Label8",  "Angstroms:",      {3744, 1140, 1092, 264}, {4812, 1068, 2412, 360}, [](double t) { return t * 3.9370078740156 * pow(10.0, -9); },          [](double x) { return x / (3.9370078740156 * pow(10.0, -9)); }},
  {"Label12", "Micrometers:",    {3588, 1608, 1212, 264}, {4812, 1548, 2412, 360}, [](double t) { return t * 0.000039370078740156; },                     [](double x) { return x / 0.000039370078740156; }},
  {"Label10", "Millimeters:",    {3732, 2088, 1092, 264}, {4812, 2028, 2412, 360}, [](double t) { return t * 0.039370078740156; },                        [](double x) { return x / 0.039370078740156; }},
  {"Label5",  "Centimeters:",    {3648, 2568, 1092, 264}, {4812, 2508, 2412, 360}, [](double t) { return t * 0.39370078740156; },                         [](double x) { return x / 0.39370078740156; }},
  {"Label6",  "Meters:",         {4056, 3060,  852, 264}, {4812, 2988, 2412, 360}, [](double t) { return t * 39.370078740156; },                          [](double x) { return x / 39.370078740156; }},
  {"Label7",  "Kilometers:",     {3732, 3504, 1092, 384}, {4812, 3468, 2412, 360}, [](double t) { return t * 39370.078740156; },                          [](double x) { return x / 39370.078740156; }},
  {"Label17", "AU:",             {4368, 3996,  492, 372}, {4812, 3948, 2412, 360}, [](double t) { return t * (1.496 * pow(10.0, 11)) * 39.370078740156; }, [](double x) { return x / ((1.496 * pow(10.0, 11)) * 39.370078740156); }},
};
// clang-format on

}  // namespace

std::span<const Unit> LengthUnits() { return kUnits; }

}  // namespace units
