"""The Debian package that `make deb` built (run by CI after it): its files,
its control fields, a program that runs from it, and no lintian error.
    python3 tests/install/deb_test.py build/horalux_1.0_amd64.deb"""

import gzip
import os
import subprocess
import sys
import tempfile
import unittest

FILES = {
    "usr/bin/horalux",
    "usr/lib/{multiarch}/horalux/horalux-cielo.so",
    "usr/lib/{multiarch}/horalux/horalux-drawing.so",
    "usr/lib/{multiarch}/horalux/horalux-ical.so",
    "usr/lib/{multiarch}/horalux/horalux-logo.so",
    "usr/share/man/man1/horalux.1.gz",
    "usr/share/bash-completion/completions/horalux",
    "usr/share/doc/horalux/changelog.gz",
    "usr/share/doc/horalux/copyright",
    "usr/share/lintian/overrides/horalux",
}


def run(*command, check=True):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    if check and result.returncode != 0:
        raise AssertionError(f"{command} exited {result.returncode}: {result.stderr!r}")
    return result


class DebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = tempfile.TemporaryDirectory(prefix="horalux-deb-")
        run("dpkg-deb", "-x", PACKAGE, cls.tree.name)

    @classmethod
    def tearDownClass(cls):
        cls.tree.cleanup()

    def field(self, name):
        return run("dpkg-deb", "-f", PACKAGE, name).stdout.decode().strip()

    def test_files(self):
        found = set()
        for directory, _, names in os.walk(self.tree.name):
            for name in names:
                found.add(os.path.relpath(os.path.join(directory, name), self.tree.name))
        multiarch = run("gcc", "-print-multiarch").stdout.decode().strip()
        self.assertEqual(found, {name.format(multiarch=multiarch) for name in FILES})

    def test_control_fields(self):
        arch = run("dpkg", "--print-architecture").stdout.decode().strip()
        self.assertEqual(os.path.basename(PACKAGE), f"horalux_1.0_{arch}.deb")
        self.assertEqual(self.field("Package"), "horalux")
        self.assertEqual(self.field("Version"), "1.0")
        self.assertEqual(self.field("Architecture"), arch)
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^<>@\s]+@[^<>@\s]+>$")
        depends = [d.strip().split()[0] for d in self.field("Depends").split(",")]
        self.assertIn("hershey-fonts-data", depends)  # the logo's fonts
        self.assertIn("tzdata", depends)  # the Cuban zone file
        self.assertIn("fonts-dejavu-core", depends)  # the pictures' fonts
        # From dpkg-shlibdeps: the libraries the program links.
        for library in ("libc6", "libncursesw6", "libsixel1", "libhersheyfont0", "libical3",
                        "liberfa1", "libcairo2", "libpangocairo-1.0-0"):
            self.assertIn(library, depends)
        description = self.field("Description").split("\n")
        self.assertGreater(len(description), 1, "a long description under the summary")
        # Every subcommand and the pictures are named.
        for word in ("informe", "ahora", "cuando", "calendario", "semana", "PDF, SVG or PNG"):
            self.assertIn(word, " ".join(line.strip() for line in description), word)

    def test_the_program_runs_and_the_manual_and_changelog_are_compressed(self):
        version = run(os.path.join(self.tree.name, "usr/bin/horalux"), "--version")
        self.assertEqual(version.stdout.decode().split("\n")[0], "horalux 1.0")
        ics = run(os.path.join(self.tree.name, "usr/bin/horalux"), "calendario", "2026", "4",
                  "--formato", "ics")
        self.assertTrue(ics.stdout.startswith(b"BEGIN:VCALENDAR\r\n"))
        # The drawing module, found under ../lib/horalux beside the program.
        pdf = run(os.path.join(self.tree.name, "usr/bin/horalux"), "informe", "25", "12", "2026",
                  "4", "--formato", "pdf")
        self.assertTrue(pdf.stdout.startswith(b"%PDF-"))
        manual = os.path.join(self.tree.name, "usr/share/man/man1/horalux.1.gz")
        with gzip.open(manual) as f:
            self.assertTrue(f.read().startswith(b'.\\" '))
        shown = run("man", "--warnings", "-E", "UTF-8", "-l", manual)
        self.assertEqual(shown.stderr, b"")
        with gzip.open(os.path.join(self.tree.name, "usr/share/doc/horalux/changelog.gz")) as f:
            self.assertTrue(f.read().startswith(b"horalux (1.0) "))

    def test_licence_lines_and_copyright_file_name_mit(self):
        version = run(os.path.join(self.tree.name, "usr/bin/horalux"), "--version").stdout.decode()
        self.assertEqual(version.split("\n")[1:3], [
            "Copyright (C) 2026 The Horalux authors.",
            "Licencia MIT: <https://opensource.org/licenses/MIT>."])
        with open(os.path.join(self.tree.name, "usr/share/doc/horalux/copyright")) as f:
            copyright = f.read()
        self.assertTrue(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("MIT licence", copyright)
        self.assertIn("\nLicense: Expat\n", copyright)  # the format's name for it

    def test_lintian_is_clean_even_of_info_tags(self):
        result = run("lintian", "--fail-on", "error,warning,info", "--display-info", PACKAGE, check=False)
        sys.stderr.write(result.stdout.decode(errors="replace"))
        self.assertEqual(result.returncode, 0, result.stdout.decode(errors="replace"))


if __name__ == "__main__":
    PACKAGE = sys.argv.pop(1)
    unittest.main()
