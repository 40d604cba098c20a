#!/usr/bin/env python3
"""Writes the manual page haulwise.6 at build time.

The options come from the binary's own --help and the controls from the README's controls
table, so the page cannot drift from either. Usage:
    make_manpage.py HAULWISE_BINARY README.md VERSION OUT.6
"""
import re
import subprocess
import sys


def roff(text):
    """Plain text as roff: backslashes and hyphens escaped, no line starting a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\n".join("\\&" + line if line[:1] in (".", "'") else line for line in text.split("\n"))


def options_from_help(help_text):
    """[(flags, description)] from lines '  --flag ARG   text' and their indented continuations."""
    options = []
    for line in help_text.splitlines():
        m = re.match(r"^  (-\S.*?)(?:\s{2,}(.*))?$", line)
        if m:
            options.append([m.group(1).strip(), (m.group(2) or "").strip()])
        elif options and re.match(r"^\s{4,}\S", line):
            options[-1][1] += " " + line.strip()
    if not options:
        sys.exit("make_manpage: no options found in --help")
    return options


def controls_from_readme(readme):
    """[(action, keyboard, gamepad)] from the first table after '## Controls'."""
    section = readme.split("\n## Controls", 1)
    if len(section) < 2:
        sys.exit("make_manpage: README.md has no '## Controls' section")
    rows = []
    for line in section[1].splitlines():
        if line.startswith("## "):
            break
        if not line.startswith("|") or re.match(r"^\|[-| ]+\|$", line):
            if rows and not line.startswith("|"):
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if cells[:1] == ["action"]:
            continue
        rows.append((cells + ["", "", ""])[:3])
    if not rows:
        sys.exit("make_manpage: README.md's controls table is empty")
    return rows


def page(version, options, controls):
    out = [
        '.TH HAULWISE 6 "" "haulwise %s" "Games"' % version,
        ".SH NAME",
        "haulwise \\- drive an oil tanker through a city with traffic and signals",
        ".SH SYNOPSIS",
        ".B haulwise",
        "[\\fIOPTIONS\\fR]",
        ".SH DESCRIPTION",
        roff("A 3D tanker-truck driving game: fill the tank at the refinery on odd levels, "
             "deliver to the marked petrol pump on even ones, through a city with signalled "
             "intersections. Water and obstacles fail a level; completed levels pay cash that "
             "buys trucks in the garage. With --headless the same game runs without a window, "
             "for tests and scripted play."),
        ".SH OPTIONS",
    ]
    for flags, text in options:
        out += [".TP", "\\fB%s\\fR" % roff(flags), roff(text)]
    out += [".SH CONTROLS",
            roff("Every on-screen button works with a finger or the mouse; keyboard and "
                 "gamepad reach the same buttons.")]
    for action, keyboard, gamepad in controls:
        keys = "; ".join(p for p in (("keyboard: " + keyboard) if keyboard else "",
                                     ("gamepad: " + gamepad) if gamepad else "") if p)
        out += [".TP", roff(action), roff(keys or "on-screen only")]
    out += [
        ".SH FILES",
        ".TP", "\\fI$XDG_DATA_HOME/haulwise/\\fR (or \\fB\\-\\-data\\-dir\\fR)",
        roff("The preference store: progress, cash, trucks owned and settings; "
             "haulwise.lock keeps a second game off the same folder."),
        ".TP", "\\fI$XDG_STATE_HOME/haulwise/haulwise.log\\fR",
        roff("This run's log (the previous run's as haulwise.log.1)."),
        ".TP", "\\fI$XDG_STATE_HOME/haulwise/analytics.jsonl\\fR",
        roff("The local analytics log, one JSON object a line; past 1 MB it becomes "
             "analytics.jsonl.1."),
        ".TP", "\\fI$XDG_CONFIG_HOME/haulwise/ads.json\\fR",
        roff("Optional ad settings, such as minSecondsBetweenFullScreenAds."),
        ".SH ENVIRONMENT",
        ".TP", ".B HW_ASSETS",
        roff("Where the game reads its assets; otherwise ../share/haulwise/assets beside the "
             "binary."),
        ".SH EXIT STATUS",
        roff("0 on a normal exit or a passed scenario; 1 when a scenario's expectation fails "
             "or the game's own content is refused; 2 for a bad command line or script."),
        "",
    ]
    return "\n".join(out)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    binary, readme_path, version, out_path = sys.argv[1:]
    help_text = subprocess.run([binary, "--help"], check=True, capture_output=True, text=True).stdout
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    text = page(version, options_from_help(help_text), controls_from_readme(readme))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
