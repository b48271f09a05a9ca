// Times what a person sees of a program: when its window is mapped, when it
// is first painted, when its first complete frame stands (every pixel of the
// window painted at least once since the map) and when its painting settles
// (the last paint before a quiet spell), from the X server's MapNotify and
// DAMAGE events, and its peak resident memory.
//
//   frame_watch [--timeout-ms N] [--quiet-ms N] -- PROGRAM [ARGS...]
//
// Times from just before PROGRAM is started. Every top-level window gets a
// damage object when it is created (CreateNotify on the root, selected before
// the fork), so no paint of the first frame can be missed; with no window
// manager a top-level window is a child of the root. A window whose
// _NET_WM_PID names another process is ignored. VmHWM of /proc/PID/status is
// read at the map and when the painting has settled. Then the program is ended
// with SIGTERM (SIGKILL if it lingers) and one line is printed:
//
//   mapped_ms=41.2 first_paint_ms=45.0 complete_ms=45.0 settled_ms=47.9 hwm_kib=27012
//   settled_hwm_kib=28100
//
// With --tour the program stays running after its first window has settled
// (that window's line is printed with "start" before it and the program's
// process id, "pid=N", after it), and commands are
// read from standard input, one a line:
//
//   click X Y   moves the pointer to X, Y (desktop pixels), presses and
//               releases the first button, and times the next window of the
//               program that is mapped: "frame mapped_ms=... first_paint_ms=...
//               complete_ms=... settled_ms=...", times from the release, or
//               "frame none" when no window was mapped within the timeout.
//   press X Y   the same click without waiting for a window; prints "ok".
//
// End of input ends the program. Exit status 0 on a map, 2 on a timeout or
// when the program ended first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// One window's painting since its map.
struct Frame {
  xcb_window_t window = XCB_NONE;
  double mapped = -1;
  double first = -1;     // the first paint
  double complete = -1;  // every pixel painted at least once
  double last = -1;      // the latest paint
  int width = 0;
  int height = 0;
  long unpainted = 0;
  std::vector<unsigned char> painted;

  void Paint(const xcb_rectangle_t& area, const xcb_rectangle_t& geometry, double at) {
    if (first < 0) {
      first = at;
      width = geometry.width;
      height = geometry.height;
      painted.assign(static_cast<std::size_t>(width) * height, 0);
      unpainted = static_cast<long>(width) * height;
    }
    last = at;
    const int x0 = area.x < 0 ? 0 : area.x;
    const int y0 = area.y < 0 ? 0 : area.y;
    const int x1 = area.x + area.width > width ? width : area.x + area.width;
    const int y1 = area.y + area.height > height ? height : area.y + area.height;
    for (int y = y0; y < y1; ++y) {
      unsigned char* row = painted.data() + static_cast<std::size_t>(y) * width;
      for (int x = x0; x < x1; ++x) {
        unpainted -= row[x] == 0;
        row[x] = 1;
      }
    }
    if (complete < 0 && unpainted == 0) complete = at;
  }
};

