#!/usr/bin/env python3
"""Drives the built program in a real X window, as a person would.

Starts a private Xvfb, with no window manager or under one
(--window-manager openbox or icewm), runs the program in a temporary working directory
and uses it with the mouse and the keyboard through xdotool: it clicks
buttons at the places the screens give them, types into unit boxes, presses
Enter and reads the boxes back through the clipboard (xclip). It sends close
requests as a window manager does. It saves the display settings,
starts the program a second time and checks that the saved pattern is in
effect, and three times more to close the main menu and to destroy the
title screen's and the main menu's windows from outside. Of every window it
checks what the program asks of the window manager: the decorations and
functions (_MOTIF_WM_HINTS), the size limits (WM_NORMAL_HINTS), the icon
(_NET_WM_ICON) and, under a window manager, what that allows
(_NET_WM_ALLOWED_ACTIONS) and that a maximised or full-screen screen goes back
to its size. icewm takes its buttons from the Motif hints, so under it no
screen may be minimised, maximised or closed from its title bar or by the
desktop's close key; openbox keeps minimise and close on every title bar and
maximise on a sizeable one whatever a window asks, so under it those buttons
must only lead where the screen's own buttons lead.
It leaves a PNG of every screen in the artifacts directory (under a window
manager with its title bar and border).

Usage: real_window_test.py --program PATH --artifacts DIR [--window-manager openbox|icewm]
       [--keep]

Exit status: 0 when every check passed, 1 when one failed, 77 when a tool
(Xvfb, xdotool, xclip, import, xprop, xwininfo, the window manager) is missing.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
SCREEN_SIZE = (1280, 1024)
CAPTION = "KX Zuzizuv 95"
PROGRAM_CLASS = "kxzuzizuv95"  # WM_CLASS of every window of the program
MARKER = "<kx-e2e-clipboard-marker>"


def anchored(caption):
    """An anchored POSIX extended regex for xdotool that matches `caption` only."""
    return "^" + re.sub(r"([][.^$*+?(){}|\\])", r"\\\1", caption) + "$"


def die_with_parent():
    """In a child before exec: the child gets SIGTERM when the test itself is
    killed (a ctest timeout), so no X server or program is left behind."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33


def send_client_message(display_name, window, message_type, data, to_root=False):
    """Sends a client message about `window` through libX11: to the window
    itself, as a window manager does (WM_PROTOCOLS), or to the root window,
    as a pager or a task bar asks the window manager (_NET_WM_STATE).
    `data` holds atom names or numbers."""
    path = ctypes.util.find_library("X11")
    if path is None:
        raise Fatal("libX11 is missing: no client message can be sent")
    x11 = ctypes.CDLL(path)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise Fatal(f"could not open the display {display_name}")
    try:
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.send_event = 1
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(display, message_type.encode(), 0)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = (x11.XInternAtom(display, value.encode(), 0)
                                     if isinstance(value, str) else value)
        target = x11.XDefaultRootWindow(display) if to_root else window
        # SubstructureRedirect | SubstructureNotify: what a window manager
        # listens to on the root.
        mask = (1 << 20) | (1 << 19) if to_root else 0
        if not x11.XSendEvent(display, target, 0, mask, ctypes.byref(event)):
            raise Fatal(f"the client message {message_type} could not be sent")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def send_delete_window(display_name, window):
    """Sends WM_DELETE_WINDOW to `window`, as a window manager does when the
    user asks to close it."""
    send_client_message(display_name, window, "WM_PROTOCOLS", ["WM_DELETE_WINDOW", 0])


