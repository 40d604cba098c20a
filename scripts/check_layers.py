#!/usr/bin/env python3
"""Holds every #include under src/ to the build's layer graph.

The graph is written by CMake (cmake/layers.cmake) from the targets' link lines: which folder
each module is, what each target links and passes on, and which third-party headers belong
to which library. A file may include its own module, the modules its module may use (what it
links, and what those pass on) and the third-party headers of libraries in that set. An
include of one of our own headers also brings in the third-party headers that header reaches,
so a module cannot see Bullet or GL through another module's header either.

The links themselves point down only: a module may link only modules listed before it in
src/CMakeLists.txt, and with --drawing, only modules on lower floors of the layer drawing in
docs/ARCHITECTURE.md, or peers on its own floor where the drawing shows the arrow
(`render/ -> ui/`). Every module must stand on a floor of the drawing.

A module's public face is its headers; a header in an `internal/` folder of the module, or
whose opening comment says `// Internal to MODULE ...`, is for the module's own files only.

Prints one line per fault, FILE:LINE: what is wrong, and exits 1 when there is any.
Usage: check_layers.py GRAPH_FILE SRC_DIR [--root DIR] [--drawing DOC] (file names are shown
relative to DIR, default the parent of SRC_DIR).
       check_layers.py GRAPH_FILE --table   prints what each module links as the Markdown
table of docs/ARCHITECTURE.md; --write-table DOC puts it into DOC, --check-table DOC fails
when DOC's table differs.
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


INTERNAL_MARK = re.compile(r"^//\s*Internal to \S+")


def is_internal(rel, path):
    """A header its module keeps to itself: under an internal/ folder, or marked so in its
    opening comment (the lines before the first line that is not a comment)."""
    if "/internal/" in f"/{rel}":
        return True
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.startswith("//"):
                return False
            if INTERNAL_MARK.match(line):
                return True
    return False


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
            if other != folder and is_internal(name, files[name]):
                faults.append(f'{where}: "{name}" is internal to {other_target}')
                continue
            for lib, header in sorted(libraries_reached(name).items()):
                if lib not in usable:
                    faults.append(f'{where}: "{name}" brings in <{header}> of {lib}, '
                                  f"which {target} does not link")
    return faults


FOLDER_TOKEN = re.compile(r"^[a-z0-9][a-z0-9/_-]*/$")


class Drawing:
    """The floors of the layer drawing: the first fenced block of the document. A floor is the
    lines between two lines that start with `|`; each line of it opens with module folders
    (`scenes/  automation/`, a folder's last part is enough when it is unique), where
    `a/ -> b/` says that a may link its peer b. Folders that name no module yet are skipped
    (a floor drawn before its module is added)."""

    def __init__(self):
        self.floors = []     # lists of module folders, top floor first
        self.arrows = set()  # (folder, folder): the first may link the second
        self.line_of = {}    # folder -> line of the drawing

    @staticmethod
    def read(path, graph):
        d = Drawing()
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        start = next((i for i, l in enumerate(lines) if l.startswith("```")), None)
        if start is None:
            raise ValueError(f"{path}:1: no drawing (a fenced block) to read the floors from")
        floor = []
        for number in range(start + 2, len(lines) + 1):
            line = lines[number - 1]
            if line.startswith("```"):
                break
            if line.strip().startswith("|"):
                if floor:
                    d.floors.append(floor)
                floor = []
                continue
            previous, arrow = None, False
            for word in line.split():
                if word == "->":
                    arrow = True
                    continue
                if not FOLDER_TOKEN.match(word):
                    break
                folder = d.resolve(word.rstrip("/"), graph)
                if folder is None:
                    previous, arrow = None, False
                    continue
                if arrow and previous:
                    d.arrows.add((previous, folder))
                if folder not in floor:
                    floor.append(folder)
                d.line_of.setdefault(folder, number)
                previous, arrow = folder, False
        if floor:
            d.floors.append(floor)
        return d

    @staticmethod
    def resolve(name, graph):
        if name in graph.modules:
            return name
        matches = [f for f in graph.modules if f.endswith("/" + name)]
        return matches[0] if len(matches) == 1 else None

    def floor_of(self, folder):
        for number, floor in enumerate(self.floors):
            if folder in floor:
                return number
        return None


def link_line(src, folder, target):
    """The line of the module's CMakeLists.txt that names the linked target, else 1."""
    path = os.path.join(src, folder, "CMakeLists.txt")
    try:
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if re.search(rf"(^|[\s(]){re.escape(target)}($|[\s)])", line.split("#")[0]):
                    return path, number
    except OSError:
        pass
    return path, 1


def check_links(graph, src, root, drawing=None, drawing_path=None):
    """Links that point up the list of modules, or across or up the drawing's floors."""
    faults = []
    order = list(graph.modules.items())  # (folder, target) in src/CMakeLists.txt's order
    position = {target: n for n, (_, target) in enumerate(order)}
    folder_of = {target: folder for folder, target in order}
    shown_doc = os.path.relpath(drawing_path, root).replace(os.sep, "/") if drawing_path else ""
    for folder, target in order:
        if folder == ".":
            continue
        if drawing and drawing.floor_of(folder) is None:
            path, _ = link_line(src, folder, target)
            shown = os.path.relpath(path, root).replace(os.sep, "/")
            faults.append(f"{shown}:1: {target} stands on no floor of the drawing in {shown_doc}")
        for other in graph.links.get(target, []):
            if other not in position or other == target:
                continue
            path, number = link_line(src, folder, other)
            where = f"{os.path.relpath(path, root).replace(os.sep, '/')}:{number}"
            if position[other] > position[target]:
                faults.append(f"{where}: {target} links {other}, which src/CMakeLists.txt lists "
                              "after it (links point down only)")
                continue
            if not drawing:
                continue
            mine, theirs = drawing.floor_of(folder), drawing.floor_of(folder_of[other])
            if mine is None or theirs is None:
                continue
            if theirs < mine:
                faults.append(f"{where}: {target} links {other}, which stands on a floor above it "
                              f"in {shown_doc}")
            elif theirs == mine and (folder, folder_of[other]) not in drawing.arrows:
                faults.append(f"{where}: {target} links its peer {other}, an arrow {shown_doc} "
                              "does not draw")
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


TABLE_HEAD = "| module | links |"


def table_span(lines):
    """The first and one past the last line of the document's table, or None."""
    start = next((i for i, l in enumerate(lines) if l.strip() == TABLE_HEAD), None)
    if start is None:
        return None
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return start, end


def sync_table(graph, doc, write):
    """Writes the table into the document, or says where it differs; 0 when in step."""
    with open(doc, encoding="utf-8") as f:
        lines = f.read().split("\n")
    span = table_span(lines)
    if span is None:
        print(f"{doc}:1: no table headed '{TABLE_HEAD}' to keep in step with the build")
        return 1
    start, end = span
    wanted = table(graph).split("\n")
    if lines[start:end] == wanted:
        return 0
    if write:
        lines[start:end] = wanted
        with open(doc, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        return 0
    differs = next((i for i, (a, b) in enumerate(zip(lines[start:end], wanted)) if a != b),
                   min(end - start, len(wanted)))
    print(f"{doc}:{start + differs + 1}: the table of links differs from the build's; "
          f"write it with: python3 scripts/check_layers.py build/ci/layers.txt --write-table {doc}")
    return 1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("graph")
    parser.add_argument("src", nargs="?")
    parser.add_argument("--root")
    parser.add_argument("--drawing")
    parser.add_argument("--table", action="store_true")
    parser.add_argument("--write-table")
    parser.add_argument("--check-table")
    args = parser.parse_args(argv)
    try:
        graph = Graph.read(args.graph)
    except (OSError, ValueError) as e:
        print(f"layers: {e}", file=sys.stderr)
        return 2
    if args.table:
        print(table(graph))
        return 0
    if args.write_table or args.check_table:
        return sync_table(graph, args.write_table or args.check_table, bool(args.write_table))
    if not args.src:
        parser.error("SRC_DIR is needed unless --table is given")
    root = args.root or os.path.dirname(os.path.abspath(args.src))
    drawing = None
    if args.drawing:
        try:
            drawing = Drawing.read(args.drawing, graph)
        except (OSError, ValueError) as e:
            print(f"layers: {e}", file=sys.stderr)
            return 2
    faults = check_links(graph, args.src, root, drawing, args.drawing) + check(graph, args.src, root)
    for line in faults:
        print(line)
    if faults:
        print(f"layers: {len(faults)} link(s) or include(s) break the layers (graph: {args.graph})")
        return 1
    print(f"layers: every link and include under {args.src} keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
