#!/usr/bin/env bash
# Checks the project's own C++ sources, every finding a failure:
# - their layout, against .clang-format (clang-format --dry-run);
# - clang-tidy's checks of .clang-tidy, over the compile commands of a
#   configured build (the fuzz targets' through the build they have inside
#   it), in parallel.
#
#   scripts/lint.sh [BUILD_DIR]     (default: build/ of the source tree)
#
# Run by scripts/test.sh after its build. CLANG_FORMAT, CLANG_TIDY and
# RUN_CLANG_TIDY name other versions of the tools (clang-format-19 ...),
# KX_LINT_JOBS the number of clang-tidy processes (default: one a core).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
clang_format=${CLANG_FORMAT:-clang-format}
clang_tidy=${CLANG_TIDY:-clang-tidy}
run_clang_tidy=${RUN_CLANG_TIDY:-run-clang-tidy}
jobs=${KX_LINT_JOBS:-$(nproc)}

for tool in "$clang_format" "$clang_tidy"; do
  if ! command -v "$tool" > /dev/null; then
    echo "lint: $tool is not installed (apt-get install clang-format clang-tidy)" >&2
    exit 1
  fi
done

# The tracked sources, or in a tree without git every source outside the
# build folders.
cd "$here"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t sources < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
                           -type f -print | sed 's|^\./||' | sort)
fi

status=0
echo "lint: layout of ${#sources[@]} files ($("$clang_format" --version | head -n 1))"
if ! "$clang_format" --dry-run --Werror "${sources[@]}"; then
  echo "lint: the layout differs from .clang-format (clang-format -i FILE... sets it)" >&2
  status=1
fi

# clang-tidy reads the compile commands of each build that compiles the file.
databases=("$build")
declare -A linted=()
[[ -f $build/fuzz/targets/compile_commands.json ]] && databases+=("$build/fuzz/targets")
for db in "${databases[@]}"; do
  if [[ ! -f $db/compile_commands.json ]]; then
    echo "lint: $db/compile_commands.json is missing: configure the build first" >&2
    exit 1
  fi
  # The compile commands of a g++ build carry warning options that clang does
  # not know (-Wno-restrict): clang-tidy passes over them.
  # The translation units of this build that are among the sources (not Qt's
  # generated files), as the regular expressions run-clang-tidy takes.
  mapfile -t units < <(python3 - "$db/compile_commands.json" "$here" "${sources[@]}" <<'EOF'
import json, os, re, sys
db, root, *sources = sys.argv[1:]
ours = {os.path.join(root, s) for s in sources if s.endswith(".cpp")}
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path in ours and path not in seen:
        seen.add(path)
        print(path)
EOF
  )
  # Each file once, in the first build that compiles it.
  fresh=()
  for unit in "${units[@]}"; do
    [[ -n ${linted[$unit]:-} ]] || fresh+=("$unit")
    linted[$unit]=1
  done
  units=("${fresh[@]}")
  ((${#units[@]})) || continue
  echo "lint: clang-tidy on ${#units[@]} files of $db ($("$clang_tidy" --version | grep -m 1 version))"
  if command -v "$run_clang_tidy" > /dev/null; then
    mapfile -t patterns < <(printf '%s\n' "${units[@]}" |
      python3 -c 'import re, sys; [print("^" + re.escape(l.rstrip("\n")) + "$") for l in sys.stdin]')
    "$run_clang_tidy" -quiet -j "$jobs" -p "$db" -clang-tidy-binary "$(command -v "$clang_tidy")" \
      -extra-arg=-Wno-unknown-warning-option "${patterns[@]}" > "$db/clang-tidy.log" 2>&1 || status=1
  else
    printf '%s\0' "${units[@]}" |
      xargs -0 -n 4 -P "$jobs" "$clang_tidy" -p "$db" --quiet --warnings-as-errors='*' \
        --extra-arg=-Wno-unknown-warning-option \
      > "$db/clang-tidy.log" 2>&1 || status=1
  fi
  # The findings, without the tools' own progress lines.
  if grep -E -A 3 '(warning|error):' "$db/clang-tidy.log" >&2; then status=1; fi
done

if ((status)); then
  echo "lint: findings above" >&2
  exit 1
fi
echo "lint: no findings"
