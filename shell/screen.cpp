/*
 * Looks up controls in a screen description, builds label and button descriptions, and writes
 * control names for messages.
 */
#include "shell/screen.h"

namespace shell {

const ControlDesc* ScreenDesc::Find(std::string_view control, int index) const {
  for (const ControlDesc& c : controls) {
    // Both parts must match, so the default index -1 does not find a member of an array.
    if (c.name == control && c.index == index) return &c;
  }
  return nullptr;
}

ControlDesc Label(std::string_view name, std::string_view caption, Rect place, Font font,
                  Color fore) {
  return {.kind = ControlKind::Label,
          .name = name,
          .caption = caption,
          .place = place,
          .font = font,
          .fore = fore};
}

ControlDesc Button(std::string_view name, std::string_view caption, Rect place,
                   bool default_button) {
  return {.kind = ControlKind::Button,
          .name = name,
          .caption = caption,
          .place = place,
          .defaultButton = default_button};
}

std::string ControlName(std::string_view control, int index) {
  std::string name(control);
  // Index 0 is a real member and gives c(0); -1 leaves the bare name c.
  if (index >= 0) {
    name += '(';
    name += std::to_string(index);
    name += ')';
  }
  return name;
}

}  // namespace shell
