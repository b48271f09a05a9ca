#!/usr/bin/env python3
"""Start-up time and memory of the program against a bare Qt Widgets window.

Starts its own Xvfb (no window manager) and measures, for the program and for
bench/startup/bare_window in the same run, interleaved, after a warm-up:

  * the time from starting the process to the X server's first map of one of
    its windows (the title screen; the bare window), and
  * the peak resident memory (VmHWM of /proc/PID/status) right then,

both with bench/startup/map_watch (Xlib, MapNotify on the root window) when
it was built, else by polling `xdotool search --onlyvisible --pid` about
every millisecond. Prints the medians and their ratios to the bare window.

Then it tours the program's screens: started with KX_TIMING=1, it clicks
through the title screen and opens every screen of the main menu once
(where to click comes from bench/startup/screen_tour, which reads the screen
tables), and collects the "create" and "show" times the program prints for
each screen's first showing. Medians over --tours fresh starts.

Usage: startup.py BUILD_DIR [--runs N] [--warmup N] [--tours N] [--json FILE]
Standard library only; needs Xvfb and xdotool.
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

# Budgets: start to the title screen mapped and the peak memory then, as
# multiples of the bare window's; each screen's first showing, in ms.
START_BUDGET = 1.15
MEMORY_BUDGET = 1.15
SHOW_BUDGET_MS = 16.0
ENTER_BUDGET_MS = 2.0    # from Enter in a box to the last box repainted


def start_xvfb():
    """Starts Xvfb on a free display; returns (process, display name)."""
    if shutil.which("Xvfb") is None:
        sys.exit("startup.py: Xvfb is not installed (apt-get install xvfb)")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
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


def measure_with_watcher(watcher, command, env, cwd):
    result = subprocess.run([watcher, "--timeout-ms", "20000", "--"] + command, env=env, cwd=cwd,
                            capture_output=True, text=True)
    fields = dict(re.findall(r"(\w+)=([\d.]+)", result.stdout))
    if result.returncode != 0 or "mapped_ms" not in fields:
        raise RuntimeError(f"{command[0]}: no window mapped ({result.stderr.strip()})")
    return float(fields["mapped_ms"]), int(fields["hwm_kib"])


def measure_by_polling(command, env, cwd):
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            if visible_windows(process.pid, env):
                mapped = time.monotonic()
                return (mapped - start) * 1e3, status_kib(process.pid, "VmHWM:")
            if process.poll() is not None or time.monotonic() - start > 20:
                raise RuntimeError(f"{command[0]}: no window mapped")
            time.sleep(0.001)
    finally:
        end(process)


def tour(program, tour_tool, env, cwd):
    """One fresh start, every screen opened once; returns {screen: (create, show)}."""
    lines = subprocess.run([tour_tool], capture_output=True, text=True, check=True).stdout
    title = None
    screens = []
    boxes = {}
    for line in lines.splitlines():
        parts = line.split()
        if parts[0] == "title":
            title = (parts[1], int(parts[2]), int(parts[3]))
        elif parts[0] == "screen":
            screens.append((parts[1], int(parts[2]), int(parts[3]), int(parts[4]), int(parts[5])))
        elif parts[0] == "box":
            boxes[parts[1]] = (int(parts[2]), int(parts[3]))

    log_path = os.path.join(cwd, "timing.log")
    tour_env = dict(env, KX_TIMING="1")
    with open(log_path, "w") as log:
        process = subprocess.Popen([program], env=tour_env, cwd=cwd, stdout=subprocess.DEVNULL,
                                   stderr=log)
    times = {}

    def timing(screen, want="show", timeout=10.0):
        """Waits for the screen's `want` line ("show" or "enter")."""
        deadline = time.monotonic() + timeout
        while True:
            with open(log_path) as log:
                text = log.read()
            for kind, name, ms in re.findall(r"^(create|show|enter) (\S+): ([\d.]+) ms$", text, re.M):
                times.setdefault(name, {})[kind] = float(ms)
            if want in times.get(screen, {}):
                return
            if process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"the program printed no showing of {screen}")
            time.sleep(0.01)

    def click(x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       env=env, check=True)

    def back_to_menu(screen, x, y, tries=3):
        """Clicks the way back until the main menu stands alone."""
        for _ in range(tries):
            click(x, y)
            deadline = time.monotonic() + 3.0
            while time.monotonic() < deadline:
                if len(visible_windows(process.pid, env)) == 1:
                    return
                time.sleep(0.02)
        raise RuntimeError(f"the main menu did not come back alone after {screen}")

    try:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                       env=env, capture_output=True, timeout=20, check=True)
        timing(title[0])
        time.sleep(0.2)  # the title screen has painted
        back_to_menu(title[0], title[1], title[2])
        for screen, x, y, back_x, back_y in screens:
            time.sleep(0.1)
            click(x, y)
            timing(screen)
            time.sleep(0.2)
            if screen in boxes:
                # A number and Enter in the first box: the program prints the
                # time from the key to the last box repainted.
                click(*boxes[screen])
                subprocess.run(["xdotool", "type", "12"], env=env, check=True)
                subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
                timing(screen, "enter")
            back_to_menu(screen, back_x, back_y)
    finally:
        end(process)
    return {name: (t.get("create", 0.0), t.get("show", 0.0), t.get("enter")) for name, t in times.items()}


