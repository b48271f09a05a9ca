#include "ui/widgets.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>

#if KX_HAVE_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include "ui/pictures.h"
#include "ui/qt_toolkit.h"

namespace ui {

namespace {

// Tab stops every eight average characters unless the box sets its own.
constexpr int kTabStopChars = 8;

// The sunken border of a text box, in pixels.
constexpr int kBorderWidth = 2;

// The room a line edit leaves between its text and its left and right edges.
constexpr int kLineEditMargin = 2;

// The outline of a check box's square.
const QColor kCheckOutline(64, 64, 64);

// How far inside a button's edges its focus mark runs, in pixels.
constexpr int kButtonFocusInset = 3;

Qt::WindowFlags Flags(const shell::ScreenDesc& desc) {
  // No control box: no system menu and no minimise, maximise or close button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  // Without a caption, no title bar at all. (Where the toolkit draws the
  // decorations itself, as on Wayland, only a frameless window goes without.)
  flags |= desc.caption.empty() ? Qt::FramelessWindowHint : Qt::WindowTitleHint;
  return flags;
}

void SendKey(QtToolkit& toolkit, shell::ControlHandle handle, QKeyEvent* event, bool& consumed) {
  shell::Event e{.kind = shell::EventKind::KeyPress, .key = KeyOf(*event)};
  consumed = e.key != shell::Key::None && toolkit.Raise(handle, e);
}

#if KX_HAVE_XCB
// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; the
// flags say which of the next two fields count.
constexpr std::uint32_t kMotifFunctionsGiven = 1;
constexpr std::uint32_t kMotifDecorationsGiven = 2;
constexpr std::uint32_t kMotifResize = 2;  // functions
constexpr std::uint32_t kMotifMove = 4;
constexpr std::uint32_t kMotifBorder = 2;  // decorations
constexpr std::uint32_t kMotifResizeHandles = 4;
constexpr std::uint32_t kMotifTitle = 8;

// What a screen with a title bar asks of the window manager: moving,
// resizing where its border is sizeable, nothing else (no minimising,
// maximising or closing); a border and a title bar with the caption only, no
// menu and no buttons. For a title bar without buttons Qt writes the
// functions alone, and window managers that draw their buttons from the
// decorations then draw them all. (A screen without a caption keeps Qt's
// hints: no decorations at all.) Written before every map: the window may be
// a new one.
void SetMotifHints(QWindow* window, bool sizeable) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || window == nullptr) return;
  xcb_connection_t* const connection = x11->connection();
  static const xcb_atom_t atom = [connection] {
    constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(kName) - 1, kName), nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
  }();
  if (atom == XCB_ATOM_NONE) return;
  const std::uint32_t hints[5] = {
      kMotifFunctionsGiven | kMotifDecorationsGiven, kMotifMove | (sizeable ? kMotifResize : 0),
      kMotifBorder | kMotifTitle | (sizeable ? kMotifResizeHandles : 0), 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      atom, atom, 32, 5, hints);
}
#endif

