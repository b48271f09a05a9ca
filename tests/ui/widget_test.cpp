// The Qt binding: the widgets built from every screen description, and the
// program driven through real widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>

#include "app/composition.h"
#include "shell/program.h"
#include "shell/screens.h"
#include "tests/ui/offscreen_setup.h"
#include "ui/qt_toolkit.h"
#include "ui/widgets.h"
#include "units/category_screens.h"

namespace {

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QRect Place(const shell::Rect& r) {
  return {ui::Px(r.left), ui::Px(r.top), ui::Px(r.width), ui::Px(r.height)};
}

struct Message {
  std::string text, caption;
  shell::MessageStyle style;
};

class Widgets : public ::testing::Test {
 protected:
  Widgets() {
    toolkit.SetMessageHook(
        [this](std::string_view text, std::string_view caption, shell::MessageStyle style) {
          messages.push_back({std::string(text), std::string(caption), style});
        });
    // The tests read and write settings.kx in a folder of their own.
    EXPECT_TRUE(dir.isValid());
    old_dir = QDir::currentPath();
    QDir::setCurrent(dir.path());
  }
  ~Widgets() override { QDir::setCurrent(old_dir); }

  QWidget* W(std::string_view screen, std::string_view control, int index = -1) {
    QWidget* w = toolkit.Widget({screen, control, index});
    EXPECT_NE(w, nullptr) << screen << "." << shell::ControlName(control, index);
    return w;
  }
  QLineEdit* Box(std::string_view screen, std::string_view array, int index) {
    return qobject_cast<QLineEdit*>(W(screen, array, index));
  }
  void ClickButton(std::string_view screen, std::string_view control, int index = -1) {
    auto* button = qobject_cast<QAbstractButton*>(W(screen, control, index));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Past the title screen onto the main menu, by its "OK".
  void Enter() {
    program.Start();
    ClickButton(shell::kTitleScreen, "Command1");
  }
  void Activate(std::string_view screen) {
    QWidget* w = toolkit.Window(screen);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // The offscreen platform does not always pass the activation on (a screen
    // shown again keeps the old active window); Qt 6.5 deprecated the call
    // that sets it directly, which these tests still need.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(w);
    QT_WARNING_POP
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  std::string Readout() {
    return qobject_cast<QLabel*>(W(shell::kCalculatorScreen, "Readout"))->text().toStdString();
  }

  QTemporaryDir dir;
  QString old_dir;
  ui::QtToolkit toolkit;
  shell::Program program{toolkit};
  app::Composition composition{program};
  std::vector<Message> messages;
};

// The widget each kind of control is made as.
const char* WidgetClass(const shell::ControlDesc& c) {
  switch (c.kind) {
    case shell::ControlKind::Label:
      return c.border ? "ui::BorderedLabel" : "QLabel";
    case shell::ControlKind::TextBox:
      return c.multiLine ? "ui::MultiLineBox" : "ui::TextBox";
    case shell::ControlKind::Button:
      return "QPushButton";
    case shell::ControlKind::CheckBox:
      return "ui::CheckBox";
    case shell::ControlKind::HScrollBar:
      return "ui::ScrollBar";
    case shell::ControlKind::Frame:
      return "QGroupBox";
    case shell::ControlKind::Shape:
      return "ui::ShapeWidget";
    case shell::ControlKind::PictureBox:
      return "ui::PictureWidget";
  }
  return "";
}

// Every screen as built: window place, caption, controls at their places
// with their captions, fonts, default button; nothing clipped.
class EveryScreen : public Widgets, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScreen, IsBuiltFromItsDescription) {
  program.ShowScreen(GetParam());
  const shell::ScreenDesc* d = program.Created(GetParam());
  ASSERT_NE(d, nullptr);
  QWidget* window = toolkit.Window(GetParam());
  EXPECT_EQ(window->geometry(), Place(d->place));
  EXPECT_EQ(window->windowTitle(), Q(d->caption));
  // What the desktop names the window: its caption, or the program's name
  // where the screen has none.
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->title(),
            Q(d->caption.empty() ? shell::kProgramCaption : d->caption));
  // A screen reader announces it as a window, by that name.
  QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(announced, nullptr);
  EXPECT_EQ(announced->role(), QAccessible::Window);
  EXPECT_EQ(announced->text(QAccessible::Name),
            Q(d->caption.empty() ? shell::kProgramCaption : d->caption));
  // No control box: a title bar (where there is a caption) without a system
  // menu and without minimise, maximise or close buttons.
  EXPECT_TRUE(window->windowFlags() & Qt::CustomizeWindowHint);
  EXPECT_EQ(bool(window->windowFlags() & Qt::WindowTitleHint), !d->caption.empty());
  EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), d->caption.empty());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
  // A fixed border keeps the described size; a sizeable one may only grow.
  const QSize size = Place(d->place).size();
  EXPECT_EQ(window->minimumSize(), size);
  EXPECT_EQ(window->maximumSize(),
            d->border == shell::Border::Sizeable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : size);
  // A close request runs one of the screen's buttons; only the title
  // screen, which has no way back but on, names none and ends the program.
  if (d->closeControl.empty()) {
    EXPECT_EQ(d->name, shell::kTitleScreen);
  } else {
    const shell::ControlDesc* close = d->Find(d->closeControl);
    ASSERT_NE(close, nullptr) << d->closeControl;
    EXPECT_EQ(close->kind, shell::ControlKind::Button) << d->closeControl;
  }

  for (const shell::ControlDesc& c : d->controls) {
    const std::string name = shell::ControlName(c.name, c.index);
    QWidget* w = W(GetParam(), c.name, c.index);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(WidgetClass(c))) << name << " is a " << w->metaObject()->className();
    EXPECT_EQ(w->geometry(), Place(c.place)) << name;
    if (c.kind != shell::ControlKind::Shape) {  // a frame line says nothing
      EXPECT_FALSE(w->accessibleName().isEmpty()) << name << " has no accessible name";
    }
    if (c.kind == shell::ControlKind::PictureBox) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Graphic) << name;
    }
    // A control that names no font of its own shows its screen's.
    const bool given = !c.font.family.empty() || c.font.points > 0 || c.font.bold || c.font.italic;
    const shell::Font& font = given ? c.font : d->font;
    if (!font.family.empty()) {
      EXPECT_EQ(w->font().family(), Q(font.family)) << name;
    }
    if (font.points > 0) {
      EXPECT_DOUBLE_EQ(w->font().pointSizeF(), font.points) << name;
    }
    EXPECT_EQ(w->font().bold(), font.bold) << name;
    EXPECT_EQ(w->font().italic(), font.italic) << name;
    EXPECT_EQ(w->isVisibleTo(window), !c.hidden) << name;

    if (auto* button = qobject_cast<QPushButton*>(w)) {
      EXPECT_EQ(button->isDefault(), c.defaultButton) << name;
      // Each line of the caption fits its button.
      const QFontMetrics fm(button->font());
      for (const QString& line : button->text().split('\n')) {
        QString shown = line;
        shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
        EXPECT_LE(fm.horizontalAdvance(shown), button->width() - 4)
            << name << " clips '" << shown.toStdString() << "'";
      }
      EXPECT_LE(fm.height() * button->text().count('\n') + fm.height(), button->height()) << name;
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(label->text(), Q(c.caption)) << name;
      if (c.wrap) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height() + 2)
            << name << " '" << label->text().toStdString() << "' needs more lines than fit";
      }
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      EXPECT_EQ(check->text(), Q(c.caption)) << name;
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      EXPECT_EQ(frame->title(), Q(c.caption)) << name;
    }
  }
}

std::vector<std::string> AllScreens() {
  std::vector<std::string> names;
  ui::QtToolkit toolkit;
  shell::Program program(toolkit);
  app::Composition composition(program);
  for (std::string_view n : program.RegisteredScreens()) names.emplace_back(n);
  return names;
}

