// Energy and power (Form14): eight units of energy through the joule box c(0)
// and, independently, six units of power through the watt box d(0).
//
// Two different BTUs: the energy box takes the thermochemical 1054.350264488
// joules, while the BTU/hr box takes 0.29329625862819 watts, which is not that
// BTU divided by 3600. The electron volt is 1.60219E-19 joules and the
// foot-pound-force 1.35581768186933 joules, both as written. Ergs go out as
// x * 10^7 but ergs per second as x / 10^-7; the powers of ten are computed
// when the conversion runs.
//
// The screen has no title: two captioned frames stand behind the labels and
// boxes, which belong to the window. The labels are opaque, in the window's
// teal, and start two pixels inside the frames' lines.
#include <cmath>

#include "units/category_screens.h"

namespace units {

namespace {

using shell::Font;
using std::pow;

// clang-format off
constexpr Unit kEnergy[] = {
  //  label       caption                label place                box place                  to base (t), in joules                     from base (x), joules
  {"Label1",  "Joules:",             { 180,  648, 1110, 264}, {1320,  600, 2400, 360}, nullptr,                                   nullptr},
  {"Label2",  "Calories:",           { 180, 1080, 1110, 264}, {1320, 1080, 2400, 360}, [](double t) { return t * 4.184; },          [](double x) { return x / 4.184; }},
  {"Label3",  "Ergs:",               { 180, 1608, 1110, 264}, {1320, 1560, 2400, 360}, [](double t) { return t * pow(10.0, -7); },  [](double x) { return x * pow(10.0, 7); }},
  {"Label8",  "BTUs:",               { 180, 2088, 1110, 264}, {1320, 2040, 2400, 360}, [](double t) { return t * 1054.350264488; }, [](double x) { return x / 1054.350264488; }},
  {"Label9",  "Electron Volts:",     { 180, 2460, 1110, 480}, {1320, 2520, 2400, 360}, [](double t) { return t * 1.60219E-19; },    [](double x) { return x / 1.60219E-19; }},
  {"Label10", "Kilowatt- hours:",    { 180, 2940,  942, 480}, {1320, 3000, 2400, 360}, [](double t) { return t * 3600000; },        [](double x) { return x / 3600000; }},
  {"Label11", "Foot-pound- force:",  { 180, 3420, 1110, 480}, {1320, 3480, 2400, 360}, [](double t) { return t * 1.35581768186933; }, [](double x) { return x / 1.35581768186933; }},
  {"Label6",  "Kilocalories:",       { 180, 3960, 1110, 264}, {1320, 3960, 2400, 360}, [](double t) { return t * 4184; },           [](double x) { return x / 4184; }},
};

constexpr Unit kPower[] = {
  //  label       caption                label place                box place                  to base (t), in watts                       from base (x), watts
  {"Label12", "Watts:",              {3960,  648,  930, 264}, {4932,  600, 2400, 360}, nullptr,                                    nullptr},
  {"Label13", "Kilowatts:",          {3960, 1128,  930, 264}, {4920, 1080, 2400, 360}, [](double t) { return t * 1000; },            [](double x) { return x / 1000; }},
  {"Label14", "Erg/sec:",            {3960, 1608,  930, 264}, {4920, 1560, 2400, 360}, [](double t) { return t * pow(10.0, -7); },   [](double x) { return x / pow(10.0, -7); }},
  {"Label15", "Calorie/ sec:",       {3960, 1980,  930, 480}, {4920, 2040, 2400, 360}, [](double t) { return t * 4.184; },           [](double x) { return x / 4.184; }},
  {"Label16", "BTU/hr:",             {3960, 2568,  930, 264}, {4920, 2520, 2400, 360}, [](double t) { return t * 0.29329625862819; }, [](double x) { return x / 0.29329625862819; }},
  {"Label17", "Horse Power:",        {3960, 2940,  930, 480}, {4920, 3000, 2400, 360}, [](double t) { return t * 745.699871637; },   [](double x) { return x / 745.699871637; }},
};
// clang-format on

const Font kFrameFont{.family = "Copperplate Gothic Bold", .points = 18, .bold = true};
const Font kNoteFont{.family = "Times New Roman", .points = 7.8, .italic = true};

// The frames first, so that the notes stand over them.
const shell::ControlDesc kExtras[] = {
    {.kind = shell::ControlKind::Frame,
     .name = "Frame1",
     .caption = "Units of Energy",
     .place = {120, 120, 3720, 4596},
     .font = kFrameFont,
     .back = shell::kTeal},
    {.kind = shell::ControlKind::Frame,
     .name = "Frame2",
     .caption = "Units of Power",
     .place = {3900, 120, 3456, 3372},
     .font = kFrameFont,
     .back = shell::kTeal},
    // Under "Calories:" and "Kilocalories:": which calorie each box means.
    {.kind = shell::ControlKind::Label,
     .name = "Label18",
     .caption = "(thermonuclear)",
     .place = {180, 1344, 1110, 216},
     .font = kNoteFont,
     .back = shell::kTeal},
    {.kind = shell::ControlKind::Label,
     .name = "Label7",
     .caption = "(food calories)",
     .place = {180, 4224, 1110, 216},
     .font = kNoteFont,
     .back = shell::kTeal},
};

}  // namespace

std::span<const Unit> EnergyUnits() { return kEnergy; }
std::span<const Unit> PowerUnits() { return kPower; }
std::span<const shell::ControlDesc> EnergyPowerFrames() { return kExtras; }

}  // namespace units
