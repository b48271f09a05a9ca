#include "support/memory_toolkit.h"

#include <stdexcept>

namespace shell {

std::string MemoryToolkit::Key(const ControlId& id) {
  std::string key(id.screen);
  key += '.';
  key += ControlName(id.control, id.index);
  return key;
}

MemoryToolkit::ControlState& MemoryToolkit::State(const ControlId& id) {
  auto it = controls_.find(Key(id));
  if (it == controls_.end()) throw std::out_of_range("no such control: " + Key(id));
  return it->second;
}

const MemoryToolkit::ControlState& MemoryToolkit::State(const ControlId& id) const {
  auto it = controls_.find(Key(id));
  if (it == controls_.end()) throw std::out_of_range("no such control: " + Key(id));
  return it->second;
}

void MemoryToolkit::CreateScreen(const ScreenDesc& desc) {
  ++created_[std::string(desc.name)];
  for (const ControlDesc& c : desc.controls) {
    ControlState s;
    s.text = std::string(c.caption);
    s.value = c.value;
    s.visible = !c.hidden;
    controls_[Key({desc.name, c.name, c.index})] = std::move(s);
  }
}

void MemoryToolkit::ShowScreen(std::string_view screen) { visible_.emplace(screen); }

void MemoryToolkit::HideScreen(std::string_view screen) {
  auto it = visible_.find(screen);
  if (it != visible_.end()) visible_.erase(it);
}

bool MemoryToolkit::IsVisible(std::string_view screen) const { return visible_.contains(screen); }

std::string MemoryToolkit::Text(const ControlId& id) const { return State(id).text; }

void MemoryToolkit::SetText(const ControlId& id, std::string_view text) {
  State(id).text = std::string(text);
}

int MemoryToolkit::Value(const ControlId& id) const { return State(id).value; }

void MemoryToolkit::SetValue(const ControlId& id, int value) { State(id).value = value; }

void MemoryToolkit::SetVisible(const ControlId& id, bool visible) { State(id).visible = visible; }

bool MemoryToolkit::ControlVisible(const ControlId& id) const { return State(id).visible; }

void MemoryToolkit::SetFocus(const ControlId& id) {
  State(id);  // must exist
  focus_screen = std::string(id.screen);
  focus_control_ = std::string(id.control);
  focus = {focus_screen, focus_control_, id.index};
}

void MemoryToolkit::MessageBox(std::string_view text, std::string_view caption,
                               MessageStyle style) {
  messages.push_back({std::string(text), std::string(caption), style});
}

void MemoryToolkit::SetClipboard(std::string_view text) { clipboard = std::string(text); }

std::optional<std::string> MemoryToolkit::ReadFile(std::string_view name, std::size_t max_bytes) {
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second.substr(0, max_bytes);
}

bool MemoryToolkit::ReplaceFile(std::string_view name, std::string_view contents) {
  if (fail_writes) return false;
  files[std::string(name)] = std::string(contents);
  return true;
}

std::vector<std::string> MemoryToolkit::VisibleScreens() const {
  return {visible_.begin(), visible_.end()};
}

int MemoryToolkit::CreateCount(std::string_view screen) const {
  auto it = created_.find(screen);
  return it == created_.end() ? 0 : it->second;
}

}  // namespace shell