// The keyboard alone reaches every control a user works: from the control
// with the focus, Tab goes through every box, button, check box and scroll
// bar of the screen, and types nothing into any of them.
TEST_P(EveryScreen, TabGoesThroughEveryControlAndTypesNothing) {
  program.ShowScreen(GetParam());
  Activate(GetParam());
  const shell::ScreenDesc* d = program.Created(GetParam());
  ASSERT_NE(d, nullptr);
  std::map<QWidget*, std::string> worked;  // the control's name
  std::map<std::string, std::string> texts;
  for (const shell::ControlDesc& c : d->controls) {
    const std::string name = shell::ControlName(c.name, c.index);
    if (c.hidden) continue;
    switch (c.kind) {
      case shell::ControlKind::TextBox:
        texts[name] = program.Text(GetParam(), c.name, c.index);
        [[fallthrough]];
      case shell::ControlKind::Button:
      case shell::ControlKind::CheckBox:
      case shell::ControlKind::HScrollBar:
        worked[W(GetParam(), c.name, c.index)] = name;
        break;
      default:
        break;
    }
  }
  QWidget* const first = QApplication::focusWidget();
  ASSERT_NE(first, nullptr);
  std::set<QWidget*> reached{first};
  for (std::size_t k = 0; k < 2 * worked.size() + 2; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == first) break;
    reached.insert(QApplication::focusWidget());
  }
  for (const auto& [widget, name] : worked) {
    EXPECT_TRUE(reached.contains(widget)) << name << " is never reached by Tab";
  }
  for (QWidget* widget : reached) {  // nor does Tab stop on a label, a line or a picture
    EXPECT_TRUE(worked.contains(widget)) << widget->objectName().toStdString() << " takes a Tab";
  }
  for (const shell::ControlDesc& c : d->controls) {
    const std::string name = shell::ControlName(c.name, c.index);
    if (texts.contains(name)) {
      EXPECT_EQ(program.Text(GetParam(), c.name, c.index), texts[name]) << name << " took a Tab";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, EveryScreen, ::testing::ValuesIn(AllScreens()),
                         [](const auto& info) { return info.param; });

// The face each control of every screen is drawn in, by control, with
// whether the control names that face's family.
struct Face {
  QString family;
  int pixels;
  bool bold;
  bool italic;
  bool named;
  shell::ControlKind kind;
  bool operator==(const Face& o) const {
    return family == o.family && pixels == o.pixels && bold == o.bold && italic == o.italic;
  }
};

std::map<std::string, Face> FacesOfEveryScreen(shell::Program& program, ui::QtToolkit& toolkit) {
  std::map<std::string, Face> faces;
  for (std::string_view screen : program.RegisteredScreens()) {
    program.ShowScreen(screen);
    for (const shell::ControlDesc& c : program.Created(screen)->controls) {
      QWidget* w = toolkit.Widget({screen, c.name, c.index});
      const QFontInfo info = w->fontInfo();
      // The face's family, without the foundry the font database adds where
      // two foundries make it: "URW Gothic [UKWN]".
      QString family = info.family();
      if (family.endsWith(u']')) family.truncate(family.lastIndexOf(QStringLiteral(" [")));
      faces[std::string(screen) + "." + shell::ControlName(c.name, c.index)] = {
          info.family(), info.pixelSize(), info.bold(), info.italic(), w->font().family() == family,
          c.kind};
    }
    program.HideScreen(screen);
  }
  return faces;
}

// Once the font database is known, a caption names the installed family it
// is drawn in instead of one that is not installed, whether its screen was
// made before or after; the faces shown stay the same. Text boxes keep the
// family they ask for.
TEST_F(Widgets, CaptionsNameTheInstalledFamilyTheyAreDrawnIn) {
  const std::map<std::string, Face> asked = FacesOfEveryScreen(program, toolkit);
  ASSERT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& f) {
    return !f.second.named;
  })) << "every family asked for is installed: nothing to name";
  toolkit.UseInstalledFamilies();
  const std::map<std::string, Face> before = FacesOfEveryScreen(program, toolkit);

  ui::QtToolkit later_toolkit;
  later_toolkit.UseInstalledFamilies();
  shell::Program later{later_toolkit};
  app::Composition later_composition{later};
  const std::map<std::string, Face> after = FacesOfEveryScreen(later, later_toolkit);

  ASSERT_EQ(before.size(), asked.size());
  ASSERT_EQ(after.size(), asked.size());
  using Kind = shell::ControlKind;
  for (const auto& [name, face] : asked) {
    for (const auto* faces : {&before, &after}) {
      const Face& now = faces->at(name);
      EXPECT_EQ(now, face) << name << ": " << now.family.toStdString() << " instead of "
                           << face.family.toStdString();
      if (face.kind == Kind::TextBox) {
        EXPECT_EQ(now.named, face.named) << name;
      } else if (face.kind == Kind::Label || face.kind == Kind::Button ||
                 face.kind == Kind::CheckBox || face.kind == Kind::Frame) {
        EXPECT_TRUE(now.named) << name << " asks for another family than "
                               << now.family.toStdString();
      }
    }
  }
}

// Twips to pixels at 96 DPI: fifteen to a pixel, to the nearest.
TEST(Px, FifteenTwipsToAPixelToTheNearest) {
  const std::pair<int, int> rows[] = {{0, 0},  {7, 0},     {8, 1},     {15, 1},    {22, 1},
                                      {23, 2}, {1080, 72}, {1212, 81}, {4848, 323}};
  for (const auto& [twips, pixels] : rows) EXPECT_EQ(ui::Px(twips), pixels) << twips;
}

// The key a handler sees for a key typed: Enter from the main keys and the
// keypad alike, Backspace, a printable ASCII character as itself; any other
// key, or text of more than one character, is None.
TEST(Keys, AKeyTypedIsTheKeyItsHandlerSees) {
  struct Row {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    shell::Key seen;
  };
  const Row rows[] = {
      {Qt::Key_Return, Qt::NoModifier, "\r", shell::Key::Enter},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", shell::Key::Enter},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", shell::Key::Backspace},
      {Qt::Key_5, Qt::KeypadModifier, "5", shell::CharacterKey('5')},
      {Qt::Key_Space, Qt::NoModifier, " ", shell::CharacterKey(' ')},
      {Qt::Key_AsciiTilde, Qt::ShiftModifier, "~", shell::CharacterKey('~')},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", shell::Key::None},
      {Qt::Key_Eacute, Qt::NoModifier, "\u00e9", shell::Key::None},
      {Qt::Key_F1, Qt::NoModifier, "", shell::Key::None},
      {Qt::Key_A, Qt::NoModifier, "ab", shell::Key::None},
  };
  for (const Row& row : rows) {
    const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, QString::fromUtf8(row.text));
    EXPECT_EQ(ui::KeyOf(event), row.seen) << "key " << row.key;
  }
}

// A label's face and the place of its text, as its description gives them,
// on a screen of its own: a label that names no part of a font takes its
// screen's; one that names any part takes that font whole, on the screen's
// family and size where it names none; the title face is set in small
// capitals. A bordered label stands its text in the middle of its height.
TEST(Controls, ALabelTakesTheFontAndAlignmentItsDescriptionGives) {
  using shell::Align;
  using shell::ControlDesc;
  using shell::ControlKind;
  ui::QtToolkit toolkit;
  shell::ScreenDesc screen{.name = "Probe",
                           .caption = "Probe",
                           .place = {0, 0, 3000, 3000},
                           .font = {.family = "Arial", .points = 12, .bold = true, .italic = true}};
  struct Row {
    ControlDesc label;
    const char* family;
    double points;
    bool bold, italic, small_caps;
    Qt::Alignment align;
  };
  const Row rows[] = {
      {{.name = "Inherits"}, "Arial", 12, true, true, false, Qt::AlignLeft | Qt::AlignTop},
      {{.name = "Sized", .font = {.points = 9}},
       "Arial",
       9,
       false,
       false,
       false,
       Qt::AlignLeft | Qt::AlignTop},
      {{.name = "Italic", .font = {.italic = true}},
       "Arial",
       12,
       false,
       true,
       false,
       Qt::AlignLeft | Qt::AlignTop},
      {{.name = "Family", .font = {.family = "Times New Roman"}},
       "Times New Roman",
       12,
       false,
       false,
       false,
       Qt::AlignLeft | Qt::AlignTop},
      {{.name = "Title", .font = {.family = "Copperplate Gothic Bold", .points = 20, .bold = true}},
       "Copperplate Gothic Bold",
       20,
       true,
       false,
       true,
       Qt::AlignLeft | Qt::AlignTop},
      {{.name = "Right", .align = Align::Right},
       "Arial",
       12,
       true,
       true,
       false,
       Qt::AlignRight | Qt::AlignTop},
      {{.name = "Centred", .align = Align::Center},
       "Arial",
       12,
       true,
       true,
       false,
       Qt::AlignHCenter | Qt::AlignTop},
      {{.name = "Boxed", .border = true},
       "Arial",
       12,
       true,
       true,
       false,
       Qt::AlignLeft | Qt::AlignVCenter},
      {{.name = "BoxedRight", .border = true, .align = Align::Right},
       "Arial",
       12,
       true,
       true,
       false,
       Qt::AlignRight | Qt::AlignVCenter},
  };
  for (const Row& row : rows) {
    ControlDesc label = row.label;
    label.kind = ControlKind::Label;
    label.caption = "<b>1 & 2</b>";
    label.place = {0, 0, 1500, 300};
    screen.controls.push_back(label);
  }
  const auto handle = static_cast<shell::ScreenHandle>(90);
  toolkit.CreateScreen(handle, screen);
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const Row& row = rows[k];
    const std::string name(row.label.name);
    auto* label = qobject_cast<QLabel*>(toolkit.Widget({handle, static_cast<int>(k)}));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->font().family(), QString::fromLatin1(row.family)) << name;
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), row.points) << name;
    EXPECT_EQ(label->font().bold(), row.bold) << name;
    EXPECT_EQ(label->font().italic(), row.italic) << name;
    EXPECT_EQ(label->font().capitalization(), row.small_caps ? QFont::SmallCaps : QFont::MixedCase)
        << name;
    EXPECT_EQ(label->alignment(), row.align) << name;
    // The caption is shown as it is written, never read as markup.
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
  }
}

// A text that reaches into the room a box keeps inside its edges (the
// border's two pixels and the line edit's own two on each side) is shown
// whole as the box's tooltip; a pixel more room and it fits. The tooltip
// follows the box's width and font.
TEST(Controls, ATextBoxShowsItsWholeTextWhereItIsCut) {
  ui::QtToolkit toolkit;
  QWidget parent;
  ui::TextBox box(toolkit, {}, {.kind = shell::ControlKind::TextBox, .border = true}, &parent);
  parent.show();
  const QString text = QStringLiteral("12345.6789");
  const int fits = box.fontMetrics().horizontalAdvance(text) + 2 * (2 + 2);
  box.resize(fits, 30);
  box.setText(text);
  EXPECT_EQ(box.toolTip(), QString());
  box.resize(fits - 1, 30);
  EXPECT_EQ(box.toolTip(), text);
  EXPECT_EQ(box.accessibleDescription(), text);
  box.resize(fits, 30);
  EXPECT_EQ(box.toolTip(), QString());
  QFont wider = box.font();
  wider.setPointSizeF(wider.pointSizeF() * 2);
  box.setFont(wider);
  EXPECT_EQ(box.toolTip(), text);
}

