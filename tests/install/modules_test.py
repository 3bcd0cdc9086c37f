"""The program's shared modules as the real binary opens them: only the runs
that need a module load it (and its libraries); it is found beside the
program (the build tree) or in ../lib/horalux (the installed layout, as
configured), never
in the current directory or through the environment; a missing or broken
module is one Spanish line and exit 69. A module's file is checked before it
is opened (never waited on, a regular ELF file of this machine, whole) and
must be of the program's own version; the program's own path is quoted in
what is said.
    modules_test.py BUILD_DIR/horalux ../lib/horalux OTHER_TABLE_MODULE"""

import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
FROM_BIN = None  # the installed modules' directory, relative to the program's
OTHER_TABLE = None  # a horalux-ical.so of the program's stamp with a table of another size
ICS = ["calendario", "2026", "4", "--formato", "ics"]
# This machine and another, as the loader names them, with the other's ELF number.
THIS_MACHINE = {"x86_64": "amd64", "aarch64": "arm64"}.get(os.uname().machine, os.uname().machine)
OTHER_MACHINE, OTHER_ELF_MACHINE = ("amd64", 62) if THIS_MACHINE == "arm64" else ("arm64", 183)
# The program's modules, as the build makes them beside it.
MODULES = ("horalux-cielo.so", "horalux-drawing.so", "horalux-ical.so", "horalux-logo.so")
# What the modules bring: libical with ICU, the logo's fonts and sixel, the
# real sky's ERFA, the pictures' cairo and Pango.
MODULE_LIBRARIES = ("libical", "libicu", "libsixel", "libhersheyfont", "libpng", "liberfa",
                    "libcairo", "libpango")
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


