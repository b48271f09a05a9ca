#include "ui/qt_toolkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <cstdio>
#include <utility>

#include "files/file_replace.h"
#include "ui/pictures.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Marks a label whose accessible name is its caption and follows it.
constexpr const char* kNamedByCaption = "kxNamedByCaption";

QRect Place(const shell::Rect& r) { return {Px(r.left), Px(r.top), Px(r.width), Px(r.height)}; }

// Whether a control names a font of its own; one that names none takes its
// screen's.
bool Given(const shell::Font& f) { return !f.family.empty() || f.points > 0 || f.bold || f.italic; }

QFont MakeFont(const shell::Font& f, const QFont& base) {
  if (!Given(f)) return base;
  QFont font = base;
  if (!f.family.empty()) font.setFamily(ToQString(f.family));
  if (f.points > 0) font.setPointSizeF(f.points);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  // Copperplate-style titles: capitals, with the lower case as small capitals.
  if (f.family == "Copperplate Gothic Bold") font.setCapitalization(QFont::SmallCaps);
  return font;
}

// The installed families by the names fonts ask for them by, case-folded
// (the font database adds " [foundry]" to a family that two foundries make).
QHash<QString, QString> InstalledFamilies() {
  QHash<QString, QString> names;
  for (QString name : QFontDatabase::families()) {
    const qsizetype foundry = name.endsWith(u']') ? name.lastIndexOf(QStringLiteral(" [")) : -1;
    if (foundry > 0) name.truncate(foundry);
    names.insert(name.toCaseFolded(), name);
  }
  return names;
}

// The family a caption is drawn in: the one it asks for where that is
// installed, else the first installed one of its substitutes, which is the
// face the toolkit takes for it anyway. Named, it spares the toolkit sorting
// every installed font for each family it does not find, about 0.7 ms each
// on the first paint. Where none of them is installed the name stays, and
// the toolkit falls back as before.
QString InstalledFamily(const QString& family, const QHash<QString, QString>& installed) {
  if (installed.contains(family.toCaseFolded())) return family;
  for (const QString& substitute : QFont::substitutes(family)) {
    auto it = installed.find(substitute.toCaseFolded());
    if (it != installed.end()) return it.value();
  }
  return family;
}

// Captions come from the screen tables, and their faces have every character
// of them: no fallback faces are looked up for them. (Text boxes keep the
// family asked for and the fallbacks, for whatever the user types or pastes.)
// Before the installed families are known, a caption keeps the family it
// asks for.
QFont CaptionFont(QFont font, const std::optional<QHash<QString, QString>>& installed) {
  font.setStyleStrategy(QFont::NoFontMerging);
  if (installed) font.setFamily(InstalledFamily(font.family(), *installed));
  return font;
}

void SetBackground(QWidget* w, shell::Color back) {
  if (back == shell::kDefaultColor) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(back));
  pal.setColor(QPalette::Button, ToQColor(back));
  pal.setColor(QPalette::Base, ToQColor(back));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

void SetForeground(QWidget* w, shell::Color fore) {
  if (fore == shell::kDefaultColor) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, ToQColor(fore));
  pal.setColor(QPalette::Text, ToQColor(fore));
  pal.setColor(QPalette::ButtonText, ToQColor(fore));
  w->setPalette(pal);
}

// The narrowest a caption is set to fit its label, in percent of the face's
// width.
constexpr int kNarrowestStretch = 80;
constexpr int kStretchStep = 5;

// A wrapped caption that needs more lines than its label holds, or has a
// word wider than the label, is set condensed until it fits: no word of it
// reaches past the label's right edge.
void FitCaption(QLabel* label, QFont font, const QSize& size) {
  constexpr int kSlack = 2;  // pixels a last line may reach below the label
  for (int stretch = 100; stretch > kNarrowestStretch; stretch -= kStretchStep) {
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, size.width(), 1 << 20),
                                                         Qt::TextWordWrap, label->text());
    if (needed.width() <= size.width() && needed.height() <= size.height() + kSlack) break;
    font.setStretch(stretch - kStretchStep);
  }
  label->setFont(font);
}

// One builder per kind of control: each makes the widget in its screen's
// window with its font, caption, colours and events.
using Builder = QWidget* (*)(QtToolkit&, ScreenWindow&, shell::ControlHandle,
                             const shell::ControlDesc&, const QFont&);

