"""The program's launcher (src/launcher.c) against the core it opens: it
answers exactly the argument vectors the core answers with the version
lines, byte for byte as the core, also when the output cannot be written,
and loads nothing beyond the C library for them; every other vector goes
to the core. A core that is missing, broken or not the program's is one
line and exit 69; a core that does not fit the address space is the lack of
memory (2).
    launcher_test.py BUILD_DIR/horalux CORE_RUNNER MODULES_FROM_BIN SANITIZED"""

import glob
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = CORE = RUNNER = FROM_BIN = None
SANITIZED = False
# What the loader and the C library are called; a sanitized build's launcher
# also carries the sanitizers' runtimes and what they need.
C_ONLY = ("ld-linux", "libc.so")
SANITIZER_RUNTIMES = ("libasan.so", "libubsan.so", "libm.so", "libgcc_s.so", "libstdc++.so")

# Argument vectors around the version's: the launcher must answer the ones
# the core answers with the version lines, and hand it all the others.
VECTORS = [
    ["--version"], ["--v"], ["--vers"], ["--versio"], ["--version", "--version"],
    ["--v", "--version", "--"],
    ["--version", "x"], ["--version="], ["--version=1"], ["--versionx"], ["--Version"],
    ["-version"], ["-v"], ["version"], ["--"], ["--", "--version"], ["--version", "--", "--"],
    ["--version", "--", "x"], ["--version", "-h"], ["--ayuda", "--version"], ["--version", ""],
    ["--version", "-"], ["--version", "-5"], ["--version", "--bogus"], ["--ve", "informe"],
]


