// The Qt binding: the widgets built from every screen description, and the
// program driven through real widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "shell/program.h"
#include "shell/screens.h"
#include "ui/qt_toolkit.h"

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QRect Place(const shell::Rect& r) {
  return {ui::Px(r.left), ui::Px(r.top), ui::Px(r.width), ui::Px(r.height)};
}

struct Message {
  std::string text, caption;
  int style;
};

class Widgets : public ::testing::Test {
 protected:
  Widgets() {
    toolkit.SetProgram(&program);
    toolkit.SetMessageHook([this](std::string_view text, std::string_view caption, int style) {
      messages.push_back({std::string(text), std::string(caption), style});
    });
    shell::RegisterAllScreens(program);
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
    ClickButton("Form8", "Command1");
  }
  void Activate(std::string_view screen) {
    QWidget* w = toolkit.Window(screen);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  std::string Readout() { return qobject_cast<QLabel*>(W("form9", "Readout"))->text().toStdString(); }

  QTemporaryDir dir;
  QString old_dir;
  ui::QtToolkit toolkit;
  shell::Program program{toolkit};
  std::vector<Message> messages;
};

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
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);

  for (const shell::ControlDesc& c : d->controls) {
    const std::string name = shell::ControlName(c.name, c.index);
    QWidget* w = W(GetParam(), c.name, c.index);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), Place(c.place)) << name;
    if (c.kind != shell::ControlKind::Shape) {  // a frame line says nothing
      EXPECT_FALSE(w->accessibleName().isEmpty()) << name << " has no accessible name";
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
        EXPECT_LE(fm.horizontalAdvance(shown), button->width() - 4) << name << " clips '"
                                                                    << shown.toStdString() << "'";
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
  shell::RegisterAllScreens(program);
  for (std::string_view n : program.RegisteredScreens()) names.emplace_back(n);
  return names;
}

INSTANTIATE_TEST_SUITE_P(All, EveryScreen, ::testing::ValuesIn(AllScreens()),
                         [](const auto& info) { return info.param; });

TEST_F(Widgets, TheEnergyAndPowerButtonWrapsAtItsBlanksWithOneAmpersand) {
  Enter();
  auto* button = qobject_cast<QPushButton*>(W("Form1", "Command13"));
  EXPECT_EQ(button->text(), QStringLiteral("Energy\n&&  Power"));  // shown as "&  Power"
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Energy & Power"));
}

TEST_F(Widgets, UnitBoxesAndButtonsCarryTheirNames) {
  Enter();
  ClickButton("Form1", "Command1");  // Length
  EXPECT_EQ(W("Form2", "c", 1)->accessibleName(), QStringLiteral("Feet"));
  EXPECT_EQ(W("Form2", "c", 5)->accessibleName(), QStringLiteral("Nautical Miles"));
  EXPECT_EQ(W("Form2", "Command1")->accessibleName(), QStringLiteral("Clear"));
  program.ShowScreen("form9");
  EXPECT_EQ(W("form9", "Command7")->accessibleName(), QStringLiteral("pi"));
  EXPECT_EQ(qobject_cast<QPushButton*>(W("form9", "Command7"))->text(), QStringLiteral("\u03C0"));
  // The display is announced by what it shows.
  ClickButton("form9", "Number", 7);
  EXPECT_EQ(W("form9", "Readout")->accessibleName(), QStringLiteral("7."));
  EXPECT_FALSE(W("form9", "Label1")->accessibleName().isEmpty());
}