// A screen reader reads a button by its caption without the "&" that marks
// its access key, and "&&" as one "&"; a check box and a scroll bar start at
// their design values.
TEST(Controls, AccessKeysAreNotReadOutAndDesignValuesAreKept) {
  using shell::ControlKind;
  ui::QtToolkit toolkit;
  shell::ScreenDesc screen{.name = "Probe", .caption = "Probe", .place = {0, 0, 3000, 3000}};
  const std::pair<const char*, const char*> buttons[] = {
      {"&Clear", "Clear"}, {"Save && Quit", "Save & Quit"}, {"E&&&P", "E&P"}, {"Fish &", "Fish &"}};
  for (const auto& [caption, read] : buttons) {
    screen.controls.push_back(
        {.kind = ControlKind::Button, .caption = caption, .place = {0, 0, 1500, 400}});
  }
  screen.controls.push_back({.kind = ControlKind::CheckBox, .caption = "On", .value = 1});
  screen.controls.push_back({.kind = ControlKind::CheckBox, .caption = "Off", .value = 0});
  screen.controls.push_back({.kind = ControlKind::HScrollBar, .min = 2, .max = 7, .value = 4});
  screen.controls.push_back({.kind = ControlKind::Label, .caption = "Hidden", .hidden = true});
  screen.controls.push_back({.kind = ControlKind::Frame, .caption = "Group"});
  screen.controls.push_back({.kind = ControlKind::TextBox, .multiLine = true});
  const auto handle = static_cast<shell::ScreenHandle>(91);
  toolkit.CreateScreen(handle, screen);
  int k = 0;
  for (const auto& [caption, read] : buttons) {
    EXPECT_EQ(toolkit.Widget({handle, k++})->accessibleName(), QString::fromLatin1(read))
        << caption;
  }
  EXPECT_TRUE(qobject_cast<QCheckBox*>(toolkit.Widget({handle, k++}))->isChecked());
  EXPECT_FALSE(qobject_cast<QCheckBox*>(toolkit.Widget({handle, k++}))->isChecked());
  auto* bar = qobject_cast<QScrollBar*>(toolkit.Widget({handle, k}));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 2);
  EXPECT_EQ(bar->maximum(), 7);
  EXPECT_EQ(bar->value(), 4);
  EXPECT_EQ(toolkit.Value({handle, k}), 4);
  QWidget* window = toolkit.Window("Probe");
  EXPECT_TRUE(bar->isVisibleTo(window));
  EXPECT_FALSE(toolkit.Widget({handle, k + 1})->isVisibleTo(window));
  // Their texts, read and written.
  EXPECT_EQ(toolkit.Text({handle, 0}), "&Clear");
  toolkit.SetText({handle, 0}, "&Undo");
  EXPECT_EQ(toolkit.Text({handle, 0}), "&Undo");
  EXPECT_EQ(toolkit.Text({handle, k + 2}), "Group");
  toolkit.SetText({handle, k + 3}, "one\r\ntwo\r\n");
  EXPECT_EQ(toolkit.Text({handle, k + 3}), "one\r\ntwo\r\n");
}

// The lines of standard error that begin with `prefix`.
std::vector<std::string> LinesOf(const std::string& text, std::string_view prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

// A call on a control no screen has does nothing but say so, in one line on
// standard error; a call on a control that is there says nothing.
TEST(Controls, ACallOnAControlNoScreenHasSaysSoAndDoesNothing) {
  ui::QtToolkit toolkit;
  shell::ScreenDesc screen{.name = "Probe", .caption = "Probe", .place = {0, 0, 3000, 3000}};
  screen.controls.push_back(shell::Label("Label1", "Here", {0, 0, 1500, 300}));
  const auto handle = static_cast<shell::ScreenHandle>(92);
  toolkit.CreateScreen(handle, screen);
  const shell::ControlHandle missing{handle, 1};
  const shell::ControlHandle elsewhere{static_cast<shell::ScreenHandle>(93), 0};
  testing::internal::CaptureStderr();
  EXPECT_EQ(toolkit.Text({handle, 0}), "Here");
  EXPECT_EQ(toolkit.Text(missing), "");
  toolkit.SetText(missing, "x");
  EXPECT_EQ(toolkit.Value(missing), 0);
  toolkit.SetValue(missing, 1);
  toolkit.SetVisible(missing, true);
  toolkit.SetFocus(missing);
  EXPECT_EQ(toolkit.Text(elsewhere), "");
  const std::vector<std::string> said =
      LinesOf(testing::internal::GetCapturedStderr(), "kxzuzizuv95:");
  const std::string there = "kxzuzizuv95: no control 1 of screen 92";
  EXPECT_EQ(said, (std::vector<std::string>{there, there, there, there, there, there,
                                            "kxzuzizuv95: no control 0 of screen 93"}));
  EXPECT_EQ(toolkit.Widget(shell::ControlId{"NoSuchScreen", "Label1"}), nullptr);
  EXPECT_EQ(toolkit.Widget(shell::ControlId{"Probe", "Label1"}), toolkit.Widget({handle, 0}));
}

// Under KX_TIMING the toolkit writes, for the tour of the screens that
// times them, a line for each screen made, each first showing and each
// Enter in a box that converts: "create Form11: 1.234 ms".
TEST_F(Widgets, TimingLinesNameEachScreenMadeShownAndConverted) {
  toolkit.SetTiming(true);
  testing::internal::CaptureStderr();
  Enter();
  ClickButton(shell::kMainMenu, "Command10");  // Temperature
  QLineEdit* box = Box(shell::kTemperatureScreen, "c", 0);
  QTest::keyClicks(box, "5");
  QTest::keyClick(box, Qt::Key_Return);
  ClickButton(shell::kTemperatureScreen, "Command2");  // Menu
  ClickButton(shell::kMainMenu, "Command10");          // shown again: no line
  const std::string err = testing::internal::GetCapturedStderr();
  const std::regex line(R"(^(create|show|enter) (\S+): ([\d.]+) ms$)");
  std::vector<std::string> timed;
  for (const std::string& l : LinesOf(err, "")) {
    std::smatch m;
    if (!l.starts_with("create ") && !l.starts_with("show ") && !l.starts_with("enter ")) continue;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    EXPECT_LT(std::stod(m[3]), 60000) << l;
    timed.push_back(m[1].str() + " " + m[2].str());
  }
  EXPECT_EQ(timed,
            (std::vector<std::string>{"create Form8", "show Form8", "create Form1", "show Form1",
                                      "create Form11", "show Form11", "enter Form11"}));
}

// A caption breaks at its blanks only where a line, blanks between its
// words included and "&&" measured as the one "&" it shows, grows wider
// than the button; a word wider than the button stays whole.
TEST(Captions, WrapAtTheirBlanksWhereALineGrowsTooWide) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const QFontMetrics fm(font);
  const int one_and = fm.horizontalAdvance(QStringLiteral("x & y"));
  const int two_blanks = fm.horizontalAdvance(QStringLiteral("x  y"));
  struct Row {
    const char* caption;
    int width;
    const char* wrapped;
  };
  const Row rows[] = {
      {"x && y", one_and, "x && y"},
      {"x && y", one_and - 1, "x &&\ny"},
      {"x  y", two_blanks, "x  y"},
      {"x  y", two_blanks - 1, "x\ny"},
      {"  Save Settings", 1, "Save\nSettings"},
      {"Longword", 1, "Longword"},
      {"x y  ", 1000, "x y"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ui::WrapCaption(QString::fromLatin1(row.caption), font, row.width),
              QString::fromLatin1(row.wrapped))
        << row.caption << " in " << row.width;
  }
}

TEST_F(Widgets, TheEnergyAndPowerButtonWrapsAtItsBlanksWithOneAmpersand) {
  Enter();
  auto* button = qobject_cast<QPushButton*>(W(shell::kMainMenu, "Command13"));
  EXPECT_EQ(button->text(), QStringLiteral("Energy\n&&  Power"));  // shown as "&  Power"
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Energy & Power"));
}

TEST_F(Widgets, UnitBoxesAndButtonsCarryTheirNames) {
  Enter();
  ClickButton(shell::kMainMenu, "Command1");  // Length
  EXPECT_EQ(W(shell::kLengthScreen, "c", 1)->accessibleName(), QStringLiteral("Feet"));
  EXPECT_EQ(W(shell::kLengthScreen, "c", 5)->accessibleName(), QStringLiteral("Nautical Miles"));
  EXPECT_EQ(W(shell::kLengthScreen, "Command1")->accessibleName(), QStringLiteral("Clear"));
  program.ShowScreen(shell::kCalculatorScreen);
  EXPECT_EQ(W(shell::kCalculatorScreen, "Command7")->accessibleName(), QStringLiteral("pi"));
  EXPECT_EQ(qobject_cast<QPushButton*>(W(shell::kCalculatorScreen, "Command7"))->text(),
            QStringLiteral("\u03C0"));
  // The display is announced by what it shows.
  ClickButton(shell::kCalculatorScreen, "Number", 7);
  EXPECT_EQ(W(shell::kCalculatorScreen, "Readout")->accessibleName(), QStringLiteral("7."));
  EXPECT_FALSE(W(shell::kCalculatorScreen, "Label1")->accessibleName().isEmpty());
}

// The SI prefix chart is a picture; a screen reader reads its rows.
TEST_F(Widgets, ThePrefixChartTellsItsRows) {
  program.ShowScreen(shell::kPrefixScreen);
  const QStringList rows = W(shell::kPrefixScreen, "Picture1")->accessibleDescription().split('\n');
  ASSERT_EQ(rows.size(), 14);
  EXPECT_EQ(rows[0], QStringLiteral("10^12 tera T"));
  EXPECT_EQ(rows[5], QStringLiteral("10 deka da"));
  EXPECT_EQ(rows[10], QStringLiteral("10^-9 nano n"));
  EXPECT_EQ(rows[13], QStringLiteral("10^-18 atto a"));
}

// The chart is drawn: black text on white.
TEST_F(Widgets, ThePrefixChartIsBlackTextOnWhite) {
  Enter();
  ClickButton(shell::kMainMenu, "Command12");  // SI Prefixes
  const QImage chart = W(shell::kPrefixScreen, "Picture1")->grab().toImage();
  int white = 0, dark = 0;
  for (int y = 0; y < chart.height(); ++y) {
    for (int x = 0; x < chart.width(); ++x) {
      const QColor c = chart.pixelColor(x, y);
      white += c == QColor(Qt::white);
      dark += c.value() < 64;
    }
  }
  const int pixels = chart.width() * chart.height();
  EXPECT_GT(white, pixels * 3 / 4);
  EXPECT_GT(dark, pixels / 100);
}

