// An in-memory toolkit: every control's state in a map, messages and the
// clipboard recorded, files held in memory. The logic tests run the real
// handlers against it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/toolkit.h"

namespace shell {

class MemoryToolkit : public Toolkit {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageStyle style = MessageStyle::OkOnly;
  };
  struct ControlState {
    std::string text;
    int value = 0;
    bool visible = true;
  };

  void CreateScreen(const ScreenDesc& desc) override;
  void ShowScreen(std::string_view screen) override;
  void HideScreen(std::string_view screen) override;

  std::string Text(const ControlId& id) const override;
  void SetText(const ControlId& id, std::string_view text) override;
  int Value(const ControlId& id) const override;
  void SetValue(const ControlId& id, int value) override;
  void SetVisible(const ControlId& id, bool visible) override;
  void SetFocus(const ControlId& id) override;

  void MessageBox(std::string_view text, std::string_view caption, MessageStyle style) override;
  void SetClipboard(std::string_view text) override;

  std::optional<std::string> ReadFile(std::string_view name, std::size_t max_bytes) override;
  bool ReplaceFile(std::string_view name, std::string_view contents) override;

  void EndProgram() override { ended = true; }

  // What the tests look at and set.
  bool IsVisible(std::string_view screen) const;
  bool ControlVisible(const ControlId& id) const;
  std::vector<std::string> VisibleScreens() const;  // in name order
  int CreateCount(std::string_view screen) const;

  std::vector<Message> messages;
  std::string clipboard;
  std::map<std::string, std::string, std::less<>> files;
  bool fail_writes = false;  // ReplaceFile fails and leaves the files as they were
  bool ended = false;
  ControlId focus;
  std::string focus_screen;  // owns the screen name of `focus`

 private:
  static std::string Key(const ControlId& id);
  ControlState& State(const ControlId& id);
  const ControlState& State(const ControlId& id) const;

  std::map<std::string, ControlState, std::less<>> controls_;
  std::map<std::string, int, std::less<>> created_;
  std::set<std::string, std::less<>> visible_;
  std::string focus_control_;
};

}  // namespace shell
