#!/bin/sh
# sh no_window_test.sh <path of kxzuzizuv95>
#
# Starts the program where it cannot open a window: no display at all, an X
# display nobody answers, Wayland without a compositor, eglfs and linuxfb with
# nothing to show on, and lists of them. Each time it must end
# with status 1 (not the toolkit's abort), write exactly one line on standard
# error that names what could not be opened and what to set, and leave no
# core file in its working folder. Then, with an X server that answers, lists
# that begin with eglfs or linuxfb must open the window on X.
set -eu
program=$(CDPATH= cd -- "$(dirname -- "$1")" && pwd)/$(basename -- "$1")
tmp=$(mktemp -d)
lock=""
trap 'rm -rf "$tmp"; [ -z "$lock" ] || rm -f "$lock"' EXIT
mkdir "$tmp/runtime"
chmod 700 "$tmp/runtime"

# An X display number with no server behind it, held for the whole test by
# its lock file, taken as an X server takes one: created only where there is
# none, holding this shell's process number. No server starts on a number
# that is locked (one that finds the lock of an ended process takes it over).
# A number whose socket is there, in the file system or in the abstract
# namespace of a server in another folder tree, is passed over.
in_use() {
  [ -e "/tmp/.X11-unix/X$1" ] || grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2> /dev/null
}
n=90
while :; do
  if (set -C; printf '%10d\n' $$ > "/tmp/.X$n-lock") 2> /dev/null; then
    lock=/tmp/.X$n-lock
    in_use $n || break
    rm -f "$lock"
    lock=""
  fi
  n=$((n + 1))
  [ $n -lt 1000 ] || { echo "FAIL no X display number could be locked"; exit 1; }
done

failures=0
# check NAME TEXT-THE-LINE-HOLDS ENV-ASSIGNMENTS...
check() {
  name=$1 holds=$2
  shift 2
  rm -rf "$tmp/work"
  mkdir "$tmp/work"
  status=0
  (cd "$tmp/work" && ulimit -c unlimited 2>/dev/null || true
   cd "$tmp/work" && exec env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" "$@" \
     "$program") > "$tmp/out" 2> "$tmp/err" || status=$?
  lines=$(wc -l < "$tmp/err")
  line=$(head -n 1 "$tmp/err")
  problem=""
  [ "$status" -eq 1 ] || problem="exit status $status, not 1;"
  [ "$lines" -eq 1 ] || problem="$problem $lines lines on standard error, not 1;"
  case "$line" in
    "kxzuzizuv95: cannot open a window: "*"$holds"*"; set "*) ;;
    *) problem="$problem the line does not name '$holds' and what to set;" ;;
  esac
  if [ -n "$(ls -A "$tmp/work")" ]; then
    problem="$problem it left $(ls -A "$tmp/work");"
  fi
  if [ -z "$problem" ]; then
    echo "ok   $name: $line"
  else
    echo "FAIL $name: $problem"
    sed 's/^/     | /' "$tmp/err"
    failures=$((failures + 1))
  fi
}

check "no DISPLAY" "DISPLAY is not set"
check "an X display that does not answer" "the X display \":$n\" cannot be opened" DISPLAY=":$n"
check "Wayland without a compositor" "the Wayland display \"wayland-0\" cannot be opened" \
  QT_QPA_PLATFORM=wayland
check "the launcher's choice, neither answering" \
  "the X display \":$n\" cannot be opened, the Wayland display \"kx-none\" cannot be opened" \
  "QT_QPA_PLATFORM=xcb;wayland" DISPLAY=":$n" WAYLAND_DISPLAY=kx-none
# Platforms without X or Wayland: eglfs finds no display device (where the
# machine has one it might start, so it is tried only where there is none),
# and linuxfb starts without a screen when its frame buffer is missing.
if ! ls /dev/dri/card* > /dev/null 2>&1; then
  check "eglfs without a display device" "the Qt platform \"eglfs\" cannot start" \
    QT_QPA_PLATFORM=eglfs
fi
check "linuxfb without a frame buffer" "the Qt platform \"linuxfb\" cannot start" \
  QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0
# A list is tried in turn: after a platform that starts and then fails, the
# next one; the line names each.
check "linuxfb, then X, neither answering" \
  "the Qt platform \"linuxfb\" cannot start, the X display \":$n\" cannot be opened" \
  "QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0;xcb" DISPLAY=":$n"
if ! ls /dev/dri/card* > /dev/null 2>&1; then
  check "eglfs, then X, neither answering" \
    "the Qt platform \"eglfs\" cannot start, the X display \":$n\" cannot be opened" \
    "QT_QPA_PLATFORM=eglfs;xcb" DISPLAY=":$n"
fi

# With an X server that answers, a list whose first platform cannot start
# opens the window on X: the program keeps running, says nothing on standard
# error, and its window is on the display. (Needs Xvfb and xwininfo; skipped
# without them.)
# opens NAME PLATFORMS
opens() {
  name=$1
  rm -rf "$tmp/work"
  mkdir "$tmp/work"
  # A UTF-8 locale, as a desktop session has: in the "C" locale Qt 6.5 and
  # later say on standard error that they switch to C.UTF-8.
  (cd "$tmp/work" && exec env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" \
     LC_ALL=C.UTF-8 DISPLAY=":$display" QT_QPA_PLATFORM="$2" "$program") > "$tmp/out" 2> "$tmp/err" &
  pid=$!
  shown=""
  tries=0
  while [ $tries -lt 100 ] && kill -0 "$pid" 2> /dev/null; do
    if DISPLAY=":$display" xwininfo -root -tree 2> /dev/null | grep -q '"kxzuzizuv95"'; then
      shown=yes
      break
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  problem=""
  kill -0 "$pid" 2> /dev/null || problem="it ended;"
  [ -n "$shown" ] || problem="$problem no window on the display;"
  [ ! -s "$tmp/err" ] || problem="$problem it wrote on standard error;"
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  if [ -z "$problem" ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: $problem"
    sed 's/^/     | /' "$tmp/err"
    failures=$((failures + 1))
  fi
}
if command -v Xvfb > /dev/null && command -v xwininfo > /dev/null; then
  rm -f "$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$tmp/display" 2> /dev/null &
  xvfb=$!
  tries=0
  while [ ! -s "$tmp/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  display=$(cat "$tmp/display")
  if [ -n "$display" ]; then
    opens "eglfs, then X" "eglfs;xcb"
    opens "linuxfb, then X" "linuxfb:fb=/nonexistent/fb0;xcb"
  else
    echo "skip the lists that end on X: Xvfb did not start"
  fi
  kill "$xvfb" 2> /dev/null || true
  wait "$xvfb" 2> /dev/null || true
else
  echo "skip the lists that end on X: no Xvfb or xwininfo"
fi

[ "$failures" -eq 0 ]