// A box with a border is sunken (dark above and left, light below and
// right); a box without one shows its own back colour to its edge.
TEST_F(Widgets, BoxesWithABorderAreSunken) {
  Enter();
  ClickButton("Form1", "Command1");  // Length
  const QImage boxed = W("Form2", "c", 0)->grab().toImage();
  EXPECT_EQ(boxed.pixelColor(0, 0), QColor(128, 128, 128));
  EXPECT_EQ(boxed.pixelColor(boxed.width() - 1, boxed.height() - 1), QColor(255, 255, 255));
  EXPECT_EQ(boxed.pixelColor(boxed.width() / 2, boxed.height() / 2), QColor(255, 255, 255))
      << "the inside is the box's white";

  program.ShowScreen("Form7");
  const QImage plain = W("Form7", "decimal")->grab().toImage();
  EXPECT_EQ(plain.pixelColor(0, 0), QColor(0, 128, 128));
  EXPECT_EQ(plain.pixelColor(plain.width() - 1, plain.height() - 1), QColor(0, 128, 128));
}

TEST_F(Widgets, TypingANumberAndEnterFillsEveryBox) {
  Enter();
  ClickButton("Form1", "Command10");  // Temperature
  Activate("Form11");
  QLineEdit* centigrade = Box("Form11", "c", 0);
  EXPECT_TRUE(centigrade->hasFocus()) << "box 0 has the focus when first shown";
  QTest::keyClicks(centigrade, "100");
  QTest::keyClick(centigrade, Qt::Key_Return);
  const QStringList expected{"100", "373.15000", "212.00000", "671.67000"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Box("Form11", "c", k)->text(), expected[k]) << "c(" << k << ")";
  // Enter again converts the same number again: the box took no line break.
  QTest::keyClick(centigrade, Qt::Key_Enter);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Box("Form11", "c", k)->text(), expected[k]) << "c(" << k << ")";
  // Digits typed later go on the same line.
  QTest::keyClicks(centigrade, "0");
  QTest::keyClick(centigrade, Qt::Key_Return);
  EXPECT_EQ(Box("Form11", "c", 2)->text(), QStringLiteral("1831.99995"));
}

TEST_F(Widgets, ClearAndMenuLeaveTheirTexts) {
  Enter();
  ClickButton("Form1", "Command10");
  QTest::keyClicks(Box("Form11", "c", 1), "5");
  QTest::keyClick(Box("Form11", "c", 1), Qt::Key_Return);
  ClickButton("Form11", "Command1");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Box("Form11", "c", k)->text(), QStringLiteral(" "));
  QTest::keyClicks(Box("Form11", "c", 0), "5");
  QWidget* window = toolkit.Window("Form11");
  ClickButton("Form11", "Command2");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(toolkit.Window("Form1")->isVisible());
  ClickButton("Form1", "Command10");
  EXPECT_EQ(toolkit.Window("Form11"), window);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Box("Form11", "c", k)->text(), QStringLiteral(" "));
}

TEST_F(Widgets, APastedCalculatorTextConverts) {
  Enter();
  ClickButton("Form1", "Command1");  // Length
  QGuiApplication::clipboard()->setText(QStringLiteral("72."));
  QLineEdit* feet = Box("Form2", "c", 1);
  feet->setFocus();
  QTest::keyClick(feet, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feet->text(), QStringLiteral("72."));
  QTest::keyClick(feet, Qt::Key_Return);
  EXPECT_EQ(Box("Form2", "c", 0)->text(), QStringLiteral("864.00000"));
  EXPECT_EQ(feet->text(), QStringLiteral("72"));
}

TEST_F(Widgets, TheCalculatorTakesClicksAndKeys) {
  Enter();
  ClickButton("Form1", "Command11");
  Activate("form9");
  ClickButton("form9", "Number", 7);
  ClickButton("form9", "Number", 2);
  EXPECT_EQ(Readout(), "72.");
  ClickButton("form9", "Command2");  // Copy
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("72."));

  // Keys reach the screen first, whichever button has the focus, and move
  // the focus to "=".
  W("form9", "Cancel")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), '+');
  EXPECT_TRUE(W("form9", "Operator", 4)->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), '8');
  EXPECT_EQ(Readout(), "8.");
  // Enter performs "=" once: through the preview, not the default button too.
  QSignalSpy equals(qobject_cast<QPushButton*>(W("form9", "Operator", 4)), &QPushButton::clicked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Readout(), "80.");
  EXPECT_EQ(equals.count(), 0);
}

