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
# With `whole` set, the line must be that text to the letter.
whole=""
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
  [ -z "$whole" ] || [ "$line" = "$whole" ] || problem="$problem the line is not '$whole';"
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

# check_line NAME WHAT-FAILED WHAT-TO-SET ENV-ASSIGNMENTS...: the line is
# "kxzuzizuv95: cannot open a window: WHAT-FAILED; set WHAT-TO-SET".
check_line() {
  whole="kxzuzizuv95: cannot open a window: $2; set $3"
  name=$1 failed=$2
  shift 3
  check "$name" "$failed" "$@"
  whole=""
}
set_x="DISPLAY to a running X server"
set_wayland="WAYLAND_DISPLAY to a running Wayland compositor (with the Qt Wayland plugin installed)"
set_platform="QT_QPA_PLATFORM to a platform that can start"
no_wayland="the Wayland display \"wayland-0\" cannot be opened"
no_x="the X display \":$n\" cannot be opened"
no_linuxfb="the Qt platform \"linuxfb\" cannot start"

check_line "no DISPLAY" "no X display (DISPLAY is not set)" "$set_x, or $set_platform"
check_line "an X display that does not answer" "$no_x" \
  "$set_x, or $set_platform" DISPLAY=":$n"
check_line "Wayland without a compositor" "$no_wayland" \
  "$set_wayland, or $set_platform" QT_QPA_PLATFORM=wayland
check_line "the launcher's choice, neither answering" \
  "$no_x, the Wayland display \"kx-none\" cannot be opened" \
  "$set_x, $set_wayland, or $set_platform" \
  "QT_QPA_PLATFORM=xcb;wayland" DISPLAY=":$n" WAYLAND_DISPLAY=kx-none
# Without QT_QPA_PLATFORM, a session that says it is Wayland may have Qt try
# Wayland before X: the line names both.
check_line "a Wayland session, neither answering" \
  "$no_wayland, $no_x" \
  "$set_wayland, $set_x, or $set_platform" XDG_SESSION_TYPE=wayland DISPLAY=":$n"
# Each display is named once, however many of the list's platforms use it
# and whatever their options.
check_line "a list that names X and Wayland twice" "$no_wayland, $no_x, $no_linuxfb" \
  "$set_wayland, $set_x, or $set_platform" \
  "QT_QPA_PLATFORM=wayland-egl;xcb:nograb;wayland;xcb;linuxfb:fb=/nonexistent/fb0" DISPLAY=":$n"
check_line "a list without a platform" "no Qt platform can start" "$set_platform" \
  "QT_QPA_PLATFORM=;"
# The names of the displays go into the line as printable characters only:
# it stays one line and carries no terminal controls.
controls=$(printf ':%s \033x\177' "$n")
check_line "terminal controls in the display names" \
  "the X display \":$n ?x?\" cannot be opened, the Wayland display \":$n ?x?\" cannot be opened" \
  "$set_x, $set_wayland, or $set_platform" \
  "QT_QPA_PLATFORM=xcb;wayland" DISPLAY="$controls" WAYLAND_DISPLAY="$controls"
# Platforms without X or Wayland: eglfs finds no display device (where the
# machine has one it might start, so it is tried only where there is none),
# and linuxfb starts without a screen when its frame buffer is missing.
if ! ls /dev/dri/card* > /dev/null 2>&1; then
  check_line "eglfs without a display device" "the Qt platform \"eglfs\" cannot start" \
    "$set_platform" QT_QPA_PLATFORM=eglfs
fi
check_line "linuxfb without a frame buffer" "$no_linuxfb" \
  "$set_platform" QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0
# A list is tried in turn: after a platform that starts and then fails, the
# next one; the line names each.
check_line "linuxfb, then X, neither answering" \
  "$no_linuxfb, $no_x" \
  "$set_x, or $set_platform" "QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0;xcb" DISPLAY=":$n"
if ! ls /dev/dri/card* > /dev/null 2>&1; then
  check_line "eglfs, then X, neither answering" \
    "the Qt platform \"eglfs\" cannot start, $no_x" \
    "$set_x, or $set_platform" "QT_QPA_PLATFORM=eglfs;xcb" DISPLAY=":$n"
  check_line "linuxfb, then eglfs, then X, none answering" \
    "$no_linuxfb, the Qt platform \"eglfs\" cannot start, $no_x" \
    "$set_x, or $set_platform" "QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0;eglfs;xcb" DISPLAY=":$n"
fi

# With an X server that answers, a list whose first platform cannot start
# opens the window on X: the program keeps running, says nothing on standard
# error but what the toolkit said while it started, and its window, of the
# program's class, is on the display. (Needs Xvfb and xwininfo; skipped
# without them.)
# opens NAME PLATFORMS [TEXT-STANDARD-ERROR-HOLDS]
opens() {
  name=$1 says=${3:-}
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
    # The screen's window, of the class the desktop entry names (StartupWMClass).
    if DISPLAY=":$display" xwininfo -root -tree 2> /dev/null |
        grep -q '("kxzuzizuv95" "kxzuzizuv95")'; then
      shown=yes
      break
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  problem=""
  kill -0 "$pid" 2> /dev/null || problem="it ended;"
  [ -n "$shown" ] || problem="$problem no window on the display;"
  if [ -z "$says" ]; then
    [ ! -s "$tmp/err" ] || problem="$problem it wrote on standard error;"
  elif [ "$(wc -l < "$tmp/err")" -ne 1 ] || ! grep -qF -- "$says" "$tmp/err"; then
    problem="$problem standard error is not one line that holds '$says';"
  fi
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
    # What the toolkit says while it starts is held until a platform has
    # started, then passed on, once.
    opens "an unknown platform, then X" "kx-none;xcb" 'platform plugin "kx-none"'
    # Only the platforms asked for are tried, though X would answer.
    check_line "linuxfb alone, with an X display that answers" \
      "$no_linuxfb" "$set_platform" \
      QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0 DISPLAY=":$display"
  else
    echo "skip the lists that end on X: Xvfb did not start"
  fi
  kill "$xvfb" 2> /dev/null || true
  wait "$xvfb" 2> /dev/null || true
else
  echo "skip the lists that end on X: no Xvfb or xwininfo"
fi

[ "$failures" -eq 0 ]
