#!/usr/bin/env bash
# Prints the Debian archive this machine's apt takes its packages from, for
# the scripts that make fresh Debian systems: KX_MIRROR when it is set,
# otherwise the first URI of a "deb" source that is not a security archive,
# read from /etc/apt/sources.list and /etc/apt/sources.list.d/ in both forms
# (one-line *.list, deb822 *.sources; a deb822 stanza with "Enabled: no" is
# skipped). Sourced, it defines kx_apt_mirror; run, it prints the mirror.
# Exits 1 with a line on standard error when no source names one.

kx_apt_mirror() {
  if [[ -n ${KX_MIRROR:-} ]]; then
    printf '%s\n' "$KX_MIRROR"
    return 0
  fi
  local etc=${KX_APT_ETC:-/etc/apt} file uri
  local -a files=()
  [[ -f $etc/sources.list ]] && files+=("$etc/sources.list")
  for file in "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
    [[ -f $file ]] && files+=("$file")
  done
  for file in "${files[@]}"; do
    if [[ $file == *.sources ]]; then
      # deb822: stanzas split by blank lines; a stanza's Types, URIs,
      # Suites and Enabled fields, case-insensitive names.
      uri=$(awk '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" && suites !~ /-security/ &&
              uris !~ /security/) { split(uris, u, " "); print u[1]; found = 1; exit }
          types = ""; uris = ""; suites = ""; enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
          name = tolower($0); sub(/:.*/, "", name)
          value = $0; sub(/^[^:]*:[ \t]*/, "", value)
          if (name == "types") types = value
          else if (name == "uris") uris = value
          else if (name == "suites") suites = value
          else if (name == "enabled") enabled = tolower(value)
        }
        END { if (!found) flush() }' "$file")
    else
      # One line a source: deb [options] uri suite components...
      uri=$(awk '
        /^[ \t]*deb[ \t]/ {
          line = $0; sub(/^[ \t]*deb[ \t]+/, "", line)
          if (line ~ /^\[/) sub(/^\[[^]]*\][ \t]*/, "", line)
          split(line, f, /[ \t]+/)
          if (f[2] !~ /-security/ && f[1] !~ /security/) { print f[1]; exit }
        }' "$file")
    fi
    if [[ -n $uri ]]; then
      printf '%s\n' "$uri"
      return 0
    fi
  done
  echo "no Debian archive found in $etc/sources.list or $etc/sources.list.d/: set KX_MIRROR" >&2
  return 1
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  kx_apt_mirror
fi
