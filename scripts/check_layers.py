#!/usr/bin/env python3
"""Holds every #include under src/ to the build's layer graph.

The graph is written by CMake (cmake/layers.cmake) from the targets' link lines: which folder
each module is, what each target links and passes on, and which third-party headers belong
to which library. A file may include its own module, the modules its module may use (what it
links, and what those pass on) and the third-party headers of libraries in that set. An
include of one of our own headers also brings in the third-party headers that header reaches,
so a module cannot see Bullet or GL through another module's header either.

Prints one line per fault, FILE:LINE: what is wrong, and exits 1 when there is any.
Usage: check_layers.py GRAPH_FILE SRC_DIR [--root DIR] (file names are shown relative to DIR,
default the parent of SRC_DIR).
       check_layers.py GRAPH_FILE --table   prints what each module links as the Markdown
table of docs/ARCHITECTURE.md.
"""

import argparse
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


class Graph:
    def __init__(self):
        self.modules = {}   # folder under src/ -> target
        self.links = {}     # target -> everything it links
        self.exports = {}   # target -> what it passes on
        self.headers = []   # (pattern, target), first match wins

    @staticmethod
    def read(path):
        g = Graph()
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                kind, rest = words[0], words[1:]
                if kind == "module" and len(rest) == 2:
                    g.modules[rest[0].rstrip("/")] = rest[1]
                elif kind == "links" and rest:
                    g.links[rest[0]] = rest[1:]
                elif kind == "exports" and rest:
                    g.exports[rest[0]] = rest[1:]
                elif kind == "headers" and len(rest) == 2:
                    g.headers.append((rest[1], rest[0]))
                else:
                    raise ValueError(f"{path}:{number}: cannot read '{line.strip()}'")
        return g

    def usable(self, target):
        """The targets whose headers `target` may include: itself, what it links, and
        everything those pass on, transitively."""
        seen = {target}
        pending = list(self.links.get(target, [])) + list(self.exports.get(target, []))
        while pending:
            t = pending.pop()
            if t in seen:
                continue
            seen.add(t)
            pending.extend(self.exports.get(t, []))
        return seen

    def module_of(self, rel):
        """The module folder holding the src/-relative path `rel` (deepest match), or None."""
        parts = rel.split("/")
        for n in range(len(parts) - 1, -1, -1):
            folder = "/".join(parts[:n]) if n else "."
            if folder in self.modules:
                return folder
        return None

    def library_of(self, name):
        for pattern, target in self.headers:
            if fnmatch.fnmatchcase(name, pattern):
                return target
        return None


def read_includes(path):
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                found.append((number, m.group(1) == "<", m.group(2)))
    return found


def source_files(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, src).replace(os.sep, "/"), path


def check(graph, src, root):
    files = dict(source_files(src))
    includes = {rel: read_includes(path) for rel, path in files.items()}
    faults = []

    # Third-party libraries each of our files reaches through its own includes.
    reached = {}

    def libraries_reached(rel, stack=()):
        if rel in reached:
            return reached[rel]
        if rel in stack:
            return {}
        found = {}
        for number, angled, name in includes.get(rel, []):
            if angled:
                lib = graph.library_of(name)
                if lib:
                    found.setdefault(lib, name)
            elif name in files:
                for lib, header in libraries_reached(name, stack + (rel,)).items():
                    found.setdefault(lib, header)
        reached[rel] = found
        return found

    for rel in sorted(files):
        shown = os.path.relpath(files[rel], root).replace(os.sep, "/")
        folder = graph.module_of(rel)
        if folder is None:
            faults.append(f"{shown}:1: not in any module of the build (add its folder to src/CMakeLists.txt)")
            continue
        target = graph.modules[folder]
        usable = graph.usable(target)
        for number, angled, name in includes[rel]:
            where = f"{shown}:{number}"
            if angled:
                lib = graph.library_of(name)
                if lib and lib not in usable:
                    faults.append(f"{where}: <{name}> belongs to {lib}, which {target} does not link")
                continue
            if "/" not in name:
                faults.append(f'{where}: "{name}": include our headers by their path under src/')
                continue
            other = graph.module_of(name)
            if other is None or name not in files:
                faults.append(f'{where}: "{name}" is not a file of any module under src/')
                continue
            other_target = graph.modules[other]
            if other_target not in usable:
                faults.append(f'{where}: "{name}" is in {other_target}, which {target} does not link')
                continue
            for lib, header in sorted(libraries_reached(name).items()):
                if lib not in usable:
                    faults.append(f'{where}: "{name}" brings in <{header}> of {lib}, '
                                  f"which {target} does not link")
    return faults


def short_name(graph, target):
    """A module by its folder (platform modules and packages by their last part); a library
    by the name people call it."""
    folders = {t: f for f, t in graph.modules.items()}
    if target in folders:
        folder = folders[target]
        return folder.split("/")[-1] if folder.startswith("platform/") else folder
    names = {"hw_bullet": "Bullet", "nlohmann_json::nlohmann_json": "nlohmann-json",
             "OpenGL::GL": "GL", "Threads::Threads": "Threads"}
    return names.get(target, target.split("::")[-1])


def table(graph):
    lines = ["| module | links |", "|---|---|"]
    for folder, target in graph.modules.items():
        if folder == ".":
            continue
        links = graph.links.get(target, [])
        exported = set(graph.exports.get(target, []))
        public = [short_name(graph, t) for t in links if t in exported]
        private = [short_name(graph, t) for t in links if t not in exported]
        shown = ", ".join(public) + (f" [{', '.join(private)}]" if private else "")
        name = folder[len("platform/"):] if folder.startswith("platform/packages/") else folder
        lines.append(f"| {name} | {shown} |")
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("graph")
    parser.add_argument("src", nargs="?")
    parser.add_argument("--root")
    parser.add_argument("--table", action="store_true")
    args = parser.parse_args(argv)
    try:
        graph = Graph.read(args.graph)
    except (OSError, ValueError) as e:
        print(f"layers: {e}", file=sys.stderr)
        return 2
    if args.table:
        print(table(graph))
        return 0
    if not args.src:
        parser.error("SRC_DIR is needed unless --table is given")
    root = args.root or os.path.dirname(os.path.abspath(args.src))
    faults = check(graph, args.src, root)
    for line in faults:
        print(line)
    if faults:
        print(f"layers: {len(faults)} include(s) break the layers (graph: {args.graph})")
        return 1
    print(f"layers: every include under {args.src} keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