def bare_timing(bare, env, cwd):
    """The bare window's own create and show times, for comparison."""
    result = subprocess.run(
        ["timeout", "-s", "TERM", "3", bare], env=dict(env, KX_TIMING="1"), cwd=cwd,
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = dict(re.findall(r"^(create|show) bare: ([\d.]+) ms$", result.stderr, re.M))
    return float(found.get("create", 0.0)), float(found.get("show", 0.0))


def ratio(a, b):
    return a / b if b else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory")
    parser.add_argument("--runs", type=int, default=15, help="measured starts of each (default 15)")
    parser.add_argument("--warmup", type=int, default=3, help="starts of each first (default 3)")
    parser.add_argument("--tours", type=int, default=3, help="screen tours (default 3)")
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()

    program = os.path.join(args.build, "app", "kxzuzizuv95")
    bare = os.path.join(args.build, "bench", "startup", "bare_window")
    watcher = os.path.join(args.build, "bench", "startup", "map_watch")
    tour_tool = os.path.join(args.build, "bench", "startup", "screen_tour")
    for path in (program, bare, tour_tool):
        if not os.access(path, os.X_OK):
            sys.exit(f"startup.py: {path} is not built (Qt and KX_BUILD_BENCH are needed)")
    if shutil.which("xdotool") is None:
        sys.exit("startup.py: xdotool is not installed (apt-get install xdotool)")
    use_watcher = os.access(watcher, os.X_OK)

    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="kx-startup-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "KX_TIMING")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    # The program's working directory (settings.kx would be read here): empty.
    cwd = os.path.join(work, "cwd")
    os.mkdir(cwd)

    def measure(command):
        if use_watcher:
            return measure_with_watcher(watcher, command, env, cwd)
        return measure_by_polling(command, env, cwd)

    try:
        for _ in range(args.warmup):
            measure([program])
            measure([bare])
        samples = {"program": [], "bare": []}
        for _ in range(args.runs):  # interleaved: both see the same load
            samples["program"].append(measure([program]))
            samples["bare"].append(measure([bare]))
        bare_times = [bare_timing(bare, env, cwd) for _ in range(args.tours)]
        tours = []
        for _ in range(args.tours):
            try:
                tours.append(tour(program, tour_tool, env, cwd))
            except (RuntimeError, subprocess.SubprocessError) as error:
                print(f"startup.py: a screen tour failed: {error}", file=sys.stderr)
    finally:
        end(xvfb)
        shutil.rmtree(work, ignore_errors=True)

    med = {}
    for who, runs in samples.items():
        med[who] = (statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs))
    start_ratio = ratio(med["program"][0], med["bare"][0])
    memory_ratio = ratio(med["program"][1], med["bare"][1])

    method = "MapNotify watcher" if use_watcher else "xdotool polling"
    print(f"start-up, {args.runs} runs after {args.warmup} warm-up starts each ({method}), medians:")
    print(f"  {'':24} {'mapped ms':>10} {'peak MiB':>9}")
    for who, label in (("program", "kxzuzizuv95 title"), ("bare", "bare Qt window")):
        ms, kib = med[who]
        spread = [r[0] for r in samples[who]]
        print(f"  {label:24} {ms:10.1f} {kib / 1024:9.1f}   (mapped {min(spread):.1f} to {max(spread):.1f} ms)")
    ok_start = start_ratio <= START_BUDGET
    ok_memory = memory_ratio <= MEMORY_BUDGET
    print(f"  ratio start  {start_ratio:5.2f} (budget {START_BUDGET:.2f})  {'ok' if ok_start else 'OVER BUDGET'}")
    print(f"  ratio memory {memory_ratio:5.2f} (budget {MEMORY_BUDGET:.2f})  {'ok' if ok_memory else 'OVER BUDGET'}")

    screens = sorted({name for t in tours for name in t})
    shows = {}
    print(f"\nfirst showing of each screen, in the program (KX_TIMING), medians of {args.tours} tours:")
    print(f"  {'screen':8} {'create ms':>10} {'show ms':>8} {'total ms':>9}")
    ok_shows = True
    for name in screens:
        got = [t[name] for t in tours if name in t]
        create = statistics.median(g[0] for g in got)
        show = statistics.median(g[1] for g in got)
        total = statistics.median(g[0] + g[1] for g in got)
        ok = total < SHOW_BUDGET_MS
        ok_shows = ok_shows and ok
        shows[name] = {"create_ms": create, "show_ms": show, "total_ms": total}
        print(f"  {name:8} {create:10.2f} {show:8.2f} {total:9.2f}  {'ok' if ok else 'OVER BUDGET'}")
    bare_create = statistics.median(t[0] for t in bare_times)
    bare_show = statistics.median(t[1] for t in bare_times)
    print(f"  {'bare':8} {bare_create:10.2f} {bare_show:8.2f} {bare_create + bare_show:9.2f}"
          "  (the bare Qt window, for comparison)")
    print(f"  budget: under {SHOW_BUDGET_MS:.0f} ms each (create + show)")
    if not tours:
        print("  no tour completed")
        ok_shows = False

    print(f"\nEnter in the first box to the last box repainted, in the program (KX_TIMING), "
          f"medians of {args.tours} tours:")
    ok_enters = True
    enters = {}
    for name in screens:
        got = [t[name][2] for t in tours if name in t and t[name][2] is not None]
        if not got:
            continue
        ms = statistics.median(got)
        ok = ms < ENTER_BUDGET_MS
        ok_enters = ok_enters and ok
        enters[name] = ms
        print(f"  {name:8} {ms:8.2f} ms  {'ok' if ok else 'OVER BUDGET'}")
    print(f"  budget: under {ENTER_BUDGET_MS:.0f} ms each")

    if args.json:
        with open(args.json, "w") as out:
            json.dump({
                "method": method,
                "program": {"mapped_ms": med["program"][0], "hwm_kib": med["program"][1],
                            "runs": samples["program"]},
                "bare": {"mapped_ms": med["bare"][0], "hwm_kib": med["bare"][1],
                         "runs": samples["bare"]},
                "start_ratio": start_ratio, "memory_ratio": memory_ratio,
                "budgets": {"start": START_BUDGET, "memory": MEMORY_BUDGET, "show_ms": SHOW_BUDGET_MS},
                "screens": shows,
                "enter_ms": enters,
                "bare_show": {"create_ms": bare_create, "show_ms": bare_show},
            }, out, indent=1)
    return 0 if ok_start and ok_memory and ok_shows and ok_enters else 1


if __name__ == "__main__":
    sys.exit(main())
