#!/usr/bin/env python3
"""Uses the installed package as a person would, in a real X window.

Starts the command of the installed desktop entry (the launcher) from the
root folder, with a home folder of its own, under a private Xvfb; leaves the
title screen, opens the main menu and the length screen, types 1 into its
first box (and 1 into Feet, as the real-window test does), saves the display settings and ends with "Quit". The settings file
must be in the launcher's folder under the home folder. Leaves a PNG of each
screen it saw in the artifacts directory, made as real_window_test.py makes
its own, so that the two can be compared pixel by pixel.

Usage: installed_check.py --artifacts DIR [--desktop-entry PATH]

Exit status: 0 when every check passed, 1 when one failed.
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_test as rw  # noqa: E402


class InstalledSession(rw.Session):
    """A session whose program is the desktop entry's command: it is started
    outside the folder it keeps its settings in, with a home of its own."""

    def __init__(self, artifacts, command):
        super().__init__(artifacts)
        self.command = command
        self.home = os.path.join(self.tmp, "home")
        os.mkdir(self.home)
        # Where the launcher starts the program, and so where it saves.
        self.workdir = os.path.join(self.home, ".config", "kxzuzizuv95")

    def env(self):
        env = super().env()
        env.pop("XDG_CONFIG_HOME", None)
        env["HOME"] = self.home
        return env

    def start_program(self, program):
        self.runs += 1
        self.app_log = open(os.path.join(self.artifacts, f"program-run{self.runs}.log"), "wb")
        self.app = subprocess.Popen(self.command, cwd="/", env=self.env(),
                                    stdout=self.app_log, stderr=subprocess.STDOUT,
                                    preexec_fn=rw.die_with_parent)
        rw.log(f"run {self.runs}: started {' '.join(self.command)} in /")


def desktop_command(path):
    """The Exec line of the desktop entry, without field codes."""
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith("Exec="):
                return [word for word in shlex.split(line[len("Exec="):].strip())
                        if not word.startswith("%")]
    raise rw.Fatal(f"no Exec line in {path}")


def first_length_box(s):
    """1 in the first box of the length screen gives the row of equivalents."""
    screen = s.open_from_menu("Length")
    s.enter(screen, "Inches", "1")
    s.expect_boxes(screen, {"Feet": "0.08333", "Yards": "0.02778", "Meters": "0.02540",
                            "Inches": "1"})
    s.back_to_menu(screen)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--artifacts", required=True, help="where screenshots and logs go")
    parser.add_argument("--desktop-entry", default="/usr/share/applications/kxzuzizuv95.desktop")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "xclip", "import", "xwininfo")
               if shutil.which(tool) is None]
    if missing:
        print(f"FAILED: missing tools: {', '.join(missing)}")
        return 1
    os.makedirs(args.artifacts, exist_ok=True)
    s = None
    try:
        s = InstalledSession(os.path.abspath(args.artifacts), desktop_command(args.desktop_entry))
        s.start_xvfb()
        s.start_program(None)
        rw.leave_title(s)
        s.screenshot("Form8")
        rw.enter_menu(s)
        s.screenshot("Form1")
        first_length_box(s)
        rw.length(s)  # the screenshot real_window_test.py takes of it
        rw.save_settings(s)
        s.click("Form1", "Quit")
        s.wait_exit("\"Quit\" on the main menu")
    except rw.Fatal as error:
        if s is None:
            print(f"FAILED: {error}")
            return 1
        s.fail(str(error))
        s.screenshot_root("failure.png")
    finally:
        if s is not None:
            s.cleanup()
            shutil.rmtree(s.tmp, ignore_errors=True)
    if s.failures:
        print(f"FAILED: {len(s.failures)} problem(s):")
        for message in s.failures:
            print("  " + message)
        return 1
    print(f"PASSED ({', '.join(sorted(os.path.basename(p) for p in s.shots.values()))})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