// A box with a border is sunken (dark above and left, light below and
// right); a box without one shows its own back colour to its edge.
TEST_F(Widgets, BoxesWithABorderAreSunken) {
  Enter();
  ClickButton(shell::kMainMenu, "Command1");  // Length
  const QImage boxed = W(shell::kLengthScreen, "c", 0)->grab().toImage();
  EXPECT_EQ(boxed.pixelColor(0, 0), QColor(128, 128, 128));
  EXPECT_EQ(boxed.pixelColor(boxed.width() - 1, boxed.height() - 1), QColor(255, 255, 255));
  EXPECT_EQ(boxed.pixelColor(boxed.width() / 2, boxed.height() / 2), QColor(255, 255, 255))
      << "the inside is the box's white";
  // Two lines on each side, crossed at its middle: grey then dark grey above
  // and left, white then light grey below and right. (Where a pixel is not
  // whole device pixels, a line may fall on one or two of them.)
  const qreal ratio = boxed.devicePixelRatio();
  if (ratio == std::floor(ratio)) {
    const int r = static_cast<int>(ratio);
    const int w = boxed.width() / r;
    const int h = boxed.height() / r;
    const struct {
      const char* line;
      QPoint at;
      QColor colour;
    } lines[] = {
        {"top", {w / 2, 0}, QColor(128, 128, 128)},
        {"second from the top", {w / 2, 1}, QColor(64, 64, 64)},
        {"left", {0, h / 2}, QColor(128, 128, 128)},
        {"second from the left", {1, h / 2}, QColor(64, 64, 64)},
        {"bottom", {w / 2, h - 1}, QColor(255, 255, 255)},
        {"second from the bottom", {w / 2, h - 2}, QColor(212, 208, 200)},
        {"right", {w - 1, h / 2}, QColor(255, 255, 255)},
        {"second from the right", {w - 2, h / 2}, QColor(212, 208, 200)},
    };
    for (const auto& line : lines) {
      EXPECT_EQ(boxed.pixelColor(line.at * r), line.colour) << line.line;
    }
  }

  program.ShowScreen(shell::kSettingsScreen);
  const QImage plain = W(shell::kSettingsScreen, "decimal")->grab().toImage();
  EXPECT_EQ(plain.pixelColor(0, 0), QColor(0, 128, 128));
  EXPECT_EQ(plain.pixelColor(plain.width() - 1, plain.height() - 1), QColor(0, 128, 128));
}

// The control with the focus carries black dots, and only it: a button
// inside its face, a check box around its caption, the scroll bar on its
// thumb. (Qt's own mark, in the highlight colour, hardly shows on teal.)
TEST_F(Widgets, TheFocusIsMarkedInBlackDots) {
  Enter();
  ClickButton(shell::kMainMenu, "Command7");  // Settings
  Activate(shell::kSettingsScreen);
  const auto black = [](QWidget* w) {
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(Qt::black);
    }
    return std::pair{n, image.devicePixelRatio()};
  };
  const char* const controls[] = {"OK", "Command1", "Check1", "Check2", "HScroll1"};
  std::map<std::string, int> unfocused;
  W(shell::kSettingsScreen, "decimal")->setFocus(Qt::TabFocusReason);
  for (const char* name : controls) unfocused[name] = black(W(shell::kSettingsScreen, name)).first;
  for (const char* focused : controls) {
    W(shell::kSettingsScreen, focused)->setFocus(Qt::TabFocusReason);
    for (const char* name : controls) {
      const auto [n, ratio] = black(W(shell::kSettingsScreen, name));
      // The thumb's mark, the smallest, has some 20 dots of a pixel each.
      const int dots = static_cast<int>((n - unfocused[name]) / (ratio * ratio));
      if (name == std::string_view(focused)) {
        EXPECT_GE(dots, 15) << name << " with the focus";
      } else {
        EXPECT_EQ(dots, 0) << name << " while " << focused << " has the focus";
      }
    }
  }
}

TEST_F(Widgets, TypingANumberAndEnterFillsEveryBox) {
  Enter();
  ClickButton(shell::kMainMenu, "Command10");  // Temperature
  Activate(shell::kTemperatureScreen);
  QLineEdit* centigrade = Box(shell::kTemperatureScreen, "c", 0);
  EXPECT_TRUE(centigrade->hasFocus()) << "box 0 has the focus when first shown";
  QTest::keyClicks(centigrade, "100");
  QTest::keyClick(centigrade, Qt::Key_Return);
  const QStringList expected{"100", "373.15000", "212.00000", "671.67000"};
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Box(shell::kTemperatureScreen, "c", k)->text(), expected[k]) << "c(" << k << ")";
  // Enter again converts the same number again: the box took no line break.
  QTest::keyClick(centigrade, Qt::Key_Return);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Box(shell::kTemperatureScreen, "c", k)->text(), expected[k]) << "c(" << k << ")";
  // Digits typed later go on the same line; the numeric keypad's Enter
  // converts as Return does.
  QTest::keyClicks(centigrade, "0");
  QTest::keyClick(centigrade, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Box(shell::kTemperatureScreen, "c", 2)->text(), QStringLiteral("1831.99995"));
}

TEST_F(Widgets, ClearAndMenuLeaveTheirTexts) {
  Enter();
  ClickButton(shell::kMainMenu, "Command10");
  QTest::keyClicks(Box(shell::kTemperatureScreen, "c", 1), "5");
  QTest::keyClick(Box(shell::kTemperatureScreen, "c", 1), Qt::Key_Return);
  ClickButton(shell::kTemperatureScreen, "Command1");
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Box(shell::kTemperatureScreen, "c", k)->text(), QStringLiteral(" "));
  QTest::keyClicks(Box(shell::kTemperatureScreen, "c", 0), "5");
  QWidget* window = toolkit.Window(shell::kTemperatureScreen);
  ClickButton(shell::kTemperatureScreen, "Command2");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(toolkit.Window(shell::kMainMenu)->isVisible());
  ClickButton(shell::kMainMenu, "Command10");
  EXPECT_EQ(toolkit.Window(shell::kTemperatureScreen), window);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Box(shell::kTemperatureScreen, "c", k)->text(), QStringLiteral(" "));
}

TEST_F(Widgets, APastedCalculatorTextConverts) {
  Enter();
  ClickButton(shell::kMainMenu, "Command1");  // Length
  QGuiApplication::clipboard()->setText(QStringLiteral("72."));
  QLineEdit* feet = Box(shell::kLengthScreen, "c", 1);
  feet->setFocus();
  QTest::keyClick(feet, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feet->text(), QStringLiteral("72."));
  QTest::keyClick(feet, Qt::Key_Return);
  EXPECT_EQ(Box(shell::kLengthScreen, "c", 0)->text(), QStringLiteral("864.00000"));
  EXPECT_EQ(feet->text(), QStringLiteral("72"));
}

TEST_F(Widgets, TheCalculatorTakesClicksAndKeys) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  Activate(shell::kCalculatorScreen);
  ClickButton(shell::kCalculatorScreen, "Number", 7);
  ClickButton(shell::kCalculatorScreen, "Number", 2);
  EXPECT_EQ(Readout(), "72.");
  ClickButton(shell::kCalculatorScreen, "Command2");  // Copy
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("72."));

  // Keys reach the screen first, whichever button has the focus, and move
  // the focus to "=".
  W(shell::kCalculatorScreen, "Cancel")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), '+');
  EXPECT_TRUE(W(shell::kCalculatorScreen, "Operator", 4)->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), '8');
  EXPECT_EQ(Readout(), "8.");
  // Enter performs "=" once: through the preview, not the default button too.
  QSignalSpy equals(qobject_cast<QPushButton*>(W(shell::kCalculatorScreen, "Operator", 4)),
                    &QPushButton::clicked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Readout(), "80.");
  EXPECT_EQ(equals.count(), 0);
}

// A message box shows its text as it is written, under its caption, with an
// exclamation mark in its style of that name and no icon in the plain one;
// OK is its one button, and a close request (Escape) is its OK too.
TEST_F(Widgets, AMessageBoxShowsItsTextCaptionAndStyle) {
  toolkit.SetMessageHook(nullptr);
  struct Shown {
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString caption, text;
    Qt::TextFormat format = Qt::RichText;
    qsizetype buttons = 0;
    bool escape_is_ok = false;
  };
  const std::pair<shell::MessageStyle, QMessageBox::Icon> rows[] = {
      {shell::MessageStyle::Exclamation, QMessageBox::Warning},
      {shell::MessageStyle::OkOnly, QMessageBox::NoIcon},
  };
  for (const auto& [style, icon] : rows) {
    Shown shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr || !box->isVisible()) continue;
        shown = {box->icon(),           box->windowTitle(),
                 box->text(),           box->textFormat(),
                 box->buttons().size(), box->escapeButton() == box->button(QMessageBox::Ok)};
        box->button(QMessageBox::Ok)->click();
        poll.stop();
      }
    });
    poll.start(10);
    toolkit.MessageBox("<b>1 < 2</b>", "Calculator", style);
    EXPECT_EQ(shown.icon, icon);
    EXPECT_EQ(shown.caption, QStringLiteral("Calculator"));
    EXPECT_EQ(shown.text, QStringLiteral("<b>1 < 2</b>"));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.buttons, 1);
    EXPECT_TRUE(shown.escape_is_ok);
  }
}

// A message box stands over the screen whose key raised it, also when
// another window is the active one.
TEST_F(Widgets, AMessageBoxStandsOverTheScreenWhoseKeyRaisedIt) {
  Enter();
  Activate(shell::kMainMenu);
  ClickButton(shell::kMainMenu, "Command11");  // Calculator, shown but not active
  ASSERT_NE(QApplication::activeWindow(), toolkit.Window(shell::kCalculatorScreen));
  toolkit.SetMessageHook(nullptr);
  QWidget* owner = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr || !box->isVisible()) continue;
      owner = box->parentWidget();
      box->button(QMessageBox::Ok)->click();
      poll.stop();
    }
  });
  poll.start(10);
  ClickButton(shell::kCalculatorScreen, "Number", 8);
  ClickButton(shell::kCalculatorScreen, "Operator", 0);  // "/"
  ClickButton(shell::kCalculatorScreen, "Number", 0);
  ClickButton(shell::kCalculatorScreen, "Operator", 4);  // "="
  EXPECT_EQ(owner, toolkit.Window(shell::kCalculatorScreen));
  EXPECT_EQ(Readout(), "8.");
}

