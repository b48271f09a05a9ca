#include "shell/screen.h"

namespace shell {

const ControlDesc* ScreenDesc::Find(std::string_view control, int index) const {
  for (const ControlDesc& c : controls) {
    if (c.name == control && c.index == index) return &c;
  }
  return nullptr;
}

std::string ControlName(std::string_view control, int index) {
  std::string name(control);
  if (index >= 0) {
    name += '(';
    name += std::to_string(index);
    name += ')';
  }
  return name;
}

}  // namespace shell
