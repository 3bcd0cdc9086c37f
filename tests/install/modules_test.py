"""The program's shared modules as the real binary opens them: only the runs
that need a module load it (and its libraries); it is found beside the
program (the build tree) or in ../lib/horalux (the installed layout, as
configured), never
in the current directory or through the environment; a missing or broken
module is one Spanish line and exit 69.
    modules_test.py BUILD_DIR/horalux ../lib/horalux"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
FROM_BIN = None  # the installed modules' directory, relative to the program's
ICS = ["calendario", "2026", "4", "--formato", "ics"]
# What the modules bring: libical with ICU, the logo's fonts and sixel, the
# screens' ncurses, the real sky's ERFA.
MODULE_LIBRARIES = ("libical", "libicu", "libsixel", "libhersheyfont", "libpng", "libncurses",
                    "libtinfo", "liberfa")
# Runs that ask for the real sky: the astronomical note of a day whose term
# begins near midnight, its JSON, the equation of time of `ahora` and of
# `cuando` on the true Sun.
SKY_RUNS = (["informe", "19", "2", "2016", "4"],
            ["informe", "19", "2", "2016", "4", "--formato", "json"],
            ["ahora", "4", "--fecha", "25", "12", "2026", "--hora", "10:52"],
            ["cuando", "Lu7", "4", "--desde", "25/12/2026", "--hora", "10:52", "--hora-solar",
             "verdadera"])


def run(binary, args, **kwargs):
    return answered(subprocess.run([binary] + args, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
                                   **kwargs))


def loaded_libraries(args):
    """The shared objects the dynamic loader opens for one run (LD_DEBUG)."""
    env = dict(os.environ, LD_DEBUG="files")
    # The loader's own lines on stderr are no answer of the program's.
    result = subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60, env=env)
    names = set()
    for line in result.stderr.decode(errors="replace").splitlines():
        if "file=" in line and ("[0];  needed by" in line or "dynamically loaded by" in line):
            names.add(line.split("file=")[1].split()[0].rsplit("/", 1)[-1])
    return result, names


class ModulesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="horalux-modules-")
        self.module = os.path.join(os.path.dirname(BINARY), "horalux-ical.so")

    def tearDown(self):
        self.tmp.cleanup()

    def lone_binary(self, where):
        """A copy of the program (its launcher and its core) in `where`, with
        no module beside it."""
        os.makedirs(where, exist_ok=True)
        binary = os.path.join(where, "horalux")
        shutil.copy2(BINARY, binary)
        shutil.copy2(os.path.join(os.path.dirname(BINARY), "horalux-core.so"), where)
        return binary

    def assert_missing(self, result, reason, prefix=b"horalux calendario: "):
        self.assertEqual(result.returncode, 69, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertTrue(result.stderr.startswith(prefix), result.stderr)
        self.assertIn(reason, result.stderr)

    def test_only_the_runs_that_need_a_module_load_it(self):
        for args in (["--version"], ["informe", "1", "1", "2000", "4", "--metodos", "RTFL"],
                     ["calendario", "2026", "4"]):
            with self.subTest(args[0]):
                result, names = loaded_libraries(args)
                self.assertEqual(result.returncode, 0, result.stderr[-400:])
                self.assertFalse({n for n in names if n.startswith(MODULE_LIBRARIES)}, names)
                # The core runs everything but the version lines; no module else.
                self.assertFalse({n for n in names if n.startswith("horalux-")} -
                                 {"horalux-core.so"}, names)
        result, names = loaded_libraries(ICS)
        self.assertEqual(result.returncode, 0, result.stderr[-400:])
        self.assertTrue(result.stdout.startswith(b"BEGIN:VCALENDAR\r\n"))
        self.assertIn("horalux-ical.so", names)
        self.assertTrue(any(n.startswith("libical.so") for n in names), names)

    def test_only_the_runs_that_ask_for_the_real_sky_load_erfa(self):
        # The tabulated years and the model alone need no ERFA (above); these do.
        for args in SKY_RUNS:
            with self.subTest(args):
                result, names = loaded_libraries(args)
                self.assertEqual(result.returncode, 0, result.stderr[-400:])
                self.assertIn("horalux-cielo.so", names)
                self.assertTrue(any(n.startswith("liberfa.so") for n in names), names)
        result, names = loaded_libraries(["informe", "19", "2", "2016", "4", "--sin-efemerides"])
        self.assertEqual(result.returncode, 0, result.stderr[-400:])
        self.assertNotIn("horalux-cielo.so", names)

    def test_without_the_sky_module_its_runs_say_so_and_the_others_run(self):
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        for args in SKY_RUNS:
            with self.subTest(args):
                self.assert_missing(run(binary, args), b"falta el m\xc3\xb3dulo horalux-cielo",
                                    prefix=b"horalux " + args[0].encode() + b": ")
        for args in (["informe", "19", "2", "2016", "4", "--sin-efemerides"],
                     ["calendario", "2026", "4"], ["calendario", "2026", "4", "--formato", "json"]):
            with self.subTest(args):
                self.assertEqual(run(binary, args).stdout, run(BINARY, args).stdout)
        # With the module beside it, the very bytes of the program's own run.
        shutil.copy2(os.path.join(os.path.dirname(BINARY), "horalux-cielo.so"),
                     os.path.dirname(binary))
        for args in SKY_RUNS:
            with self.subTest(args):
                result = run(binary, args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, run(BINARY, args).stdout)

    def test_only_the_runs_that_draw_load_cairo_and_pango(self):
        drawing = ("libcairo", "libpango", "libfontconfig", "libfreetype")
        for args in (["informe", "25", "12", "2026", "4", "--metodos", "RTFL"],
                     ["informe", "25", "12", "2026", "4", "--formato", "json"],
                     ["ahora", "4", "--fecha", "25", "12", "2026", "--hora", "10:52"],
                     ["semana", "25/12/2026", "4", "--formato", "json"]):
            with self.subTest(args):
                result, names = loaded_libraries(args)
                self.assertEqual(result.returncode, 0, result.stderr[-400:])
                self.assertFalse({n for n in names if n.startswith(drawing)}, names)
                self.assertNotIn("horalux-drawing.so", names)
        for args in (["informe", "25", "12", "2026", "4", "--formato", "pdf"],
                     ["semana", "25/12/2026", "4", "--metodos", "F", "--formato", "png"]):
            with self.subTest(args):
                result, names = loaded_libraries(args)
                self.assertEqual(result.returncode, 0, result.stderr[-400:])
                self.assertIn("horalux-drawing.so", names)
                self.assertTrue(any(n.startswith("libcairo.so") for n in names), names)

    def test_without_the_drawing_module_no_picture_is_written(self):
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        # The sheet's sky is there: only the drawing is missing.
        shutil.copy2(os.path.join(os.path.dirname(BINARY), "horalux-cielo.so"), os.path.dirname(binary))
        target = os.path.join(self.tmp.name, "hoja.pdf")
        result = run(binary, ["informe", "25", "12", "2026", "4", "--formato", "pdf",
                              "--salida", target])
        self.assertEqual(result.returncode, 69, result.stderr)
        self.assertIn(b"horalux-drawing", result.stderr)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertEqual(sorted(os.listdir(self.tmp.name)), ["bin"])

    def test_found_beside_the_program_or_in_lib_horalux_next_to_it(self):
        expected = run(BINARY, ICS).stdout
        self.assertTrue(expected.startswith(b"BEGIN:VCALENDAR"))
        beside = self.lone_binary(os.path.join(self.tmp.name, "beside"))
        shutil.copy2(self.module, os.path.dirname(beside))
        installed = self.lone_binary(os.path.join(self.tmp.name, "usr", "bin"))
        modules = os.path.normpath(os.path.join(self.tmp.name, "usr", "bin", FROM_BIN))
        os.makedirs(modules)
        shutil.copy2(self.module, modules)
        for binary in (beside, installed):
            with self.subTest(binary):
                result = run(binary, ICS)
                self.assertEqual(result.returncode, 0, result.stderr)
                # DTSTAMP is the time of the run; everything else is the same.
                strip = lambda text: [l for l in text.split(b"\r\n") if not l.startswith(b"DTSTAMP")]
                self.assertEqual(strip(result.stdout), strip(expected))

    def test_never_from_the_current_directory_or_the_environment(self):
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        elsewhere = os.path.join(self.tmp.name, "cwd")
        os.makedirs(os.path.join(elsewhere, "lib", "horalux"))
        shutil.copy2(self.module, elsewhere)
        shutil.copy2(self.module, os.path.join(elsewhere, "lib", "horalux"))
        env = dict(os.environ, LD_LIBRARY_PATH=elsewhere)
        self.assert_missing(run(binary, ICS, cwd=elsewhere, env=env), b"falta el m\xc3\xb3dulo horalux-ical")
        # The runs that do not need it are not touched by its absence.
        self.assertEqual(run(binary, ["calendario", "2026", "4"]).returncode, 0)

    def test_the_interactive_program_without_its_module_says_so(self):
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        result = run(binary, [])
        self.assertEqual(result.returncode, 69, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertTrue(result.stderr.startswith(b"horalux: falta el m\xc3\xb3dulo horalux-pantallas"),
                        result.stderr)

    def test_a_broken_module_says_why(self):
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        with open(os.path.join(self.tmp.name, "bin", "horalux-ical.so"), "wb") as f:
            f.write(b"not a shared object\n")
        self.assert_missing(run(binary, ICS), b"no se pudo cargar el m\xc3\xb3dulo horalux-ical: ")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    FROM_BIN = sys.argv.pop(1)
    unittest.main()