// A space typed on a key other than "=": the preview moves the focus to "="
// first, so the key it was typed on neither acts on it nor stays drawn
// pressed (the space's release reaches "=", where the focus now is), and
// "OK" leaves the calculator open.
TEST_F(Widgets, ASpaceOnAKeyPressesNothing) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  Activate(shell::kCalculatorScreen);
  const std::pair<const char*, int> keys[] = {{"Number", 7}, {"command1", -1}};
  for (const auto& [name, index] : keys) {
    auto* key = qobject_cast<QPushButton*>(W(shell::kCalculatorScreen, name, index));
    QSignalSpy clicked(key, &QPushButton::clicked);
    key->setFocus();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(W(shell::kCalculatorScreen, "Operator", 4)->hasFocus()) << name;
    EXPECT_FALSE(key->isDown()) << name;
    EXPECT_EQ(clicked.count(), 0) << name;
    EXPECT_EQ(Readout(), "0.") << name;
    EXPECT_TRUE(toolkit.Window(shell::kCalculatorScreen)->isVisible()) << name;
  }
  // On "=" itself, which keeps the focus, the space presses it once.
  auto* equals = qobject_cast<QPushButton*>(W(shell::kCalculatorScreen, "Operator", 4));
  QSignalSpy pressed(equals, &QPushButton::clicked);
  QTest::keyClick(equals, Qt::Key_Space);
  EXPECT_EQ(pressed.count(), 1);
}

TEST_F(Widgets, DivisionByZeroTellsTheUserAndGoesOn) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  for (const char* key : {"8", "/", "0", "="}) {
    QTest::keyClick(toolkit.Window(shell::kCalculatorScreen), key[0]);
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't divide by zero");
  EXPECT_EQ(messages[0].caption, "Calculator");
  EXPECT_EQ(messages[0].style, shell::MessageStyle::Exclamation);
  EXPECT_EQ(Readout(), "8.");
}

TEST_F(Widgets, TheCalculatorKeepsItsStateWhenHidden) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  ClickButton(shell::kCalculatorScreen, "Number", 5);
  ClickButton(shell::kCalculatorScreen, "Command9");  // M
  EXPECT_TRUE(
      W(shell::kCalculatorScreen, "Label1")->isVisibleTo(toolkit.Window(shell::kCalculatorScreen)));
  ClickButton(shell::kCalculatorScreen, "command1");  // OK
  EXPECT_FALSE(toolkit.Window(shell::kCalculatorScreen)->isVisible());
  ClickButton(shell::kMainMenu, "Command11");
  EXPECT_EQ(Readout(), "5.");
  EXPECT_TRUE(
      W(shell::kCalculatorScreen, "Label1")->isVisibleTo(toolkit.Window(shell::kCalculatorScreen)));
}

// Return, and the numeric keypad's Enter, press a screen's default button
// where the focused control leaves the key to its screen: a box, one-line or
// multi-line, or no control at all. The box's text stays as it was.
TEST_F(Widgets, EnterPressesTheDefaultButton) {
  struct Case {
    std::string_view screen;
    const char* opened_by;  // its button on the main menu
    const char* focus;      // the control with the focus, or none
  };
  const Case cases[] = {
      {shell::kHelpScreen, "Command15", "Text3"},  // an exponent box
      {shell::kHelpScreen, "Command15", "Text1"},  // the help text
      {shell::kHelpScreen, "Command15", "Text4"},  // the bullets
      {shell::kHelpScreen, "Command15", nullptr},  // no control
      {shell::kInfoScreen, "Command2", nullptr},
  };
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Enter, Qt::KeypadModifier},
  };
  Enter();
  for (const Case& c : cases) {
    for (const auto& [key, modifiers] : keys) {
      const std::string what = std::string(c.screen) + " " + (c.focus ? c.focus : "(no focus)") +
                               (key == Qt::Key_Enter ? ", keypad Enter" : ", Return");
      ClickButton(shell::kMainMenu, c.opened_by);
      Activate(c.screen);
      QWidget* window = toolkit.Window(c.screen);
      QWidget* target = window;
      if (c.focus != nullptr) {
        target = W(c.screen, c.focus);
        target->setFocus();
      } else if (window->focusWidget() != nullptr) {
        window->focusWidget()->clearFocus();
      }
      const std::string text = c.focus != nullptr ? program.Text(c.screen, c.focus) : std::string();
      QTest::keyClick(target, key, modifiers);
      EXPECT_FALSE(window->isVisible()) << what;
      EXPECT_TRUE(toolkit.Window(shell::kMainMenu)->isVisible()) << what;
      if (c.focus != nullptr) {
        EXPECT_EQ(program.Text(c.screen, c.focus), text) << what;
      }
      if (window->isVisible()) window->close();
    }
  }
}

// Return, and the numeric keypad's Enter, press the button that has the
// focus, on a screen without a default button too.
TEST_F(Widgets, EnterPressesTheFocusedButton) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Enter, Qt::KeypadModifier},
  };
  Enter();
  for (const auto& [key, modifiers] : keys) {
    Activate(shell::kMainMenu);
    QWidget* temperature = W(shell::kMainMenu, "Command10");
    temperature->setFocus();
    QTest::keyClick(temperature, key, modifiers);
    QWidget* opened = toolkit.Window(shell::kTemperatureScreen);
    ASSERT_NE(opened, nullptr) << key;
    EXPECT_TRUE(opened->isVisible()) << key;
    EXPECT_FALSE(toolkit.Window(shell::kMainMenu)->isVisible()) << key;
    ClickButton(shell::kTemperatureScreen, "Command2");  // Menu
  }
}

// Where Enter presses the default button, Ctrl+Enter breaks the line of a
// multi-line box, at its caret, and the screen stays.
TEST_F(Widgets, CtrlEnterBreaksTheHelpTextsLine) {
  Enter();
  ClickButton(shell::kMainMenu, "Command15");
  Activate(shell::kHelpScreen);
  auto* text = qobject_cast<QTextEdit*>(W(shell::kHelpScreen, "Text1"));
  text->setFocus();
  text->moveCursor(QTextCursor::Start);
  QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(toolkit.Window(shell::kHelpScreen)->isVisible());
  EXPECT_EQ(program.Text(shell::kHelpScreen, "Text1"), "\r\n" + std::string(shell::HelpText()));
  // Typing goes on after the break, as in any text box.
  QTest::keyClicks(text, "x");
  EXPECT_EQ(program.Text(shell::kHelpScreen, "Text1"), "\r\nx" + std::string(shell::HelpText()));
}

// The bullets stand beside lines 2 to 4 of the help text, their lines as far
// apart as the text's, and the text after each tab starts right of them.
TEST_F(Widgets, TheBulletsStandBesideLinesTwoToFour) {
  Enter();
  ClickButton(shell::kMainMenu, "Command15");
  auto* text = qobject_cast<QTextEdit*>(W(shell::kHelpScreen, "Text1"));
  auto* bullets = qobject_cast<QTextEdit*>(W(shell::kHelpScreen, "Text4"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(bullets, nullptr);
  auto line_top = [](QTextEdit* box, int n) {  // in the window
    const QTextDocument* doc = box->document();
    return box->y() + box->viewport()->y() +
           doc->documentLayout()->blockBoundingRect(doc->findBlockByNumber(n)).top();
  };
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(line_top(bullets, k), line_top(text, k + 1), 0.5) << "bullet " << k + 1;
    const QTextLine line = text->document()->findBlockByNumber(k + 1).layout()->lineAt(0);
    EXPECT_GT(text->x() + text->viewport()->x() + line.cursorToX(1), bullets->geometry().right())
        << "line " << k + 2;
  }
}

TEST_F(Widgets, TheHelpScreenShowsItsTextLineByLine) {
  Enter();
  ClickButton(shell::kMainMenu, "Command15");
  auto* text = qobject_cast<QTextEdit*>(W(shell::kHelpScreen, "Text1"));
  const QStringList lines = text->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 20);  // nineteen lines, each ended by a line break
  EXPECT_EQ(lines[1], QStringLiteral("\tChoose the appropriate category from the main menu"));
  EXPECT_EQ(lines[18], QStringLiteral("example, 2 x 10    would be entered as 2E12."));
  EXPECT_EQ(program.Text(shell::kHelpScreen, "Text1"), shell::HelpText());
  // The raised exponents.
  EXPECT_EQ(program.Text(shell::kHelpScreen, "Text2"), "12");
  EXPECT_EQ(program.Text(shell::kHelpScreen, "Text3"), "12");
}

TEST_F(Widgets, SettingsAreSavedIntoTheWorkingDirectory) {
  Enter();
  ClickButton(shell::kMainMenu, "Command7");
  auto* bar = qobject_cast<QScrollBar*>(W(shell::kSettingsScreen, "HScroll1"));
  bar->setValue(3);  // as the user moves it
  EXPECT_EQ(qobject_cast<QLineEdit*>(W(shell::kSettingsScreen, "decimal"))->text(),
            QStringLiteral("3"));
  ClickButton(shell::kSettingsScreen, "Check1");
  ClickButton(shell::kSettingsScreen, "Check2");
  ClickButton(shell::kSettingsScreen, "Command1");
  QFile file(QStringLiteral("settings.kx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\"0.0##E-\",3,1,0\r\n"));
  EXPECT_TRUE(messages.empty());
}

// Without a mouse: Tab reaches the scroll bar, whose keys step the places as
// its arrows and its trough do, and Enter there saves.
TEST_F(Widgets, TheDecimalPlacesScrollBarTakesTheKeyboard) {
  Enter();
  ClickButton(shell::kMainMenu, "Command7");
  Activate(shell::kSettingsScreen);
  QWidget* bar = W(shell::kSettingsScreen, "HScroll1");
  auto* box = qobject_cast<QLineEdit*>(W(shell::kSettingsScreen, "decimal"));
  QWidget* window = toolkit.Window(shell::kSettingsScreen);
  for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != bar; ++tabs) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                    Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), bar);
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Right, "6"}, {Qt::Key_Left, "5"}, {Qt::Key_PageDown, "6"}, {Qt::Key_PageUp, "5"},
      {Qt::Key_Down, "6"},  {Qt::Key_Up, "5"},   {Qt::Key_End, "10"},     {Qt::Key_Home, "0"},
      {Qt::Key_Left, "0"},  {Qt::Key_Right, "1"}};
  for (const auto& [key, places] : steps) {
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(box->text(), QString::fromLatin1(places)) << "key " << static_cast<int>(key);
  }
  EXPECT_EQ(bar->focusPolicy(), Qt::StrongFocus);  // a click on it takes the focus too
  // Enter still presses the default button, "  Save Settings".
  QTest::keyClick(bar, Qt::Key_Return);
  QFile file(QStringLiteral("settings.kx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\"0.0\",1,0,1\r\n"));
}

