"""The command line under a memory limit stepped across the whole range where
the program can start: at every step it ends with the answer (0) or with
status 2 and the one line "Not Enought Memory", never a crash (the iCalendar
file in finer steps)."""

import resource
import signal
import subprocess
import sys
import unittest

BINARY = None
STEP_KB = 200
FINE_STEP_KB = 20  # where a library that did not check its allocations once crashed

BRANCHES = ["3"] * 3000
COMMANDS = [
    ("informe json", ["informe", "1", "1", "2000", "4", "--metodos", "RTFL", "--formato", "json",
                      "--intergeneracion"] + BRANCHES),
    ("informe texto", ["informe", "1", "1", "2000", "4", "--metodos", "RTFL",
                       "--intergeneracion"] + BRANCHES),
    # The astronomical note: the real sky's module and ERFA opened under the limit.
    ("informe cielo", ["informe", "19", "2", "2016", "4", "--formato", "json"]),
    ("cuando json", ["cuando", "tw 4", "4", "--intergeneracion", "--cantidad", "100", "--desde",
                     "1", "3", "2026", "--hora", "10:00", "--formato", "json"]),
    ("calendario ics", ["calendario", "2026", "4", "--formato", "ics"], FINE_STEP_KB),
    ("ayuda", ["--ayuda"]),
]


def run_limited(args, kilobytes):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (kilobytes * 1024, kilobytes * 1024))
    return subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, preexec_fn=limit, timeout=60)


class OutOfMemoryTest(unittest.TestCase):
    def test_every_limit_ends_with_the_answer_or_one_line(self):
        for name, args, *step in COMMANDS:
            with self.subTest(name):
                started = False
                unmapped = True
                kilobytes = 2000
                while True:
                    result = run_limited(args, kilobytes)
                    # 127: the loader could not map the libraries; below the range. So is
                    # a SIGSEGV with nothing said at the lowest steps, before any other
                    # end: the kernel could not map the program itself, and exec ends so.
                    unmapped = (unmapped and result.returncode == -signal.SIGSEGV
                                and not result.stderr)
                    if result.returncode != 127 and not unmapped:
                        started = True
                        self.assertIn(result.returncode, (0, 2),
                                      f"{kilobytes} KB: {result.stderr[:300]!r}")
                    if result.returncode == 2:
                        err = result.stderr.decode("utf-8", "replace")
                        self.assertRegex(err, r"\Ahoralux( informe| cuando| calendario)?: Not Enought Memory\n\Z",
                                         f"{kilobytes} KB")
                    if result.returncode == 0:
                        break
                    self.assertLess(kilobytes, 400000, "never enough memory")
                    kilobytes += step[0] if step else STEP_KB
                self.assertTrue(started)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