def middle_of_a_segment(path):
    """An offset in the middle of the last loaded segment of an ELF64 file."""
    with open(path, "rb") as f:
        data = f.read()
    phoff, = struct.unpack_from("<Q", data, 32)
    phentsize, phnum = struct.unpack_from("<HH", data, 54)
    loads = []
    for k in range(phnum):
        kind, _, offset, _, _, filesz = struct.unpack_from("<IIQQQQ", data, phoff + k * phentsize)
        if kind == 1 and filesz > 0:  # PT_LOAD
            loads.append(offset + filesz // 2)
    return max(loads)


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
        """A copy of the program in `where`, with no module beside it."""
        os.makedirs(where, exist_ok=True)
        binary = os.path.join(where, "horalux")
        shutil.copy2(BINARY, binary)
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
                self.assertFalse({n for n in names if n.startswith("horalux-")}, names)
        result, names = loaded_libraries(ICS)
        self.assertEqual(result.returncode, 0, result.stderr[-400:])
        self.assertTrue(result.stdout.startswith(b"BEGIN:VCALENDAR\r\n"))
        self.assertIn("horalux-ical.so", names)
        self.assertTrue(any(n.startswith("libical.so") for n in names), names)

    def test_no_function_of_the_program_is_in_two_loaded_objects(self):
        def functions(path):
            listed = subprocess.run(["nm", "--defined-only", "-l", path], stdout=subprocess.PIPE,
                                    check=True, timeout=120).stdout.decode(errors="replace")
            # The program's own functions defined in its units (a .cc): a
            # unit compiled into two objects shows there. The headers' inline
            # functions and the templates instantiated for the program's
            # types, which an unoptimized build emits wherever they are used,
            # are defined in a header and left out.
            named = set()
            for line in listed.splitlines():
                fields = line.split(None, 3)
                if (len(fields) == 4 and fields[1] in "tTwW" and fields[2].startswith("_Z")
                        and "horalux" in fields[2] and fields[3].rsplit(":", 1)[0].endswith(".cc")):
                    named.add(fields[2])
            return named
        program = functions(BINARY)
        self.assertTrue(program)
        for module in [os.path.join(os.path.dirname(BINARY), name) for name in MODULES]:
            with self.subTest(os.path.basename(module)):
                self.assertEqual(sorted(program & functions(module))[:5], [])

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

    def test_the_interactive_program_needs_no_module_to_start(self):
        # Without a terminal it says so, as the program beside its modules does.
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        alone, beside = run(binary, []), run(BINARY, [])
        self.assertEqual((alone.returncode, alone.stdout, alone.stderr),
                         (beside.returncode, beside.stdout, beside.stderr))
        self.assertNotEqual(alone.returncode, 69, alone.stderr)

    def module_in_place(self, write):
        """The lone program with `write(path)` making its horalux-ical.so."""
        binary = self.lone_binary(os.path.join(self.tmp.name, "bin"))
        write(os.path.join(self.tmp.name, "bin", "horalux-ical.so"))
        return binary

    def patched_module(self, patch):
        def write(path):
            with open(self.module, "rb") as f:
                data = bytearray(f.read())
            patch(data)
            with open(path, "wb") as f:
                f.write(data)
        return write

    def test_a_broken_module_says_why(self):
        def pie(path):
            shutil.copy2(BINARY, path)  # an ELF file of this machine, but a program
        cases = [
            ("not ELF", lambda path: pathlib.Path(path).write_bytes(b"not a shared object\n"),
             "no es un objeto compartido ELF: reinstale horalux"),
            ("refused by the loader", pie, "no se pudo cargar el módulo horalux-ical: "),
        ]
        for name, write, reason in cases:
            with self.subTest(name):
                self.assert_missing(run(self.module_in_place(write), ICS), reason.encode())

    def test_a_part_that_cannot_be_trusted_is_refused_before_it_is_opened(self):
        size = os.path.getsize(self.module)

        def truncated(keep):
            def write(path):
                with open(self.module, "rb") as f:
                    data = f.read(keep)
                with open(path, "wb") as f:
                    f.write(data)
            return write

        def machine(number):
            def patch(data):
                data[18:20] = number.to_bytes(2, "little")  # e_machine
            return patch

        def elf_class(data):
            data[4] = 1  # ELFCLASS32

        cases = [
            # A half-copied package: segments past the end (SIGBUS once mapped).
            ("inside a segment", truncated(middle_of_a_segment(self.module)), "está incompleto"),
            ("half", truncated(size // 2), "está incompleto"),
            ("all but the last byte", truncated(size - 1), "está incompleto"),
            ("the header alone", truncated(64), "está incompleto"),
            ("a FIFO", os.mkfifo, "no es un fichero regular"),
            ("a directory", os.mkdir, "no es un fichero regular"),
            ("built for another machine", self.patched_module(machine(OTHER_ELF_MACHINE)),
             f"es para otra máquina ({OTHER_MACHINE}, no {THIS_MACHINE})"),
            ("built for 32 bits", self.patched_module(elf_class),
             f"es para otra máquina (no {THIS_MACHINE})"),
        ]
        for name, write, reason in cases:
            with self.subTest(name):
                binary = self.module_in_place(write)
                # Never waited on: a FIFO's opening would block for a writer.
                result = answered(subprocess.run([binary] + ICS, stdin=subprocess.DEVNULL,
                                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                                 timeout=20))
                self.assert_missing(result, b"el m\xc3\xb3dulo horalux-ical (\xc2\xab")
                self.assertIn(reason.encode(), result.stderr)
                shutil.rmtree(os.path.join(self.tmp.name, "bin"))

    def test_a_module_of_another_version_or_table_is_refused(self):
        def other_stamp(data):
            found = re.search(rb"horalux \d+\.\d+ ([0-9a-f]{16})\0", data)
            self.assertIsNotNone(found, "the module carries the program's stamp")
            start = found.start(1)
            data[start] = ord("0") if data[start] != ord("0") else ord("1")

        cases = [("another version", self.patched_module(other_stamp)),
                 ("a table of another size", lambda path: shutil.copy2(OTHER_TABLE, path))]
        for name, write in cases:
            with self.subTest(name):
                self.assert_missing(run(self.module_in_place(write), ICS),
                                    "el módulo horalux-ical es de otra versión del programa: "
                                    "reinstale horalux".encode())
                shutil.rmtree(os.path.join(self.tmp.name, "bin"))

    def test_control_bytes_in_the_programs_path_are_quoted(self):
        where = os.path.join(self.tmp.name, "a\x1b[31mb\x07c\nd", "bin")
        binary = self.lone_binary(where)
        result = run(binary, ICS)
        self.assert_missing(result, b"falta el m\xc3\xb3dulo horalux-ical")
        for byte in (b"\x1b", b"\x07"):
            self.assertNotIn(byte, result.stderr)
        self.assertIn(b"a?[31mb?c?d", result.stderr)
        # A module there that cannot be trusted: its path is quoted as well.
        os.mkfifo(os.path.join(where, "horalux-ical.so"))
        result = run(binary, ICS)
        self.assert_missing(result, b"no es un fichero regular")
        self.assertNotIn(b"\x1b", result.stderr)
        self.assertIn(b"a?[31mb?c?d", result.stderr)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    FROM_BIN = sys.argv.pop(1)
    OTHER_TABLE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
