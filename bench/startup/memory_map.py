#!/usr/bin/env python3
"""Where the program's resident memory goes, beside the bare Qt window's.

Starts its own Xvfb (no window manager) and runs the program and
bench/startup/bare_window in turn, interleaved; once the first second is
over (--settle-ms) it reads each one's VmHWM and the resident size of every
mapping in /proc/PID/smaps, summed by what is mapped (a file, [heap], the
anonymous mappings, which hold the threads' stacks), then ends it. Prints the
medians of VmHWM and, for each mapping that differs by at least --min-kib
between the two, both sizes and the difference, largest first.

File pages count where the process has mapped them: the kernel maps up to 16
pages around each page touched that the page cache already holds, so a
library of which one function is called shows 64 KiB or more.

Usage: memory_map.py BUILD_DIR [--program PATH] [--runs N] [--settle-ms N] [--min-kib N]
Standard library only; needs Xvfb.
"""

import argparse
import collections
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(
    os.path.dirname(os.path.abspath(__file__)))), "scripts"))
from startup import end, start_xvfb  # noqa: E402


def resident_by_mapping(pid):
    """{what is mapped: resident KiB} of a running process."""
    sizes = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and not fields[0].endswith(":"):
                name = fields[5] if len(fields) > 5 else "[anonymous]"
                if name.startswith("[stack:") or name.startswith("[anon"):
                    name = "[anonymous]"
            elif fields[0] == "Rss:":
                sizes[name] += int(fields[1])
    return sizes


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory")
    parser.add_argument("--program", help="the program (default BUILD/app/kxzuzizuv95)")
    parser.add_argument("--runs", type=int, default=5, help="starts of each (default 5)")
    parser.add_argument("--settle-ms", type=int, default=1500,
                        help="from the start to the reading (default 1500)")
    parser.add_argument("--min-kib", type=int, default=16,
                        help="the smallest difference listed (default 16)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    programs = {
        "program": os.path.abspath(args.program or os.path.join(build, "app", "kxzuzizuv95")),
        "bare": os.path.join(build, "bench", "startup", "bare_window"),
    }
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    peaks = collections.defaultdict(list)
    sizes = collections.defaultdict(lambda: collections.defaultdict(list))
    try:
        for _ in range(args.runs):
            for who, path in programs.items():
                process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                time.sleep(args.settle_ms / 1000)
                peaks[who].append(peak_kib(process.pid))
                for name, kib in resident_by_mapping(process.pid).items():
                    sizes[name][who].append(kib)
                end(process)
    finally:
        end(xvfb)

    def median(name, who):
        values = sizes[name][who]
        return statistics.median(values + [0] * (args.runs - len(values)))

    program, bare = (statistics.median(peaks[who]) for who in programs)
    print(f"VmHWM, medians of {args.runs} starts each: program {program / 1024:.1f} MiB, "
          f"bare window {bare / 1024:.1f} MiB, ratio {program / bare:.3f}")
    rows = [(median(n, "program"), median(n, "bare"), n) for n in sizes]
    rows = [r for r in rows if abs(r[0] - r[1]) >= args.min_kib]
    print(f"{'program KiB':>12} {'bare KiB':>9} {'difference':>10}  mapping")
    for p, b, name in sorted(rows, key=lambda r: -abs(r[0] - r[1])):
        print(f"{p:12.0f} {b:9.0f} {p - b:+10.0f}  {name}")


if __name__ == "__main__":
    main()
