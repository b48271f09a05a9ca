#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all: the number texts
# against the bare std::from_chars / std::to_chars calls, the Enter
# conversion of every category against its floor, the calculator session,
# the drawing after a screen's showing, the start-up of the program against a
# bare Qt window (scripts/startup.py, on its own Xvfb), and the time from a
# close request or "Quit" to the end of the process on a busy machine
# (bench/startup/quit_time.py), and the first frame and memory with a cold
# font cache and busy cores (bench/startup/cold_frame.py). Ends with a summary
# of every ratio against its budget.
#
#   scripts/bench.sh [BUILD_DIR]      (default: build-bench beside the sources)
#
# KX_BENCH_REPETITIONS (default 9) sets the repetitions of each benchmark
# (medians are compared), KX_STARTUP_RUNS (default 15) the measured starts,
# KX_QUIT_RUNS (default 5) the starts of each quit case, KX_COLD_RUNS (default
# 9) the starts of each cold-cache and busy case.
# The exit status is 0 when every budget is met, 1 otherwise; the tests do
# not run this.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build-bench}
bash "$here/scripts/setup.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF \
  -DKX_BUILD_BENCH=ON -DKX_BUILD_UI=ON
cmake --build "$build" -j "$(nproc)"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
repetitions=${KX_BENCH_REPETITIONS:-9}
common=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_out_format=json)

run_bench() {  # name, path; a benchmark over its budget does not stop the others
  local name=$1 exe=$2
  if [[ ! -x $exe ]]; then
    echo "== $name: not built"
    return
  fi
  echo "== $name"
  "$exe" "${common[@]}" --benchmark_out="$results/$name.json" || true
}
run_bench numtext "$build/bench/numtext/numtext_bench"
run_bench units "$build/bench/units/units_bench"
run_bench calc "$build/bench/calc/calc_bench"
run_bench paint "$build/bench/startup/paint_bench"

echo "== start-up"
python3 "$here/scripts/startup.py" "$build" --runs "${KX_STARTUP_RUNS:-15}" \
  --json "$results/startup.json" || true

echo "== quit and close requests on a busy machine with a cold font cache (shown, not judged)"
python3 "$here/bench/startup/quit_time.py" "$build" --runs "${KX_QUIT_RUNS:-5}" || true

echo "== the first frame and memory with a cold font cache and busy cores (shown, not judged)"
python3 "$here/bench/startup/cold_frame.py" "$build" --runs "${KX_COLD_RUNS:-9}" || true

python3 - "$results" <<'EOF'
import json, os, sys

