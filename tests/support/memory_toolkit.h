// An in-memory toolkit: every control's state by its handle, messages and
// the clipboard recorded, files held in memory. The logic tests run the real
// handlers against it, and look at the controls by their names.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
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
    std::string name;  // the control's, as the description gives it
    int index = -1;
    std::string text;
    int value = 0;
    bool visible = true;
  };

  void CreateScreen(ScreenHandle screen, const ScreenDesc& desc) override;
  void ShowScreen(ScreenHandle screen) override;
  void HideScreen(ScreenHandle screen) override;

  std::string Text(ControlHandle control) const override;
  void SetText(ControlHandle control, std::string_view text) override;
  int Value(ControlHandle control) const override;
  void SetValue(ControlHandle control, int value) override;
  void SetVisible(ControlHandle control, bool visible) override;
  void SetFocus(ControlHandle control) override;

  void MessageBox(std::string_view text, std::string_view caption, MessageStyle style) override;
  void SetClipboard(std::string_view text) override;

  files::ReadResult ReadFile(std::string_view name, std::size_t max_bytes) override;
  files::Failure ReplaceFile(std::string_view name, std::string_view contents) override;

  void EndProgram() override { ended = true; }

  // What the tests look at and set, by name (an unknown one throws
  // std::out_of_range).
  std::string Text(const ControlId& id) const { return State(id).text; }
  void SetText(const ControlId& id, std::string_view text) { State(id).text = std::string(text); }
  int Value(const ControlId& id) const { return State(id).value; }
  void SetValue(const ControlId& id, int value) { State(id).value = value; }
  void SetFocus(const ControlId& id);
  bool IsVisible(std::string_view screen) const;
  bool ControlVisible(const ControlId& id) const { return State(id).visible; }
  std::vector<std::string> VisibleScreens() const;  // in name order
  int CreateCount(std::string_view screen) const;
  const std::string& Name(ScreenHandle screen) const {
    return screens_.at(static_cast<std::size_t>(screen)).name;
  }

  std::vector<Message> messages;
  std::string clipboard;
  std::map<std::string, std::string, std::less<>> files;
  // Other than kNone: ReadFile fails with this cause (whether or not the file
  // is there); ReplaceFile fails with it and leaves the files as they were.
  files::Failure read_failure = files::Failure::kNone;
  files::Failure write_failure = files::Failure::kNone;
  bool ended = false;
  ControlId focus;  // names held by the screen and control it names

 private:
  struct Screen {
    std::string name;
    bool created = false;
    bool visible = false;
    int creations = 0;
    std::vector<ControlState> controls;  // by place
  };
  ControlState& State(ControlHandle control);
  const ControlState& State(ControlHandle control) const;
  ControlHandle Find(const ControlId& id) const;
  ControlState& State(const ControlId& id) { return State(Find(id)); }
  const ControlState& State(const ControlId& id) const { return State(Find(id)); }

  std::deque<Screen> screens_;  // by handle; growing keeps the names `focus` views
};

}  // namespace shell
