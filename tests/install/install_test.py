"""cmake --install into a temporary DESTDIR puts the program (stripped), its
modules, its manual and its completion there and nothing else; the uninstall
script removes them."""

import glob
import os
import subprocess
import sys
import tempfile
import unittest

PREFIX = "/opt/horalux-test"
MODULES = None  # the modules' directory under the prefix, as configured
EXPECTED = {
    "bin/horalux",
    "share/man/man1/horalux.1",
    "share/bash-completion/completions/horalux",
}
MODULE_FILES = {"horalux-cielo.so", "horalux-drawing.so", "horalux-ical.so", "horalux-logo.so"}


def files_under(root):
    found = set()
    for directory, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(directory, name), root))
    return found


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.stage = tempfile.TemporaryDirectory(prefix="horalux-destdir-")
        self.root = self.stage.name + PREFIX
        # A component of its own keeps the build's install_manifest.txt (the
        # list `make uninstall` reads) as a real install left it.
        self.manifest = os.path.join(BUILD, "install_manifest_Unspecified.txt")
        env = dict(os.environ, DESTDIR=self.stage.name)
        result = subprocess.run(
            ["cmake", "--install", BUILD, "--prefix", PREFIX, "--component", "Unspecified"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout.decode(errors="replace"))

    def tearDown(self):
        if os.path.exists(self.manifest):
            os.remove(self.manifest)
        self.stage.cleanup()

    def run_logged(self, binary, args):
        """The run and the shared objects it opened with dlopen (LD_DEBUG)."""
        log = os.path.join(self.stage.name, "ld")
        env = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=log)
        result = subprocess.run([binary] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=env, timeout=60)
        opened = []
        for path in glob.glob(log + ".*"):
            with open(path, errors="replace") as f:
                opened += [line.split("file=")[1].split()[0] for line in f
                           if "file=" in line and "dynamically loaded by" in line]
            os.remove(path)
        return result, opened

    def test_installs_the_program_its_manual_and_completion_only(self):
        self.assertEqual(files_under(self.root), EXPECTED)
        binary = os.path.join(self.root, "bin/horalux")
        self.assertTrue(os.access(binary, os.X_OK))
        with open(os.path.join(SOURCE, "docs/horalux.1"), "rb") as f:
            manual = f.read()
        with open(os.path.join(self.root, "share/man/man1/horalux.1"), "rb") as f:
            self.assertEqual(f.read(), manual)

        # The installed copy is a working program, not a leftover of the build:
        # the report and the version lines open no module.
        report, opened = self.run_logged(binary, ["informe", "1", "1", "2000", "4"])
        self.assertEqual(report.returncode, 0, report.stderr)
        self.assertTrue(report.stdout.startswith(b"Basic Data\n"), report.stdout[:200])
        self.assertEqual(opened, [])
        version, opened = self.run_logged(binary, ["--version"])
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertTrue(version.stdout.startswith(b"horalux 1.0\n"), version.stdout)
        self.assertEqual(opened, [])
        # It finds its installed modules.
        ics = subprocess.run([binary, "calendario", "2026", "4", "--formato", "ics"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(ics.returncode, 0, ics.stderr)
        self.assertTrue(ics.stdout.startswith(b"BEGIN:VCALENDAR\r\n"), ics.stdout[:200])

    def test_the_program_and_its_modules_are_stripped(self):
        for path in ["bin/horalux"] + [f"{MODULES}/{name}" for name in MODULE_FILES]:
            with self.subTest(path):
                sections = subprocess.run(["readelf", "-S", "-W", os.path.join(self.root, path)],
                                          stdout=subprocess.PIPE, check=True).stdout.decode()
                for section in (".symtab", ".debug_info", ".comment"):
                    self.assertNotIn(" " + section + " ", sections)

    def test_uninstall_removes_the_files_of_the_manifest_under_destdir(self):
        # The manifest names the files as installed, without DESTDIR.
        with open(self.manifest) as f:
            listed = {line.strip() for line in f if line.strip()}
        self.assertEqual(listed, {os.path.join(PREFIX, path) for path in EXPECTED})

        # Something the install did not put there must survive the uninstall.
        keep = os.path.join(self.root, "bin/other-program")
        with open(keep, "w") as f:
            f.write("kept\n")
        result = subprocess.run(
            ["cmake", f"-DMANIFEST={self.manifest}", "-P",
             os.path.join(SOURCE, "cmake/uninstall.cmake")],
            env=dict(os.environ, DESTDIR=self.stage.name),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout.decode(errors="replace"))
        self.assertEqual(files_under(self.root), {"bin/other-program"})
        self.assertFalse(os.path.exists(self.manifest))

        # A second uninstall has no list left to work from, and says so.
        again = subprocess.run(
            ["cmake", f"-DMANIFEST={self.manifest}", "-P",
             os.path.join(SOURCE, "cmake/uninstall.cmake")],
            env=dict(os.environ, DESTDIR=self.stage.name),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        self.assertNotEqual(again.returncode, 0)
        self.assertIn(b"No install manifest", again.stdout)


if __name__ == "__main__":
    BUILD, SOURCE, MODULES = sys.argv[1], sys.argv[2], sys.argv[3]
    del sys.argv[1:4]
    EXPECTED |= {f"{MODULES}/{name}" for name in MODULE_FILES}
    unittest.main()