TEST_F(Widgets, DivisionByZeroTellsTheUserAndGoesOn) {
  Enter();
  ClickButton("Form1", "Command11");
  for (const char* key : {"8", "/", "0", "="}) {
    QTest::keyClick(toolkit.Window("form9"), key[0]);
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't divide by zero");
  EXPECT_EQ(messages[0].caption, "Calculator");
  EXPECT_EQ(messages[0].style, shell::kMessageExclamation);
  EXPECT_EQ(Readout(), "8.");
}

TEST_F(Widgets, TheCalculatorKeepsItsStateWhenHidden) {
  Enter();
  ClickButton("Form1", "Command11");
  ClickButton("form9", "Number", 5);
  ClickButton("form9", "Command9");  // M
  EXPECT_TRUE(W("form9", "Label1")->isVisibleTo(toolkit.Window("form9")));
  ClickButton("form9", "command1");  // OK
  EXPECT_FALSE(toolkit.Window("form9")->isVisible());
  ClickButton("Form1", "Command11");
  EXPECT_EQ(Readout(), "5.");
  EXPECT_TRUE(W("form9", "Label1")->isVisibleTo(toolkit.Window("form9")));
}

TEST_F(Widgets, TheHelpScreenShowsItsTextLineByLine) {
  Enter();
  ClickButton("Form1", "Command15");
  auto* text = qobject_cast<QTextEdit*>(W("Form16", "Text1"));
  const QStringList lines = text->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 20);  // nineteen lines, each ended by a line break
  EXPECT_EQ(lines[1], QStringLiteral("\tChoose the appropriate category from the main menu"));
  EXPECT_EQ(lines[18], QStringLiteral("example, 2 x 10    would be entered as 2E12."));
  EXPECT_EQ(toolkit.Text({"Form16", "Text1", -1}), shell::HelpText());
}

TEST_F(Widgets, SettingsAreSavedIntoTheWorkingDirectory) {
  Enter();
  ClickButton("Form1", "Command7");
  auto* bar = qobject_cast<QScrollBar*>(W("Form7", "HScroll1"));
  bar->setValue(3);  // as the user moves it
  EXPECT_EQ(qobject_cast<QLineEdit*>(W("Form7", "decimal"))->text(), QStringLiteral("3"));
  ClickButton("Form7", "Check1");
  ClickButton("Form7", "Check2");
  ClickButton("Form7", "Command1");
  QFile file(QStringLiteral("settings.kx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\"0.0##E-\",3,1,0\r\n"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(Widgets, AFailedSaveTellsTheUserAndKeepsWhatWasThere) {
  // A folder named settings.kx cannot be replaced by the file.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("settings.kx")));
  Enter();
  ClickButton("Form1", "Command7");
  ClickButton("Form7", "Command1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(QFileInfo(QStringLiteral("settings.kx")).isDir());
}

TEST_F(Widgets, ReplaceFileIsAtomic) {
  ASSERT_TRUE(toolkit.ReplaceFile("settings.kx", "old\r\n"));
  EXPECT_EQ(toolkit.ReadFile("settings.kx", 4096), "old\r\n");
  EXPECT_EQ(toolkit.ReadFile("settings.kx", 2), "ol");
  if (geteuid() != 0) {
    // A folder that cannot be written: the old file stays as it was.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(toolkit.ReplaceFile("settings.kx", "new\r\n"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    EXPECT_EQ(toolkit.ReadFile("settings.kx", 4096), "old\r\n");
  }
  // Only a regular file is read.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
  EXPECT_EQ(toolkit.ReadFile("sub", 4096), std::nullopt);
  EXPECT_EQ(toolkit.ReadFile("missing.kx", 4096), std::nullopt);
}

TEST_F(Widgets, ACloseRequestEndsTheProgram) {
  Enter();
  toolkit.Window("Form1")->close();
  EXPECT_TRUE(toolkit.ended());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::InstallFontSubstitutions();
  ui::InstallDefaultFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
