#!/usr/bin/env python3
"""The layer check on the fixture tree beside this file, whose files and link lines carry
planted faults: each must be reported as FILE:LINE with what is wrong, the clean files and
links must not be named, and a graph the check cannot read is a usage error, not a pass. The
table of links in a document is checked against the graph and rewritten from it.

Usage: check_layers_test.py PATH_TO_check_layers.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixture")

# (file:line, what the line must say)
PLANTED = [
    ("src/engine/object.cpp:3", '"game/truck.h" is in hw_game, which hw_engine does not link'),
    ("src/game/truck.cpp:5",
     '"physics/world.h" brings in <btBulletDynamicsCommon.h> of hw_bullet, which hw_game does not link'),
    ("src/game/truck.cpp:6", "<LinearMath/btVector3.h> belongs to hw_bullet, which hw_game does not link"),
    ("src/screens/menu.cpp:2", '"game/truck.h" is in hw_game, which hw_screens does not link'),
    ("src/screens/menu.cpp:3", '"missing/widget.h" is not a file of any module under src/'),
    ("src/screens/menu.cpp:4", '"object.h": include our headers by their path under src/'),
    # Headers the engine keeps to itself: by folder and by the mark in their opening comment
    # (the engine's own files include them freely).
    ("src/game/truck.cpp:7", '"engine/internal/pool.h" is internal to hw_engine'),
    ("src/game/truck.cpp:8", '"engine/layout.h" is internal to hw_engine'),
    ("src/loose/stray.h:1", "not in any module of the build (add its folder to src/CMakeLists.txt)"),
    # Links: up the list of modules (with the include it lets through), to an undrawn peer,
    # to a floor above, and a module the drawing does not show.
    ("src/physics/CMakeLists.txt:2",
     "hw_physics links hw_game, which src/CMakeLists.txt lists after it (links point down only)"),
    ("src/radio/CMakeLists.txt:3", "hw_radio links its peer hw_game, an arrow ARCHITECTURE.md does not draw"),
    ("src/base/CMakeLists.txt:1", "hw_base links hw_game, which stands on a floor above it in ARCHITECTURE.md"),
    ("src/tools/CMakeLists.txt:1", "hw_tools stands on no floor of the drawing in ARCHITECTURE.md"),
]


def run(graph, src, *more):
    return subprocess.run([sys.executable, CHECK, graph, src, "--root", FIXTURE,
                           "--drawing", os.path.join(FIXTURE, "ARCHITECTURE.md"), *more],
                          capture_output=True, text=True)


def run_table(*args):
    return subprocess.run([sys.executable, CHECK, os.path.join(FIXTURE, "layers.txt"), *args],
                          capture_output=True, text=True)


class PlantedFaults(unittest.TestCase):
    def setUp(self):
        self.result = run(os.path.join(FIXTURE, "layers.txt"), os.path.join(FIXTURE, "src"))
        self.lines = [l for l in self.result.stdout.splitlines() if not l.startswith("layers:")]

    def test_fails(self):
        self.assertEqual(self.result.returncode, 1, self.result.stdout + self.result.stderr)

    def test_each_fault_is_named_with_its_file_and_line(self):
        for where, text in PLANTED:
            with self.subTest(where=where):
                self.assertIn(f"{where}: {text}", self.lines)

    def test_nothing_else_is_named(self):
        expected = {f"{where}: {text}" for where, text in PLANTED}
        self.assertEqual(set(self.lines) - expected, set())


class TableInTheDocument(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(FIXTURE, "ARCHITECTURE.md"), encoding="utf-8") as f:
            stale = f.read()
        self.doc = tempfile.NamedTemporaryFile("w", suffix=".md", delete=False)
        self.doc.write(stale)
        self.doc.close()

    def tearDown(self):
        os.unlink(self.doc.name)

    def test_a_stale_table_fails_naming_its_first_wrong_line(self):
        result = run_table("--check-table", self.doc.name)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{self.doc.name}:17: the table of links differs from the build's", result.stdout)

    def test_the_written_table_is_the_printed_one_and_then_in_step(self):
        self.assertEqual(run_table("--write-table", self.doc.name).returncode, 0)
        printed = run_table("--table").stdout
        with open(self.doc.name, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(printed.strip(), text)
        self.assertTrue(text.startswith("# The fixture's layers"), "the rest of the page is kept")
        self.assertEqual(run_table("--check-table", self.doc.name).returncode, 0)


class UnreadableGraph(unittest.TestCase):
    def test_bad_line_is_a_usage_error_naming_the_line(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write("module engine hw_engine\nlinkz hw_engine\n")
        try:
            result = run(f.name, os.path.join(FIXTURE, "src"))
        finally:
            os.unlink(f.name)
        self.assertEqual(result.returncode, 2)
        self.assertIn(f"{f.name}:2: cannot read 'linkz hw_engine'", result.stderr)


if __name__ == "__main__":
    CHECK = os.path.abspath(sys.argv.pop(1))
    unittest.main()
