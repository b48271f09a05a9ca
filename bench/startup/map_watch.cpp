// Times a program's start: from just before it is started to the X server's
// first MapNotify of one of its windows, then reads its peak resident memory.
//
//   map_watch [--timeout-ms N] [--settle-ms N] -- PROGRAM [ARGS...]
//
// Watches the root window for SubstructureNotify before starting PROGRAM, so
// no map can be missed; with no window manager a top-level window is a child
// of the root and its MapNotify arrives there. A window whose _NET_WM_PID
// names another process is ignored. Right after the map, VmHWM and VmRSS of
// /proc/PID/status are read; with --settle-ms, VmHWM is read again that long
// after the map (the first paint has happened by then). Then the program is
// ended with SIGTERM (SIGKILL if it lingers) and one line is printed:
//
//   mapped_ms=41.203 hwm_kib=27012 rss_kib=26950 settled_hwm_kib=28100
//
// Exit status 0 on a map, 2 on a timeout or when the program ended first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A "VmHWM:" style field of /proc/PID/status in KiB, -1 when not found.
long StatusKib(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
  }
  return -1;
}

// The _NET_WM_PID of a window, 0 when it has none.
long WindowPid(Display* display, Window window) {
  const Atom atom = XInternAtom(display, "_NET_WM_PID", True);
  if (atom == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// A window that vanished between its map and the property read is no error.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int Usage() {
  std::fputs("usage: map_watch [--timeout-ms N] [--settle-ms N] -- PROGRAM [ARGS...]\n", stderr);
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  int timeout_ms = 10000;
  int settle_ms = 0;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return Usage();
    if (arg == "--timeout-ms") {
      timeout_ms = std::atoi(argv[++i]);
    } else if (arg == "--settle-ms") {
      settle_ms = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  char** const command = argv + i;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("map_watch: cannot open the display\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const int fd = ConnectionNumber(display);
  fcntl(fd, F_SETFD, FD_CLOEXEC);  // the program gets its own connection
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);  // the selection is in force before the start

  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("map_watch: fork");
    return 2;
  }
  if (pid == 0) {
    execvp(command[0], command);
    std::perror("map_watch: exec");
    _exit(127);
  }

  double mapped = -1;
  while (mapped < 0) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const double at = NowMs();
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      const long owner = WindowPid(display, event.xmap.window);
      if (owner != 0 && owner != pid) continue;
      mapped = at;
      break;
    }
    if (mapped >= 0) break;
    const double left = start + timeout_ms - NowMs();
    if (left <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) break;
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, left < 50 ? static_cast<int>(left) + 1 : 50);
  }
  if (mapped < 0) {
    std::fputs("map_watch: no window was mapped\n", stderr);
    End(pid);
    return 2;
  }

  const long hwm = StatusKib(pid, "VmHWM:");
  const long rss = StatusKib(pid, "VmRSS:");
  long settled = -1;
  if (settle_ms > 0) {
    usleep(static_cast<useconds_t>(settle_ms) * 1000);
    settled = StatusKib(pid, "VmHWM:");
  }
  End(pid);
  XCloseDisplay(display);
  std::printf("mapped_ms=%.3f hwm_kib=%ld rss_kib=%ld", mapped - start, hwm, rss);
  if (settled >= 0) std::printf(" settled_hwm_kib=%ld", settled);
  std::printf("\n");
  return 0;
}
