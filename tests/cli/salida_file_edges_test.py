"""The file --salida writes, small cases of its own: the mode a new file
gets (0666 less the umask, whatever the temporary file had), no temporary
file left behind when a file cannot take its name or cannot be written
whole (none of a range's files either), and a link at a name written (each
page's, where the pages are files of their own) replaced, not written through.
    salida_file_edges_test.py BUILD_DIR/horalux"""

import os
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import unittest
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
DAY = ["informe", "25", "12", "2026", "4", "--metodos", "R", "--sin-efemerides"]
DAY_SVG = ["hoja-2026-12-25-2.svg", "hoja-2026-12-25.svg"]  # --salida hoja.svg: a file per page


def run(args, umask=0o022):
    return answered(subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, preexec_fn=lambda: os.umask(umask)))


class SalidaFile(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="horalux-salida-")
        self.folder = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_new_file_has_the_mode_the_umask_leaves(self):
        # A day's sheet in SVG is a file per page: each gets the mode.
        for umask, mode in ((0o022, 0o644), (0o077, 0o600), (0o000, 0o666), (0o027, 0o640)):
            with self.subTest(umask=oct(umask)):
                folder = os.path.join(self.folder, f"{umask:o}")
                os.mkdir(folder)
                result = run(DAY + ["--formato", "svg", "--salida",
                                    os.path.join(folder, "hoja.svg")], umask)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(sorted(os.listdir(folder)), DAY_SVG)
                for name in DAY_SVG:
                    self.assertEqual(stat.S_IMODE(os.stat(os.path.join(folder, name)).st_mode),
                                     mode, name)

    def test_nothing_is_left_when_a_file_cannot_take_its_name(self):
        # The name is a folder's: the file is written, then cannot be renamed.
        os.mkdir(os.path.join(self.folder, "hoja.pdf"))
        result = run(DAY + ["--formato", "pdf", "--salida", os.path.join(self.folder, "hoja.pdf")])
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertEqual(os.listdir(self.folder), ["hoja.pdf"])
        self.assertEqual(os.listdir(os.path.join(self.folder, "hoja.pdf")), [])

    def test_nothing_is_left_when_a_file_cannot_be_written_whole(self):
        # A file-size limit below the sheet's size: the write fails (EFBIG).
        def small_files():
            os.umask(0o022)
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

        for args in (DAY + ["--formato", "pdf"],
                     ["informe", "31", "12", "2026", "4", "--hasta", "1/1/2027", "--metodos", "R",
                      "--formato", "svg"]):
            with self.subTest(args=" ".join(args)):
                result = answered(subprocess.run(
                    [BINARY] + args + ["--salida", os.path.join(self.folder, "hoja")],
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                    timeout=60, preexec_fn=small_files))
                self.assertNotEqual(result.returncode, 0)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertIn(b"no se pudo escribir", result.stderr)
                self.assertEqual(os.listdir(self.folder), [])

    def test_a_link_at_the_name_is_replaced_not_written_through(self):
        # (format, the name given, the names written): a link at each
        # written name, to a file or to nothing, is replaced by the file.
        for format, given, written in (("pdf", "hoja.pdf", ["hoja.pdf"]),
                                       ("svg", "hoja.svg", DAY_SVG)):
            with self.subTest(format=format):
                folder = os.path.join(self.folder, format)
                os.mkdir(folder)
                target = os.path.join(folder, "otro.txt")
                with open(target, "w") as f:
                    f.write("no tocar\n")
                os.symlink(target, os.path.join(folder, written[0]))
                for name in written[1:]:
                    os.symlink(os.path.join(folder, "no-existe"), os.path.join(folder, name))
                result = run(DAY + ["--formato", format, "--salida", os.path.join(folder, given)])
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(target) as f:
                    self.assertEqual(f.read(), "no tocar\n")
                self.assertEqual(sorted(os.listdir(folder)), sorted(written + ["otro.txt"]))
                for name in written:
                    path = os.path.join(folder, name)
                    self.assertFalse(os.path.islink(path), name)
                    with open(path, "rb") as f:
                        self.assertTrue(f.read().startswith(b"%PDF" if format == "pdf"
                                                            else b"<?xml"), name)

if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
