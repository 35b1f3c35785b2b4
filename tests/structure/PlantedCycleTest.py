#!/usr/bin/env python3
"""The cycle budget (scripts/check-layering --cycles --budget --edges) on the project's own tree
with includes planted in a copy of it: a tool that includes its concrete canvas again, closing the
cycle the canvas framework broke, is refused even when one include each way between two other
cycles ties them into one, so that the number of cycles stays what it was.

    PlantedCycleTest.py PATH-OF-check-layering ROOT LIST BUDGET
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = ROOT = LIST = BUDGET = None

# The tool's include of its concrete canvas, which the tools gave up for the host interface.
TOOL = ("canvas/design/AlignTool.cpp", "canvas/design/OrvixCanvas.h")
# Two cycles of the platform layer with no include between them: the main thread's timer, and a
# picture with its drawing.
TIED = (("platform/Timer.cpp", "platform/Picture.h"), ("platform/Picture.cpp", "platform/Timer.h"))


def mirror(root, into):
    """A tree of links to every file of `root` (its build folders and hidden ones left out)."""
    root = os.path.abspath(root)
    for directory, subdirs, names in os.walk(root):
        rel = os.path.relpath(directory, root)
        subdirs[:] = [d for d in subdirs if not d.startswith((".", "build")) or rel != "."]
        os.makedirs(os.path.join(into, rel), exist_ok=True)
        for name in names:
            os.symlink(os.path.join(directory, name), os.path.join(into, rel, name))


def plant(tree, rel, included):
    """Adds `#include "included"` at the end of the file `rel` of the linked tree."""
    path = os.path.join(tree, rel)
    with open(os.path.realpath(path), encoding="utf-8") as original:
        text = original.read()
    os.unlink(path)
    with open(path, "w", encoding="utf-8") as planted:
        planted.write(text + f'#include "{included}"\n')


def cycles(tree, *options):
    return subprocess.run([sys.executable, CHECK, "--cycles", *options, tree],
                          capture_output=True, text=True, check=False)


def counts(result):
    """(cycles, files in them) from the check's first line."""
    words = result.stdout.splitlines()[0].split()
    return int(words[0]), int(words[words.index("files", 10) - 1])


class PlantedCycle(unittest.TestCase):
    def test_a_tool_including_its_canvas_is_refused_though_the_cycles_stay_as_many(self):
        with tempfile.TemporaryDirectory() as work:
            tree = os.path.join(work, "tree")
            mirror(ROOT, tree)
            before = cycles(tree, "--budget", BUDGET, "--edges", LIST)
            self.assertEqual(before.returncode, 0, before.stdout[-2000:] + before.stderr)
            cycle_count, file_count = counts(before)

            plant(tree, *TOOL)
            for rel, included in TIED:
                plant(tree, rel, included)
            after = cycles(tree, "--budget", BUDGET, "--edges", LIST)

            # What a budget of cycles could not see: as many cycles as before, more files in them.
            planted_cycles, planted_files = counts(after)
            self.assertEqual(planted_cycles, cycle_count, after.stdout[:300])
            self.assertGreater(planted_files, file_count)
            self.assertEqual(after.returncode, 1, after.stdout[:300])
            self.assertIn(f"more than the {BUDGET} allowed", after.stderr)
            # Each planted include is named where it is written.
            for rel, included in (TOOL, *TIED):
                lines = [line for line in after.stdout.splitlines()
                         if line.startswith(rel + ":") and f'#include "{included}"' in line]
                self.assertEqual(len(lines), 1, f"{rel} including {included}:\n{after.stdout[-3000:]}")
                self.assertIn(": cycle-edge: ", lines[0])

            # The list alone refuses the tool's include, whatever the budget; and a cycle broken
            # leaves its includes in the list, which then says so.
            stale_list = os.path.join(work, "list.txt")
            shutil.copy(LIST, stale_list)
            with open(stale_list, "a", encoding="utf-8") as listed:
                listed.write("platform/Timer -> platform/Nowhere\n")
            unbudgeted = cycles(tree, "--edges", stale_list)
            self.assertEqual(unbudgeted.returncode, 1)
            self.assertIn(f"{TOOL[0]}:", unbudgeted.stdout)
            self.assertIn("stale-cycle-edge: platform/Timer -> platform/Nowhere", unbudgeted.stdout)


if __name__ == "__main__":
    CHECK, ROOT, LIST, BUDGET = sys.argv[1:5]
    del sys.argv[1:5]
    unittest.main()
