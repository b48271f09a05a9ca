#!/usr/bin/env python3
"""releases_test.py CMAKE CHANGELOG_CMAKE METAINFO CHANGELOG FIXTURE

The AppStream <releases> are made from the changelog by a CMake step. Here
dpkg-parsechangelog, Debian's own reader of that format, is the oracle: for
the project's changelog and for a fixture of several entries (semicolons,
brackets, markup characters, a one-digit day), every entry must come out as
one <release> of the same version and date, with the entry's items in order.
The built metadata must carry the releases of the project's changelog.
"""
import datetime
import email.utils
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

cmake, changelog_cmake, metainfo, changelog, fixture = sys.argv[1:6]


def expected(path):
    """(version, date, items) of every entry, as dpkg-parsechangelog reads it."""
    out = subprocess.run(["dpkg-parsechangelog", "-l", path, "--all", "--format", "rfc822"],
                         check=True, capture_output=True, text=True).stdout
    entries = []
    for block in out.strip().split("\n\n"):
        fields = dict(re.findall(r"^(Version|Date): (.*)$", block, re.M))
        changes = block.split("\nChanges:\n", 1)[1]
        items, item = [], None
        for line in changes.splitlines():
            text = line[1:] if line.startswith(" ") else line
            if re.match(r"^ \S+ \(", line):  # the entry's header
                continue
            if text.startswith("  * "):
                item = [text[4:].strip()]
                items.append(item)
            elif item is not None and text.strip() not in ("", "."):
                item.append(text.strip())
        date = email.utils.parsedate_to_datetime(fields["Date"]).date()
        entries.append((fields["Version"], date.isoformat(), [" ".join(i) for i in items]))
    return entries


def releases(root):
    return [(r.get("version"), r.get("date"), [li.text for li in r.iter("li")])
            for r in root.iter("release")]


def generated(path):
    """The <releases> the CMake step makes of a changelog."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "print.cmake")
        with open(script, "w") as f:
            f.write(f'include("{changelog_cmake}")\n'
                    f'kx_read_changelog("{path}")\n'
                    'file(WRITE "${OUT}" "<releases>\\n${KX_APPSTREAM_RELEASES}</releases>\\n")\n')
        out = os.path.join(tmp, "releases.xml")
        subprocess.run([cmake, f"-DOUT={out}", "-P", script], check=True)
        return releases(ET.parse(out).getroot())


failures = 0


def check(name, want, got):
    global failures
    if want == got:
        print(f"ok   {name}")
    else:
        failures += 1
        print(f"FAIL {name}\n     expected {want}\n     got      {got}")


check("the project's changelog", expected(changelog), generated(changelog))
check("several entries", expected(fixture), generated(fixture))
check("the built metadata", expected(changelog), releases(ET.parse(metainfo).getroot()))
sys.exit(1 if failures else 0)
