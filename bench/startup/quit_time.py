#!/usr/bin/env python3
"""Time from a close request or "Quit" to the end of the process, on a busy
machine with a cold font cache.

Starts its own Xvfb (no window manager). Each start gets a font cache folder
of its own, empty, so that reading the font configuration scans every font
file again (as on a first start after fonts were installed), and runs on two
CPUs that two busy loops keep loaded. Then, at a given delay after the title
screen is mapped, it either sends the title screen a close request as a
window manager does (WM_DELETE_WINDOW), or clicks the title screen's "OK" and
then the main menu's "Quit" at once; the time is taken from just before the
request (the click on "Quit") to the process's exit status. The floor: a close
request to bench/startup/bare_window, a bare Qt window that reads the same
fonts for its first paint. Prints each case's median and its worst over all
starts.

Usage: quit_time.py BUILD_DIR [--program PATH] [--runs N] [--busy N] [--delays MS,...]
Standard library only; needs Xvfb and xdotool.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "scripts"))
sys.path.insert(0, os.path.join(root, "tests", "e2e"))
from startup import end, start_xvfb  # noqa: E402
from real_window_test import send_delete_window  # noqa: E402

# A font configuration like the system's, with a cache folder of its own.
FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>{cache}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
"""

GIVE_UP_S = 30.0


def pinned(cpus):
    return lambda: os.sched_setaffinity(0, cpus)


def xdo(env, *args, timeout=30):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                          timeout=timeout).stdout.split()


def wait_window(env, pid, start, timeout=GIVE_UP_S):
    """The program's one visible window once it is mapped (none: timed out)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdo(env, "search", "--onlyvisible", "--pid", str(pid))
        if found:
            return found[0]
        time.sleep(0.002)
    return None


def one_start(command, env, cpus, work, how, delay_ms, places):
    """Seconds from the request to the exit; None when the window never showed."""
    cache = tempfile.mkdtemp(prefix="fc-cache-", dir=work)
    conf = os.path.join(cache, "fonts.conf")
    with open(conf, "w") as f:
        f.write(FONTS_CONF.format(cache=cache))
    run_env = dict(env, FONTCONFIG_FILE=conf, XDG_CACHE_HOME=cache)
    cwd = tempfile.mkdtemp(prefix="cwd-", dir=work)
    process = subprocess.Popen([command], env=run_env, cwd=cwd, preexec_fn=pinned(cpus),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        title = wait_window(env, process.pid, time.monotonic())
        if title is None:
            return None
        time.sleep(delay_ms / 1000)
        if how == "close":
            asked = time.monotonic()
            send_delete_window(env["DISPLAY"], int(title))
        else:
            x, y = places["title"]
            xdo(env, "mousemove", str(x), str(y), "click", "1")
            deadline = time.monotonic() + GIVE_UP_S
            # The main menu mapped (the title screen may still be mapped, or
            # already gone, with no window of the program at all between).
            while not set(xdo(env, "search", "--onlyvisible", "--pid",
                              str(process.pid))) - {title}:
                if time.monotonic() > deadline:
                    return None
                time.sleep(0.002)
            x, y = places["quit"]
            asked = time.monotonic()
            xdo(env, "mousemove", str(x), str(y), "click", "1")
        process.wait(timeout=GIVE_UP_S)
        return time.monotonic() - asked
    except subprocess.TimeoutExpired:
        return GIVE_UP_S
    finally:
        end(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory")
    parser.add_argument("--program", help="the program to measure (default BUILD/app/kxzuzizuv95)")
    parser.add_argument("--runs", type=int, default=5, help="starts of each case (default 5)")
    parser.add_argument("--busy", type=int, default=2, help="CPUs for the program, each kept "
                        "busy by a loop (default 2)")
    parser.add_argument("--delays", default="0,100,300,1000",
                        help="ms after the title screen's map (default 0,100,300,1000)")
    args = parser.parse_args()
    program = os.path.abspath(args.program or os.path.join(args.build, "app", "kxzuzizuv95"))
    tools = os.path.join(os.path.abspath(args.build), "bench", "startup")
    tour_tool = os.path.join(tools, "screen_tour")
    bare = os.path.join(tools, "bare_window")
    for path in (program, tour_tool, bare):
        if not os.access(path, os.X_OK):
            sys.exit(f"quit_time.py: {path} is not built")

    places = {}
    for line in subprocess.run([tour_tool], capture_output=True, text=True,
                               check=True).stdout.splitlines():
        parts = line.split()
        if parts[0] in ("title", "quit"):
            places[parts[0]] = (int(parts[2]), int(parts[3]))

    available = sorted(os.sched_getaffinity(0))
    cpus = set(available[-args.busy:])
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="kx-quit-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "KX_TIMING") and not k.startswith("QT_")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"],
                             preexec_fn=pinned({cpu})) for cpu in cpus]
    print(f"{len(busy)} busy loops on CPUs {sorted(cpus)}, the program on the same; "
          f"load average {os.getloadavg()[0]:.1f}")
    delays = [int(d) for d in args.delays.split(",")]
    cases = [("close request, title screen", program, "close"),
             ('"OK", then "Quit" on the main menu', program, "quit"),
             ("close request, bare Qt window", bare, "close")]
    results = {}
    try:
        for _ in range(args.runs):
            for what, command, how in cases:
                for delay in delays:
                    taken = one_start(command, env, cpus, work, how, delay, places)
                    results.setdefault((what, delay), []).append(taken)
    finally:
        for loop in busy:
            end(loop)
        end(xvfb)
        subprocess.run(["rm", "-rf", work])

    worst = 0.0
    print(f"{'request':<34} {'after map':>9} {'median':>9} {'worst':>9}  (ms, {args.runs} starts)")
    for (what, delay), times in results.items():
        shown = [t for t in times if t is not None]
        if not shown:
            print(f"{what:<34} {delay:>7} ms   no window")
            continue
        if "bare" not in what:
            worst = max(worst, max(shown))
        print(f"{what:<34} {delay:>7} ms {statistics.median(shown) * 1000:>9.1f} "
              f"{max(shown) * 1000:>9.1f}" + ("" if len(shown) == len(times) else
                                              f"  ({len(times) - len(shown)} never showed)"))
    print(f"worst case: {worst * 1000:.1f} ms from the request to the end of the process")
    return 0


if __name__ == "__main__":
    sys.exit(main())