QWidget* BuildLabel(QtToolkit&, ScreenWindow& window, shell::ControlHandle,
                    const shell::ControlDesc& c, const QFont& font) {
  QLabel* label = c.border ? new BorderedLabel(&window) : new QLabel(&window);
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(c.caption));
  label->setWordWrap(c.wrap);
  Qt::Alignment align = c.border ? Qt::AlignVCenter : Qt::AlignTop;
  if (c.align == shell::Align::Right) align |= Qt::AlignRight;
  else if (c.align == shell::Align::Center) align |= Qt::AlignHCenter;
  else align |= Qt::AlignLeft;
  label->setAlignment(align);
  SetBackground(label, c.back);
  SetForeground(label, c.fore);
  if (c.wrap) {
    FitCaption(label, font, Place(c.place).size());
  } else {
    label->setFont(font);
  }
  return label;
}

QWidget* BuildTextBox(QtToolkit& toolkit, ScreenWindow& window, shell::ControlHandle id,
                      const shell::ControlDesc& c, const QFont& font) {
  // A multi-line box takes its font as it is made, so that its text is laid
  // out once.
  if (c.multiLine) {
    auto* box = new MultiLineBox(toolkit, id, c, font, &window);
    SetBackground(box, c.back);
    return box;
  }
  auto* box = new TextBox(toolkit, id, c, &window);
  SetBackground(box, c.back);
  box->setFont(font);
  return box;
}

QWidget* BuildButton(QtToolkit& toolkit, ScreenWindow& window, shell::ControlHandle id,
                     const shell::ControlDesc& c, const QFont& font) {
  auto* button = new Button(&window);
  button->setFont(font);
  // Captions too wide for their button wrap at their blanks.
  button->setText(WrapCaption(ToQString(c.caption), font, Px(c.place.width) - 6));
  button->setAutoDefault(false);
  if (c.defaultButton) {
    button->setDefault(true);
    window.SetDefaultButton(button);
  }
  QObject::connect(button, &QPushButton::clicked, &toolkit, [&toolkit, id] {
    shell::Event e{.kind = shell::EventKind::Click};
    toolkit.Raise(id, e);
  });
  return button;
}

QWidget* BuildCheckBox(QtToolkit&, ScreenWindow& window, shell::ControlHandle,
                       const shell::ControlDesc& c, const QFont& font) {
  auto* check = new CheckBox(ToQString(c.caption), &window);
  check->setChecked(c.value != 0);
  SetBackground(check, c.back);
  check->setFont(font);
  return check;
}

QWidget* BuildScrollBar(QtToolkit& toolkit, ScreenWindow& window, shell::ControlHandle id,
                        const shell::ControlDesc& c, const QFont& font) {
  auto* bar = new ScrollBar(&window);
  bar->setRange(c.min, c.max);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setValue(c.value);
  bar->setFont(font);
  QObject::connect(bar, &QScrollBar::valueChanged, &toolkit, [&toolkit, id](int value) {
    shell::Event e{.kind = shell::EventKind::Change, .value = value};
    toolkit.Raise(id, e);
  });
  return bar;
}

QWidget* BuildFrame(QtToolkit&, ScreenWindow& window, shell::ControlHandle,
                    const shell::ControlDesc& c, const QFont& font) {
  auto* frame = new QGroupBox(ToQString(c.caption), &window);
  SetBackground(frame, c.back);
  // An etched line around the frame, broken by its caption.
  const QColor back = ToQColor(c.back == shell::kDefaultColor ? window.back() : c.back);
  frame->setStyleSheet(
      QStringLiteral("QGroupBox { border: 2px groove rgb(200,200,200); margin-top: 0.55em; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px;"
                     " background-color: %1; }")
          .arg(back.name()));
  frame->setFont(font);
  return frame;
}

QWidget* BuildShape(QtToolkit&, ScreenWindow& window, shell::ControlHandle,
                    const shell::ControlDesc& c, const QFont&) {
  return new ShapeWidget(c.fore, &window);
}

QWidget* BuildPicture(QtToolkit&, ScreenWindow& window, shell::ControlHandle,
                      const shell::ControlDesc& c, const QFont&) {
  return new PictureWidget(c.picture, &window);
}

Builder BuilderOf(shell::ControlKind kind) {
  switch (kind) {
    case shell::ControlKind::Label:
      return BuildLabel;
    case shell::ControlKind::TextBox:
      return BuildTextBox;
    case shell::ControlKind::Button:
      return BuildButton;
    case shell::ControlKind::CheckBox:
      return BuildCheckBox;
    case shell::ControlKind::HScrollBar:
      return BuildScrollBar;
    case shell::ControlKind::Frame:
      return BuildFrame;
    case shell::ControlKind::Shape:
      return BuildShape;
    case shell::ControlKind::PictureBox:
      return BuildPicture;
  }
  return BuildLabel;  // no other kind
}