results = sys.argv[1]
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(name):
    """Each benchmark of one executable: its median run (the single run when
    there are no repetitions), with its CPU time in ns as "ns"."""
    path = os.path.join(results, name + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    found = {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("run_type") == "iteration" and run["run_name"] in found:
            continue
        found[run["run_name"]] = dict(run, ns=run["cpu_time"] * scale[run["time_unit"]])
    return found


rows = []  # (what, figure, budget, ok)


def check(what, value, budget, ok, fmt="{:.2f}"):
    rows.append((what, fmt.format(value), budget, ok))


numtext = load("numtext")
# FormatNumber is judged as the screens call it, with the pattern read once
# per conversion; the "Text" rows read the pattern text at every call and
# are shown unjudged, as is NumberToText beside the scientific to_chars call
# that gives the same 15 digits. ParseNumber's budget is 1.3 times
# from_chars, each writer's 1.5 times its to_chars call.
for name, wrapper, bare, budget in (
        ("ParseNumber", "ParseNumber", "BareFromChars", 1.30),
        ("NumberToText", "NumberToText", "BareToCharsGeneral15", 1.50),
        ("FormatNumberFixed", "FormatNumberFixed", "BareToCharsFixed5", 1.50),
        ("FormatNumberScientific", "FormatNumberScientific", "BareToCharsScientific5", 1.50),
        ("FormatNumberFixedText", "FormatNumberFixedText", "BareToCharsFixed5", None),
        ("FormatNumberScientificText", "FormatNumberScientificText", "BareToCharsScientific5", None),
        ("NumberToTextScientific14", "NumberToText", "BareToCharsScientific14", None)):
    # The verdict is the paired ratio (the two passes taking turns); the
    # quotient of the separately run benchmarks is shown beside it.
    paired = numtext.get("Paired/" + name, {}).get("ratio")
    if paired is None:
        continue
    extra = ""
    if wrapper in numtext and bare in numtext:
        extra = f" (separately {numtext[wrapper]['ns'] / numtext[bare]['ns']:.2f})"
    rows.append((f"{wrapper} / {bare}", f"{paired:.2f}{extra}",
                 f"<= {budget:.2f}" if budget else "-",
                 (paired <= budget) if budget else None))

units = load("units")
enters = {k[len("Enter/"):]: v for k, v in units.items() if k.startswith("Enter/")}
floors = {k[len("Floor/"):]: v["ns"] for k, v in units.items() if k.startswith("Floor/")}
largest = max((int(e["boxes"]) for e in enters.values()), default=0)
for label, e in enters.items():
    n = int(e["boxes"])
    floor = floors.get(str(n))
    if n == largest and floor:
        r = e["ns"] / floor
        check(f"Enter {label} ({n} boxes) / its floor", r, "<= 1.50", r <= 1.50)
for label, e in enters.items():
    n = int(e["boxes"])
    floor = floors.get(str(n))
    extra = f" ({e['ns'] / floor:.2f} x floor)" if floor else ""
    rows.append((f"Enter {label} ({n} boxes), ns", f"{e['ns']:.0f}{extra}", "< 2000", e["ns"] < 2000))

for name, run in load("calc").items():
    ns = run["ns"]
    rows.append((f"{name} (32 keys), ns", f"{ns:.0f} ({ns / 32:.0f} per key)", "-", None))

paint = {k: v["ns"] for k, v in load("paint").items()}
for name in ("MarbleImage/1", "MarbleImage/2", "ProgramIcon"):
    if name in paint:
        rows.append((f"{name}, ms", f"{paint[name] / 1e6:.2f}", "-", None))
if "PaintTitleScreen" in paint and "PaintBareWindow" in paint:
    rows.append(("paint title screen / bare window",
                 f"{paint['PaintTitleScreen'] / paint['PaintBareWindow']:.1f}"
                 f" ({paint['PaintTitleScreen'] / 1e6:.2f} ms)", "-", None))

startup_path = os.path.join(results, "startup.json")
if os.path.exists(startup_path):
    with open(startup_path) as f:
        s = json.load(f)
    p, b, budgets = s["program"], s["bare"], s["budgets"]
    if s.get("frame_ratio") is not None and p.get("complete_ms") is not None:
        check(f"start to title's first complete frame / bare ({p['complete_ms']:.1f} / {b['complete_ms']:.1f} ms)",
              s["frame_ratio"], f"<= {budgets['frame']:.2f}", s["frame_ratio"] <= budgets["frame"])
    else:
        rows.append(("start to title's first complete frame", "not measured", "-", False))
    if p.get("first_paint_ms") is not None:
        rows.append((f"start to first paint, settled, ms (bare {b['first_paint_ms']:.1f}, {b['settled_ms']:.1f})",
                     f"{p['first_paint_ms']:.1f}, {p['settled_ms']:.1f}", "-", None))
    check(f"start to title mapped / bare ({p['mapped_ms']:.1f} / {b['mapped_ms']:.1f} ms)",
          s["map_ratio"], f"<= {budgets['map']:.2f}", s["map_ratio"] <= budgets["map"])
    key = s["memory_key"]
    check(f"peak memory {'settled' if key == 'settled_hwm_kib' else 'at the map'} / bare"
          f" ({p[key] / 1024:.1f} / {b[key] / 1024:.1f} MiB)",
          s["memory_ratio"], f"<= {budgets['memory']:.2f}", s["memory_ratio"] <= budgets["memory"])
    if key != "hwm_kib":
        rows.append((f"peak memory at the map / bare ({p['hwm_kib'] / 1024:.1f} / {b['hwm_kib'] / 1024:.1f} MiB)",
                     f"{s['ratios']['hwm_kib']:.2f}", "-", None))
    for name, t in sorted(s["screens"].items()):
        if t.get("frame_ms") is not None:
            rows.append((f"click to first complete frame {name}, ms (create + show {t['total_ms']:.2f})",
                         f"{t['frame_ms']:.2f}", "< 16", t["frame_ms"] < 16))
        elif name != s.get("title"):
            rows.append((f"first showing {name} (create + show), ms", f"{t['total_ms']:.2f}", "< 16",
                         t["total_ms"] < 16))
    for name, ms in sorted(s.get("enter_ms", {}).items()):
        rows.append((f"Enter to the last box repainted, {name}, ms", f"{ms:.2f}", "< 2", ms < 2))
else:
    rows.append(("start-up", "not measured", "-", False))

width = max(len(r[0]) for r in rows)
print("\n==== summary: figure against budget (medians)")
for what, value, budget, ok in rows:
    mark = "" if ok is None else ("ok" if ok else "OVER BUDGET")
    print(f"  {what:<{width}}  {value:>22}  {budget:>8}  {mark}")
missed = [r for r in rows if r[3] is False]
print(f"\n{len(missed)} budget(s) missed" if missed else "\nevery budget met")
sys.exit(1 if missed else 0)
EOF
