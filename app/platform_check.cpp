#include "app/platform_check.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct HeldMessage {
  QtMsgType type;
  // The context's texts are string literals and category names that live as
  // long as the program.
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

std::mutex held_mutex;
std::vector<HeldMessage> held;
QtMessageHandler previous_handler = nullptr;
// The command line, for a start over with the platforms left to try.
std::vector<char*> arguments;

// The platforms asked for at the first start, kept across a start over so
// that the failure line names every one of them.
constexpr char kAskedPlatforms[] = "KX_QPA_PLATFORM_ASKED";

// Environment values go into the line as printable characters only, so that
// it stays one line and carries no terminal controls.
std::string Printable(const QByteArray& value) {
  std::string out;
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    out += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return out;
}

// The platforms Qt tries, by name without their options ("vnc:size=..."):
// those of QT_QPA_PLATFORM in turn, else X11, the toolkit's default here; in
// a session that says it is Wayland, Qt may try Wayland instead, so both are
// named.
QList<QByteArray> RequestedPlatforms() {
  const QByteArray asked = qgetenv(kAskedPlatforms);
  const QByteArray chosen = asked.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : asked;
  if (chosen.isEmpty()) {
    if (qgetenv("XDG_SESSION_TYPE") == "wayland") return {"wayland", "xcb"};
    return {"xcb"};
  }
  QList<QByteArray> names;
  for (const QByteArray& entry : chosen.split(';')) names.append(entry.split(':').first());
  return names;
}

// "kxzuzizuv95: cannot open a window: <what failed>; set <what to set>"
std::string StartFailureLine() {
  std::vector<std::string> failed;
  std::vector<std::string> to_set;
  bool x11 = false;
  bool wayland = false;
  for (const QByteArray& name : RequestedPlatforms()) {
    if (name == "xcb") {
      if (x11) continue;
      x11 = true;
      const QByteArray display = qgetenv("DISPLAY");
      failed.emplace_back(display.isEmpty()
                              ? "no X display (DISPLAY is not set)"
                              : "the X display \"" + Printable(display) + "\" cannot be opened");
      to_set.emplace_back("DISPLAY to a running X server");
    } else if (name.startsWith("wayland")) {
      if (wayland) continue;
      wayland = true;
      const QByteArray display = qgetenv("WAYLAND_DISPLAY");
      failed.emplace_back("the Wayland display \"" +
                          (display.isEmpty() ? "wayland-0" : Printable(display)) +
                          "\" cannot be opened");
      to_set.emplace_back(
          "WAYLAND_DISPLAY to a running Wayland compositor (with the Qt Wayland plugin installed)");
    } else if (!name.isEmpty()) {
      failed.emplace_back("the Qt platform \"" + Printable(name) + "\" cannot start");
    }
  }
  if (failed.empty()) failed.emplace_back("no Qt platform can start");
  to_set.emplace_back("QT_QPA_PLATFORM to a platform that can start");

  std::string line = "kxzuzizuv95: cannot open a window: ";
  for (std::size_t i = 0; i < failed.size(); ++i) line += (i > 0 ? ", " : "") + failed[i];
  line += "; set ";
  for (std::size_t i = 0; i < to_set.size(); ++i) {
    if (i > 0) line += i + 1 == to_set.size() ? ", or " : ", ";
    line += to_set[i];
  }
  return line + "\n";
}

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (previous_handler != nullptr) {
    previous_handler(type, context, text);
  } else {
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
  }
}

// Qt tries the platforms of QT_QPA_PLATFORM in turn while their plugins
// cannot be made (X without a display), but one that is made and then fails
// (eglfs without a display device, linuxfb without a screen) ends the
// process. In that case the program starts over with the platforms after the
// one that failed, so that "eglfs;xcb" still opens an X window. Returns when
// none is left (or the start over fails).
void TryTheNextPlatform() {
  const QString failed = QGuiApplication::platformName();
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
  if (failed.isEmpty() || chosen.isEmpty() || arguments.empty()) return;
  QList<QByteArray> entries = chosen.split(';');
  qsizetype i = 0;
  while (i < entries.size() && entries[i].split(':').first().toLower() != failed.toUtf8()) ++i;
  entries.remove(0, std::min(i + 1, entries.size()));
  entries.removeAll(QByteArray());
  if (entries.isEmpty()) return;
  if (qgetenv(kAskedPlatforms).isEmpty()) qputenv(kAskedPlatforms, chosen);
  qputenv("QT_QPA_PLATFORM", entries.join(';'));
  std::fflush(nullptr);
  execv("/proc/self/exe", arguments.data());
}

[[noreturn]] void EndWithStartFailure() {
  TryTheNextPlatform();
  std::fputs(StartFailureLine().c_str(), stderr);
  std::fflush(stderr);
  // No return to Qt, which would abort; no exit handlers either, with the
  // toolkit half started.
  std::_Exit(1);
}

void HoldingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // A fatal message while the toolkit starts is its platform failing: no
  // plugin that can start ("platform plugin"), or one that found nothing to
  // show on (eglfs without a display device).
  if (type == QtFatalMsg) EndWithStartFailure();
  const std::lock_guard<std::mutex> lock(held_mutex);
  held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

void BeginPlatformCheck(int argc, char* argv[]) {
  arguments.assign(argv, argv + argc);
  arguments.push_back(nullptr);
  previous_handler = qInstallMessageHandler(HoldingHandler);
}

void EndPlatformCheck() {
  // A platform that starts without a screen (linuxfb without a frame buffer)
  // cannot show a window either: Qt would abort at the first one.
  if (QGuiApplication::primaryScreen() == nullptr) EndWithStartFailure();
  qInstallMessageHandler(previous_handler);
  arguments.clear();
  qunsetenv(kAskedPlatforms);
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard<std::mutex> lock(held_mutex);
    messages.swap(held);
  }
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(m.file, m.line, m.function, m.category);
    PassOn(m.type, context, m.text);
  }
}
