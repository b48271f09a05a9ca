#!/bin/sh
# sh launcher_test.sh <path of kxzuzizuv95-launch>
#
# Runs a copy of the launcher beside a stand-in program that reports the
# folder it was started in, its platform variable and its arguments, and
# checks, case by case, the folder the launcher chose. Where it has no folder
# of its own, the program starts in the launcher's folder (here /) after a
# note on standard error.
set -eu
launcher=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/bin" "$tmp/home" "$tmp/locked"
mkdir -p "$tmp/taken"
: > "$tmp/plain-file"
: > "$tmp/taken/kxzuzizuv95"
cp "$launcher" "$tmp/bin/kxzuzizuv95-launch"
cat > "$tmp/bin/kxzuzizuv95" <<'STUB'
#!/bin/sh
printf '%s|%s|%s\n' "$(pwd)" "$QT_QPA_PLATFORM" "$*"
STUB
chmod +x "$tmp/bin/kxzuzizuv95-launch" "$tmp/bin/kxzuzizuv95"

failures=0
nl='
'
# check NAME EXPECTED-OUTPUT ENV-ASSIGNMENTS...
# (the launcher started from / by its full path)
check() {
  name=$1 expected=$2
  shift 2
  actual=$(cd / && env -i PATH=/usr/bin:/bin "$@" "$tmp/bin/kxzuzizuv95-launch" a 'b c' 2>&1) || true
  compare "$name" "$expected" "$actual"
}
compare() {
  name=$1 expected=$2 actual=$3
  if [ "$actual" = "$expected" ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: expected '$expected', got '$actual'"
    failures=$((failures + 1))
  fi
}

check "no XDG_CONFIG_HOME: a folder in ~/.config" \
  "$tmp/home/.config/kxzuzizuv95|xcb;wayland|a b c" HOME="$tmp/home"
check "absolute XDG_CONFIG_HOME" \
  "$tmp/xdg/kxzuzizuv95|xcb;wayland|a b c" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/xdg"
check "relative XDG_CONFIG_HOME is ignored" \
  "$tmp/home/.config/kxzuzizuv95|xcb;wayland|a b c" HOME="$tmp/home" XDG_CONFIG_HOME=rel
check "a folder name with blanks and a quote" \
  "$tmp/my \"conf\"/kxzuzizuv95|xcb;wayland|a b c" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/my \"conf\""
check "the user's platform choice stands" \
  "$tmp/home/.config/kxzuzizuv95|wayland|a b c" HOME="$tmp/home" QT_QPA_PLATFORM=wayland
check "no HOME and no XDG_CONFIG_HOME: starts where it was started" \
  "kxzuzizuv95-launch: HOME is not set; starting in /$nl/|xcb;wayland|a b c"
check "a home that cannot hold the folder: starts where it was started" \
  "kxzuzizuv95-launch: cannot use $tmp/plain-file/.config/kxzuzizuv95; starting in /$nl/|xcb;wayland|a b c" \
  HOME="$tmp/plain-file"
check "a folder name taken by a file: starts where it was started" \
  "kxzuzizuv95-launch: cannot use $tmp/taken/kxzuzizuv95; starting in /$nl/|xcb;wayland|a b c" \
  HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/taken"
# A relative HOME would put the folder under wherever the launcher happens to
# be started (here the scratch folder, so that a failure leaves nothing behind).
actual=$(cd "$tmp" && env -i PATH=/usr/bin:/bin HOME=home "$tmp/bin/kxzuzizuv95-launch" x 2>&1) \
  || true
compare "a relative HOME is no home: starts where it was started" \
  "kxzuzizuv95-launch: HOME is not an absolute path; starting in $tmp$nl$tmp|xcb;wayland|x" "$actual"
# A folder another user owns could hold a settings file of theirs, or have one
# swapped in under the program.
mkdir -p "$tmp/foreign/kxzuzizuv95"
chmod 777 "$tmp/foreign/kxzuzizuv95"
# Only root can give a folder away.
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$tmp/foreign/kxzuzizuv95"
  check "a folder another user owns: starts where it was started" \
    "kxzuzizuv95-launch: cannot use $tmp/foreign/kxzuzizuv95; starting in /$nl/|xcb;wayland|a b c" \
    HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/foreign"
else
  echo "skip a folder another user owns: not running as root"
fi
# Permissions hold back every user but root.
if [ "$(id -u)" -ne 0 ]; then
  chmod 555 "$tmp/locked"
  check "a home without write permission: starts where it was started" \
    "kxzuzizuv95-launch: cannot use $tmp/locked/.config/kxzuzizuv95; starting in /$nl/|xcb;wayland|a b c" \
    HOME="$tmp/locked"
  chmod 755 "$tmp/locked"
else
  echo "skip a home without write permission: running as root"
fi

# Started by a relative path, the launcher still finds the program beside it
# after changing folder, and not one on the search path.
actual=$(cd "$tmp" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" bin/kxzuzizuv95-launch x 2>&1) || true
compare "started by a relative path" "$tmp/home/.config/kxzuzizuv95|xcb;wayland|x" "$actual"

# New folders are private to the user.
mode=$(stat -c %a "$tmp/home/.config/kxzuzizuv95")
if [ "$mode" != 700 ]; then
  echo "FAIL the new folder has mode $mode, not 700"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