def ask_maximise(display_name, window):
    """Asks the window manager to maximise `window`, as a double click on its
    title bar or a task bar's menu does (_NET_WM_STATE_ADD = 1)."""
    send_client_message(display_name, window, "_NET_WM_STATE",
                        [1, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", 1],
                        to_root=True)


def ask_full_screen(display_name, window):
    """Asks the window manager to make `window` full screen, as a task bar's
    menu or a key binding does (_NET_WM_STATE_ADD = 1)."""
    send_client_message(display_name, window, "_NET_WM_STATE",
                        [1, "_NET_WM_STATE_FULLSCREEN", 0, 1], to_root=True)


def px(twips):
    """Twips to pixels at 96 DPI, 15 twips per pixel, rounded half up."""
    return (twips * 2 + 15) // 30


# Places in twips: (left, top, width, height). A screen's place is its inner
# area on the desktop; a control's place is relative to that inner area.
# Only the controls the test touches are listed. "caption" is the caption on
# the screen's title bar (None: the screen has none and no title bar);
# "fixed": its border keeps the described size (else it is sizeable).
SCREENS = {
    "Form8": {
        "title": "title screen", "caption": None,
        "place": (1428, 1572, 6912, 4956),
        "controls": {"OK": (2916, 4332, 1092, 492)},
    },
    "Form1": {
        "title": "main menu", "caption": CAPTION,
        "place": (2928, 480, 4440, 4848),
        "controls": {
            "Length": (384, 984, 1080, 492),
            "Mass": (1692, 984, 1092, 492),
            "Time": (3000, 960, 1092, 492),
            "Volume": (372, 1704, 1092, 492),
            "Area": (1692, 1704, 1092, 492),
            "Temperature": (3012, 1704, 1092, 492),
            "Velocity": (372, 2424, 1092, 492),
            "Energy & Power": (1692, 2424, 1092, 492),
            "Pressure": (3012, 2424, 1092, 492),
            "Help": (240, 3468, 1092, 492),
            "Calculator": (1680, 3468, 1092, 492),
            "SI Prefixes": (3120, 3468, 1092, 492),
            "Info": (240, 4188, 1092, 492),
            "Settings": (1680, 4188, 1092, 492),
            "Quit": (3120, 4188, 1092, 492),
        },
    },
    "Form3": {
        "title": "information screen", "caption": None,
        "place": (492, 1464, 7164, 3864),
        "controls": {"OK": (3240, 3204, 1092, 492)},
    },
    "Form16": {
        "title": "help screen", "caption": CAPTION, "fixed": True,
        "place": (480, 396, 6936, 5016),
        "controls": {"Help": (108, 540, 6804, 3768), "OK": (2964, 4428, 1092, 492)},
    },
    "Form13": {
        "title": "SI prefix chart", "caption": CAPTION,
        "place": (3504, 612, 4116, 4704),
        "controls": {"OK": (1752, 4176, 852, 396)},
    },
    "Form7": {
        "title": "settings screen", "caption": CAPTION,
        "place": (1812, 1224, 5796, 4092),
        "controls": {
            "Decimal places scroll bar": (1440, 1080, 3252, 252),
            "Decimal places": (3540, 1584, 372, 384),
            "Use Scientific Notation": (1920, 2160, 2292, 492),
            "Display Trailing Zeroes": (1920, 2640, 2412, 372),
            "OK": (1800, 3240, 1092, 492),
            "Save Settings": (3120, 3240, 1092, 492),
        },
    },
    "Form2": {
        "title": "Length", "caption": CAPTION,
        "place": (48, 372, 7428, 5052),
        "controls": {
            "Inches": (984, 588, 2400, 360),
            "Feet": (972, 1068, 2412, 360),
            "Yards": (972, 1548, 2412, 360),
            "Meters": (4812, 2988, 2412, 360),
            "Quit": (2052, 4440, 1092, 492),
            "Clear": (3360, 4440, 1212, 492),
            "Menu": (4776, 4440, 1092, 492),
        },
    },
    "Form4": {
        "title": "Volume", "caption": CAPTION,
        "place": (36, 336, 7440, 4992),
        "controls": {
            "Gallons": (1260, 3360, 2412, 372),
            "Liters": (1260, 3840, 2412, 360),
            "Milliliters": (4980, 960, 2412, 372),
            "Cubic Inches": (4980, 2880, 2412, 372),
            "Menu": (4680, 4440, 1092, 492),
        },
    },
    "Form5": {
        "title": "Mass", "caption": CAPTION,
        "place": (72, 348, 7416, 4896),
        "controls": {
            "Ounces": (1200, 1092, 2412, 384),
            "Pounds": (1200, 1680, 2412, 384),
            "Grams": (4908, 1680, 2412, 384),
            "Kilograms": (4908, 2280, 2412, 384),
            "Menu": (4800, 4200, 1092, 492),
        },
    },
    "Form6": {
        "title": "Area", "caption": CAPTION,
        "place": (48, 336, 7320, 4944),
        "controls": {
            "Acres": (960, 3720, 2412, 372),
            "Square meters": (4800, 1920, 2412, 372),
            "Hectares": (4800, 3120, 2412, 372),
            "Menu": (5040, 4320, 1092, 492),
        },
    },
    "Form10": {
        "title": "Time", "caption": CAPTION,
        "place": (48, 360, 7428, 5052),
        "controls": {
            "Seconds": (960, 840, 2412, 384),
            "Minutes": (960, 1440, 2412, 384),
            "Hours": (960, 2040, 2412, 384),
            "Days": (960, 2652, 2412, 384),
            "Weeks": (960, 3252, 2412, 384),
            "Menu": (4788, 4476, 1092, 492),
        },
    },
    "Form11": {
        "title": "Temperature", "caption": CAPTION,
        "place": (1020, 576, 6468, 4716),
        "controls": {
            "Centigrade": (2520, 1176, 2532, 405),
            "Kelvin": (2520, 1776, 2532, 405),
            "Fahrenheit": (2520, 2376, 2532, 405),
            "Rankine": (2520, 2976, 2532, 405),
            "Quit": (1320, 3960, 1092, 492),
            "Clear": (2640, 3960, 1212, 492),
            "Menu": (4080, 3960, 1092, 492),
        },
    },
    "Form12": {
        "title": "Velocity", "caption": CAPTION,
        "place": (132, 696, 7440, 4620),
        "controls": {
            "Meters/ Second": (1440, 1680, 2412, 405),
            "Kilometers/ Hour": (1440, 2280, 2412, 405),
            "Knots": (1440, 2880, 2412, 405),
            "Feet/ Second": (4920, 1080, 2412, 405),
            "Menu": (4440, 3840, 1092, 492),
        },
    },
    "Form14": {
        "title": "Energy & Power", "caption": CAPTION,
        "place": (192, 420, 7440, 4896),
        "controls": {
            "Joules": (1320, 600, 2400, 360),
            "Calories": (1320, 1080, 2400, 360),
            "BTUs": (1320, 2040, 2400, 360),
            "Kilocalories": (1320, 3960, 2400, 360),
            "Watts": (4932, 600, 2400, 360),
            "Kilowatts": (4920, 1080, 2400, 360),
            "Horse Power": (4920, 3000, 2400, 360),
            "Menu": (5880, 3624, 1092, 492),
        },
    },
    "Form15": {
        "title": "Pressure", "caption": CAPTION,
        "place": (216, 420, 7416, 4896),
        "controls": {
            "Torr": (960, 960, 2412, 384),
            "Atm": (948, 1560, 2412, 384),
            "Bars": (960, 2760, 2412, 384),
            "Pascals": (4680, 960, 2412, 384),
            "Pound/ square inch": (4680, 3360, 2412, 384),
            "Menu": (4560, 4080, 1092, 492),
        },
    },
    "form9": {
        "title": "calculator", "caption": "Calculator", "fixed": True,
        "place": (3768, 732, 3828, 4560),
        "controls": {
            "7": (120, 600, 480, 480), "8": (720, 600, 480, 480), "9": (1320, 600, 480, 480),
            "C": (2040, 600, 480, 480),
            "4": (120, 1200, 480, 480), "5": (720, 1200, 480, 480), "6": (1320, 1200, 480, 480),
            "+": (2040, 1200, 480, 480), "^1/2": (3240, 1200, 480, 480),
            "1": (120, 1800, 480, 480), "2": (720, 1800, 480, 480), "3": (1320, 1800, 480, 480),
            "0": (120, 2400, 1080, 480), "=": (2052, 2400, 480, 480),
            "OK": (1560, 3840, 732, 372),
            "Copy": (2880, 3840, 852, 372),
        },
    },
}

# Which menu button opens which screen.
MENU_OPENS = {
    "Length": "Form2", "Volume": "Form4", "Mass": "Form5", "Area": "Form6", "Time": "Form10",
    "Temperature": "Form11", "Velocity": "Form12", "Energy & Power": "Form14",
    "Pressure": "Form15", "Calculator": "form9", "Settings": "Form7",
    "Help": "Form16", "SI Prefixes": "Form13", "Info": "Form3",
}

SHOT_NAMES = {
    "Form8": "title", "Form1": "main_menu", "Form3": "info", "Form16": "help",
    "Form13": "si_prefixes", "Form7": "settings", "Form2": "length", "Form4": "volume",
    "Form5": "mass", "Form6": "area", "Form10": "time", "Form11": "temperature",
    "Form12": "velocity", "Form14": "energy_power", "Form15": "pressure",
    "form9": "calculator",
}


def screen_rect(screen):
    left, top, width, height = SCREENS[screen]["place"]
    return (px(left), px(top), px(width), px(height))


def label(screen):
    return f"{screen} ({SCREENS[screen]['title']})"


class Fatal(Exception):
    """A step that the rest of the run cannot go on without."""


# The window managers the test runs under, and whether each takes the
# title-bar buttons and the functions it offers from the Motif hints (icewm)
# or keeps minimise, close and, on a sizeable window, maximise whatever a
# window asks (openbox: its rule is that hints never remove buttons).
WINDOW_MANAGERS = {"openbox": {"obeys_motif_functions": False},
                   "icewm": {"obeys_motif_functions": True}}


class Session:
    """One private X server and the tools that talk to it."""

    def __init__(self, artifacts, window_manager=None):
        self.artifacts = artifacts
        self.window_manager = window_manager
        self.obeys_motif_functions = (window_manager is not None and
                                      WINDOW_MANAGERS[window_manager]["obeys_motif_functions"])
        self.wm = None
        self.tmp = tempfile.mkdtemp(prefix="kx-e2e-")
        self.runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.workdir = os.path.join(self.tmp, "work")
        os.mkdir(self.workdir)
        self.xvfb = None
        self.app = None
        self.app_log = None
        self.display = None
        self.failures = []
        self.shots = {}
        self.runs = 0
        self.captions_checked = set()
        self.windows_checked = set()
        self.icons = {}  # screen -> _NET_WM_ICON, until compared with the main menu's

    # --- the X server -----------------------------------------------------

    def start_xvfb(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}x24", "-dpi", "96", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, preexec_fn=die_with_parent,
            stderr=open(os.path.join(self.artifacts, "xvfb.log"), "wb"))
        os.close(write_fd)
        data = b""
        deadline = time.monotonic() + 20
        while not data.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self.xvfb.poll() is not None:
                raise Fatal("Xvfb did not report its display number")
            ready, _, _ = select.select([read_fd], [], [], remaining)
            if ready:
                chunk = os.read(read_fd, 64)
                if not chunk:
                    raise Fatal("Xvfb closed its display pipe without a number")
                data += chunk
        os.close(read_fd)
        self.display = ":" + data.decode().strip()
        log(f"Xvfb on display {self.display}")

    def start_window_manager(self):
        """Starts the window manager with its own default configuration (HOME
        is the test's folder) and waits until it has taken the screen."""
        env = dict(self.env(), HOME=self.tmp)
        self.wm = subprocess.Popen([self.window_manager], env=env, preexec_fn=die_with_parent,
                                   stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.artifacts, "wm.log"), "wb"))
        deadline = time.monotonic() + 20
        while "window id" not in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                          check=False).stdout.decode():
            if time.monotonic() > deadline or self.wm.poll() is not None:
                raise Fatal(f"{self.window_manager} did not take the screen")
            time.sleep(0.05)
        log(f"{self.window_manager} manages the screen")

    def env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_FONT_DPI": "96",
            "QT_ENABLE_HIGHDPI_SCALING": "0",
            "XDG_RUNTIME_DIR": self.runtime,
            "LC_ALL": "C.UTF-8",
            # A text cursor that does not blink: every shot shows it alike.
            "KX_STEADY_CURSOR": "1",
        })
        return env

    def run(self, args, timeout=15, check=True, stdin=None):
        try:
            result = subprocess.run(args, env=self.env(), input=stdin, capture_output=True,
                                    timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Fatal(f"'{' '.join(args)}' did not finish within {timeout} s") from None
        if check and result.returncode != 0:
            raise Fatal(f"'{' '.join(args)}' failed ({result.returncode}): "
                        f"{result.stderr.decode(errors='replace').strip()}")
        return result

    def xdo(self, *args, timeout=15, check=True):
        return self.run(["xdotool", *args], timeout=timeout, check=check).stdout.decode()

    # --- the program -------------------------------------------------------

    def start_program(self, program):
        self.runs += 1
        self.app_log = open(os.path.join(self.artifacts, f"program-run{self.runs}.log"), "wb")
        self.app = subprocess.Popen([program], cwd=self.workdir, env=self.env(),
                                    stdout=self.app_log, stderr=subprocess.STDOUT,
                                    preexec_fn=die_with_parent)
        log(f"run {self.runs}: started {program} in {self.workdir}")

    def check_alive(self):
        if self.app is not None and self.app.poll() is not None:
            raise Fatal(f"the program ended unexpectedly with status {self.app.returncode}")

    def wait_exit(self, why):
        try:
            status = self.app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.app.kill()
            self.app.wait()
            raise Fatal(f"the program did not end after {why}") from None
        self.app_log.close()
        if status != 0:
            self.fail(f"the program ended with status {status} after {why}")
        log(f"run {self.runs}: the program ended after {why}")
        self.app = None

    def stop_program(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        self.app = None

    # --- windows -------------------------------------------------------------

    def search_top_level(self, *args):
        """Ids of the program's visible top-level windows: children of the root
        without a window manager; under one, inside its frames."""
        depth = [] if self.window_manager else ["--maxdepth", "1"]
        return self.xdo("search", *args, "--onlyvisible", *depth, "--class",
                        anchored(PROGRAM_CLASS), check=False, timeout=30).split()

    def place_of(self, wid):
        """A window's inner area on the desktop (xwininfo: under a window
        manager xdotool adds the frame's offset), or None when it is gone."""
        out = self.run(["xwininfo", "-id", wid], check=False).stdout.decode()
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        except (KeyError, ValueError):
            return None

    def visible_windows(self):
        """The program's visible top-level windows: id -> (caption, place).

        They are found by their class, not their caption: several screens share
        one caption. The name is the one a window manager or a taskbar shows
        (_NET_WM_NAME)."""
        found = {}
        for wid in self.search_top_level():
            name = self.xdo("getwindowname", wid, check=False).rstrip("\n")
            place = self.place_of(wid)
            if place is not None:  # else gone meanwhile
                found[wid] = (name, place)
        return found

    def find_screen(self, screen):
        """The window id of `screen` when it is visible, else None: the screens
        are told apart by their places."""
        want = screen_rect(screen)
        for wid, (_, rect) in self.visible_windows().items():
            if rect == want:
                return wid
        return None

    def wait_screen(self, screen, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            wid = self.find_screen(screen)
            if wid is not None:
                self.check_caption(screen, wid)
                self.check_window(screen, wid)
                return wid
            time.sleep(0.05)
        seen = sorted(f"{name!r} at {rect}" for name, rect in self.visible_windows().values())
        raise Fatal(f"{label(screen)} did not appear at {screen_rect(screen)}; visible windows: "
                    f"{', '.join(seen) or 'none'}")

    def check_caption(self, screen, wid):
        """Once per screen: the caption on its title bar; a screen without one
        is named after the program for the desktop."""
        expected = SCREENS[screen]["caption"] or CAPTION
        if screen in self.captions_checked:
            return
        self.captions_checked.add(screen)
        actual = self.xdo("getwindowname", wid, check=False).rstrip("\n")
        if actual != expected:
            self.fail(f"{label(screen)}: expected the caption {expected!r}, got {actual!r}")

    def xprop(self, wid, name):
        """A window property as xprop prints it, without its name ("" when
        it is not set)."""
        out = self.run(["xprop", "-id", wid, name], check=False).stdout.decode()
        head, sep, rest = out.partition("=")
        if not sep:
            head, sep, rest = out.partition(":")  # WM_NORMAL_HINTS(WM_SIZE_HINTS):
        return rest.strip() if sep and "not found" not in out else ""

    def check_window(self, screen, wid):
        """Once per screen: what the program asks of the window manager, and
        under one what it allows. No control box: no system menu and no
        minimise, maximise or close button or function; a fixed border keeps
        the described size, a sizeable one never shrinks below it; the
        program's icon for the task bar."""
        if screen in self.windows_checked:
            return
        self.windows_checked.add(screen)
        _, _, width, height = screen_rect(screen)
        fixed = SCREENS[screen].get("fixed", False)
        what = label(screen)

        # Motif hints: flags, functions, decorations. Functions: 1 all,
        # 2 resize, 4 move, 8 minimise, 16 maximise, 32 close. Decorations:
        # 1 all, 2 border, 4 resize handles, 8 title, 16 menu, 32 minimise,
        # 64 maximise.
        hints = [int(v, 16) for v in self.xprop(wid, "_MOTIF_WM_HINTS").split(",") if v.strip()]
        if len(hints) < 3:
            self.fail(f"{what}: no _MOTIF_WM_HINTS")
        else:
            flags, functions, decorations = hints[:3]
            if SCREENS[screen]["caption"] is None:
                if not flags & 2 or decorations != 0:
                    self.fail(f"{what}: asks for decorations {hints}; it has no title bar")
            else:
                if not flags & 1 or functions & (1 | 8 | 16 | 32):
                    self.fail(f"{what}: _MOTIF_WM_HINTS {hints} allow minimise, maximise "
                              "or close")
                if not functions & 4:
                    self.fail(f"{what}: _MOTIF_WM_HINTS {hints} do not let it be moved")
                if bool(functions & 2) == fixed:
                    self.fail(f"{what}: _MOTIF_WM_HINTS {hints} "
                              f"{'let it be' if fixed else 'do not let it be'} resized")
                # The decorations given: a border and a title bar, resize
                # handles on a sizeable border only; no menu, no buttons.
                if not flags & 2:
                    self.fail(f"{what}: _MOTIF_WM_HINTS {hints} give no decorations, so a "
                              "window manager draws every button")
                elif decorations & (1 | 16 | 32 | 64):
                    self.fail(f"{what}: _MOTIF_WM_HINTS {hints} ask for a menu or buttons")
                elif decorations & (2 | 8) != (2 | 8) or bool(decorations & 4) == fixed:
                    self.fail(f"{what}: _MOTIF_WM_HINTS {hints}: expected a border, a title "
                              f"bar and {'no ' if fixed else ''}resize handles")

        sizes = self.xprop(wid, "WM_NORMAL_HINTS")
        minimum = re.search(r"minimum size: (\d+) by (\d+)", sizes)
        maximum = re.search(r"maximum size: (\d+) by (\d+)", sizes)
        got_min = tuple(map(int, minimum.groups())) if minimum else None
        got_max = tuple(map(int, maximum.groups())) if maximum else None
        if got_min != (width, height):
            self.fail(f"{what}: minimum size {got_min}, expected {(width, height)}")
        if got_max != ((width, height) if fixed else None):
            self.fail(f"{what}: maximum size {got_max}, expected "
                      f"{(width, height) if fixed else 'none'}")

        # The program's icon, the one the main menu carries by its
        # description (not the toolkit's default): set once the first screen
        # has painted.
        deadline = time.monotonic() + 5
        icon = ""
        while not (icon := self.run(["xprop", "-id", wid, "-notype", "32c", "_NET_WM_ICON"],
                                    check=False).stdout.decode()).startswith("_NET_WM_ICON ="):
            if time.monotonic() > deadline:
                self.fail(f"{what}: no icon (_NET_WM_ICON)")
                break
            time.sleep(0.05)
        self.icons[screen] = icon.partition("=")[2].strip()
        if "Form1" in self.icons:
            for other, data in self.icons.items():
                if data != self.icons["Form1"]:
                    self.fail(f"{label(other)}: its icon is not the main menu's (the program's)")
            self.icons = {"Form1": self.icons["Form1"]}

        if self.window_manager:
            allowed = set(re.findall(r"_NET_WM_ACTION_(\w+)", self.xprop(
                wid, "_NET_WM_ALLOWED_ACTIONS")))
            if fixed and allowed & {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}:
                self.fail(f"{what}: {self.window_manager} allows "
                          f"{sorted(allowed & {'RESIZE', 'MAXIMIZE_HORZ', 'MAXIMIZE_VERT'})}")
            if not fixed and "RESIZE" not in allowed:
                self.fail(f"{what}: {self.window_manager} does not let it be resized")
            if "MOVE" not in allowed:
                self.fail(f"{what}: {self.window_manager} does not let it be moved")
            offered = allowed & {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "CLOSE"}
            if self.obeys_motif_functions and SCREENS[screen]["caption"] is not None and offered:
                self.fail(f"{what}: {self.window_manager}, which takes them from the Motif "
                          f"hints, offers {sorted(offered)}")
        log(f"  ok   {what}: decorations, size limits and icon")

    def refuses_full_screen(self, screen):
        """Asked to go full screen (as a task bar or a key binding asks the
        window manager), the screen stands at its place and size again and is
        not left in the full-screen state."""
        wid = self.wait_screen(screen)
        ask_full_screen(self.display, int(wid))
        time.sleep(0.5)
        deadline = time.monotonic() + 5
        while (self.place_of(wid) != screen_rect(screen)
               or "_NET_WM_STATE_FULLSCREEN" in self.xprop(wid, "_NET_WM_STATE")):
            if time.monotonic() > deadline:
                self.fail(f"{label(screen)}: at {self.place_of(wid)}, state "
                          f"{self.xprop(wid, '_NET_WM_STATE')!r} after a full-screen request, "
                          f"expected {screen_rect(screen)} and no full screen")
                return
            time.sleep(0.05)
        log(f"  ok   {label(screen)} keeps its size when asked to go full screen")

    def refuses_to_maximise(self, screen):
        """Asked to maximise (as a double click on the title bar asks the
        window manager), the screen stands at its place and size again."""
        wid = self.wait_screen(screen)
        ask_maximise(self.display, int(wid))
        time.sleep(0.5)
        deadline = time.monotonic() + 5
        while self.place_of(wid) != screen_rect(screen):
            if time.monotonic() > deadline:
                self.fail(f"{label(screen)}: at {self.place_of(wid)} after a maximise request, "
                          f"expected {screen_rect(screen)}")
                return
            time.sleep(0.05)
        log(f"  ok   {label(screen)} keeps its size when asked to maximise")

    def destroy_window(self, screen):
        """Destroys the screen's window from outside, as `xdotool windowclose`
        does (another program, or a window manager gone wrong)."""
        self.check_alive()
        self.xdo("windowclose", self.wait_screen(screen))
        log(f"  destroyed the window of {label(screen)}")

    def wait_message_box(self, caption, owner, timeout=10):
        """The window id of a message box with `caption` that stands over the
        screen `owner` (it is centred on it, so not at its place)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            for wid, (name, rect) in self.visible_windows().items():
                if name == caption and rect != screen_rect(owner):
                    return wid
            time.sleep(0.05)
        raise Fatal(f"no message box {caption!r} appeared over {label(owner)}")

    def wait_gone(self, wid, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            if wid not in self.visible_windows():
                return
            time.sleep(0.05)
        raise Fatal(f"window {wid} is still visible")

    def wait_hidden(self, screen, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            if self.find_screen(screen) is None:
                return
            time.sleep(0.05)
        raise Fatal(f"{label(screen)} is still visible")

    def focus(self, screen):
        """Gives the keyboard focus to the screen's window: without a window
        manager a newly shown window does not take it, and a hidden one drops
        it to the root window."""
        wid = self.wait_screen(screen)
        if self.window_manager:
            self.xdo("windowactivate", "--sync", wid, timeout=10)
        self.xdo("windowfocus", "--sync", wid, timeout=10)
        return wid

    # --- mouse and keyboard ------------------------------------------------

    def point(self, screen, control, fx=0.5, fy=0.5):
        sx, sy, _, _ = screen_rect(screen)
        left, top, width, height = SCREENS[screen]["controls"][control]
        x = sx + px(left) + int(px(width) * fx)
        y = sy + px(top) + int(px(height) * fy)
        return x, y

    def click(self, screen, control, fx=0.5, fy=0.5):
        self.check_alive()
        x, y = self.point(screen, control, fx, fy)
        # No --sync: it hangs when the pointer already stands at the target.
        self.xdo("mousemove", str(x), str(y), "click", "1")

    def click_at(self, x, y):
        self.check_alive()
        self.xdo("mousemove", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.check_alive()
        self.xdo("key", "--delay", "30", *keys)

    def type(self, text):
        self.check_alive()
        self.xdo("type", "--delay", "30", "--", text)

    def close_request(self, screen):
        """Asks the screen's window to close as a window manager does: a
        WM_PROTOCOLS client message carrying WM_DELETE_WINDOW (xdotool's
        windowclose destroys the window instead of asking)."""
        self.check_alive()
        send_delete_window(self.display, int(self.wait_screen(screen)))
        log(f"  sent a close request to {label(screen)}")

    # --- clipboard ---------------------------------------------------------

    def clipboard(self):
        result = self.run(["xclip", "-o", "-selection", "clipboard"], check=False, timeout=5)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def set_marker(self):
        # xclip stays in the background serving the text until Qt takes the
        # clipboard over.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=self.env(),
                       input=MARKER.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=5, check=True)
        deadline = time.monotonic() + 5
        while self.clipboard() != MARKER:
            if time.monotonic() > deadline:
                raise Fatal("could not put the marker on the clipboard")
            time.sleep(0.02)

    def wait_clipboard(self, expect_empty=False):
        """The clipboard's new text, or "" when it still holds the marker: an
        empty box copies nothing, so that wait is a short one."""
        deadline = time.monotonic() + (1.5 if expect_empty else 8)
        while time.monotonic() < deadline:
            self.check_alive()
            text = self.clipboard()
            if text is not None and text != MARKER:
                return text
            time.sleep(0.03)
        return ""

    def read_box(self, screen, box, expect_empty=False):
        """The text of a box: click into it, select all, copy."""
        self.set_marker()
        self.click(screen, box)
        self.key("ctrl+a", "ctrl+c")
        text = self.wait_clipboard(expect_empty)
        self.key("End")  # no selection left for the screenshots
        return text

    def enter(self, screen, box, text, key="Return"):
        """Types `text` into a box in place of its contents and presses Enter
        (`key`: "KP_Enter" for the numeric keypad's)."""
        self.click(screen, box)
        self.key("ctrl+a")
        self.type(text)
        self.key(key)

    # --- checks ------------------------------------------------------------

    def fail(self, message):
        log("FAIL: " + message)
        self.failures.append(message)

    def expect_box(self, screen, box, expected):
        actual = self.read_box(screen, box, expect_empty=(expected == ""))
        if actual == expected:
            log(f"  ok   {screen} {box!r} = {actual!r}")
        else:
            self.fail(f"{label(screen)}, box {box!r}: expected {expected!r}, got {actual!r}")

    def expect_boxes(self, screen, expected):
        for box, text in expected.items():
            self.expect_box(screen, box, text)

    def expect_equal(self, what, expected, actual):
        if actual == expected:
            log(f"  ok   {what} = {actual!r}")
        else:
            self.fail(f"{what}: expected {expected!r}, got {actual!r}")

    # --- screenshots -------------------------------------------------------

    def grab_root(self):
        data = self.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                        timeout=20).stdout
        return parse_ppm(data)

    def screenshot(self, screen):
        """A PNG of the screen's area (under a window manager with its frame),
        taken once two grabs in a row agree (the window has finished
        painting)."""
        x, y, w, h = screen_rect(screen)
        if self.window_manager:
            wid = self.find_screen(screen)
            extents = self.xprop(wid, "_NET_FRAME_EXTENTS").split(",") if wid else []
            if len(extents) == 4:
                left, right, top, bottom = (int(v) for v in extents)
                x, y = max(0, x - left), max(0, y - top)
                w = min(SCREEN_SIZE[0] - x, w + left + right)
                h = min(SCREEN_SIZE[1] - y, h + top + bottom)
        previous = None
        deadline = time.monotonic() + 5
        while True:
            width, _, pixels = self.grab_root()
            crop = crop_rgb(pixels, width, x, y, w, h)
            if crop == previous or time.monotonic() > deadline:
                break
            previous = crop
            time.sleep(0.1)
        path = os.path.join(self.artifacts, f"{screen}_{SHOT_NAMES[screen]}.png")
        write_png(path, w, h, crop)
        self.shots[screen] = path
        log(f"  shot {path}")

    def expect_still(self, screen, seconds=1.2):
        """The screen's area stays the same for longer than a blink of the
        text cursor (its flash time is 1 s): a shot of it cannot flip."""
        x, y, w, h = screen_rect(screen)
        width, _, pixels = self.grab_root()
        before = crop_rgb(pixels, width, x, y, w, h)
        time.sleep(seconds)
        width, _, pixels = self.grab_root()
        if crop_rgb(pixels, width, x, y, w, h) != before:
            self.fail(f"{label(screen)} changed within {seconds} s of standing still"
                      " (a blinking text cursor?)")

    def screenshot_root(self, name):
        try:
            width, height, pixels = self.grab_root()
        except Fatal:
            return
        path = os.path.join(self.artifacts, name)
        write_png(path, width, height, pixels)
        log(f"  shot {path}")

    # --- navigation --------------------------------------------------------

    def open_from_menu(self, button):
        screen = MENU_OPENS[button]
        self.wait_screen("Form1")
        self.click("Form1", button)
        self.wait_screen(screen)
        if button not in ("Help", "SI Prefixes", "Info"):
            self.wait_hidden("Form1")
        elif self.find_screen("Form1") is None:
            self.fail(f"{label('Form1')} is hidden after {button!r}; it should stay beside it")
        self.focus(screen)
        log(f"opened {label(screen)} with {button!r}")
        return screen

    def back_to_menu(self, screen, button="Menu"):
        self.click(screen, button)
        self.wait_hidden(screen)
        self.wait_screen("Form1")
        log(f"left {label(screen)} with {button!r}")

    def cleanup(self):
        self.stop_program()
        if self.wm is not None and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait()
        if self.xvfb is not None and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()


# --- pictures ----------------------------------------------------------------

def parse_ppm(data):
    """Width, height and the RGB bytes of a binary PPM (P6, 8 bits)."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1  # the single blank after the maximum value
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Fatal("the screen grab is not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:pos + width * height * 3]


def crop_rgb(pixels, width, x, y, w, h):
    rows = []
    for row in range(y, y + h):
        start = (row * width + x) * 3
        rows.append(pixels[start:start + w * 3])
    return b"".join(rows)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    stride = width * 3
    raw = b"".join(b"\x00" + rgb[r * stride:(r + 1) * stride] for r in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# --- the scenario ------------------------------------------------------------

def log(message):
    print(message, flush=True)


def leave_title(s):
    wid_out = " ".join(s.search_top_level("--sync"))
    if not wid_out.split():
        raise Fatal(f"{label('Form8')} did not map")
    s.wait_screen("Form8")
    if len(s.visible_windows()) != 1:
        s.fail(f"at start {label('Form8')} should be the only screen")
    return wid_out


def enter_menu(s):
    """The title screen's "OK" leads to the main menu."""
    s.click("Form8", "OK")
    s.wait_hidden("Form8")
    s.wait_screen("Form1")


def screens_beside_the_menu(s):
    """Info, Help and the SI prefix chart open beside the menu and close by "OK"."""
    s.open_from_menu("Info")
    s.screenshot("Form3")
    s.back_to_menu("Form3", "OK")

    s.open_from_menu("Help")
    s.screenshot("Form16")
    help_text = s.read_box("Form16", "Help")
    first_lines = "To convert units, \n\tChoose the appropriate category from the main menu\n"
    s.expect_equal(f"{label('Form16')}, box 'Help', first two lines",
                   first_lines, help_text[:len(first_lines)])
    # Enter in the help text presses the screen's default button, "OK".
    s.key("Return")
    s.wait_hidden("Form16")
    s.wait_screen("Form1")
    log(f"  ok   Enter in the help text closes {label('Form16')}")

    s.open_from_menu("SI Prefixes")
    s.screenshot("Form13")
    s.back_to_menu("Form13", "OK")


def temperature(s):
    """Through the Centigrade box with the default pattern; "Clear" writes a
    blank into every box and gives the focus back to the box typed into."""
    screen = s.open_from_menu("Temperature")
    s.enter(screen, "Centigrade", "100")
    s.expect_boxes(screen, {"Kelvin": "373.15000", "Fahrenheit": "212.00000",
                            "Rankine": "671.67000", "Centigrade": "100"})
    s.screenshot(screen)
    s.click(screen, "Clear")
    s.expect_boxes(screen, {name: " " for name in
                            ("Centigrade", "Kelvin", "Fahrenheit", "Rankine")})
    s.enter(screen, "Fahrenheit", "212")
    s.expect_boxes(screen, {"Centigrade": "100.00000", "Kelvin": "373.15000",
                            "Fahrenheit": "212"})
    # Typed after "Clear" without a click: the keys go to Fahrenheit.
    s.click(screen, "Clear")
    s.key("ctrl+a")
    s.type("32")
    s.key("Return")
    s.expect_boxes(screen, {"Centigrade": "0.00000", "Fahrenheit": "32"})
    # The numeric keypad's Enter converts as Return does.
    s.enter(screen, "Kelvin", "0", key="KP_Enter")
    s.expect_boxes(screen, {"Centigrade": "-273.15000", "Kelvin": "0"})
    s.back_to_menu(screen)


def length(s):
    """Feet to the inch box and back out; "Clear" empties the boxes."""
    screen = s.open_from_menu("Length")
    s.enter(screen, "Feet", "1")
    s.expect_boxes(screen, {"Inches": "12.00000", "Yards": "0.33333", "Meters": "0.30480",
                            "Feet": "1"})
    s.screenshot(screen)
    # Feet keeps the focus, its cursor drawn in the shot.
    s.expect_still(screen)
    s.click(screen, "Clear")
    s.expect_boxes(screen, {"Inches": "", "Feet": ""})
    s.back_to_menu(screen)


# One conversion on each of the other category screens: the menu button, the
# box typed into, the number, and the boxes afterwards.
CONVERSIONS = [
    ("Volume", "Liters", "1", {"Gallons": "0.26417", "Milliliters": "1000.00000",
                               "Cubic Inches": "61.02374", "Liters": "1"}),
    ("Mass", "Kilograms", "1", {"Grams": "1000.00000", "Pounds": "2.20462",
                                "Ounces": "35.27396", "Kilograms": "1"}),
    ("Area", "Acres", "1", {"Square meters": "4046.85642", "Hectares": "0.40469", "Acres": "1"}),
    ("Time", "Days", "1", {"Hours": "24.00000", "Minutes": "1440.00000",
                           "Seconds": "86400.00000", "Weeks": "0.14286", "Days": "1"}),
    ("Velocity", "Knots", "1", {"Meters/ Second": "0.51444", "Kilometers/ Hour": "1.85199",
                                "Feet/ Second": "1.68780", "Knots": "1"}),
    ("Pressure", "Atm", "1", {"Torr": "759.99970", "Bars": "1.01325", "Pascals": "101325.00000",
                              "Pound/ square inch": "14.69595", "Atm": "1"}),
]


def conversions(s):
    for button, box, typed, expected in CONVERSIONS:
        screen = s.open_from_menu(button)
        s.enter(screen, box, typed)
        s.expect_boxes(screen, expected)
        s.screenshot(screen)
        s.back_to_menu(screen)


def velocity_cleared_by_menu(s):
    """"Menu" cleared the boxes: one blank each on this screen."""
    screen = s.open_from_menu("Velocity")
    s.expect_boxes(screen, {"Knots": " ", "Meters/ Second": " "})
    s.back_to_menu(screen)


def energy_and_power(s):
    """The power boxes convert on their own and leave the energy boxes alone."""
    screen = s.open_from_menu("Energy & Power")
    s.enter(screen, "Kilocalories", "1")
    s.expect_boxes(screen, {"Joules": "4184.00000", "Calories": "1000.00000",
                            "BTUs": "3.96832", "Kilocalories": "1"})
    s.enter(screen, "Kilowatts", "1")
    s.expect_boxes(screen, {"Watts": "1000.00000", "Horse Power": "1.34102",
                            "Kilowatts": "1", "Joules": "4184.00000"})
    s.screenshot(screen)
    s.back_to_menu(screen)


def copied(s, calc, what, expected):
    """The calculator's display, through its "Copy" and the clipboard."""
    s.set_marker()
    s.click(calc, "Copy")
    s.expect_equal(f"{label(calc)}, display after {what} (copied)", expected, s.wait_clipboard())


def calculator(s):
    """Keys clicked and typed, "Copy" to the clipboard."""
    calc = s.open_from_menu("Calculator")
    for key in ("C", "9", "+", "4", "^1/2", "="):
        s.click(calc, key)
    copied(s, calc, "clicks 9 + 4 ^1/2 =", "11.")
    s.click(calc, "C")
    s.click(calc, "7")
    s.type("2")
    copied(s, calc, "click 7, key 2", "72.")
    s.type("*2")
    s.key("Return")
    copied(s, calc, "keys * 2 Enter", "144.")
    s.click(calc, "C")
    s.type("72")
    copied(s, calc, "C, keys 7 2", "72.")
    s.screenshot(calc)
    s.back_to_menu(calc, "OK")


def paste_and_reopen(s):
    """The copied '72.' pasted into Feet reads as 72; the calculator keeps its
    state while hidden."""
    screen = s.open_from_menu("Length")
    s.click(screen, "Feet")
    s.key("ctrl+a", "ctrl+v", "Return")
    s.expect_boxes(screen, {"Inches": "864.00000", "Feet": "72"})
    s.back_to_menu(screen)

    calc = s.open_from_menu("Calculator")
    copied(s, calc, "reopening", "72.")
    s.back_to_menu(calc, "OK")


def close_requests(s):
    """A close request from the window system, as a window manager sends it,
    does what the screen's own way back does."""
    help_screen = s.open_from_menu("Help")
    s.close_request(help_screen)
    s.wait_hidden(help_screen)
    s.wait_screen("Form1")
    log(f"  ok   a close request on {label(help_screen)} leaves the menu")

    # A message box closed that way is closed as by its OK: the calculator
    # goes on with its display.
    calc = s.open_from_menu("Calculator")
    s.click(calc, "C")
    s.type("8/0=")
    box = s.wait_message_box("Calculator", calc)
    send_delete_window(s.display, int(box))
    s.wait_gone(box)
    copied(s, calc, "8 / 0 = and a close request on its message box", "8.")
    s.focus(calc)
    s.click(calc, "C")
    s.type("42")
    s.close_request(calc)
    s.wait_hidden(calc)
    s.wait_screen("Form1")
    calc = s.open_from_menu("Calculator")
    copied(s, calc, "a close request and reopening", "42.")
    s.back_to_menu(calc, "OK")

    # A window destroyed from outside counts as its close request, and the
    # screen shows again in a new window.
    help_screen = s.open_from_menu("Help")
    s.destroy_window(help_screen)
    s.wait_hidden(help_screen)
    s.wait_screen("Form1")
    s.open_from_menu("Help")
    s.back_to_menu(help_screen, "OK")
    log(f"  ok   {label(help_screen)} destroyed from outside leaves the menu and opens again")

    if s.window_manager:
        # The desktop's own close shortcut, and maximising, on a sizeable
        # and a fixed screen. A window manager that takes its functions from
        # the Motif hints does not close a screen that offers no closing; one
        # that closes it anyway gets the screen's way back.
        for button, screen in (("Help", "Form16"), ("Length", "Form2")):
            s.open_from_menu(button)
            s.key("alt+F4")
            if s.obeys_motif_functions:
                time.sleep(1)
                if s.find_screen(screen) is None:
                    s.fail(f"{label(screen)}: closed by Alt+F4, which it does not offer")
                    continue
                s.back_to_menu(screen, "OK" if screen == "Form16" else "Menu")
                log(f"  ok   Alt+F4 on {label(screen)} does not close it")
                continue
            s.wait_hidden(screen)
            s.wait_screen("Form1")
            log(f"  ok   Alt+F4 on {label(screen)} does its way back")
        s.refuses_to_maximise("Form1")
        s.refuses_full_screen("Form1")
        for button in ("Length", "Calculator"):
            screen = s.open_from_menu(button)
            s.refuses_to_maximise(screen)
            s.refuses_full_screen(screen)
            s.back_to_menu(screen, "OK" if screen == "form9" else "Menu")
        help_screen = s.open_from_menu("Help")
        s.refuses_full_screen(help_screen)
        s.back_to_menu(help_screen, "OK")


def save_settings(s):
    """3 places, no trailing zeroes, saved in the working directory."""
    settings_file = os.path.join(s.workdir, "settings.kx")
    if os.path.exists(settings_file):
        s.fail("settings.kx exists before \"  Save Settings\" was pressed")
    screen = s.open_from_menu("Settings")
    s.expect_box(screen, "Decimal places", "5")
    bar_x, bar_y = s.point(screen, "Decimal places scroll bar", 0.0, 0.5)
    for _ in range(2):
        s.click_at(bar_x + 4, bar_y)  # the left arrow
    s.expect_box(screen, "Decimal places", "3")
    # From the box back to the bar, whose arrow keys move it the way they point.
    s.key("shift+Tab", "Right")
    s.expect_box(screen, "Decimal places", "4")
    s.key("shift+Tab", "Left")
    s.expect_box(screen, "Decimal places", "3")
    s.click(screen, "Display Trailing Zeroes", 0.15)
    s.screenshot(screen)
    s.click(screen, "Save Settings")
    deadline = time.monotonic() + 5
    while not os.path.exists(settings_file) and time.monotonic() < deadline:
        time.sleep(0.05)
    saved = open(settings_file, "rb").read() if os.path.exists(settings_file) else None
    s.expect_equal("settings.kx after \"  Save Settings\"", b'"0.0##",3,0,0\r\n', saved)
    if s.find_screen(screen) is None:
        s.fail(f"{label(screen)} closed on \"  Save Settings\"; it should stay open")
    s.back_to_menu(screen, "OK")


def first_run(s, program):
    s.start_program(program)
    leave_title(s)
    s.screenshot("Form8")
    enter_menu(s)
    s.screenshot("Form1")
    screens_beside_the_menu(s)
    temperature(s)
    length(s)
    conversions(s)
    velocity_cleared_by_menu(s)
    energy_and_power(s)
    calculator(s)
    paste_and_reopen(s)
    close_requests(s)
    save_settings(s)
    s.click("Form1", "Quit")
    s.wait_exit("\"Quit\" on the main menu")


def second_run(s, program):
    s.start_program(program)
    leave_title(s)
    s.click("Form8", "OK")
    s.wait_screen("Form1")

    # The saved pattern 0.0## is in effect from the start.
    screen = s.open_from_menu("Temperature")
    s.enter(screen, "Centigrade", "100")
    s.expect_boxes(screen, {"Kelvin": "373.15", "Fahrenheit": "212.0", "Rankine": "671.67"})
    s.back_to_menu(screen)

    screen = s.open_from_menu("Settings")
    s.expect_box(screen, "Decimal places", "3")
    s.back_to_menu(screen, "OK")

    screen = s.open_from_menu("Length")
    s.click(screen, "Quit")
    s.wait_exit(f"\"Quit\" on {label(screen)}")


def third_run(s, program):
    """A close request on the main menu ends the program as "Quit" does."""
    s.start_program(program)
    leave_title(s)
    enter_menu(s)
    s.close_request("Form1")
    s.wait_exit(f"a close request on {label('Form1')}")


def destroyed_title(s, program):
    """The title screen's window destroyed from outside: the program ends, as
    on a close request, rather than go on with no window."""
    s.start_program(program)
    leave_title(s)
    s.destroy_window("Form8")
    s.wait_exit(f"the window of {label('Form8')} was destroyed")


def destroyed_menu(s, program):
    """The same for the main menu."""
    s.start_program(program)
    leave_title(s)
    enter_menu(s)
    s.destroy_window("Form1")
    s.wait_exit(f"the window of {label('Form1')} was destroyed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built program")
    parser.add_argument("--artifacts", required=True, help="where screenshots and logs go")
    parser.add_argument("--window-manager", choices=sorted(WINDOW_MANAGERS),
                        help="run under this window manager")
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary working directory")
    args = parser.parse_args()

    tools = ("Xvfb", "xdotool", "xclip", "import", "xprop", "xwininfo")
    missing = [tool for tool in tools + ((args.window_manager,) if args.window_manager else ())
               if shutil.which(tool) is None]
    if missing:
        print(f"SKIPPED: missing tools: {', '.join(missing)}")
        return SKIP
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        print(f"FAILED: no program at {program}")
        return 1
    os.makedirs(args.artifacts, exist_ok=True)
    for old in os.listdir(args.artifacts):
        if old.endswith(".png") or old.endswith(".log"):
            os.remove(os.path.join(args.artifacts, old))

    def interrupted(signum, _frame):
        raise Fatal(f"interrupted by signal {signum}")

    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGINT, interrupted)
    s = Session(os.path.abspath(args.artifacts), args.window_manager)
    started = time.monotonic()
    try:
        s.start_xvfb()
        if args.window_manager:
            s.start_window_manager()
        first_run(s, program)
        second_run(s, program)
        third_run(s, program)
        destroyed_title(s, program)
        destroyed_menu(s, program)
    except Fatal as error:
        s.fail(str(error))
        s.screenshot_root("failure.png")
    finally:
        s.cleanup()
        if args.keep:
            log(f"kept {s.tmp}")
        else:
            shutil.rmtree(s.tmp, ignore_errors=True)

    missing_shots = [name for name in SCREENS if name not in s.shots]
    if missing_shots and not s.failures:
        s.fail(f"no screenshot of {', '.join(missing_shots)}")
    log(f"{len(s.shots)} screenshots in {s.artifacts} ({time.monotonic() - started:.1f} s)")
    if s.failures:
        print(f"FAILED: {len(s.failures)} problem(s):")
        for message in s.failures:
            print("  " + message)
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
