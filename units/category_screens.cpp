#include "units/category_screens.h"

#include <memory>
#include <string>
#include <vector>

#include "shell/screen_names.h"

namespace units {

namespace {

using shell::Button;

void Convert(shell::Program& program, const Category& category, const UnitArray& array,
             int typed, std::string_view format_pattern) {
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
    def.bindings.push_back(
        {array.name, shell::EventKind::KeyPress,
         [cat, arr, pattern, typed](shell::Program& p, shell::Event& e) {
           *typed = {cat->screen, arr->name, e.index};
           if (e.key != shell::kKeyEnter) return;  // every other key is left to the box
           Convert(p, *cat, *arr, e.index, *pattern);
           // The box takes no line break after its number: the next Enter
           // reads the same number again.
           e.consumed = true;
         }});
  }
  def.bindings.push_back({kClearButton, shell::EventKind::Click,
                          [cat, typed](shell::Program& p, shell::Event&) {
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

void RegisterScreens(shell::Program& program,
                     const std::shared_ptr<const std::string>& format_pattern) {
  for (const Category* c : {&Length(), &Volume(), &Mass(), &Area(), &Time(), &Temperature(),
                            &Velocity(), &EnergyAndPower(), &Pressure()}) {
    program.Register(c->screen,
                     [c, format_pattern] { return BuildCategoryScreen(*c, format_pattern); });
  }
}

}  // namespace units