// The place of the screen's close control, or -1.
int CloseControl(const shell::ScreenDesc& desc) {
  if (desc.closeControl.empty()) return -1;
  for (std::size_t k = 0; k < desc.controls.size(); ++k) {
    if (desc.controls[k].name == desc.closeControl) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(shell::Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color) {
  const int x = rect.x();
  const int y = rect.y();
  const int w = rect.width();
  const int h = rect.height();
  painter.fillRect(x, y, w, 1, color);
  painter.fillRect(x, y + h - 1, w, 1, color);
  painter.fillRect(x, y, 1, h, color);
  painter.fillRect(x + w - 1, y, 1, h, color);
}

void DrawFocusMark(QPainter& painter, const QRect& rect) {
  // Every other pixel of the line, black, as on light faces and dark
  // screens alike (Qt's own focus frame, in the highlight colour, faint and
  // only after a key moved the focus, hardly shows on teal); each dot a
  // filled square, as the outlines are, whole at every scale.
  const int right = rect.x() + rect.width() - 1;
  const int bottom = rect.y() + rect.height() - 1;
  if (right < rect.x() || bottom < rect.y()) return;
  for (int x = rect.x(); x <= right; x += 2) {
    painter.fillRect(x, rect.y(), 1, 1, Qt::black);
    painter.fillRect(x, bottom, 1, 1, Qt::black);
  }
  for (int y = rect.y() + 2; y < bottom; y += 2) {
    painter.fillRect(rect.x(), y, 1, 1, Qt::black);
    painter.fillRect(right, y, 1, 1, Qt::black);
  }
}

QString WrapCaption(const QString& caption, const QFont& font, int width) {
  // The caption breaks at its blanks where a line, blanks between its words
  // included, grows wider than the button: "      Energy            &&  Power" shows
  // Energy on its first line and "& Power" on its second.
  const QFontMetrics fm(font);
  auto shown = [](QString s) { return s.replace(QStringLiteral("&&"), QStringLiteral("&")); };
  QStringList lines;
  QString line;  // with its blanks, as measured
  qsizetype i = 0;
  while (i < caption.size()) {
    qsizetype j = i;
    while (j < caption.size() && caption[j] == ' ') ++j;
    qsizetype k = j;
    while (k < caption.size() && caption[k] != ' ') ++k;
    const QString blanks = caption.mid(i, j - i);
    const QString word = caption.mid(j, k - j);
    i = k;
    if (word.isEmpty()) break;
    const QString candidate = line + blanks + word;
    if (!line.trimmed().isEmpty() && fm.horizontalAdvance(shown(candidate.trimmed())) > width) {
      lines << line.trimmed();
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines.join('\n');
}

ScreenWindow::ScreenWindow(QtToolkit& toolkit, shell::ScreenHandle handle,
                           const shell::ScreenDesc& desc)
    : QWidget(nullptr, Flags(desc)),
      toolkit_(toolkit),
      handle_(handle),
      name_(desc.name),
      close_control_(CloseControl(desc)),
      captioned_(!desc.caption.empty()),
      sizeable_(desc.border == shell::Border::Sizeable),
      key_preview_(desc.keyPreview),
      back_(desc.back),
      picture_(desc.picture) {
  setObjectName(ToQString(desc.name));
  setWindowTitle(ToQString(desc.caption));
  if (desc.back != shell::kDefaultColor) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(desc.back));
    setPalette(pal);
    setAutoFillBackground(true);
  }
  if (desc.icon) setWindowIcon(ProgramIcon());
  const QRect inner(Px(desc.place.left), Px(desc.place.top), Px(desc.place.width),
                    Px(desc.place.height));
  setGeometry(inner);
  // A fixed border keeps the described size. A sizeable one may grow, never
  // shrink below it: the controls stand at fixed places and would be cut off.
  // On Wayland a fixed size is left out: the toolkit's own title bar there
  // offers maximising whatever the size limits, and a compositor that then
  // finds a window smaller than the maximised size ends the connection; the
  // screen goes back to its size instead (changeEvent).
  const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (desc.border == shell::Border::Sizeable || wayland) {
    setMinimumSize(inner.size());
  } else {
    setFixedSize(inner.size());
  }
  setAccessibleName(ToQString(desc.caption.empty() ? shell::kProgramCaption : desc.caption));
  QCoreApplication::instance()->installNativeEventFilter(this);
}

bool ScreenWindow::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
#if KX_HAVE_XCB
  if (type != "xcb_generic_event_t" || internalWinId() == 0) return false;
  // The event's type without the bit that marks one another client sent.
  const auto* event = static_cast<const xcb_destroy_notify_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY || event->window != internalWinId()) {
    return false;
  }
  // Handled once the toolkit is done with this event.
  QMetaObject::invokeMethod(this, &ScreenWindow::NativeWindowLost, Qt::QueuedConnection);
#else
  static_cast<void>(type);
  static_cast<void>(message);
#endif
  return false;
}

void ScreenWindow::NativeWindowLost() {
  // The toolkit lets go of the window that is gone; the screen counts as
  // hidden, and showing it again makes a new one. A screen that was shown
  // then runs its way back, as for a close request: with no window left, the
  // title screen and the main menu end the program.
  const bool shown = isVisible();
  destroy();
  hide();
  if (shown) toolkit_.CloseRequest(handle_);
}

void ScreenWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
#if KX_HAVE_XCB
  if (captioned_ && QGuiApplication::platformName() == QLatin1String("xcb")) {
    SetMotifHints(windowHandle(), sizeable_);
  }
#endif
  // A screen without a caption shows no title bar; the desktop (a taskbar, a
  // window list) still names its window after the program. The widget's own
  // caption stays empty.
  if (!captioned_ && windowHandle() != nullptr) {
    windowHandle()->setTitle(ToQString(shell::kProgramCaption));
  }
}

void ScreenWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // No screen has a maximise button, and none is made for the whole
  // display: its controls stand at fixed places. Where the window manager
  // maximises it anyway (its own button, a double click on the title bar) or
  // makes it full screen (a task bar's or a key's request), the screen goes
  // back to its size.
  static constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (event->type() == QEvent::WindowStateChange && (windowState() & kRefused)) {
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() & ~kRefused); }, Qt::QueuedConnection);
  }
}

void ScreenWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (picture_ == shell::Picture::Marble) {
    const qreal ratio = devicePixelRatioF();
    if (marble_.isNull() || marble_ratio_ != ratio) {
      marble_ = MarbleImage(ratio);
      marble_ratio_ = ratio;
    }
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, kMarbleWidth, kMarbleHeight), marble_);
  }
}

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
  // Enter presses the focused button, else the screen's default button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
      focused->click();
      return;
    }
    if (default_button_ != nullptr && default_button_->isEnabled()) {
      default_button_->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  // A close request from the window system runs the screen's own way back,
  // which hides the window itself or ends the program.
  event->ignore();
  toolkit_.CloseRequest(handle_);
}

TextBox::TextBox(QtToolkit& toolkit, shell::ControlHandle handle, const shell::ControlDesc& desc,
                 QWidget* parent)
    : QLineEdit(parent), toolkit_(toolkit), handle_(handle), border_(desc.border) {
  setText(ToQString(desc.caption));
  // The border is the box's own sunken frame, drawn in paintEvent; the
  // style's frame is an antialiased rounded outline that took two thirds of
  // the time to repaint a screen's boxes after a conversion.
  setFrame(false);
  if (border_) {
    setTextMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
  } else {
    // Text in a borderless box starts at its top; one without a back colour
    // of its own shows what lies under it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (desc.back == shell::kDefaultColor) {
      QPalette pal = palette();
      pal.setColor(QPalette::Base, Qt::transparent);
      setPalette(pal);
    }
  }
  setReadOnly(desc.readOnly);
  connect(this, &QLineEdit::textChanged, this, &TextBox::ShowWholeTextWhenCut);
}

void TextBox::ShowWholeTextWhenCut() {
  const QRect room = contentsRect().marginsRemoved(textMargins());
  const bool cut = fontMetrics().horizontalAdvance(text()) > room.width() - 2 * kLineEditMargin;
  const QString whole = cut ? text() : QString();
  if (toolTip() == whole) return;
  setToolTip(whole);
  setAccessibleDescription(whole);
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  ShowWholeTextWhenCut();
}

void TextBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) ShowWholeTextWhenCut();
}

void TextBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!border_) return;
  // Two pixels, sunken: grey and dark grey above and left, white and light
  // grey below and right. Filled one-pixel rectangles are the raster
  // engine's fast path; drawn lines go through its stroker.
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const QColor grey(128, 128, 128);
  const QColor dark(64, 64, 64);
  const QColor white(255, 255, 255);
  const QColor light(212, 208, 200);
  painter.fillRect(0, 0, w - 1, 1, grey);
  painter.fillRect(0, 0, 1, h - 1, grey);
  painter.fillRect(1, 1, w - 3, 1, dark);
  painter.fillRect(1, 1, 1, h - 3, dark);
  painter.fillRect(0, h - 1, w, 1, white);
  painter.fillRect(w - 1, 0, 1, h, white);
  painter.fillRect(1, h - 2, w - 2, 1, light);
  painter.fillRect(w - 2, 1, 1, h - 2, light);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  bool consumed = false;
  SendKey(toolkit_, handle_, event, consumed);
  if (consumed) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

MultiLineBox::MultiLineBox(QtToolkit& toolkit, shell::ControlHandle handle,
                           const shell::ControlDesc& desc, const QFont& font, QWidget* parent)
    : QTextEdit(parent), toolkit_(toolkit), handle_(handle) {
  line_spacing_ = desc.lineSpacing > 0 ? Px(desc.lineSpacing) : 0;
  tab_stops_ = desc.tabStops > 0 ? Px(desc.tabStops) : 0;
  QTextEdit::setFont(font);
  if (!desc.border) setFrameStyle(QFrame::NoFrame);
  setLineWrapMode(QTextEdit::NoWrap);
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Every change of the document's margin, font, tab stops or text lays the
  // whole text out again: the text comes last.
  document()->setDocumentMargin(0);
  // Tab leaves the box, as from every other control: the keyboard reaches
  // the screen's buttons.
  setTabChangesFocus(true);
  SetTabStops();
  SetText(ToQString(desc.caption));
}