TEST_F(Widgets, AFailedSaveTellsTheUserAndKeepsWhatWasThere) {
  // A folder named settings.kx cannot be replaced by the file.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("settings.kx")));
  Enter();
  ClickButton(shell::kMainMenu, "Command7");
  ClickButton(shell::kSettingsScreen, "Command1");
  // Said at start, where the folder stands for the file, and at the save.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text,
            "The settings could not be read from settings.kx: it is not a regular file. "
            "The default settings are used.");
  EXPECT_EQ(messages[1].text,
            "The settings could not be saved to settings.kx: it is not a regular file.");
  EXPECT_TRUE(QFileInfo(QStringLiteral("settings.kx")).isDir());
}

TEST_F(Widgets, ReplaceFileIsAtomic) {
  ASSERT_EQ(toolkit.ReplaceFile("settings.kx", "old\r\n"), files::Failure::kNone);
  EXPECT_EQ(toolkit.ReadFile("settings.kx", 4096).bytes, "old\r\n");
  EXPECT_EQ(toolkit.ReadFile("settings.kx", 2).bytes, "ol");
  if (geteuid() != 0) {
    // A folder that cannot be written: the old file stays as it was.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(toolkit.ReplaceFile("settings.kx", "new\r\n"), files::Failure::kNoPermission);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(toolkit.ReadFile("settings.kx", 4096).bytes, "old\r\n");
  }
  // Only a regular file is read.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
  EXPECT_EQ(toolkit.ReadFile("sub", 4096).failure, files::Failure::kNotRegularFile);
  EXPECT_EQ(toolkit.ReadFile("missing.kx", 4096).failure, files::Failure::kMissing);
}

TEST_F(Widgets, ACloseRequestEndsTheProgram) {
  Enter();
  toolkit.Window(shell::kMainMenu)->close();
  EXPECT_TRUE(toolkit.ended());
}

// "Quit" ends the event loop with status 0 and hides every window, those
// beside the menu too.
TEST_F(Widgets, QuitEndsTheEventLoopWithStatusZero) {
  Enter();
  ClickButton(shell::kMainMenu, "Command15");  // Help, beside the menu
  QTimer::singleShot(0, [this] { ClickButton(shell::kMainMenu, "Command3"); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // not ended
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(toolkit.ended());
  for (std::string_view screen : {shell::kTitleScreen, shell::kMainMenu, shell::kHelpScreen}) {
    EXPECT_FALSE(toolkit.Window(screen)->isVisible()) << screen;
  }
}

// --- Drawing, checked on the pixels of the real widgets ---------------------

// A window as drawn, in device pixels: at a fractional scale a control's
// edges fall where the window's rounding puts them, which a grab of the
// control alone would not show.
QImage Grab(QWidget* window) { return window->grab().toImage(); }

// A control's rectangle in the device pixels of its window's grab.
QRect DeviceRect(QWidget* w, qreal ratio) {
  const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  return {static_cast<int>(std::lround(r.x() * ratio)),
          static_cast<int>(std::lround(r.y() * ratio)),
          static_cast<int>(std::lround(r.width() * ratio)),
          static_cast<int>(std::lround(r.height() * ratio))};
}

// The runs of `color` met on a straight path of `steps` pixels from `from`
// in direction `step`: one run per line crossed.
std::vector<int> Runs(const QImage& image, QPoint from, QPoint step, int steps,
                      const QColor& color) {
  std::vector<int> runs;
  bool in = false;
  for (int i = 0; i < steps; ++i) {
    const QPoint p = from + step * i;
    const bool hit = image.rect().contains(p) && image.pixelColor(p) == color;
    if (hit && !in) runs.push_back(0);
    if (hit) ++runs.back();
    in = hit;
  }
  return runs;
}

// Each of the four edges of `r` (device pixels) is one line of `color`,
// crossed at its middle from a few pixels outside to a few inside: visible,
// and neither lost nor doubled at the scale the window is drawn at.
void ExpectWholeOutline(const QImage& image, const QRect& r, const QColor& color,
                        const std::string& what) {
  const int reach = 4;
  const int thickest = static_cast<int>(std::ceil(image.devicePixelRatio())) + 1;
  const QPoint mid_x(r.x() + r.width() / 2, 0);
  const QPoint mid_y(0, r.y() + r.height() / 2);
  const struct {
    const char* side;
    QPoint from;
    QPoint step;
  } sides[] = {
      {"top", QPoint(mid_x.x(), r.top() - reach), {0, 1}},
      {"bottom", QPoint(mid_x.x(), r.bottom() + reach), {0, -1}},
      {"left", QPoint(r.left() - reach, mid_y.y()), {1, 0}},
      {"right", QPoint(r.right() + reach, mid_y.y()), {-1, 0}},
  };
  for (const auto& side : sides) {
    const std::vector<int> runs = Runs(image, side.from, side.step, 2 * reach + 1, color);
    ASSERT_EQ(runs.size(), 1u) << what << ": the " << side.side << " edge is "
                               << (runs.empty() ? "missing" : "doubled");
    EXPECT_LE(runs[0], thickest) << what << ": the " << side.side << " edge is " << runs[0]
                                 << " pixels thick";
  }
}

TEST_F(Widgets, TheCalculatorDisplayHasItsWholeBorder) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  QWidget* readout = W(shell::kCalculatorScreen, "Readout");
  const QImage image = Grab(toolkit.Window(shell::kCalculatorScreen));
  const QRect r = DeviceRect(readout, image.devicePixelRatio());
  ExpectWholeOutline(image, r, Qt::black, "Readout");
  // Inside the line the display is white, outside the screen's teal.
  EXPECT_EQ(image.pixelColor(r.x() + r.width() / 4, r.y() + r.height() / 2), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(r.x() + r.width() / 4, r.top() - 3), QColor(0, 128, 128));
}

// The brand word "KX" stands in white on the marble square at the top left
// corner of the title and information screens: inside the label, over the
// dark marble, the strokes of its letters are white; the marble shows
// beside the label, and the screen is white beyond it.
TEST_F(Widgets, TheBrandWordIsWhiteOnTheMarble) {
  Enter();
  ClickButton(shell::kMainMenu, "Command2");  // Info
  for (std::string_view screen : {shell::kTitleScreen, shell::kInfoScreen}) {
    QWidget* window = toolkit.Window(screen);
    window->show();
    const QImage image = Grab(window);
    const qreal ratio = image.devicePixelRatio();
    const QRect brand = DeviceRect(W(screen, "Label4"), ratio) &
                        QRect(0, 0, static_cast<int>(130 * ratio), static_cast<int>(129 * ratio));
    int white = 0;
    for (int y = brand.top(); y <= brand.bottom(); ++y) {
      for (int x = brand.left(); x <= brand.right(); ++x) {
        white += image.pixelColor(x, y) == QColor(Qt::white);
      }
    }
    EXPECT_GT(white, brand.width() * brand.height() / 20) << screen;
    for (const QPoint logical : {QPoint(1, 1), QPoint(128, 127)}) {
      EXPECT_LT(image.pixelColor(logical * ratio).green(), 200) << screen << " at " << logical.x();
    }
    EXPECT_EQ(image.pixelColor(QPoint(140, 127) * ratio), QColor(Qt::white)) << screen;
  }
}

// A screen is filled with its own back colour; one that names none keeps the
// toolkit's.
TEST_F(Widgets, ScreensAreFilledWithTheirBackColour) {
  Enter();
  const std::pair<std::string_view, QColor> rows[] = {
      {shell::kMainMenu, QColor(0, 128, 128)},
      {shell::kPrefixScreen, QColor(Qt::white)},
      {shell::kHelpScreen, QApplication::palette().color(QPalette::Window)},
  };
  for (const auto& [screen, back] : rows) {
    program.ShowScreen(screen);
    EXPECT_EQ(Grab(toolkit.Window(screen)).pixelColor(1, 1), back) << screen;
  }
}

TEST_F(Widgets, TheMainMenuRectangleHasItsFourEdges) {
  Enter();
  const QImage image = Grab(toolkit.Window(shell::kMainMenu));
  const QRect r = DeviceRect(W(shell::kMainMenu, "Shape1"), image.devicePixelRatio());
  // Crossed at its middle the rectangle's edges meet no button: Mass,
  // Area and Energy & Power stand in the middle column, clear of the
  // left and right edges' middles.
  ExpectWholeOutline(image, r, Qt::white, "Shape1");
}

TEST_F(Widgets, CheckBoxSquaresAreWhiteWithADarkOutline) {
  Enter();
  ClickButton(shell::kMainMenu, "Command7");  // Settings
  QWidget* window = toolkit.Window(shell::kSettingsScreen);
  const QImage image = Grab(window);
  const qreal ratio = image.devicePixelRatio();
  for (const char* name : {"Check1", "Check2"}) {
    auto* check = qobject_cast<QCheckBox*>(W(shell::kSettingsScreen, name));
    QStyleOptionButton option;
    option.initFrom(check);
    const QRect square =
        check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    const QPoint at = check->mapTo(window, square.topLeft());
    const QRect r(static_cast<int>(std::lround(at.x() * ratio)),
                  static_cast<int>(std::lround(at.y() * ratio)),
                  static_cast<int>(std::lround(square.width() * ratio)),
                  static_cast<int>(std::lround(square.height() * ratio)));
    ExpectWholeOutline(image, r, QColor(64, 64, 64), name);
    // White inside: at the centre of the clear box, in the corner the
    // check mark leaves free in the checked one.
    const QPoint inside = check->isChecked()
                              ? QPoint(r.x() + r.width() / 4 + 1, r.y() + r.height() / 5 + 1)
                              : r.center();
    EXPECT_EQ(image.pixelColor(inside), QColor(Qt::white)) << name;
    // The check mark is black.
    // The check mark is black, and only a checked box shows it.
    bool black = false;
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
      for (int x = r.left() + 2; x < r.right() - 1; ++x)
        black |= image.pixelColor(x, y) == QColor(Qt::black);
    }
    EXPECT_EQ(black, check->isChecked()) << name << (black ? " shows" : " shows no") << " mark";
  }
}

