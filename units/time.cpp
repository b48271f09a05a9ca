// Time (Form10): twelve units through the day box c(3).
//
// The calendar units are fixed day counts: a month of 30.416666667 days (365 /
// 12 rounded, so twelve months fall just short of a year), a year of
// 365.256365741 days, and the century and millennium as day counts of their
// own, never the year times 100 or 1000. The small units go to days by
// dividing step by step and come back multiplying by 24 and 3600 first and by
// their power of ten last; powers of ten are computed when the conversion runs.
#include <cmath>

#include "units/category_screens.h"

namespace units {

namespace {

using std::pow;

// clang-format off
constexpr Unit kUnits[] = {
  //  label       caption           label place                box place                  to base (t), in days                                   from base (x), days
  {"Label4",  "Seconds:",       { 120,  960,  972, 492}, { 960,  840, 2412, 384}, [](double t) { return t / 3600 / 24; },                    [](double x) { return x * 24 * 3600; }},
  {"Label1",  "Minutes:",       { 120, 1560,  972, 612}, { 960, 1440, 2412, 384}, [](double t) { return t / 60 / 24; },                      [](double x) { return x * 24 * 60; }},
  {"Label2",  "Hours:",         { 120, 2160,  972, 852}, { 960, 2040, 2412, 384}, [](double t) { return t / 24; },                           [](double x) { return x * 24; }},
  {"Label5",  "Days:",          { 120, 2760,  852, 612}, { 960, 2652, 2412, 384}, nullptr,                                                   nullptr},
  {"Label6",  "Weeks:",         { 120, 3360,  852, 612}, { 960, 3252, 2412, 384}, [](double t) { return 7 * t; },                            [](double x) { return x / 7; }},
  {"Label10", "Months:",        { 120, 3960, 1332, 492}, { 960, 3840, 2412, 384}, [](double t) { return t * 30.416666667; },                 [](double x) { return x / 30.416666667; }},
  {"Label3",  "Milliseconds:",  {3600,  960, 1332, 492}, {4932,  828, 2412, 384}, [](double t) { return t / 3600000 / 24; },                 [](double x) { return x * 24 * 3600 * pow(10.0, 3); }},
  {"Label7",  "Nanoseconds:",   {3600, 1560, 1332, 492}, {4920, 1440, 2412, 384}, [](double t) { return t / pow(10.0, 9) / 3600 / 24; },   [](double x) { return x * 24 * 3600 * pow(10.0, 9); }},
  {"Label9",  "Femtoseconds:",  {3600, 2160, 1572, 492}, {4920, 2040, 2412, 384}, [](double t) { return t / pow(10.0, 15) / 3600 / 24; },  [](double x) { return x * 24 * 3600 * pow(10.0, 15); }},
  {"Label12", "Years:",         {4320, 2760,  732, 492}, {4920, 2640, 2412, 384}, [](double t) { return t * 365.256365741; },                [](double x) { return x / 365.256365741; }},
  {"Label8",  "Centuries:",     {3960, 3360, 1332, 492}, {4920, 3240, 2412, 384}, [](double t) { return t * 36525.6365741; },                [](double x) { return x / 36525.6365741; }},
  {"Label11", "Millenia:",      {4080, 3960, 1332, 492}, {4920, 3840, 2412, 384}, [](double t) { return t * 365256.365741; },                [](double x) { return x / 365256.365741; }},
};
// clang-format on

}  // namespace

std::span<const Unit> TimeUnits() { return kUnits; }

}  // namespace units
