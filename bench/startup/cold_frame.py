#!/usr/bin/env python3
"""The title screen's first complete frame and peak memory beside a bare Qt
window's, with a cold font cache and with busy cores.

Starts its own Xvfb (no window manager) and runs the program and
bench/startup/bare_window in turn under bench/startup/frame_watch, in four
conditions: warm or cold font cache (cold: a font cache folder of its own,
empty, for every start, so that the font configuration scans every font file,
as on a first start after fonts were installed), on idle CPUs or on CPUs that
busy loops keep loaded (the program and its floor pinned to the same ones).
Prints the medians of the first complete frame and of VmHWM once painting has
settled, and their ratios to the bare window's.

Usage: cold_frame.py BUILD_DIR [--program PATH] [--runs N] [--busy N]
Standard library only; needs Xvfb and the frame watcher.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "scripts"))
from quit_time import FONTS_CONF, pinned  # noqa: E402
from startup import end, start_xvfb  # noqa: E402


def one_start(watch, command, env, cpus, work, cold):
    """(frame ms, settled VmHWM KiB), or None when no frame came."""
    run_env = dict(env)
    if cold:
        cache = tempfile.mkdtemp(prefix="fc-cache-", dir=work)
        conf = os.path.join(cache, "fonts.conf")
        with open(conf, "w") as f:
            f.write(FONTS_CONF.format(cache=cache))
        run_env.update(FONTCONFIG_FILE=conf, XDG_CACHE_HOME=cache)
    cwd = tempfile.mkdtemp(prefix="cwd-", dir=work)
    out = subprocess.run([watch, "--timeout-ms", "30000", "--", command], env=run_env, cwd=cwd,
                         preexec_fn=pinned(cpus), capture_output=True, text=True).stdout
    figures = dict(line.split("=", 1) for line in out.split() if "=" in line)
    if "complete_ms" not in figures or "settled_hwm_kib" not in figures:
        return None
    return float(figures["complete_ms"]), int(figures["settled_hwm_kib"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory")
    parser.add_argument("--program", help="the program to measure (default BUILD/app/kxzuzizuv95)")
    parser.add_argument("--runs", type=int, default=15, help="starts of each, each case (default 15)")
    parser.add_argument("--busy", type=int, default=2, help="CPUs for both, kept busy by a loop "
                        "each in the busy cases (default 2)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.abspath(args.program or os.path.join(build, "app", "kxzuzizuv95"))
    watch = os.path.join(build, "bench", "startup", "frame_watch")
    bare = os.path.join(build, "bench", "startup", "bare_window")
    for path in (program, watch, bare):
        if not os.access(path, os.X_OK):
            sys.exit(f"cold_frame.py: {path} is not built")

    cpus = set(sorted(os.sched_getaffinity(0))[-args.busy:])
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="kx-cold-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "KX_TIMING") and not k.startswith("QT_")}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    results = {}
    try:
        for busy in (False, True):
            loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"],
                                      preexec_fn=pinned({cpu})) for cpu in cpus] if busy else []
            try:
                for cold in (False, True):
                    for _ in range(args.runs):
                        for what, command in (("title", program), ("bare", bare)):
                            got = one_start(watch, command, env, cpus, work, cold)
                            if got is not None:
                                results.setdefault((busy, cold, what), []).append(got)
            finally:
                for loop in loops:
                    end(loop)
    finally:
        end(xvfb)
        subprocess.run(["rm", "-rf", work])

    print(f"medians of {args.runs} interleaved starts each, on CPUs {sorted(cpus)}; "
          f"load average {os.getloadavg()[0]:.1f}")
    print(f"{'case':<18} {'frame ms':>9} {'bare ms':>9} {'ratio':>6}  "
          f"{'MiB':>6} {'bare MiB':>8} {'ratio':>6}")
    for busy in (False, True):
        for cold in (False, True):
            title = results.get((busy, cold, "title"), [])
            floor = results.get((busy, cold, "bare"), [])
            case = f"{'cold' if cold else 'warm'}, {'busy' if busy else 'idle'}"
            if not title or not floor:
                print(f"{case:<18} no frame")
                continue
            frame = statistics.median(t[0] for t in title)
            bare_frame = statistics.median(t[0] for t in floor)
            mib = statistics.median(t[1] for t in title) / 1024
            bare_mib = statistics.median(t[1] for t in floor) / 1024
            print(f"{case:<18} {frame:>9.1f} {bare_frame:>9.1f} {frame / bare_frame:>6.2f}  "
                  f"{mib:>6.1f} {bare_mib:>8.1f} {mib / bare_mib:>6.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