TEST_F(Widgets, TheCalculatorKeysAreBold) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  const shell::ScreenDesc* d = program.Created(shell::kCalculatorScreen);
  for (const shell::ControlDesc& c : d->controls) {
    if (c.kind != shell::ControlKind::Button || c.name == "Command7")
      continue;  // pi: a face of its own
    QWidget* key = W(shell::kCalculatorScreen, c.name, c.index);
    EXPECT_TRUE(key->font().bold()) << shell::ControlName(c.name, c.index);
    EXPECT_GE(QFontInfo(key->font()).weight(), QFont::Bold) << shell::ControlName(c.name, c.index);
  }
}

// The help text laid out as it is shown: no line's letters reach under a
// raised "12", each "12" stands right of its "10", and no line runs past
// the text box.
TEST_F(Widgets, TheHelpTextLeavesRoomForItsExponents) {
  Enter();
  ClickButton(shell::kMainMenu, "Command15");
  auto* text = qobject_cast<QTextEdit*>(W(shell::kHelpScreen, "Text1"));
  QTextDocument* doc = text->document();
  doc->documentLayout();  // laid out
  const QFontMetricsF fm(text->font());
  const QPointF origin = text->pos() + text->viewport()->pos();
  // A glyph's outline may reach into the antialiased edge of a device
  // pixel its neighbour also touches: that is not yet under it.
  const QMarginsF kEdge(0.25, 0.25, 0.25, 0.25);

  // Where a borderless line edit draws its text: two pixels in, one down.
  auto exponent_ink = [](QWidget* box) {
    const QFontMetricsF efm(box->font());
    const QPointF baseline = box->pos() + QPointF(2, 1 + efm.ascent());
    return efm.tightBoundingRect(QStringLiteral("12")).translated(baseline);
  };
  const QRectF raised[] = {exponent_ink(W(shell::kHelpScreen, "Text3")),
                           exponent_ink(W(shell::kHelpScreen, "Text2"))};
  // The exponents belong to lines 18 and 19.
  const int exponent_line[] = {17, 18};

  int n = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++n) {
    QTextLayout* layout = block.layout();
    ASSERT_EQ(layout->lineCount(), 1) << "line " << n + 1 << " wraps";
    const QTextLine line = layout->lineAt(0);
    const QPointF top =
        origin + doc->documentLayout()->blockBoundingRect(block).topLeft() + QPointF(0, line.y());
    const qreal baseline = top.y() + line.ascent();
    EXPECT_LE(line.naturalTextWidth(), text->viewport()->width())
        << "line " << n + 1 << " runs past its box";
    const QString s = block.text();
    for (int i = 0; i < s.size(); ++i) {
      if (s[i].isSpace()) continue;
      const QRectF ink =
          fm.tightBoundingRect(QString(s[i])).translated(top.x() + line.cursorToX(i), baseline);
      for (const QRectF& r : raised) {
        EXPECT_FALSE(ink.marginsRemoved(kEdge).intersects(r))
            << "line " << n + 1 << ", '" << s.left(i + 1).toStdString()
            << "' reaches under a raised 12";
      }
    }
    for (int e = 0; e < 2; ++e) {
      if (n != exponent_line[e]) continue;
      const int ten = static_cast<int>(s.indexOf(QStringLiteral("x 10 "))) + 4;
      ASSERT_GT(ten, 4) << "line " << n + 1;
      EXPECT_LE(top.x() + line.cursorToX(ten), raised[e].left())
          << "line " << n + 1 << ": the 12 covers the 10";
      EXPECT_GE(raised[e].top(), top.y() - fm.height())
          << "line " << n + 1 << ": the 12 is not beside its line";
    }
  }
  EXPECT_EQ(n, 20);  // nineteen lines and the empty one after the last line end

  // Nor does an exponent's box hide the help text under it: where the box
  // stands over the text, the screen shows the text as the text box alone
  // draws it. (At a fractional scale the two drawings fall on different
  // device pixels, so the comparison is made where pixels are whole.)
  const QImage screen = Grab(toolkit.Window(shell::kHelpScreen));
  const qreal ratio = screen.devicePixelRatio();
  if (ratio != std::floor(ratio)) return;
  const QImage alone = text->grab().toImage();
  const int r = static_cast<int>(ratio);
  for (const char* name : {"Text2", "Text3"}) {
    const QRect over = W(shell::kHelpScreen, name)->geometry() & text->geometry();
    int differ = 0;
    for (int y = over.top() * r; y <= over.bottom() * r; ++y) {
      for (int x = over.left() * r; x <= over.right() * r; ++x) {
        const QColor behind = alone.pixelColor(x - text->x() * r, y - text->y() * r);
        const QColor shown = screen.pixelColor(x, y);
        // The exponent's own digits are darker than the white under them.
        if (shown != behind && behind != QColor(Qt::white)) ++differ;
      }
    }
    EXPECT_EQ(differ, 0) << name << " hides " << differ << " pixels of the help text";
  }
}

// --- Text boxes --------------------------------------------------------------

TEST_F(Widgets, AResultCutAtTheBoxEdgeIsShownWholeAsItsTooltip) {
  Enter();
  struct Case {
    const char* button;
    std::string_view screen;
    int typed, cut, whole;
    const char* value;
  };
  // 1 day in femtoseconds; 1 kilocalorie in electron volts.
  const Case cases[] = {
      {"Command9", shell::kTimeScreen, 3, 8, 4, "1"},
      {"Command13", shell::kEnergyPowerScreen, 7, 4, 1, "1"},
  };
  for (const Case& c : cases) {
    ClickButton(shell::kMainMenu, c.button);
    QLineEdit* typed = Box(c.screen, "c", c.typed);
    QTest::keyClicks(typed, c.value);
    QTest::keyClick(typed, Qt::Key_Return);
    QLineEdit* cut = Box(c.screen, "c", c.cut);
    ASSERT_GT(cut->fontMetrics().horizontalAdvance(cut->text()), cut->width()) << c.screen;
    EXPECT_EQ(cut->toolTip(), cut->text()) << c.screen;
    // A result shows its leading digits.
    EXPECT_EQ(cut->cursorPosition(), 0) << c.screen;
    EXPECT_EQ(cut->accessibleDescription(), cut->text()) << c.screen;
    // A result that fits has no tooltip; after "Clear" the cut one has none either.
    EXPECT_TRUE(Box(c.screen, "c", c.whole)->toolTip().isEmpty()) << c.screen;
    ClickButton(c.screen, "Command1");
    EXPECT_TRUE(cut->toolTip().isEmpty()) << c.screen;
    EXPECT_TRUE(cut->accessibleDescription().isEmpty()) << c.screen;
    ClickButton(c.screen, "Command2");
  }
  EXPECT_EQ(Box(shell::kTimeScreen, "c", 8)->text(), QString());
}

TEST_F(Widgets, ClearGivesTheFocusBackToTheBoxLastTypedInto) {
  Enter();
  ClickButton(shell::kMainMenu, "Command10");  // Temperature
  Activate(shell::kTemperatureScreen);
  ClickButton(shell::kTemperatureScreen, "Command1");
  EXPECT_TRUE(Box(shell::kTemperatureScreen, "c", 0)->hasFocus()) << "box 0 when nothing was typed";
  QLineEdit* kelvin = Box(shell::kTemperatureScreen, "c", 1);
  kelvin->setFocus();
  QTest::keyClicks(kelvin, "5");
  ClickButton(shell::kTemperatureScreen, "Command1");
  EXPECT_TRUE(kelvin->hasFocus());
  // Typing goes on in that box.
  QTest::keyClicks(QApplication::focusWidget(), "7");
  EXPECT_EQ(kelvin->text().trimmed(), QStringLiteral("7"));
  // Left with "Menu" and opened again, the screen starts in box 0.
  ClickButton(shell::kTemperatureScreen, "Command2");
  ClickButton(shell::kMainMenu, "Command10");
  Activate(shell::kTemperatureScreen);
  EXPECT_TRUE(Box(shell::kTemperatureScreen, "c", 0)->hasFocus());
}

TEST_F(Widgets, TheDecimalPlacesBoxIsReadOnly) {
  Enter();
  ClickButton(shell::kMainMenu, "Command7");
  auto* box = qobject_cast<QLineEdit*>(W(shell::kSettingsScreen, "decimal"));
  EXPECT_EQ(box->text(), QStringLiteral("5"));
  QTest::keyClicks(box, "9");
  EXPECT_EQ(box->text(), QStringLiteral("5"));
  box->selectAll();
  EXPECT_EQ(box->selectedText(), QStringLiteral("5"));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->state().readOnly);
  // Its digit stands on about the line of "Decimal places:": the lowest
  // dark pixel of the "5" lies about two pixels below that of the label's
  // colon, which sits on the label's baseline (a text centred in the box
  // stood six below). At a fractional scale a line falls on a device pixel
  // of its own, so "about" allows for one.
  auto* label = qobject_cast<QLabel*>(W(shell::kSettingsScreen, "Label1"));
  box->deselect();
  box->clearFocus();  // no caret
  const QImage image = Grab(toolkit.Window(shell::kSettingsScreen));
  const qreal ratio = image.devicePixelRatio();
  auto lowest_ink = [&](const QRect& area) {
    int lowest = -1;
    const QRect& r = area;
    for (int y = static_cast<int>(r.top() * ratio); y < static_cast<int>(r.bottom() * ratio); ++y) {
      for (int x = static_cast<int>(r.left() * ratio); x < static_cast<int>(r.right() * ratio);
           ++x) {
        if (image.pixelColor(x, y).green() < 64) lowest = y;  // dark on teal
      }
    }
    return lowest / ratio;
  };
  const int text_end =
      label->x() +
      static_cast<int>(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
  const qreal label_line = lowest_ink(QRect(text_end - 4, label->y(), 5, label->height()));
  const qreal box_line = lowest_ink(box->geometry());
  ASSERT_GT(label_line, 0);
  ASSERT_GT(box_line, 0);
  EXPECT_GE(box_line - label_line, 0);
  EXPECT_LE(box_line - label_line, 4);
}