void MultiLineBox::SetTabStops() {
  setTabStopDistance(tab_stops_ > 0 ? tab_stops_
                                    : QFontMetricsF(font()).averageCharWidth() * kTabStopChars);
}

void MultiLineBox::changeEvent(QEvent* event) {
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    SetTabStops();
    SetText(Text());
  }
}

void MultiLineBox::SetText(const QString& text) {
  setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  if (line_spacing_ > 0) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    // The lines stand line_spacing_ apart, each with its baseline the
    // font's ascent below its top, as a plain text box draws them: the
    // space between lines goes below each line. (A fixed line height would
    // put the baseline at four fifths of the height whatever the font.)
    QTextLayout probe(QStringLiteral("X"), font(), viewport());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setNumColumns(1);
    const qreal natural = line.height();
    probe.endLayout();
    QTextBlockFormat format;
    format.setLineHeight(std::max(line_spacing_ - natural, 0.0),
                         QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
    moveCursor(QTextCursor::Start);
  }
}

QString MultiLineBox::Text() const { return toPlainText().replace('\n', QStringLiteral("\r\n")); }

void MultiLineBox::keyPressEvent(QKeyEvent* event) {
  bool consumed = false;
  SendKey(toolkit_, handle_, event, consumed);
  if (consumed) {
    event->accept();
    return;
  }
  // Enter goes on to the screen, which presses its default button; the
  // line break needs Ctrl as well.
  const auto* screen = qobject_cast<const ScreenWindow*>(window());
  if (KeyOf(*event) == shell::Key::Enter && screen != nullptr &&
      screen->defaultButton() != nullptr) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
      event->ignore();
      return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertBlock();
    setTextCursor(cursor);
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

ShapeWidget::ShapeWidget(shell::Color border, QWidget* parent) : QWidget(parent), border_(border) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawOutline(painter, rect(), ToQColor(border_));
}

BorderedLabel::BorderedLabel(QWidget* parent) : QLabel(parent) {
  // The text keeps clear of the line.
  setContentsMargins(2, 1, 2, 1);
}

void BorderedLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  QPainter painter(this);
  DrawOutline(painter, rect(), Qt::black);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

void CheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The caption as the style draws it, and the focus mark around it.
  QStyleOptionButton caption = option;
  caption.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  style()->drawControl(QStyle::CE_CheckBoxLabel, &caption, &painter, this);
  if (option.state & QStyle::State_HasFocus) {
    DrawFocusMark(painter, style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this));
  }
  // The square.
  const QRect square = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  painter.fillRect(square, Qt::white);
  DrawOutline(painter, square, kCheckOutline);
  if (isChecked()) {
    const QRectF inner = QRectF(square).adjusted(3, 3, -3, -3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QPointF mark[] = {
        {inner.left(), inner.top() + inner.height() * 0.5},
        {inner.left() + inner.width() * 0.4, inner.bottom()},
        {inner.right(), inner.top()},
    };
    painter.drawPolyline(mark, 3);
  }
}

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  // Every key said here, rather than Qt's own mapping, which has changed
  // between its versions.
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);  // Enter goes on to the screen's default button
      return;
  }
  triggerAction(action);
  event->accept();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  // The style draws no mark of the focus on a scroll bar: its thumb is
  // marked, as a check box's caption is.
  QStyleOptionSlider option;
  initStyleOption(&option);
  QPainter painter(this);
  const QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  DrawFocusMark(painter, thumb.adjusted(2, 2, -2, -2));
}

Button::Button(QWidget* parent) : QPushButton(parent) {}

void Button::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  DrawFocusMark(painter, rect().adjusted(kButtonFocusInset, kButtonFocusInset, -kButtonFocusInset,
                                         -kButtonFocusInset));
}

PictureWidget::PictureWidget(shell::Picture picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  setFocusPolicy(Qt::NoFocus);
  // What the chart shows, for those who cannot see it.
  if (picture_ == shell::Picture::PrefixChart) setAccessibleDescription(PrefixChartText());
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (picture_ == shell::Picture::PrefixChart) DrawPrefixChart(painter, rect());
  if (picture_ == shell::Picture::Icon) DrawIcon(painter, rect());
}

}  // namespace ui