def run(command, env=None, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    return subprocess.run(command, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60,
                          env=env, **kwargs)


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="horalux-launcher-")

    def tearDown(self):
        self.tmp.cleanup()

    def loaded(self, binary, args, **kwargs):
        """The run and the names of the shared objects the loader opened for
        it (LD_DEBUG, written to a file of its own)."""
        log = os.path.join(self.tmp.name, "ld")
        for old in glob.glob(log + ".*"):
            os.remove(old)
        env = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=log)
        result = run([binary] + args, env=env, **kwargs)
        names = set()
        for path in glob.glob(log + ".*"):
            with open(path, errors="replace") as f:
                for line in f:
                    if "file=" in line and ("needed by" in line or "dynamically loaded by" in line):
                        names.add(line.split("file=")[1].split()[0].rsplit("/", 1)[-1])
        return result, names

    def assert_c_only(self, names, what):
        allowed = C_ONLY + (SANITIZER_RUNTIMES if SANITIZED else ())
        self.assertEqual({n for n in names if not n.startswith(allowed)}, set(), what)
        self.assertTrue(any(n.startswith("libc.so") for n in names), names)

    def test_answers_as_the_core_and_alone_only_for_the_version(self):
        version = run([RUNNER, CORE, "--version"]).stdout
        self.assertTrue(version.startswith(b"horalux 1.0\nCopyright (C) 2026 "), version)
        answered_alone = 0
        for args in VECTORS:
            with self.subTest(args):
                core = run([RUNNER, CORE] + args)
                result, names = self.loaded(BINARY, args)
                self.assertEqual((result.stdout, result.stderr, result.returncode),
                                 (core.stdout, core.stderr, core.returncode))
                if core.stdout == version and core.returncode == 0:
                    answered_alone += 1
                    self.assert_c_only(names, "the version needs no more")
                else:
                    self.assertIn("horalux-core.so", names)
        self.assertEqual(answered_alone, 6)

    def test_the_core_carries_its_own_cxx_runtime(self):
        # A run that opens no module loads no libstdc++; one whose module
        # needs it (iCalendar) has it loaded with that module.
        if SANITIZED:
            self.skipTest("sanitized builds keep the one shared runtime")
        ics = ["calendario", "2026", "4", "--formato", "ics"]
        for args, with_module in ((["informe", "1", "1", "2000", "4", "--metodos", "RTFL"], False),
                                  (["calendario", "2026", "4"], False), (ics, True)):
            with self.subTest(args):
                result, names = self.loaded(BINARY, args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("horalux-core.so", names)
                self.assertEqual("libstdc++.so.6" in names, with_module, names)
                self.assertEqual("horalux-ical.so" in names, with_module, names)

    def test_an_unwritable_output_ends_as_the_core_ends(self):
        def closed_stdout():
            os.close(1)

        def gone_reader():
            read_end, write_end = os.pipe()
            os.close(read_end)
            return write_end

        outputs = [
            ("/dev/full", lambda: {"stdout": open("/dev/full", "wb")},
             74, b"horalux: no se pudo escribir en la salida est\xc3\xa1ndar\n"),
            ("closed", lambda: {"stdout": subprocess.DEVNULL, "preexec_fn": closed_stdout},
             74, b"horalux: no se pudo escribir en la salida est\xc3\xa1ndar\n"),
            ("pipe without reader", lambda: {"stdout": gone_reader(), "pass_fds": ()},
             -signal.SIGPIPE, b""),
        ]
        for name, where, status, err in outputs:
            for args in (["--version"], ["--vers", "--"]):
                with self.subTest(name=name, args=args):
                    results = []
                    for command in ([BINARY] + args, [RUNNER, CORE] + args):
                        kwargs = where()
                        try:
                            results.append(run(command, **kwargs))
                        finally:
                            out = kwargs["stdout"]
                            if hasattr(out, "close"):
                                out.close()
                            elif isinstance(out, int) and out > 2:
                                os.close(out)
                    launcher, core = results
                    self.assertEqual((launcher.returncode, launcher.stderr), (status, err))
                    self.assertEqual((core.returncode, core.stderr), (status, err))

    def copy_launcher(self, where, core_in=None):
        os.makedirs(where, exist_ok=True)
        binary = os.path.join(where, "horalux")
        shutil.copy2(BINARY, binary)
        if core_in is not None:
            os.makedirs(os.path.join(where, core_in), exist_ok=True)
            shutil.copy2(CORE, os.path.join(where, core_in))
        return binary

    def assert_no_core(self, result, reason):
        result = answered(result)
        self.assertEqual(result.returncode, 69, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertTrue(result.stderr.startswith(b"horalux: " + reason), result.stderr)
        return result.stderr

    def test_the_core_beside_the_program_or_in_the_modules_directory(self):
        report = run([BINARY, "informe", "1", "1", "2000", "4"]).stdout
        self.assertTrue(report.startswith(b"Basic Data\n"), report[:100])
        for core_in in (".", FROM_BIN):
            with self.subTest(core_in):
                where = os.path.join(self.tmp.name, core_in.replace("/", "_"), "bin")
                result = run([self.copy_launcher(where, core_in), "informe", "1", "1", "2000", "4"])
                self.assertEqual((result.returncode, result.stdout), (0, report), result.stderr)

    def test_without_its_core_one_line_and_69_and_never_from_elsewhere(self):
        binary = self.copy_launcher(os.path.join(self.tmp.name, "bin"))
        # Neither the current directory nor the loader's path is looked at.
        elsewhere = os.path.join(self.tmp.name, "elsewhere", "cwd")
        self.copy_launcher(elsewhere, ".")
        self.copy_launcher(elsewhere, FROM_BIN)
        env = dict(os.environ, LD_LIBRARY_PATH=elsewhere)
        for args in ([], ["informe", "1", "1", "2000", "4"], ["--ayuda"], ["--version", "x"]):
            with self.subTest(args):
                err = self.assert_no_core(run([binary] + args, cwd=elsewhere, env=env),
                                          "falta el módulo horalux-core del programa (ni ".encode())
                self.assertTrue(err.endswith(b"): reinstale horalux\n"), err)
        # The version lines need no core.
        version = run([binary, "--version"])
        self.assertEqual(version.returncode, 0)
        self.assertTrue(version.stdout.startswith(b"horalux 1.0\n"))

    def test_a_broken_core_or_another_shared_object_says_why(self):
        binary = self.copy_launcher(os.path.join(self.tmp.name, "bin"))
        core = os.path.join(self.tmp.name, "bin", "horalux-core.so")
        with open(core, "wb") as f:
            f.write(b"not a shared object\n")
        self.assert_no_core(run([binary, "informe", "1", "1", "2000", "4"]),
                            "no se pudo cargar el módulo horalux-core: ".encode())
        # A shared object of the program's that has no entry: a module.
        shutil.copy2(os.path.join(os.path.dirname(BINARY), "horalux-ical.so"), core)
        err = self.assert_no_core(run([binary, "informe", "1", "1", "2000", "4"]), b"el m\xc3\xb3dulo ")
        self.assertIn(b"no es un m\xc3\xb3dulo de horalux (le falta horalux_program)", err)

    def test_a_core_that_does_not_fit_is_no_memory(self):
        if SANITIZED:
            self.skipTest("the sanitizers' shadow memory needs the whole address space")
        # The smallest address space (in steps of 500 kB) the launcher starts
        # in: far too small for the core and the C++ runtime behind it.
        kilobytes = 1000
        while True:
            def limit(kb=kilobytes):
                resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))
            if run([BINARY, "--version"], preexec_fn=limit).returncode == 0:
                break
            self.assertLess(kilobytes, 20000, "the launcher never starts")
            kilobytes += 500
        for args in ([], ["informe", "1", "1", "2000", "4"]):
            with self.subTest(args):
                result = run([BINARY] + args, preexec_fn=limit)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, b"", b"horalux: Not Enought Memory\n"))


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    RUNNER = os.path.abspath(sys.argv.pop(1))
    FROM_BIN = sys.argv.pop(1)
    SANITIZED = sys.argv.pop(1) == "1"
    CORE = os.path.join(os.path.dirname(BINARY), "horalux-core.so")
    unittest.main()