// Every unit label's text ends at least two pixels before its box; on
// Energy and Power it starts at least two pixels inside its frame's line.
TEST_F(Widgets, LabelsKeepClearOfTheirBoxesAndFrames) {
  Enter();
  constexpr int kClear = 2;
  constexpr int kGroove = 2;
  for (const units::Category* cat :
       {&units::Length(), &units::Volume(), &units::Mass(), &units::Area(), &units::Time(),
        &units::Temperature(), &units::Velocity(), &units::EnergyAndPower(), &units::Pressure()}) {
    program.ShowScreen(cat->screen);
    for (const units::UnitArray& array : cat->arrays) {
      for (std::size_t k = 0; k < array.units.size(); ++k) {
        auto* label = qobject_cast<QLabel*>(W(cat->screen, array.units[k].label));
        QWidget* box = W(cat->screen, array.name, static_cast<int>(k));
        const QRect text = QFontMetrics(label->font())
                               .boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap,
                                             label->text());
        EXPECT_LE(label->x() + text.right() + 1, box->x() - kClear)
            << cat->screen << " " << label->text().toStdString();
        if (cat == &units::EnergyAndPower()) {
          QWidget* frame = W(cat->screen, array.name == "c" ? "Frame1" : "Frame2");
          EXPECT_GE(label->x(), frame->x() + kGroove + kClear) << label->text().toStdString();
        }
      }
    }
  }
}

// --- Close requests from the window system ------------------------------------

TEST_F(Widgets, ACloseRequestRunsTheScreensWayBack) {
  struct Case {
    std::string_view screen;
    const char* opened_by;  // a button of the main menu, or none for the title screen
    bool menu_after;        // the main menu is visible afterwards
    bool ends;              // the program ends
  };
  const Case cases[] = {
      {shell::kHelpScreen, "Command15", true, false},         // Help: its OK
      {shell::kInfoScreen, "Command2", true, false},          // Info: its OK
      {shell::kPrefixScreen, "Command12", true, false},       // SI prefixes: its OK
      {shell::kSettingsScreen, "Command7", true, false},      // Settings: its OK
      {shell::kCalculatorScreen, "Command11", true, false},   // the calculator: its OK
      {shell::kTemperatureScreen, "Command10", true, false},  // a category: its Menu
      {shell::kMainMenu, nullptr, false, true},               // the main menu: Quit
  };
  Enter();
  for (const Case& c : cases) {
    if (c.opened_by != nullptr) ClickButton(shell::kMainMenu, c.opened_by);
    QWidget* window = toolkit.Window(c.screen);
    ASSERT_TRUE(window->isVisible()) << c.screen;
    window->close();
    EXPECT_EQ(toolkit.ended(), c.ends) << c.screen;
    if (!c.ends) {
      EXPECT_FALSE(window->isVisible()) << c.screen;
      EXPECT_EQ(toolkit.Window(shell::kMainMenu)->isVisible(), c.menu_after) << c.screen;
    }
  }
}

TEST_F(Widgets, ACloseRequestKeepsTheCalculatorAndClearsACategory) {
  Enter();
  ClickButton(shell::kMainMenu, "Command11");
  ClickButton(shell::kCalculatorScreen, "Number", 4);
  ClickButton(shell::kCalculatorScreen, "Number", 2);
  toolkit.Window(shell::kCalculatorScreen)->close();
  ClickButton(shell::kMainMenu, "Command11");
  EXPECT_EQ(Readout(), "42.");
  ClickButton(shell::kCalculatorScreen, "command1");

  ClickButton(shell::kMainMenu, "Command10");  // Temperature
  QTest::keyClicks(Box(shell::kTemperatureScreen, "c", 0), "5");
  toolkit.Window(shell::kTemperatureScreen)->close();
  EXPECT_EQ(Box(shell::kTemperatureScreen, "c", 0)->text(), QStringLiteral(" "));
  EXPECT_FALSE(toolkit.ended());
}

TEST_F(Widgets, TheTitleScreenClosedEndsTheProgram) {
  program.Start();
  toolkit.Window(shell::kTitleScreen)->close();
  EXPECT_TRUE(toolkit.ended());
}

TEST_F(Widgets, AScreenAskedToMaximiseKeepsItsSize) {
  // A sizeable screen and a fixed one: neither stays maximised, whoever asks.
  Enter();
  ClickButton(shell::kMainMenu, "Command11");  // the calculator
  for (std::string_view screen : {shell::kMainMenu, shell::kCalculatorScreen}) {
    QWidget* window = toolkit.Window(screen);
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
      window->setWindowState(state);
      QCoreApplication::processEvents();
      EXPECT_FALSE(window->windowState() & state) << screen << " in state " << state;
    }
  }
}

TEST_F(Widgets, EveryWindowCarriesTheProgramsIconFromItsFirstShowing) {
  program.Start();
  // Run on its own, no earlier case has set the icon: the title screen has
  // it before it is painted.
  EXPECT_FALSE(toolkit.Window(shell::kTitleScreen)->windowIcon().isNull());
  ClickButton(shell::kTitleScreen, "Command1");
  ClickButton(shell::kMainMenu, "Command2");  // Info
  for (std::string_view screen : {shell::kTitleScreen, shell::kMainMenu, shell::kInfoScreen}) {
    EXPECT_FALSE(toolkit.Window(screen)->windowIcon().isNull()) << screen;
  }
}

// The program torn down in either order against its toolkit: the windows
// keep nothing of the program's descriptions, a handler keeps what it uses,
// and a toolkit and a program let go of each other, whichever goes first.
QWidget* LengthBox(ui::QtToolkit& toolkit, int index) {
  return toolkit.Widget({shell::kLengthScreen, "c", index});
}

void OpenLength(ui::QtToolkit& toolkit, shell::Program& program) {
  ASSERT_EQ(program.Start(), std::nullopt);
  program.ShowScreen(shell::kMainMenu);
  program.HideScreen(shell::kTitleScreen);
  QTest::mouseClick(qobject_cast<QAbstractButton*>(toolkit.Widget({shell::kMainMenu, "Command1"})),
                    Qt::LeftButton);
  ASSERT_NE(LengthBox(toolkit, 1), nullptr);
}

TEST(Teardown, TheProgramGoesFirstAndItsWindowsRaiseNothingIntoIt) {
  auto toolkit = std::make_unique<ui::QtToolkit>();
  auto program = std::make_unique<shell::Program>(*toolkit);
  auto composition = std::make_unique<app::Composition>(*program);
  OpenLength(*toolkit, *program);
  program->ShowScreen(shell::kCalculatorScreen);
  auto* feet = qobject_cast<QLineEdit*>(LengthBox(*toolkit, 1));
  // The composition goes first: the screens' handlers share its record.
  composition.reset();
  feet->setText(QStringLiteral("1"));
  QTest::keyClick(feet, Qt::Key_Return);
  EXPECT_EQ(qobject_cast<QLineEdit*>(LengthBox(*toolkit, 0))->text().toStdString(), "12.00000");
  // Then the program: the windows stay, and what the user does in them reaches
  // no handler.
  program.reset();
  QWidget* window = toolkit->Window(shell::kLengthScreen);
  ASSERT_NE(window, nullptr);
  window->repaint();
  feet->setText(QStringLiteral("2"));
  QTest::keyClick(feet, Qt::Key_Return);
  EXPECT_EQ(qobject_cast<QLineEdit*>(LengthBox(*toolkit, 0))->text().toStdString(), "12.00000");
  QTest::mouseClick(
      qobject_cast<QAbstractButton*>(toolkit->Widget({shell::kLengthScreen, "Command1"})),
      Qt::LeftButton);
  window->close();  // its way back, "Menu", has no handler left to run
  EXPECT_FALSE(toolkit->ended());
  // Nor does a key the calculator would see first.
  QWidget* calculator = toolkit->Window(shell::kCalculatorScreen);
  ASSERT_NE(calculator, nullptr);
  QTest::keyClick(calculator, '8');
  EXPECT_EQ(qobject_cast<QLabel*>(toolkit->Widget({shell::kCalculatorScreen, "Readout"}))->text(),
            QStringLiteral("0."));
  QCoreApplication::processEvents();
  toolkit.reset();
}

TEST(Teardown, TheToolkitGoesFirstAndTheProgramReachesNothing) {
  auto toolkit = std::make_unique<ui::QtToolkit>();
  auto program = std::make_unique<shell::Program>(*toolkit);
  auto composition = std::make_unique<app::Composition>(*program);
  OpenLength(*toolkit, *program);
  toolkit.reset();
  program->ShowScreen(shell::kMainMenu);
  program->SetText(shell::kLengthScreen, "c", 0, "1");
  EXPECT_EQ(program->Text(shell::kLengthScreen, "c", 0), "");
  shell::Event enter{
      .kind = shell::EventKind::KeyPress, .control = "c", .index = 0, .key = shell::Key::Enter};
  EXPECT_TRUE(program->Dispatch(shell::kLengthScreen, enter));
  program->EndProgram();
  program.reset();
  composition.reset();
}

// Every face the screens ask for is drawn in the first stand-in of its list,
// which the set-up and the package's dependencies install, at that face's
// widths: a later stand-in would give other widths, and other screens, on
// another system.
TEST(Fonts, EveryFaceIsDrawnInTheFirstStandInOfItsList) {
  const QString sample = QStringLiteral("Energy & Power  Save Settings 0123456789");
  ASSERT_FALSE(QFont::substitutions().isEmpty());
  for (const QString& face : QFont::substitutions()) {
    const QString first = QFont::substitutes(face).value(0);
    EXPECT_TRUE(QFontDatabase::hasFamily(first))
        << face.toStdString() << ": " << first.toStdString() << " is not installed";
    QFont asked(face), stand_in(first);
    asked.setPointSizeF(7.5);
    stand_in.setPointSizeF(7.5);
    EXPECT_EQ(QFontInfo(asked).family().toStdString(), QFontInfo(stand_in).family().toStdString())
        << face.toStdString();
    EXPECT_EQ(QFontMetricsF(asked).horizontalAdvance(sample),
              QFontMetricsF(stand_in).horizontalAdvance(sample))
        << face.toStdString() << " is not drawn at the widths of " << first.toStdString();
  }
}

}  // namespace

int main(int argc, char** argv) {
  kx_test::UseOffscreenSetup();
  QApplication app(argc, argv);
  ui::InstallFontSubstitutions();
  ui::InstallDefaultFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
