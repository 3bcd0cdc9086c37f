"""The program's start: the version lines for every spelling the parser
takes, also when the output cannot be written.
    program_start_test.py BUILD_DIR/horalux"""

import os
import signal
import subprocess
import sys
import unittest

BINARY = None

# Argument vectors around the version's: the version lines for the ones the
# parser reads as --version alone (getopt_long's abbreviations, a last "--").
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


class ProgramStartTest(unittest.TestCase):
    def test_the_version_for_its_spellings_only(self):
        version = run([BINARY, "--version"]).stdout
        self.assertTrue(version.startswith(b"horalux 1.0\nCopyright (C) 2026 "), version)
        answers = {}
        for args in VECTORS:
            with self.subTest(args):
                result = run([BINARY] + args)
                if result.stdout == version:
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    answers[tuple(args)] = True
        self.assertEqual(sorted(answers), sorted(map(tuple, VECTORS[:6])))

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
                    kwargs = where()
                    try:
                        result = run([BINARY] + args, **kwargs)
                    finally:
                        out = kwargs["stdout"]
                        if hasattr(out, "close"):
                            out.close()
                        elif isinstance(out, int) and out > 2:
                            os.close(out)
                    self.assertEqual((result.returncode, result.stderr), (status, err))


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
