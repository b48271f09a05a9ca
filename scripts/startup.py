#!/usr/bin/env python3
"""Start-up time and memory of the program against a bare Qt Widgets window.

Starts its own Xvfb (no window manager) and measures, for the program and for
bench/startup/bare_window in the same run, interleaved, after a warm-up,
from starting the process:

  * "mapped": the X server's first map of one of its windows (the title
    screen; the bare window),
  * "first paint": the first paint of that window (X DAMAGE),
  * "frame": its first complete frame, when every pixel of the window has
    been painted at least once since the map, the figure a person sees,
  * "settled": the last paint before a quiet spell of 250 ms, and
  * the peak resident memory (VmHWM of /proc/PID/status) at the map and once
    the painting has settled,

all with bench/startup/frame_watch (xcb, MapNotify and DAMAGE) when it was
built, else the map alone by polling `xdotool search --onlyvisible --pid`
about every millisecond. Prints the medians and their ratios to the bare
window's.

Then it tours the program's screens: started with KX_TIMING=1 under the frame
watcher, it clicks through the title screen and opens every screen of the
main menu once (where to click comes from bench/startup/screen_tour, which
reads the screen tables). For each screen's first showing it takes the time
from the click (the button's release) to the screen's first complete frame,
and the "create" and "show" times the program prints. Medians over --tours
fresh starts.

Usage: startup.py BUILD_DIR [--program PATH] [--before PATH] [--runs N] [--warmup N] [--tours N] [--json FILE]
(--program measures another build of the program against this build's bare
window and tools; --before measures a second build of the program in the same
interleaved runs, shown beside it and not judged, for a before and after.) Standard library only; needs Xvfb and xdotool.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Budgets, as multiples of the bare window's figures in the same run: start
# to the title screen's first complete frame, start to its map, and the peak
# memory once its painting has settled; then each other screen's first
# complete frame after its button is clicked, in ms.
FRAME_BUDGET = 1.0
MAP_BUDGET = 0.8
MEMORY_BUDGET = 0.9
SHOW_BUDGET_MS = 16.0
ENTER_BUDGET_MS = 2.0    # from Enter in a box to the last box repainted


def start_xvfb():
    """Starts Xvfb on a free display; returns (process, display name)."""
    if shutil.which("Xvfb") is None:
        sys.exit("startup.py: Xvfb is not installed (apt-get install xvfb)")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "2048x1536x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        xvfb.kill()
        sys.exit("startup.py: Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def end(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field):
                    return int(line.split()[1])
    except OSError:
        pass
    return -1


def visible_windows(pid, env):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            env=env, capture_output=True, text=True)
    return result.stdout.split()


FIELDS = ("mapped_ms", "first_paint_ms", "complete_ms", "settled_ms")


def frame_fields(line):
    """The times of a frame_watch line, None where it saw nothing."""
    fields = dict(re.findall(r"(\w+)=(-?[\d.]+)", line))
    times = {k: float(fields[k]) if k in fields and float(fields[k]) >= 0 else None for k in FIELDS}
    for k in ("hwm_kib", "settled_hwm_kib"):
        if k in fields:
            times[k] = int(fields[k])
    return times


def measure_with_watcher(watcher, command, env, cwd):
    result = subprocess.run([watcher, "--timeout-ms", "20000", "--"] + command, env=env, cwd=cwd,
                            capture_output=True, text=True)
    if result.returncode != 0 or "mapped_ms" not in result.stdout:
        raise RuntimeError(f"{command[0]}: no window mapped ({result.stderr.strip()})")
    return frame_fields(result.stdout)


def measure_by_polling(command, env, cwd):
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            if visible_windows(process.pid, env):
                mapped = (time.monotonic() - start) * 1e3
                times = {k: None for k in FIELDS}
                times.update(mapped_ms=mapped, hwm_kib=status_kib(process.pid, "VmHWM:"))
                return times
            if process.poll() is not None or time.monotonic() - start > 20:
                raise RuntimeError(f"{command[0]}: no window mapped")
            time.sleep(0.001)
    finally:
        end(process)


def read_tour(tour_tool, env):
    """Where to click, from screen_tour: (title, menu, screens, boxes) with
    title = (screen, x, y), screens = [(screen, x, y, back_x, back_y)] and
    boxes = {screen: (x, y)}, in device pixels."""
    lines = subprocess.run([tour_tool], capture_output=True, text=True, check=True).stdout
    # screen_tour gives places in logical pixels; under QT_SCALE_FACTOR the
    # windows stand at that many device pixels per logical one.
    try:
        scale = float(env.get("QT_SCALE_FACTOR", "1"))
    except ValueError:
        scale = 1.0

    def px(value):
        return int(round(int(value) * scale))

    title = None
    menu = None
    screens = []
    boxes = {}
    for line in lines.splitlines():
        parts = line.split()
        if parts[0] == "title":
            title = (parts[1], px(parts[2]), px(parts[3]))
        elif parts[0] == "menu":
            menu = parts[1]
        elif parts[0] == "screen":
            screens.append((parts[1], px(parts[2]), px(parts[3]), px(parts[4]), px(parts[5])))
        elif parts[0] == "box":
            boxes[parts[1]] = (px(parts[2]), px(parts[3]))
    return title, menu, screens, boxes


class TourRun:
    """One start of the program for a tour, under the frame watcher where
    there is one: clicks, and the times the program and the watcher report,
    {screen: {figure: ms}}."""

    def __init__(self, program, watcher, env, cwd):
        self.watcher = watcher
        self.env = env
        self.log_path = os.path.join(cwd, "timing.log")
        self.times = {}
        self.pid = None
        command = [program]
        if watcher:
            command = [watcher, "--tour", "--timeout-ms", "10000", "--"] + command
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                command, env=dict(env, KX_TIMING="1"), cwd=cwd, stderr=log, text=True,
                stdin=subprocess.PIPE if watcher else subprocess.DEVNULL,
                stdout=subprocess.PIPE if watcher else subprocess.DEVNULL)

    def wait_title(self):
        """Waits for the title screen's window; notes the program's pid."""
        if self.watcher:
            # The watcher answers once the title screen has painted.
            started = self.process.stdout.readline()
            found = re.search(r"pid=(\d+)", started)
            if not found:
                raise RuntimeError(f"the frame watcher saw no title screen ({started.strip()})")
            self.pid = int(found.group(1))
        else:
            self.pid = self.process.pid
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid)],
                           env=self.env, capture_output=True, timeout=20, check=True)

    def timing(self, screen, want="show", timeout=10.0):
        """Waits for the screen's `want` line ("show" or "enter")."""
        deadline = time.monotonic() + timeout
        while True:
            with open(self.log_path) as log:
                text = log.read()
            for kind, name, ms in re.findall(r"^(create|show|enter) (\S+): ([\d.]+) ms$", text, re.M):
                self.times.setdefault(name, {})[kind] = float(ms)
            if want in self.times.get(screen, {}):
                return
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"the program printed no showing of {screen}")
            time.sleep(0.01)

    def ask(self, command):
        """One command to the frame watcher; its answer."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise RuntimeError(f"the frame watcher ended at {command!r}")
        return answer

    def click(self, x, y):
        if self.watcher:
            self.ask(f"press {x} {y}")
        else:
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                           env=self.env, check=True)

    def open_screen(self, screen, x, y):
        """Clicks the button that shows `screen` for the first time."""
        if self.watcher:
            frame = frame_fields(self.ask(f"click {x} {y}"))
            if frame["complete_ms"] is not None:
                self.times.setdefault(screen, {}).update(
                    frame=frame["complete_ms"], paint=frame["first_paint_ms"],
                    settled=frame["settled_ms"])
        else:
            self.click(x, y)
        self.timing(screen)

    def menu_alone(self, timeout=3.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if len(visible_windows(self.pid, self.env)) == 1:
                return True
            time.sleep(0.02)
        return False

    def back_to_menu(self, screen, x, y, tries=3):
        """Clicks the way back until the main menu stands alone."""
        for _ in range(tries):
            self.click(x, y)
            if self.menu_alone():
                return
        raise RuntimeError(f"the main menu did not come back alone after {screen}")

    def enter_in_box(self, screen, x, y):
        """A number and Enter in a box: the program prints the time from the
        key to the last box repainted."""
        self.click(x, y)
        subprocess.run(["xdotool", "type", "12"], env=self.env, check=True)
        subprocess.run(["xdotool", "key", "Return"], env=self.env, check=True)
        self.timing(screen, "enter")

    def close(self):
        if self.watcher and self.process.poll() is None:
            self.process.stdin.close()  # the watcher ends the program
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        end(self.process)


def tour(program, tour_tool, watcher, env, cwd):
    """One fresh start, every screen opened once; returns {screen: {figure: ms}}
    with the program's "create", "show" and "enter" times and, under the
    frame watcher, "frame" (the click to the first complete frame), "paint"
    (to the first paint) and "settled"."""
    title, menu, screens, boxes = read_tour(tour_tool, env)
    run = TourRun(program, watcher, env, cwd)
    try:
        run.wait_title()
        run.timing(title[0])
        run.times[title[0]]["title"] = True
        time.sleep(0.2)  # the title screen has painted
        run.open_screen(menu, title[1], title[2])
        if not run.menu_alone():
            run.back_to_menu(title[0], title[1], title[2])
        for screen, x, y, back_x, back_y in screens:
            time.sleep(0.1)
            run.open_screen(screen, x, y)
            time.sleep(0.2)
            if screen in boxes:
                run.enter_in_box(screen, *boxes[screen])
            run.back_to_menu(screen, back_x, back_y)
    finally:
        run.close()
    return run.times


def bare_timing(bare, env, cwd):
    """The bare window's own create and show times, for comparison."""
    result = subprocess.run(
        ["timeout", "-s", "TERM", "3", bare], env=dict(env, KX_TIMING="1"), cwd=cwd,
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = dict(re.findall(r"^(create|show) bare: ([\d.]+) ms$", result.stderr, re.M))
    return float(found.get("create", 0.0)), float(found.get("show", 0.0))


def ratio(a, b):
    return a / b if b else float("inf")


def median_of(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory")
    parser.add_argument("--program", help="the program to measure (default BUILD/app/kxzuzizuv95)")
    parser.add_argument("--before", help="another build of the program, measured in the same runs and shown beside")
    parser.add_argument("--runs", type=int, default=15, help="measured starts of each (default 15)")
    parser.add_argument("--warmup", type=int, default=3, help="starts of each first (default 3)")
    parser.add_argument("--tours", type=int, default=3, help="screen tours (default 3)")
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    return args


class Tools:
    """The programs measured and the tools that measure them, checked."""

    def __init__(self, args):
        self.program = os.path.abspath(
            args.program or os.path.join(args.build, "app", "kxzuzizuv95"))
        self.bare = os.path.join(args.build, "bench", "startup", "bare_window")
        self.watcher = os.path.join(args.build, "bench", "startup", "frame_watch")
        self.tour_tool = os.path.join(args.build, "bench", "startup", "screen_tour")
        self.before = os.path.abspath(args.before) if args.before else None
        built = (self.program, self.bare, self.tour_tool) + ((self.before,) if self.before else ())
        for path in built:
            if not os.access(path, os.X_OK):
                sys.exit(f"startup.py: {path} is not built (Qt and KX_BUILD_BENCH are needed)")
        if shutil.which("xdotool") is None:
            sys.exit("startup.py: xdotool is not installed (apt-get install xdotool)")
        if not os.access(self.watcher, os.X_OK):
            print("startup.py: bench/startup/frame_watch is not built (libxcb-damage0-dev and "
                  "libxcb-xtest0-dev): the map alone, by polling", file=sys.stderr)
            self.watcher = None


def run_all(args, tools):
    """On a fresh Xvfb: the interleaved starts, the bare window's own times
    and the tours. Returns (samples, bare_times, tours)."""
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="kx-startup-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "KX_TIMING")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    # The program's working directory (settings.kx would be read here): empty.
    cwd = os.path.join(work, "cwd")
    os.mkdir(cwd)
    program, bare, before, watcher = tools.program, tools.bare, tools.before, tools.watcher

    def measure(command):
        if watcher:
            return measure_with_watcher(watcher, command, env, cwd)
        return measure_by_polling(command, env, cwd)

    try:
        for _ in range(args.warmup):
            measure([program])
            measure([bare])
            if before:
                measure([before])
        samples = {"program": [], "bare": []}
        if before:
            samples["before"] = []
        for _ in range(args.runs):  # interleaved: all see the same load
            samples["program"].append(measure([program]))
            samples["bare"].append(measure([bare]))
            if before:
                samples["before"].append(measure([before]))
        bare_times = [bare_timing(bare, env, cwd) for _ in range(args.tours)]
        tours = []
        for _ in range(args.tours):
            try:
                tours.append(tour(program, tools.tour_tool, watcher, env, cwd))
            except (RuntimeError, subprocess.SubprocessError, OSError) as error:
                print(f"startup.py: a screen tour failed: {error}", file=sys.stderr)
    finally:
        end(xvfb)
        shutil.rmtree(work, ignore_errors=True)
    return samples, bare_times, tours


def cell(value, width, fmt="{:.1f}"):
    return f"{'-' if value is None else fmt.format(value):>{width}}"


KEYS = FIELDS + ("hwm_kib", "settled_hwm_kib")


def report_start(args, samples, method, load):
    """Prints the start-up medians and judges them against the bare window.
    Returns (medians, ratios, memory_key, all within budget)."""
    med = {who: {k: median_of(r.get(k) for r in runs) for k in KEYS}
           for who, runs in samples.items()}

    def ratio_of(key, who="program"):
        a, b = med[who][key], med["bare"][key]
        return a / b if a is not None and b else None

    ratios = {k: ratio_of(k) for k in KEYS}
    memory_key = "settled_hwm_kib" if ratios["settled_hwm_kib"] is not None else "hwm_kib"

    print(f"start-up, {args.runs} interleaved runs after {args.warmup} warm-up starts each ({method}),"
          f" medians; load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}:")
    print(f"  {'':22} {'mapped':>8} {'1st paint':>9} {'frame':>8} {'settled':>8}"
          f" {'MiB map':>8} {'MiB settled':>11}")

    def row(label, m):
        mib = lambda k: None if m[k] is None else m[k] / 1024
        print(f"  {label:22} {cell(m['mapped_ms'], 8)} {cell(m['first_paint_ms'], 9)}"
              f" {cell(m['complete_ms'], 8)} {cell(m['settled_ms'], 8)}"
              f" {cell(mib('hwm_kib'), 8)} {cell(mib('settled_hwm_kib'), 11)}")

    def ratio_row(label, r):
        print(f"  {label:22} {cell(r['mapped_ms'], 8, '{:.2f}')} {cell(r['first_paint_ms'], 9, '{:.2f}')}"
              f" {cell(r['complete_ms'], 8, '{:.2f}')} {cell(r['settled_ms'], 8, '{:.2f}')}"
              f" {cell(r['hwm_kib'], 8, '{:.2f}')} {cell(r['settled_hwm_kib'], 11, '{:.2f}')}")

    if "before" in samples:
        row("before, ms", med["before"])
        ratio_row("before, ratio", {k: ratio_of(k, "before") for k in KEYS})
    row("kxzuzizuv95 title, ms", med["program"])
    row("bare Qt window, ms", med["bare"])
    ratio_row("ratio", ratios)
    for who, label in (("program", "kxzuzizuv95"), ("bare", "bare window")):
        for key, name in (("complete_ms", "frame"), ("mapped_ms", "mapped")):
            got = [r[key] for r in samples[who] if r.get(key) is not None]
            if got:
                print(f"  {label} {name}: {min(got):.1f} to {max(got):.1f} ms over the runs")

    verdicts = []

    def judge(what, value, budget):
        ok = value is not None and value <= budget
        verdicts.append(ok)
        shown = "-" if value is None else f"{value:5.2f}"
        verdict = "ok" if ok else ("NOT MEASURED" if value is None else "OVER BUDGET")
        print(f"  ratio {what:24} {shown:>5} (budget <= {budget:.2f})  {verdict}")

    judge("first complete frame", ratios["complete_ms"], FRAME_BUDGET)
    judge("map", ratios["mapped_ms"], MAP_BUDGET)
    judge("peak memory" + (", settled" if memory_key == "settled_hwm_kib" else ", at the map"),
          ratios[memory_key], MEMORY_BUDGET)
    return med, ratios, memory_key, all(verdicts)


def report_screens(args, tours, bare_times, watcher):
    """Prints each screen's first showing and judges it. Returns (figures by
    screen, the bare window's (create, show), all within budget)."""
    screens = sorted({name for t in tours for name in t})
    shows = {}
    print(f"\nfirst showing of each screen, medians of {args.tours} tours: the program's own"
          f" create and show (KX_TIMING), and the click to the first complete frame (X DAMAGE):")
    print(f"  {'screen':8} {'create ms':>10} {'show ms':>8} {'paint ms':>9} {'frame ms':>9} {'settled ms':>11}")
    ok_shows = True
    for name in screens:
        got = [t[name] for t in tours if name in t]
        fig = {k: median_of(g.get(k) for g in got) for k in ("create", "show", "paint", "frame", "settled")}
        total = median_of(g.get("create", 0.0) + g.get("show", 0.0) for g in got)
        shows[name] = {"create_ms": fig["create"], "show_ms": fig["show"], "total_ms": total,
                       "paint_ms": fig["paint"], "frame_ms": fig["frame"], "settled_ms": fig["settled"]}
        if any(t.get(name, {}).get("title") for t in tours):
            mark = "(the title screen: at start, above)"
        else:
            judged = fig["frame"] if fig["frame"] is not None else total
            ok = judged is not None and judged < SHOW_BUDGET_MS
            ok_shows = ok_shows and ok
            mark = "ok" if ok else "OVER BUDGET"
        print(f"  {name:8} {cell(fig['create'], 10, '{:.2f}')} {cell(fig['show'], 8, '{:.2f}')}"
              f" {cell(fig['paint'], 9, '{:.2f}')} {cell(fig['frame'], 9, '{:.2f}')}"
              f" {cell(fig['settled'], 11, '{:.2f}')}  {mark}")
    bare_create = statistics.median(t[0] for t in bare_times)
    bare_show = statistics.median(t[1] for t in bare_times)
    print(f"  {'bare':8} {bare_create:10.2f} {bare_show:8.2f}"
          "  (the bare Qt window's own create and show, for comparison)")
    print(f"  budget: the first complete frame under {SHOW_BUDGET_MS:.0f} ms after the click"
          + ("" if watcher else " (without the watcher: create + show)"))
    if not tours:
        print("  no tour completed")
        ok_shows = False
    return shows, (bare_create, bare_show), ok_shows


def report_enters(args, tours):
    """Prints each screen's Enter time and judges it. Returns (ms by screen,
    all within budget)."""
    screens = sorted({name for t in tours for name in t})
    print(f"\nEnter in the first box to the last box repainted, in the program (KX_TIMING), "
          f"medians of {args.tours} tours:")
    ok_enters = True
    enters = {}
    for name in screens:
        got = [t[name]["enter"] for t in tours if name in t and "enter" in t[name]]
        if not got:
            continue
        ms = statistics.median(got)
        ok = ms < ENTER_BUDGET_MS
        ok_enters = ok_enters and ok
        enters[name] = ms
        print(f"  {name:8} {ms:8.2f} ms  {'ok' if ok else 'OVER BUDGET'}")
    print(f"  budget: under {ENTER_BUDGET_MS:.0f} ms each")
    return enters, ok_enters


def main():
    args = parse_args()
    tools = Tools(args)
    samples, bare_times, tours = run_all(args, tools)
    method = ("frame watcher, MapNotify and DAMAGE" if tools.watcher
              else "xdotool polling, the map only")
    load = os.getloadavg()
    med, ratios, memory_key, ok_start = report_start(args, samples, method, load)
    shows, bare_show_ms, ok_shows = report_screens(args, tours, bare_times, tools.watcher)
    bare_create, bare_show = bare_show_ms
    enters, ok_enters = report_enters(args, tours)

    if args.json:
        with open(args.json, "w") as out:
            json.dump({
                "method": method,
                "load": load,
                "program": dict(med["program"], runs=samples["program"]),
                "bare": dict(med["bare"], runs=samples["bare"]),
                "ratios": ratios,
                "frame_ratio": ratios["complete_ms"], "map_ratio": ratios["mapped_ms"],
                "memory_ratio": ratios[memory_key], "memory_key": memory_key,
                "budgets": {"frame": FRAME_BUDGET, "map": MAP_BUDGET, "memory": MEMORY_BUDGET,
                            "show_ms": SHOW_BUDGET_MS, "enter_ms": ENTER_BUDGET_MS},
                "screens": shows,
                "title": next((name for t in tours for name in t if t[name].get("title")), None),
                "enter_ms": enters,
                "bare_show": {"create_ms": bare_create, "show_ms": bare_show},
            }, out, indent=1)
    return 0 if ok_start and ok_shows and ok_enters else 1


if __name__ == "__main__":
    sys.exit(main())
