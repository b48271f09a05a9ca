#!/usr/bin/env bash
# Sourced by the scripts that run sanitizer builds: kx_leaks_checkable
# succeeds where LeakSanitizer can run, and fails, with one line on standard
# error, where it cannot: under ptrace (strace, gdb) and under qemu-user
# emulation, where it cannot stop the program's threads to look for leaks
# and aborts the program at its exit. The callers then set detect_leaks=0,
# and AddressSanitizer and UndefinedBehaviorSanitizer check all the rest.

kx_leaks_checkable() {
  local tracer exe why=
  # This shell's own entries, read by other processes: under qemu-user a
  # program's reading of its own /proc entries shows the emulated program,
  # another's shows the emulator.
  tracer=$(awk '/^TracerPid:/ { print $2 }' "/proc/$$/status" 2> /dev/null || true)
  exe=$(readlink "/proc/$$/exe" 2> /dev/null || true)
  if [[ -n $tracer && $tracer != 0 ]]; then
    why="under ptrace (traced by process $tracer)"
  elif [[ $exe == *qemu* ]]; then
    why="under emulation ($exe)"
  else
    return 0
  fi
  echo "leaks are not checked here: LeakSanitizer cannot run $why (detect_leaks=0);" \
    "the sanitizers check everything else" >&2
  return 1
}