class Watcher {
 public:
  explicit Watcher(xcb_connection_t* c) : c_(c) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (ext == nullptr || !ext->present) return;
    damage_event_ = ext->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen_->root, XCB_CW_EVENT_MASK, &mask);
    // The selection is in force before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    ok_ = true;
  }

  bool ok() const { return ok_; }
  int fd() const { return xcb_get_file_descriptor(c_); }
  void SetPid(pid_t pid) { pid_ = pid; }

  // Starts timing the next window of the program that is mapped.
  void Expect() { frame_ = Frame{}; }
  const Frame& frame() const { return frame_; }

  // Handles every queued event.
  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
      Handle(event, NowMs());
      free(event);
    }
  }

  // Waits for events until `until` (ms, NowMs) or until `done` holds.
  template <class Done>
  void WaitUntil(double until, Done done) {
    Drain();
    while (!done()) {
      const double left = until - NowMs();
      if (left <= 0 || xcb_connection_has_error(c_)) return;
      pollfd p{fd(), POLLIN, 0};
      poll(&p, 1, left < 20 ? static_cast<int>(left) + 1 : 20);
      Drain();
      if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
    }
  }

  bool running() const { return pid_ > 0; }

  // Moves the pointer to x, y and lets the repaints it causes pass.
  void Move(int x, int y) {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen_->root,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
    xcb_flush(c_);
    WaitUntil(NowMs() + 60, [] { return false; });
  }

  // A press and a release of the first button; returns the time of the
  // release.
  double Click() {
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
    const double at = NowMs();
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
    return at;
  }

 private:
  // The _NET_WM_PID of a window, 0 when it has none.
  long WindowPid(xcb_window_t window) {
    if (pid_atom_ == XCB_NONE) {
      static const char kName[] = "_NET_WM_PID";
      xcb_intern_atom_reply_t* r =
          xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 1, sizeof kName - 1, kName), nullptr);
      if (r == nullptr) return 0;
      pid_atom_ = r->atom;
      free(r);
      if (pid_atom_ == XCB_NONE) return 0;
    }
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, pid_atom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    long pid = 0;
    if (r != nullptr) {
      if (r->format == 32 && xcb_get_property_value_length(r) == 4) {
        pid = *static_cast<const uint32_t*>(xcb_get_property_value(r));
      }
      free(r);
    }
    return pid;
  }

  void Handle(xcb_generic_event_t* event, double at) {
    const int type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (e->override_redirect || damages_.count(e->window)) return;
      const xcb_damage_damage_t damage = xcb_generate_id(c_);
      xcb_damage_create(c_, damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
      xcb_flush(c_);
      damages_[e->window] = damage;
    } else if (type == XCB_DESTROY_NOTIFY) {
      damages_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (e->override_redirect || frame_.window != XCB_NONE || !damages_.count(e->window)) return;
      const long owner = WindowPid(e->window);
      if (owner != 0 && owner != pid_) return;
      frame_.window = e->window;
      frame_.mapped = at;
    } else if (type == damage_event_) {
      const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (frame_.window != XCB_NONE && e->drawable == frame_.window) {
        frame_.Paint(e->area, e->geometry, at);
      }
    }
  }

  xcb_connection_t* c_;
  xcb_screen_t* screen_ = nullptr;
  bool ok_ = false;
  int damage_event_ = -1;
  pid_t pid_ = -1;
  xcb_atom_t pid_atom_ = XCB_NONE;
  std::map<xcb_window_t, xcb_damage_damage_t> damages_;
  Frame frame_;
};

// Waits for the expected window's map and its first complete frame, then
// for a quiet spell (no paint for quiet_ms) or the timeout; true when it was
// mapped. A window that is never painted whole (one that reaches past the
// screen) ends its wait at the quiet spell.
bool WaitForFrame(Watcher& watcher, double start, int timeout_ms, int quiet_ms) {
  const double until = start + timeout_ms;
  const Frame& f = watcher.frame();
  watcher.WaitUntil(until, [&] { return f.mapped >= 0; });
  if (f.mapped < 0) return false;
  while (watcher.running() && NowMs() < until) {
    const double quiet_from = f.last >= 0 ? f.last + quiet_ms : NowMs() + quiet_ms;
    if (f.last >= 0 && NowMs() >= quiet_from) break;
    watcher.WaitUntil(std::min(until, quiet_from), [] { return false; });
  }
  return true;
}

void PrintFrame(const char* prefix, const Frame& f, double start) {
  auto ms = [start](double t) { return t < 0 ? -1.0 : t - start; };
  std::printf("%smapped_ms=%.3f first_paint_ms=%.3f complete_ms=%.3f settled_ms=%.3f", prefix,
              ms(f.mapped), ms(f.first), ms(f.complete), ms(f.last >= 0 ? f.last : f.mapped));
}

int Usage() {
  std::fputs("usage: frame_watch [--timeout-ms N] [--quiet-ms N] [--tour] -- PROGRAM [ARGS...]\n",
             stderr);
  return 64;
}

