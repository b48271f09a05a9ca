// Mass (Form5): ten units through the gram box c(6).
//
// The avoirdupois units hang on one ounce of 28.349523 grams: the pound is
// 16 ounces, the tons 2000 and 2240 pounds, the grain 1/7000 pound. The dram
// has a factor of its own, 1.7718452 grams, a little more than a sixteenth of
// that ounce, so drams and the other avoirdupois units disagree in the last
// places. The grain divides by 16 before 28.349523, the pound and the tons
// after it. "Clear" leaves one space in every box.
#include "units/category_screens.h"

namespace units {

namespace {

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption         label place                box place                 to base (t), in grams                                 from base (x), grams
  {"Label4",  "Ounces:",      { 120, 1200, 1332, 492}, {1200, 1092, 2412, 384}, [](double t) { return t * 28.349523; },                   [](double x) { return x / 28.349523; }},
  {"Label5",  "Pounds:",      { 120, 1800, 1332, 492}, {1200, 1680, 2412, 384}, [](double t) { return t * 16 * 28.349523; },              [](double x) { return x / 28.349523 / 16; }},
  {"Label6",  "Short tons:",  { 120, 2400, 1332, 492}, {1212, 2280, 2412, 384}, [](double t) { return t * 2000 * 16 * 28.349523; },       [](double x) { return x / 28.349523 / 16 / 2000; }},
  {"Label8",  "Long tons:",   { 120, 3000, 1332, 492}, {1200, 2880, 2412, 384}, [](double t) { return t * 2240 * 16 * 28.349523; },       [](double x) { return x / 28.349523 / 16 / 2240; }},
  {"Label9",  "Metric tons:", { 120, 3600, 1332, 492}, {1200, 3480, 2412, 384}, [](double t) { return t * 1000000; },                     [](double x) { return x / 1000000; }},
  {"Label3",  "Milligrams:",  {3828, 1200, 1332, 492}, {4908, 1080, 2412, 384}, [](double t) { return t / 1000; },                        [](double x) { return x * 1000; }},
  {"Label1",  "Grams:",       {3828, 1812,  852, 492}, {4908, 1680, 2412, 384}, nullptr,                                                  nullptr},
  {"Label2",  "Kilograms:",   {3828, 2400, 1212, 492}, {4908, 2280, 2412, 384}, [](double t) { return t * 1000; },                        [](double x) { return x / 1000; }},
  {"Label10", "Grains:",      {3828, 3000, 1332, 492}, {4908, 2892, 2412, 384}, [](double t) { return t * 16 * 28.349523 / 7000; },       [](double x) { return x / 16 / 28.349523 * 7000; }},
  {"Label11", "Drams:",       {3828, 3600, 1332, 492}, {4908, 3480, 2412, 384}, [](double t) { return t * 1.7718452; },                   [](double x) { return x / 1.7718452; }},
};
// clang-format on

}  // namespace

std::span<const Unit> MassUnits() { return kUnits; }

}  // namespace units
