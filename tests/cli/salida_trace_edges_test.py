"""What only a system-call trace shows of --salida: each file is flushed to
disk (fsync or fdatasync, answered 0) under its temporary name before it
takes its own (rename or renameat, names taken relative to the folders'
descriptors, or linkat of the flushed descriptor), so that a crash of the
machine right after the run leaves the old file or the whole new one, never
an empty one by the new name. Skipped where strace cannot trace.
    salida_trace_edges_test.py BUILD_DIR/horalux"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = None
# 2329  fsync(3</tmp/x/.hoja.svg.2WiEmB>) = 0
SYNC = re.compile(r"^(?:\d+ +)?f(?:data)?sync\((\d+)<([^>]*)>\) += (-?\d+)")
# rename("/tmp/x/.hoja.svg.2WiEmB", "/tmp/x/hoja.svg") = 0, and
# renameat(4</tmp/x/.horalux-bb730be9>, "0", 3</tmp/x>, "hoja.svg") = 0 (renameat2 alike)
_NAME = r'(?:(?:AT_FDCWD|\d+)<([^>]*)>, )?"([^"]*)"'
RENAME = re.compile(r'^(?:\d+ +)?rename(?:at2?)?\(' + _NAME + ', ' + _NAME + r'.*\) += (-?\d+)')


def resolved(folder, name):
    """A traced name as a path: relative names from the descriptor's folder."""
    return os.path.join(folder, name) if folder and not os.path.isabs(name) else name
# linkat(3</tmp/x/#123 (deleted)>, "", AT_FDCWD, "/tmp/x/hoja.svg", AT_EMPTY_PATH) = 0
LINK = re.compile(r'^(?:\d+ +)?linkat\((\d+)<([^>]*)>, "", [^,]*, "([^"]*)".*\) += (-?\d+)')


def strace_works():
    strace = shutil.which("strace")
    if strace is None:
        return False
    result = subprocess.run([strace, "-qq", "-e", "trace=fsync", "-o", os.devnull, "true"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return result.returncode == 0


# (arguments before --salida, the name given, the files that must result)
CASES = [
    (["informe", "25", "12", "2026", "4", "--formato", "pdf"], "hoja.pdf", ["hoja.pdf"]),
    (["informe", "31", "12", "2026", "4", "--hasta", "1/1/2027", "--formato", "svg"], "hoja.svg",
     ["hoja-2026-12-31-2.svg", "hoja-2026-12-31.svg", "hoja-2027-01-01-2.svg",
      "hoja-2027-01-01.svg"]),
    (["ahora", "4", "--fecha", "25/12/2026", "--hora", "10:52", "--formato", "png"], "reloj.png",
     ["reloj.png"]),
]


@unittest.skipUnless(strace_works(), "strace cannot trace here")
class FlushBeforeName(unittest.TestCase):
    def traced(self, args, folder):
        log = os.path.join(folder, "trace")
        # LeakSanitizer cannot run under ptrace: a sanitized build traced
        # checks everything but leaks.
        asan = os.environ.get("ASAN_OPTIONS", "")
        env = dict(os.environ, ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
        result = subprocess.run(["strace", "-f", "-qq", "-y", "-o", log, "-e",
                                 "trace=fsync,fdatasync,rename,renameat,renameat2,linkat",
                                 BINARY] + args, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
        os.unlink(log)
        return lines

    def test_every_file_is_flushed_before_it_takes_its_name(self):
        for args, name, files in CASES:
            with self.subTest(args=" ".join(args)), tempfile.TemporaryDirectory() as folder:
                target = os.path.join(folder, name)
                synced = set()  # paths, and descriptors as "fd:path", flushed so far
                named = {}  # final path -> whether it was flushed before it took the name
                for line in self.traced(args + ["--salida", target], folder):
                    if m := SYNC.match(line):
                        if m.group(3) == "0":
                            synced.add(m.group(2))
                            synced.add(m.group(1) + ":" + m.group(2))
                    elif m := RENAME.match(line):
                        if m.group(5) == "0":
                            named[resolved(m.group(3), m.group(4))] = \
                                resolved(m.group(1), m.group(2)) in synced
                    elif m := LINK.match(line):
                        if m.group(4) == "0":
                            named[m.group(3)] = m.group(1) + ":" + m.group(2) in synced
                self.assertEqual(sorted(os.listdir(folder)), files)
                for file in files:
                    path = os.path.join(folder, file)
                    self.assertIn(path, named, f"{file} took its name by no traced call")
                    self.assertTrue(named[path], f"{file} took its name before it was flushed")
                    self.assertGreater(os.path.getsize(path), 0)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