// The timing lines printed under KX_TIMING, all of them written here:
// "create Form1: 1.234 ms", "show Form1: ...", "enter Form2: ...".
void PrintTiming(const char* what, std::string_view screen, const QElapsedTimer& timer) {
  std::fprintf(stderr, "%s %.*s: %.3f ms\n", what, static_cast<int>(screen.size()), screen.data(),
               static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

// The name a screen reader announces: the description's, else the caption
// without its access-key marks.
QString AccessibleName(const shell::ControlDesc& c) {
  if (!c.accessibleName.empty()) return ToQString(c.accessibleName);
  QString caption = ToQString(c.caption);
  QString name;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    name += caption[i];
  }
  return name.simplified();
}

// A screen is announced as a window and a picture as an image: without
// this a plain widget is a "filler", which a screen reader passes over.
QAccessibleInterface* AccessibleWithRole(const QString&, QObject* object) {
  if (auto* w = qobject_cast<ScreenWindow*>(object)) {
    return new QAccessibleWidget(w, QAccessible::Window);
  }
  if (auto* w = qobject_cast<PictureWidget*>(object)) {
    return new QAccessibleWidget(w, QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

int Px(int twips) { return (twips * 2 + 15) / 30; }  // twips / 15, rounded

void InstallFontSubstitutions() {
  // Metric-compatible faces first, then faces found on most systems.
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
  // A face as narrow as the bitmap dialog font, so that captions and the help
  // text fit the places given for them.
  QFont::insertSubstitutions("MS Sans Serif",
                             {"DejaVu Sans Condensed", "Liberation Sans Narrow", "DejaVu Sans"});
  QFont::insertSubstitutions("System", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Arial Rounded MT Bold",
                             {"URW Gothic", "Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Copperplate Gothic Bold",
                             {"URW Gothic", "Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Symbol", {"Liberation Sans", "DejaVu Sans"});
}

void InstallDefaultFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(7.5);
  QApplication::setFont(font);
}

shell::Key KeyOf(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return shell::Key::Enter;
  if (event.key() == Qt::Key_Backspace) return shell::Key::Backspace;
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() < 127) return shell::CharacterKey(text[0].toLatin1());
  return shell::Key::None;
}

QtToolkit::QtToolkit() {
  qApp->installEventFilter(this);
  [[maybe_unused]] static const bool roles_installed =
      (QAccessible::installFactory(AccessibleWithRole), true);
}

QtToolkit::~QtToolkit() {
  // Nothing torn down here raises an event in the program.
  DetachProgram();
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

ScreenWindow* QtToolkit::WindowOf(shell::ScreenHandle screen) const {
  const auto h = static_cast<std::size_t>(screen);
  return h < windows_.size() ? windows_[h].get() : nullptr;
}

QWidget* QtToolkit::Window(std::string_view screen) const {
  for (const auto& window : windows_) {
    if (window != nullptr && window->name() == screen) return window.get();
  }
  return nullptr;
}

QWidget* QtToolkit::Widget(shell::ControlHandle control) const {
  ScreenWindow* window = WindowOf(control.screen);
  const auto place = static_cast<std::size_t>(control.control);
  if (window == nullptr || place >= window->widgets().size()) return nullptr;
  return window->widgets()[place].data();
}

QWidget* QtToolkit::Widget(const shell::ControlId& id) const {
  auto* window = static_cast<ScreenWindow*>(Window(id.screen));
  if (window == nullptr) return nullptr;
  const QString name = ToQString(shell::ControlName(id.control, id.index));
  for (const QPointer<QWidget>& w : window->widgets()) {
    if (w != nullptr && w->objectName() == name) return w.data();
  }
  return nullptr;
}

QWidget* QtToolkit::Require(shell::ControlHandle control) const {
  // A handler runs inside Qt's event loop, which no exception may cross: a
  // control no screen has is one line on standard error, and the call on it
  // does nothing.
  QWidget* w = Widget(control);
  if (w == nullptr) {
    std::fprintf(stderr, "kxzuzizuv95: no control %d of screen %d\n", control.control,
                 static_cast<int>(control.screen));
  }
  return w;
}

template <typename Handle>
bool QtToolkit::Dispatch(shell::ScreenHandle screen, Handle handle, shell::Event& event) {
  if (ended_ || program() == nullptr) return false;
  QElapsedTimer timer;
  timer.start();
  ScreenWindow* window = WindowOf(screen);
  const QPointer<ScreenWindow> outer = std::exchange(raising_, window);
  program()->Dispatch(handle, event);
  raising_ = outer;
  return Raised(window != nullptr ? window->name() : std::string_view(), event, timer);
}

bool QtToolkit::Raise(shell::ControlHandle control, shell::Event& event) {
  return Dispatch(control.screen, control, event);
}

bool QtToolkit::Raise(shell::ScreenHandle screen, shell::Event& event) {
  return Dispatch(screen, screen, event);
}

bool QtToolkit::Raised(std::string_view screen, const shell::Event& event,
                       const QElapsedTimer& timer) {
  if (timing_ && event.kind == shell::EventKind::KeyPress && event.key == shell::Key::Enter &&
      event.consumed && !event.control.empty()) {
    // From Enter in a box to the changed boxes repainted: the repaints the
    // conversion asked for, done now instead of in the next pass of the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    PrintTiming("enter", screen, timer);
  }
  return event.consumed;
}

void QtToolkit::CloseRequest(shell::ScreenHandle screen) {
  ScreenWindow* window = WindowOf(screen);
  if (window == nullptr || ended_) return;
  if (window->closeControl() < 0) {
    EndProgram();
    return;
  }
  shell::Event e{.kind = shell::EventKind::Click};
  Raise(shell::ControlHandle{screen, window->closeControl()}, e);
}

void QtToolkit::CreateScreen(shell::ScreenHandle screen, const shell::ScreenDesc& desc) {
  QElapsedTimer timer;
  timer.start();
  auto window = std::make_unique<ScreenWindow>(*this, screen, desc);
  const QFont screen_font = MakeFont(desc.font, window->font());
  window->setFont(screen_font);

  for (std::size_t k = 0; k < desc.controls.size(); ++k) {
    const shell::ControlDesc& c = desc.controls[k];
    QFont font = MakeFont(c.font, screen_font);
    if (c.kind != shell::ControlKind::TextBox) font = CaptionFont(font, installed_families_);
    QWidget* w = BuilderOf(c.kind)(*this, *window, {screen, static_cast<int>(k)}, c, font);
    w->setObjectName(ToQString(shell::ControlName(c.name, c.index)));
    w->setGeometry(Place(c.place));
    w->setAccessibleName(AccessibleName(c));
    if (c.kind == shell::ControlKind::Label && c.accessibleName.empty()) {
      w->setProperty(kNamedByCaption, true);
    }
    if (c.hidden) w->hide();
    window->widgets().emplace_back(w);
  }
  const auto h = static_cast<std::size_t>(screen);
  if (windows_.size() <= h) windows_.resize(h + 1);
  windows_[h] = std::move(window);
  if (timing_) PrintTiming("create", desc.name, timer);
}

void QtToolkit::ReadFontsAhead(FontConfigLoad& loaded) {
  if (font_reader_ == nullptr) font_reader_ = std::make_unique<FontConfigReader>(loaded);
}

void QtToolkit::UseInstalledFamilies() {
  if (font_reader_ != nullptr) font_reader_->Wait();
  installed_families_ = InstalledFamilies();
  for (const auto& window : windows_) {
    if (window == nullptr) continue;
    for (const QPointer<QWidget>& widget : window->widgets()) {
      if (widget == nullptr || !(widget->font().styleStrategy() & QFont::NoFontMerging)) continue;
      const QFont font = CaptionFont(widget->font(), installed_families_);
      if (font.family() != widget->font().family()) widget->setFont(font);
    }
  }
}

void QtToolkit::ShowScreen(shell::ScreenHandle screen) {
  ScreenWindow* w = WindowOf(screen);
  if (w == nullptr) return;
  QElapsedTimer timer;
  timer.start();
  const bool first = !w->testAttribute(Qt::WA_WState_Created);
  // Every window carries the program's icon for the desktop's task bar and
  // window switcher (the title bars show none), from its map on. Drawn in
  // about 0.05 ms, it is set before the first screen's window is made; what
  // handing it to the window system takes is given back before the paint.
  if (QGuiApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
  if (font_reader_ != nullptr) {
    // The native window is made (not mapped) while the fonts may still be read.
    w->winId();
    font_reader_->Wait();
  }
  w->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    w->raise();
    w->activateWindow();
  }
  if (timing_ && first) PrintTiming("show", w->name(), timer);
}

void QtToolkit::HideScreen(shell::ScreenHandle screen) {
  if (QWidget* w = WindowOf(screen)) w->hide();
}

std::string QtToolkit::Text(shell::ControlHandle control) const {
  QWidget* w = Require(control);
  if (w == nullptr) return {};
  if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text().toStdString();
  if (auto* box = qobject_cast<MultiLineBox*>(w)) return box->Text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
  if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title().toStdString();
  return {};
}

void QtToolkit::SetText(shell::ControlHandle control, std::string_view text) {
  QWidget* w = Require(control);
  if (w == nullptr) return;
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    box->setText(ToQString(text));
    // A long number shows its leading digits; the box being typed into
    // keeps the caret at the end, where the user goes on typing.
    if (!box->hasFocus()) box->setCursorPosition(0);
  } else if (auto* box = qobject_cast<MultiLineBox*>(w)) {
    box->SetText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(ToQString(text));
    // A label without a name of its own is announced by its text.
    if (label->property(kNamedByCaption).toBool()) label->setAccessibleName(label->text());
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(ToQString(text));
  }
}

int QtToolkit::Value(shell::ControlHandle control) const {
  QWidget* w = Require(control);
  if (w == nullptr) return 0;
  if (auto* check = qobject_cast<QCheckBox*>(w)) return check->isChecked() ? 1 : 0;
  if (auto* bar = qobject_cast<QScrollBar*>(w)) return bar->value();
  return 0;
}

void QtToolkit::SetValue(shell::ControlHandle control, int value) {
  QWidget* w = Require(control);
  if (w == nullptr) return;
  // Setting a value from the logic raises no event here; the program raises
  // the scroll bar's Change itself.
  const QSignalBlocker block(w);
  if (auto* check = qobject_cast<QCheckBox*>(w)) check->setChecked(value != 0);
  if (auto* bar = qobject_cast<QScrollBar*>(w)) bar->setValue(value);
}

void QtToolkit::SetVisible(shell::ControlHandle control, bool visible) {
  if (QWidget* w = Require(control)) w->setVisible(visible);
}

void QtToolkit::SetFocus(shell::ControlHandle control) {
  if (QWidget* w = Require(control)) w->setFocus(Qt::OtherFocusReason);
}

void QtToolkit::MessageBox(std::string_view text, std::string_view caption,
                           shell::MessageStyle style) {
  if (message_hook_) {
    message_hook_(text, caption, style);
    return;
  }
  // Over the screen whose key raised it, also when no window or another one
  // is active (a key pressed through a screen reader, or the focus left on
  // the desktop when an earlier box closed).
  QWidget* owner =
      raising_ != nullptr && raising_->isVisible() ? raising_.data() : QApplication::activeWindow();
  QMessageBox box(
      style == shell::MessageStyle::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
      ToQString(caption), ToQString(text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  // A close request from the window system closes the box as its OK does.
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

void QtToolkit::SetClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

files::ReadResult QtToolkit::ReadFile(std::string_view name, std::size_t max_bytes) {
  return files::ReadFileSafely(name, max_bytes);
}

files::Failure QtToolkit::ReplaceFile(std::string_view name, std::string_view contents) {
  return files::ReplaceFileSafely(name, contents);
}

void QtToolkit::EndProgram() {
  // Nothing runs after this: no handler, no save.
  ended_ = true;
  for (auto& window : windows_) {
    if (window != nullptr) window->hide();
  }
  QCoreApplication::exit(0);
}

bool QtToolkit::eventFilter(QObject* watched, QEvent* event) {
  // Screens that see every key first: the key goes to the screen's KeyPress
  // once, at its first receiver (the focused widget), before that widget
  // handles it; a key the handler consumes goes no further, nor one whose
  // handler moved the focus off its receiver: that widget has lost the focus
  // and must not act on the key (a space on a button would leave it drawn
  // pressed, its release going to the newly focused control). A key typed on
  // the window itself, no control having the focus, goes on to the window.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget != QApplication::focusWidget() &&
      !(QApplication::focusWidget() == nullptr && widget->isWindow())) {
    return false;
  }
  auto* window = qobject_cast<ScreenWindow*>(widget->window());
  if (window == nullptr || !window->keyPreview()) return false;
  const shell::Key key = KeyOf(*static_cast<QKeyEvent*>(event));
  if (key == shell::Key::None) return false;
  shell::Event e{.kind = shell::EventKind::KeyPress, .key = key};
  if (Raise(window->handle(), e)) return true;
  return widget != QApplication::focusWidget() && !widget->isWindow();
}

}  // namespace ui