struct Options {
  int timeout_ms = 10000;
  int quiet_ms = 250;
  bool tour = false;
  char** command = nullptr;  // the program and its arguments, null-terminated
};

// The options before "--" and the command after it; nullopt when they do
// not read.
std::optional<Options> ReadOptions(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--tour") {
      o.tour = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    if (arg == "--timeout-ms") {
      o.timeout_ms = std::atoi(argv[++i]);
    } else if (arg == "--quiet-ms") {
      o.quiet_ms = std::atoi(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  if (i >= argc) return std::nullopt;
  o.command = argv + i;
  return o;
}

// What the X server lacks for the watch (and, on a tour, for the clicks):
// a message, or nullptr.
const char* MissingExtension(xcb_connection_t* c, const Watcher& watcher, bool tour) {
  if (!watcher.ok()) return "frame_watch: the X server has no DAMAGE extension\n";
  if (tour) {
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (xtest == nullptr || !xtest->present) {
      return "frame_watch: the X server has no XTEST extension\n";
    }
  }
  return nullptr;
}

// The program, started; -1 when fork failed. A failed exec ends the child
// with 127.
pid_t Start(char** command) {
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("frame_watch: fork");
    return -1;
  }
  if (pid == 0) {
    execvp(command[0], command);
    std::perror("frame_watch: exec");
    _exit(127);
  }
  return pid;
}

// The tour's commands from stdin, one a line, until it closes or the
// program ends: "press X Y" clicks and answers "ok"; "click X Y" clicks and
// answers with the frame that follows ("frame ...", or "frame none").
void Tour(Watcher& watcher, const Options& o) {
  char line[128];
  while (watcher.running() && std::fgets(line, sizeof line, stdin) != nullptr) {
    char verb[16] = {};
    int x = 0, y = 0;
    const bool read = std::sscanf(line, "%15s %d %d", verb, &x, &y) == 3;
    if (read && std::strcmp(verb, "press") == 0) {
      watcher.Move(x, y);
      watcher.Click();
      std::printf("ok\n");
    } else if (read && std::strcmp(verb, "click") == 0) {
      watcher.Move(x, y);  // earlier maps and paints are over by now
      watcher.Expect();
      const double at = watcher.Click();
      if (WaitForFrame(watcher, at, o.timeout_ms, o.quiet_ms)) {
        PrintFrame("frame ", watcher.frame(), at);
        std::printf("\n");
      } else {
        std::printf("frame none\n");
      }
    } else {
      std::printf("error %s", line);
    }
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) return Usage();
  const Options& o = *options;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("frame_watch: cannot open the display\n", stderr);
    return 2;
  }
  Watcher watcher(c);
  if (const char* missing = MissingExtension(c, watcher, o.tour)) {
    std::fputs(missing, stderr);
    return 2;
  }
  fcntl(watcher.fd(), F_SETFD, FD_CLOEXEC);  // the program gets its own connection

  const double start = NowMs();
  const pid_t pid = Start(o.command);
  if (pid < 0) return 2;
  watcher.SetPid(pid);

  watcher.WaitUntil(start + o.timeout_ms, [&] { return watcher.frame().mapped >= 0; });
  const long hwm = StatusKib(pid, "VmHWM:");
  if (!WaitForFrame(watcher, start, o.timeout_ms, o.quiet_ms)) {
    std::fputs("frame_watch: no window was mapped\n", stderr);
    if (watcher.running()) End(pid);
    return 2;
  }
  const long settled_hwm = StatusKib(pid, "VmHWM:");
  if (!o.tour) End(pid);
  PrintFrame(o.tour ? "start " : "", watcher.frame(), start);
  std::printf(" hwm_kib=%ld settled_hwm_kib=%ld", hwm, settled_hwm);
  if (o.tour) std::printf(" pid=%d", static_cast<int>(pid));
  std::printf("\n");
  std::fflush(stdout);
  if (o.tour) {
    Tour(watcher, o);
    if (watcher.running()) End(pid);
  }
  xcb_disconnect(c);
  return 0;
}
