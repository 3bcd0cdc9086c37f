"""A module that is not the program's own beside the program (of another
version, from before modules were stamped, or of this version with a table
of another size): the run that needs it ends with one Spanish line and exit
69, nothing on standard output, never a crash; the runs that do not need it
are untouched.
    module_version_edges_test.py BUILD_DIR/horalux OTHER_MODULE..."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
OTHERS = []
ICS = ["calendario", "2026", "4", "--formato", "ics"]


class OtherVersion(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="horalux-version-")
        # The program and its shared objects, horalux-ical to be swapped.
        source = os.path.dirname(BINARY)
        self.binary = os.path.join(self.tmp.name, "horalux")
        shutil.copy2(BINARY, self.binary)
        for name in os.listdir(source):
            if name.endswith(".so") and name != "horalux-ical.so":
                shutil.copy2(os.path.join(source, name), self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def run_copy(self, other, args):
        shutil.copy2(other, os.path.join(self.tmp.name, "horalux-ical.so"))
        return answered(subprocess.run([self.binary] + args, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60))

    def test_the_run_that_needs_it_says_so_in_one_line(self):
        said = ("horalux calendario: el módulo horalux-ical es de otra versión del programa: "
                "reinstale horalux\n").encode()
        for other in OTHERS:
            with self.subTest(module=os.path.basename(os.path.dirname(other))):
                result = self.run_copy(other, ICS)
                self.assertEqual(result.returncode, 69, result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, said)

    def test_the_runs_that_do_not_need_it_run(self):
        expected = subprocess.run([BINARY, "calendario", "2026", "4"], stdout=subprocess.PIPE,
                                  timeout=60).stdout
        for other in OTHERS:
            with self.subTest(module=os.path.basename(os.path.dirname(other))):
                result = self.run_copy(other, ["calendario", "2026", "4"])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, expected)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    while len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        OTHERS.append(os.path.abspath(sys.argv.pop(1)))
    if not OTHERS:
        sys.exit("no module of another version given")
    unittest.main()
