#include "units/category_screens.h"

#include <memory>
#include <string>
#include <vector>

#include "shell/screen_names.h"

namespace units {

namespace {

using shell::Button;

void Convert(shell::Program& program, const Category& category, const UnitArray& array, int typed,
             std::string_view format_pattern) {
  std::vector<std::string> texts;
  texts.reserve(array.units.size());
  for (std::size_t k = 0; k < array.units.size(); ++k) {
    texts.push_back(program.Text(category.screen, array.name, static_cast<int>(k)));
  }
  EnterConversion(array, texts, typed, format_pattern);
  for (std::size_t k = 0; k < array.units.size(); ++k) {
    program.SetText(category.screen, array.name, static_cast<int>(k), texts[k]);
  }
}

}  // namespace

void Clear(shell::Program& program, const Category& category) {
  for (const UnitArray& array : category.arrays) {
    for (std::size_t k = 0; k < array.units.size(); ++k) {
      program.SetText(category.screen, array.name, static_cast<int>(k), array.clearText);
    }
  }
}

namespace {

// A unit's label, left of its box, its text at least two pixels clear of it:
// where the label's place reaches nearer, it ends there, and the caption
// wraps within the part that shows, so that no word of it is hidden by the
// box ("Pound/ square inch:"). A caption that then needs more lines than the
// label holds is set condensed by the toolkit.
shell::ControlDesc UnitLabel(const Category& category, const Unit& u) {
  shell::Rect place = u.labelPlace;
  constexpr int kClear = 30;  // two pixels
  if (place.left + place.width > u.boxPlace.left - kClear) {
    place.width = u.boxPlace.left - kClear - place.left;
  }
  return {.kind = shell::ControlKind::Label,
          .name = u.label,
          .caption = u.caption,
          .place = place,
          .font = category.labelFont,
          .back = category.opaqueLabels ? shell::kTeal : shell::kDefaultColor,
          .wrap = true};
}

shell::ScreenDesc Describe(const Category& category) {
  shell::ScreenDesc d;
  d.name = category.screen;
  d.caption = shell::kProgramCaption;
  d.place = category.place;
  d.border = shell::Border::Sizeable;
  d.back = shell::kTeal;
  d.closeControl = kMenuButton;

  // Frames, titles and notes first, so that labels and boxes stand over them.
  d.controls.assign(category.extras.begin(), category.extras.end());
  for (const UnitArray& array : category.arrays) {
    for (const Unit& u : array.units) d.controls.push_back(UnitLabel(category, u));
  }
  // The boxes in tab order: by index, array after array, then the buttons.
  for (const UnitArray& array : category.arrays) {
    for (std::size_t k = 0; k < array.units.size(); ++k) {
      const Unit& u = array.units[k];
      d.controls.push_back({.kind = shell::ControlKind::TextBox,
                            .name = array.name,
                            .index = static_cast<int>(k),
                            .place = u.boxPlace,
                            .font = category.boxFont,
                            .back = shell::kWhite,
                            .border = true,
                            .accessibleName = AccessibleUnitName(u.caption)});
    }
  }
  d.controls.push_back(Button(kQuitButton, "Quit", category.quit));
  d.controls.push_back(Button(kClearButton, "Clear", category.clear));
  d.controls.push_back(Button(kMenuButton, "Menu", category.menu));
  return d;
}

}  // namespace

shell::ScreenDef BuildCategoryScreen(const Category& category,
                                     std::shared_ptr<const std::string> format_pattern) {
  shell::ScreenDef def;
  def.desc = Describe(category);

  const Category* cat = &category;
  std::shared_ptr<const std::string> pattern = std::move(format_pattern);
  // The box last typed into, which "Clear" gives the focus back to; box 0
  // until the user types, as on the screen's first showing.
  auto typed = std::make_shared<shell::ControlId>(
      shell::ControlId{category.screen, category.arrays.front().name, 0});
  for (const UnitArray& array : category.arrays) {
    const UnitArray* arr = &array;
    def.bindings.push_back({array.name, shell::EventKind::KeyPress,
                            [cat, arr, pattern, typed](shell::Program& p, shell::Event& e) {
                              *typed = {cat->screen, arr->name, e.index};
                              if (e.key != shell::Key::Enter)
                                return;  // every other key is left to the box
                              Convert(p, *cat, *arr, e.index, *pattern);
                              // The box takes no line break after its number: the next Enter
                              // reads the same number again.
                              e.consumed = true;
                            }});
  }
  def.bindings.push_back(
      {kClearButton, shell::EventKind::Click, [cat, typed](shell::Program& p, shell::Event&) {
         Clear(p, *cat);
         p.SetFocus(typed->screen, typed->control, typed->index);
       }});
  def.bindings.push_back({.control = kMenuButton,
                          .kind = shell::EventKind::Click,
                          .handler =
                              [cat, typed](shell::Program& p, shell::Event&) {
                                p.HideScreen(cat->screen);
                                if (cat->clearBeforeMenu) {
                                  Clear(p, *cat);
                                  p.ShowScreen(shell::kMainMenu);
                                } else {
                                  p.ShowScreen(shell::kMainMenu);
                                  Clear(p, *cat);
                                }
                                // Shown again, the screen starts as on its
                                // first showing: the focus in box 0.
                                *typed = {cat->screen, cat->arrays.front().name, 0};
                                p.SetFocus(typed->screen, typed->control, typed->index);
                              },
                          .targets = {cat->screen, shell::kMainMenu}});
  def.bindings.push_back({kQuitButton, shell::EventKind::Click,
                          [](shell::Program& p, shell::Event&) { p.EndProgram(); }});
  return def;
}

namespace {

// What every category screen has: its window, with the title at the top,
// the box arrays, the labels and boxes in Times New Roman, and three buttons
// of these sizes. A screen's row gives their places and sizes.
constexpr std::string_view kFace = "Times New Roman";
constexpr int kButtonHeight = 492;
constexpr int kQuitWidth = 1092, kClearWidth = 1212, kMenuWidth = 1092;

struct Corner {
  int left = 0;
  int top = 0;
};

struct Title {
  std::string_view name{};  // empty: no title
  std::string_view caption{};
  shell::Rect place{};
};

struct Screen {
  std::string_view screen;
  shell::Rect place;
  Title title;
  std::vector<UnitArray> arrays;
  double boxPoints, labelPoints;
  Corner quit, clear, menu;
  std::span<const shell::ControlDesc> notes{};  // drawn below the boxes, after the title
  bool opaqueLabels = false;
  bool clearBeforeMenu = false;
};

Category Make(const Screen& s) {
  Category c{.screen = s.screen,
             .place = s.place,
             .arrays = s.arrays,
             .boxFont = {.family = kFace, .points = s.boxPoints},
             .labelFont = {.family = kFace, .points = s.labelPoints},
             .opaqueLabels = s.opaqueLabels,
             .quit = {s.quit.left, s.quit.top, kQuitWidth, kButtonHeight},
             .clear = {s.clear.left, s.clear.top, kClearWidth, kButtonHeight},
             .menu = {s.menu.left, s.menu.top, kMenuWidth, kButtonHeight},
             .clearBeforeMenu = s.clearBeforeMenu};
  if (!s.title.name.empty()) {
    c.extras.push_back(TitleLabel(s.title.name, s.title.caption, s.title.place));
  }
  c.extras.insert(c.extras.end(), s.notes.begin(), s.notes.end());
  return c;
}

enum Index { kLength, kVolume, kMass, kArea, kTime, kTemperature, kVelocity, kEnergy, kPressure };

// The nine screens, one row each: the window's inner area; the title; the
// box arrays (the category's units, its base box, what "Clear" writes); the
// points of the boxes' and the labels' face; the top left corners of Quit,
// Clear and Menu; then what a screen has of its own (notes or frames,
// labels opaque, Menu clearing the boxes before the menu shows).
const std::vector<Category>& Categories() {
  using shell::Rect;
  // clang-format off
  static const std::vector<Category> categories = [] {
    const Screen screens[] = {
      {shell::kLengthScreen,      {  48, 372, 7428, 5052}, {"Label13", "Units of Length",      {120,   0, 5652, 612}}, {{"c", LengthUnits(),      0, ""}},  10.8, 10.8, {2052, 4440}, {3360, 4440}, {4776, 4440}},
      {shell::kVolumeScreen,      {  36, 336, 7440, 4992}, {"Label15", "Units of Volume",      { 72, 132, 5652, 612}}, {{"c", VolumeUnits(),      6, ""}},  10.8, 10.2, {1920, 4440}, {3240, 4440}, {4680, 4440}},
      {shell::kMassScreen,        {  72, 348, 7416, 4896}, {"Label15", "Units of Mass",        {120, 120, 5652, 612}}, {{"c", MassUnits(),        6, " "}}, 10.8, 10.8, {2040, 4200}, {3360, 4200}, {4800, 4200}},
      {shell::kAreaScreen,        {  48, 336, 7320, 4944}, {"Label15", "Units of Area",        {108,  48, 3864, 612}}, {{"c", AreaUnits(),        8, ""}},  10.8, 10.8, {2280, 4320}, {3600, 4320}, {5040, 4320}},
      {shell::kTimeScreen,        {  48, 360, 7428, 5052}, {"Label15", "Units of Time",        {120, 120, 3732, 612}}, {{"c", TimeUnits(),        3, ""}},  10.8, 10.8, {2028, 4476}, {3360, 4476}, {4788, 4476}},
      {shell::kTemperatureScreen, {1020, 576, 6468, 4716}, {"Label15", "Units of Temperature", {120, 120, 6252, 612}}, {{"c", TemperatureUnits(), 0, " "}}, 12,   12,   {1320, 3960}, {2640, 3960}, {4080, 3960}},
      {shell::kVelocityScreen,    { 132, 696, 7440, 4620}, {"Label15", "Units of Velocity",    {240, 120, 5292, 612}}, {{"c", VelocityUnits(),    1, " "}}, 12,   12,   {1680, 3840}, {3000, 3840}, {4440, 3840},
                                  {}, false, true},
      // No title: two captioned frames stand behind the labels and boxes.
      {shell::kEnergyPowerScreen, { 192, 420, 7440, 4896}, {},                                                        {{"c", EnergyUnits(),      0, ""},
                                                                                                                        {"d", PowerUnits(),       0, ""}},  10.8, 10.8, {5160, 4260}, {4308, 3624}, {5880, 3624},
                                  EnergyPowerFrames(), true},
      {shell::kPressureScreen,    { 216, 420, 7416, 4896}, {"Label15", "Units of Pressure",    {228, 120, 5040, 612}}, {{"c", PressureUnits(),    1, ""}},  10.8, 10.8, {1800, 4080}, {3120, 4080}, {4560, 4080},
                                  PressureNotes()},
    };
    std::vector<Category> made;
    for (const Screen& s : screens) made.push_back(Make(s));
    return made;
  }();
  // clang-format on
  return categories;
}

}  // namespace

const Category& Length() { return Categories()[kLength]; }
const Category& Volume() { return Categories()[kVolume]; }
const Category& Mass() { return Categories()[kMass]; }
const Category& Area() { return Categories()[kArea]; }
const Category& Time() { return Categories()[kTime]; }
const Category& Temperature() { return Categories()[kTemperature]; }
const Category& Velocity() { return Categories()[kVelocity]; }
const Category& EnergyAndPower() { return Categories()[kEnergy]; }
const Category& Pressure() { return Categories()[kPressure]; }

void RegisterScreens(shell::Program& program,
                     const std::shared_ptr<const std::string>& format_pattern) {
  for (const Category* c : {&Length(), &Volume(), &Mass(), &Area(), &Time(), &Temperature(),
                            &Velocity(), &EnergyAndPower(), &Pressure()}) {
    program.Register(c->screen,
                     [c, format_pattern] { return BuildCategoryScreen(*c, format_pattern); });
  }
}

}  // namespace units
