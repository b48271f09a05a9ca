// Temperature (Form11): four scales through the Centigrade box c(0).
//
// 273.15 and 491.67 are double constants; the factors between Celsius and
// Fahrenheit degrees are single-precision quotients widened to double, so
// 100 degrees Celsius give 211.99999523162842 degrees Fahrenheit.
#include "units/category_screens.h"

namespace units {

namespace {

// Celsius degrees per Fahrenheit degree and back, in single precision.
constexpr double kFiveNinths = static_cast<double>(5.0f / 9.0f);  // 0.5555555820465088
constexpr double kNineFifths = static_cast<double>(9.0f / 5.0f);  // 1.7999999523162842

// clang-format off
constexpr Unit kUnits[] = {
  //  label      caption        label place                box place                  to base (t)                                          from base (x)
  {"l4",     "Centigrade:", {1320, 1296, 1332, 372}, {2520, 1176, 2532, 405}, nullptr,                                             nullptr},
  {"Label1", "Kelvin:",     {1680, 1896,  972, 492}, {2520, 1776, 2532, 405}, [](double t) { return t - 273.15; },                 [](double x) { return x + 273.15; }},
  {"Label3", "Fahrenheit:", {1320, 2496, 1332, 372}, {2520, 2376, 2532, 405}, [](double t) { return (t - 32) * kFiveNinths; },     [](double x) { return x * kNineFifths + 32; }},
  {"Label7", "Rankine:",    {1560, 3096, 1332, 492}, {2520, 2976, 2532, 405}, [](double t) { return (t - 491.67) * kFiveNinths; }, [](double x) { return x * kNineFifths + 491.67; }},
};
// clang-format on

}  // namespace

std::span<const Unit> TemperatureUnits() { return kUnits; }

}  // namespace units
