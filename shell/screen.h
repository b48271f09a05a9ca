// The screen model: screens and their controls described as plain data.
//
// A screen description gives the window (name, caption, place and size of the
// inner area, border, back colour, picture, icon) and its controls (kind,
// name, index, caption, place, font, colours, flags). Places and sizes are in
// twips (1/1440 inch, 15 twips per pixel at 96 DPI); colours are &H00BBGGRR.
// The order of the focusable controls in a description is their tab order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A colour as &H00BBGGRR; kDefaultColor leaves the toolkit's own colour.
using Color = std::uint32_t;
inline constexpr Color kDefaultColor = 0xFFFFFFFFu;
inline constexpr Color kTeal = 0x00808000u;
inline constexpr Color kWhite = 0x00FFFFFFu;
inline constexpr Color kBlack = 0x00000000u;

struct Font {
  std::string_view family{};  // empty: the toolkit's default dialog font
  double points = 0;          // 0: the toolkit's default size
  bool bold = false;
  bool italic = false;
};

enum class ControlKind {
  Label,
  TextBox,
  Button,
  CheckBox,
  HScrollBar,
  Frame,
  Shape,       // a rectangle drawn with a border colour
  PictureBox,  // shows one of the program's pictures
};

enum class Border { Sizeable, FixedSingle, FixedDialog };

// The pictures the program draws itself.
enum class Picture { None, Marble, PrefixChart, Icon };

enum class Align { Left, Right, Center };

struct ControlDesc {
  ControlKind kind = ControlKind::Label;
  std::string_view name{};
  int index = -1;              // -1: not part of a control array
  std::string_view caption{};  // label/button/check box/frame caption; a text box's text
  Rect place{};
  Font font{};
  Color fore = kDefaultColor;
  Color back = kDefaultColor;  // labels: kDefaultColor means transparent
  bool border = false;         // text boxes, labels
  bool multiLine = false;      // text boxes
  bool readOnly = false;       // text boxes: shown, selectable and copied, never typed into
  int lineSpacing = 0;         // multi-line text boxes: twips from line to line, 0: the font's
  int tabStops = 0;            // multi-line text boxes: twips between tab stops, 0: the toolkit's
  bool wrap = false;           // labels: wrap the caption within the box
  bool defaultButton = false;  // Enter presses it
  bool hidden = false;
  Align align = Align::Left;
  int min = 0, max = 0;  // scroll bar range
  int value = 0;         // check box / scroll bar design value
  Picture picture = Picture::None;
  std::string_view frame{};      // name of the frame that holds this control
  std::string accessibleName{};  // empty: taken from the caption
};

struct ScreenDesc {
  std::string_view name{};
  std::string_view caption{};
  Rect place{};  // inner area, on the desktop
  Border border = Border::Sizeable;
  Color back = kDefaultColor;
  Picture picture = Picture::None;  // drawn at the top left corner
  bool icon = false;                // carries the program's icon
  bool keyPreview = false;          // the screen sees every key first
  Font font{};                      // default font of the screen's controls
  // The button whose Click a close request from the window system runs: the
  // screen's own way back. Empty: the request ends the program.
  std::string_view closeControl{};
  std::vector<ControlDesc> controls{};

  const ControlDesc* Find(std::string_view control, int index = -1) const;
};

// One control of one screen, as handlers and toolkits address it.
struct ControlId {
  std::string_view screen{};
  std::string_view control{};
  int index = -1;

  friend bool operator==(const ControlId&, const ControlId&) = default;
};

// The two controls most screens are made of.
ControlDesc Label(std::string_view name, std::string_view caption, Rect place, Font font = {},
                  Color fore = kDefaultColor);
ControlDesc Button(std::string_view name, std::string_view caption, Rect place,
                   bool default_button = false);

// How a control name with an index is written: c(3).
std::string ControlName(std::string_view control, int index);

}  // namespace shell
