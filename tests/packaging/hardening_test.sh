#!/bin/sh
# sh hardening_test.sh <built program> <compiler id, as CMake names it>
#
# Checks a built program for the hardening Debian builds with: a
# position-independent executable, relocations read-only after start-up
# (GNU_RELRO) and bound at once (BIND_NOW), the stack protector
# (__stack_chk_fail) and libc calls checked by _FORTIFY_SOURCE (__*_chk).
#
# The program's one checked call is fprintf's, which glibc's headers fortify
# in C++ only through a GCC builtin (__va_arg_pack): a Clang build may call no
# checked function at all, and then that check reports and does not fail.
set -eu
program=$1
compiler=$2
failures=0
# check NAME COMMAND-OUTPUT EXTENDED-REGEX
check() {
  if printf '%s\n' "$2" | grep -Eq -- "$3"; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    failures=$((failures + 1))
  fi
}

header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")

check "position-independent executable (Type DYN)" "$header" '^ *Type: *DYN '
check "read-only relocations (GNU_RELRO)" "$segments" '^ *GNU_RELRO '
check "immediate binding (BIND_NOW)" "$dynamic" '\(FLAGS\) .*BIND_NOW|\(FLAGS_1\) .*[ :]NOW( |$)'
check "stack protector (__stack_chk_fail)" "$symbols" ' UND __stack_chk_fail(@|$)'
fortified=' UND __[a-z0-9_]+_chk(@|$)'
if [ "$compiler" = GNU ] || printf '%s\n' "$symbols" | grep -Eq -- "$fortified"; then
  check "fortified libc calls (__*_chk)" "$symbols" "$fortified"
else
  echo "none fortified libc calls (__*_chk): $compiler fortifies none of this program's calls"
fi

[ "$failures" -eq 0 ]
