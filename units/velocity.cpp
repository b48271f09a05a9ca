// Velocity (Form12): eight units through the meters per second box c(1).
//
// The knot is 0.51444144 meters per second (not 1852 / 3600) and Mach 1 a
// fixed 344.1611405 meters per second. Centimeters per second come in by the
// factor 0.01 and go out by the integer 100; inches per second are derived
// from the foot, divided by 12 before the factor on the way in and by the
// factor before the 12 on the way out. "Clear" leaves one space in every box,
// and "Menu" clears the boxes before it shows the menu.
#include "units/category_screens.h"

namespace units {

namespace {

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption                  label place                box place                  to base (t), in meters per second          from base (x), meters per second
  {"Label2",  "Centimeters/ Second:",  { 180,  960, 1332, 852}, {1440, 1080, 2412, 405}, [](double t) { return t * 0.01; },         [](double x) { return x * 100; }},
  {"Label4",  "Meters/ Second:",       { 180, 1560, 1452, 732}, {1440, 1680, 2412, 405}, nullptr,                                    nullptr},
  {"Label10", "Kilometers/ Hour:",     { 180, 2160, 1212, 732}, {1440, 2280, 2412, 405}, [](double t) { return t * 1000 / 3600; },   [](double x) { return x * 3600 / 1000; }},
  {"Label3",  "Knots:",                { 180, 3000, 1332, 492}, {1440, 2880, 2412, 405}, [](double t) { return t * 0.51444144; },   [](double x) { return x / 0.51444144; }},
  {"Label5",  "Feet/ Second:",         {4080,  960,  852, 612}, {4920, 1080, 2412, 405}, [](double t) { return t * 0.3048; },       [](double x) { return x / 0.3048; }},
  {"Label6",  "Inches/ Second:",       {4080, 1560,  852, 612}, {4920, 1680, 2412, 405}, [](double t) { return t / 12 * 0.3048; },  [](double x) { return x / 0.3048 * 12; }},
  {"Label1",  "Miles/ Hour:",          {4080, 2160,  972, 612}, {4920, 2280, 2412, 405}, [](double t) { return t * 0.44704; },      [](double x) { return x / 0.44704; }},
  {"Label7",  "Mach:",                 {4080, 3000, 1332, 492}, {4920, 2880, 2412, 405}, [](double t) { return t * 344.1611405; },  [](double x) { return x / 344.1611405; }},
};
// clang-format on

}  // namespace

std::span<const Unit> VelocityUnits() { return kUnits; }

}  // namespace units
