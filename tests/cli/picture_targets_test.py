"""What --salida names and what stands in the way of writing it, as the real
binary meets them: a device or FIFO takes the bytes and stays what it is, a
file-size limit is a failed write, a signal mid-range leaves nothing staged,
a name as long as the file system takes is taken.
    picture_targets_test.py BUILD_DIR/horalux"""

import os
import pwd
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
DAY = ["25", "12", "2026", "4"]
PDF_DAY = ["informe"] + DAY + ["--formato", "pdf"]


def run(args, **kwargs):
    return answered(subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", subprocess.PIPE),
                                   stderr=subprocess.PIPE, timeout=120, **kwargs))


def whole_pdf(data):
    return data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF")


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="horalux-salida-")
        os.chmod(self.dir, 0o755)
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def assert_one_line(self, result, code, *fragments):
        self.assertEqual(result.returncode, code, result.stderr)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        for fragment in fragments:
            self.assertIn(fragment.encode(), result.stderr)


class NotARegularFileTest(Folder):
    def test_a_fifo_receives_the_file_and_stays_a_fifo(self):
        fifo = self.path("tubo")
        os.mkfifo(fifo)
        got = []
        # A reader stranded on a FIFO that was replaced must not hold the run.
        reader = threading.Thread(target=lambda: got.append(open(fifo, "rb").read()), daemon=True)
        reader.start()
        result = run(PDF_DAY + ["--salida", fifo])
        reader.join(60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(reader.is_alive(), "the FIFO's reader got nothing")
        self.assertTrue(got and whole_pdf(got[0]), got[:1])
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        self.assertEqual(os.listdir(self.dir), ["tubo"])

    def test_standard_output_named_as_a_file_receives_the_file(self):
        # As root, /dev/stdout itself only as nobody (below): a program that
        # replaced its target would replace the system's link.
        for target in ["/proc/self/fd/1"] + (["/dev/stdout"] if os.geteuid() != 0 else []):
            with self.subTest(target):
                result = run(PDF_DAY + ["--salida", target])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(whole_pdf(result.stdout))

    @unittest.skipUnless(os.geteuid() == 0, "only root makes device nodes")
    def test_a_device_is_written_into_never_replaced(self):
        # The system's null and full devices, made here so that a fault
        # cannot replace the real ones.
        for name, minor, code, said in (("nulo", 3, 0, None),
                                        ("lleno", 7, 74, "no queda espacio en el disco")):
            with self.subTest(name):
                device = self.path(name)
                os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, minor))
                result = run(PDF_DAY + ["--salida", device])
                if said is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assert_one_line(result, code, "no se pudo escribir", said)
                self.assertTrue(stat.S_ISCHR(os.lstat(device).st_mode), name)
                self.assertEqual(os.lstat(device).st_rdev, os.makedev(1, minor))
        self.assertEqual(sorted(os.listdir(self.dir)), ["lleno", "nulo"])

    def test_a_link_is_replaced_whole_and_its_file_kept(self):
        kept = self.path("anterior.pdf")
        with open(kept, "wb") as f:
            f.write(b"old")
        link = self.path("hoja.pdf")
        os.symlink("anterior.pdf", link)
        result = run(PDF_DAY + ["--salida", link])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(stat.S_ISREG(os.lstat(link).st_mode))
        with open(kept, "rb") as f:
            self.assertEqual(f.read(), b"old")
        # A link to nothing, and one in a loop, are replaced the same way.
        for name, points_to in (("nada.pdf", "no-existe"), ("bucle.pdf", "bucle.pdf")):
            with self.subTest(name):
                os.symlink(points_to, self.path(name))
                result = run(PDF_DAY + ["--salida", self.path(name)])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(stat.S_ISREG(os.lstat(self.path(name)).st_mode))

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv"), "needs root and setpriv")
    def test_as_another_user_the_reasons_are_the_true_ones(self):
        # A copy of the program that nobody may run; /dev is not nobody's to
        # write in, but /dev/null is, and so is a pipe as standard output.
        program = os.path.join(self.dir, "horalux")
        shutil.copy2(BINARY, program)
        source = os.path.dirname(os.path.abspath(BINARY))
        for name in os.listdir(source):
            if name.startswith("horalux-") and name.endswith(".so"):
                shutil.copy2(os.path.join(source, name), self.dir)
        for name in os.listdir(self.dir):
            os.chmod(os.path.join(self.dir, name), 0o755)
        nobody = pwd.getpwnam("nobody")
        as_nobody = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                     "--clear-groups"]
        # /dev/null; standard output as a pipe of nobody's own (a shell's), and
        # as one of root's, which nobody may not open again: the file's own
        # permission, not the folder's.
        for name, command, code, said in (
                ("null", [program] + PDF_DAY + ["--salida", "/dev/null"], 0, None),
                ("own pipe", ["sh", "-c", '"$0" "$@" | cat', program] + PDF_DAY +
                 ["--salida", "/dev/stdout"], 0, None),
                ("root's pipe", [program] + PDF_DAY + ["--salida", "/dev/stdout"], 73,
                 "no se puede abrir «/dev/stdout»: no hay permiso para escribir en el fichero")):
            with self.subTest(name):
                result = answered(subprocess.run(as_nobody + command, stdin=subprocess.DEVNULL,
                                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                                 cwd="/", timeout=120))
                if said is None:
                    self.assertEqual(result.returncode, code, result.stderr)
                else:
                    self.assert_one_line(result, code, said)
                if name == "own pipe":
                    self.assertTrue(whole_pdf(result.stdout))
        self.assertTrue(stat.S_ISCHR(os.lstat("/dev/null").st_mode))


def file_size_limit(limit):
    # SIGXFSZ as the shell leaves it (its default ends the process), and a
    # limit a few pages' bytes can pass.
    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return limited


class FileSizeLimitTest(Folder):
    @classmethod
    def setUpClass(cls):
        # Fontconfig's cache written beforehand: under the limit it would say
        # that it could not write it. (To a file of the test's own: a program
        # that replaced its target would otherwise replace the system's.)
        with tempfile.TemporaryDirectory(prefix="horalux-salida-") as folder:
            run(PDF_DAY + ["--salida", os.path.join(folder, "hoja.pdf")])

    def test_every_writer_ends_with_one_line_and_74(self):
        range_ = ["--hasta", "31", "12", "2026"]
        cases = [
            ("pdf", ["informe"] + DAY + ["--formato", "pdf", "--salida", "hoja.pdf"], None),
            ("svg range", ["informe"] + DAY + range_ + ["--formato", "svg", "--salida", "h.svg"], None),
            ("ahora png", ["ahora", "4", "--formato", "png", "--salida", "hora.png"], None),
            ("semana pdf", ["semana", "--formato", "pdf", "--salida", "semana.pdf"], None),
            ("informe text", ["informe"] + DAY + range_, "salida.txt"),
            ("semana json", ["semana", "--formato", "json"], "salida.json"),
            ("pdf to stdout", ["informe"] + DAY + range_ + ["--formato", "pdf"], "salida.pdf"),
            ("calendario ics", ["calendario", "2026", "4", "--formato", "ics"], "salida.ics"),
            ("cuando json", ["cuando", "LI4", "4", "--cantidad", "100", "--desde", "1", "3", "2026",
                             "--formato", "json"], "salida.json"),
        ]
        for name, args, redirected in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp(dir=self.dir)
                if redirected:
                    with open(os.path.join(folder, redirected), "wb") as out:
                        result = run(args, stdout=out, cwd=folder,
                                     preexec_fn=file_size_limit(2048))
                    left = [redirected]
                else:
                    result = run(args, cwd=folder, preexec_fn=file_size_limit(2048))
                    left = []
                self.assert_one_line(result, 74, "no se pudo escribir")
                self.assertEqual(os.listdir(folder), left)


class SignalMidRangeTest(Folder):
    def test_an_ending_signal_removes_every_staged_file(self):
        # A year's pages, one file each: a signal arrives while they are
        # being staged.
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(sig).name):
                folder = tempfile.mkdtemp(dir=self.dir)
                proc = subprocess.Popen([BINARY, "informe", "1", "1", "2026", "4", "--hasta", "31",
                                         "12", "2026", "--formato", "svg", "--salida",
                                         os.path.join(folder, "hoja.svg")],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
                deadline = time.monotonic() + 60
                while self.staged(folder) < 3:
                    self.assertIsNone(proc.poll(), "ended before the signal")
                    self.assertLess(time.monotonic(), deadline, "nothing staged")
                    time.sleep(0.02)
                proc.send_signal(sig)
                proc.communicate(timeout=60)
                self.assertEqual(proc.returncode, -sig)
                self.assertEqual(os.listdir(folder), [])

    @staticmethod
    def staged(folder):
        count = 0
        for root, _, files in os.walk(folder):
            count += len(files)
        return count


class LongNameTest(Folder):
    def test_a_name_the_file_system_takes_is_taken(self):
        limit = os.pathconf(self.dir, "PC_NAME_MAX")
        for length in (limit - 1, limit):
            with self.subTest(length=length):
                name = "h" * (length - 4) + ".pdf"
                result = run(PDF_DAY + ["--salida", self.path(name)])
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(self.path(name), "rb") as f:
                    self.assertTrue(whole_pdf(f.read()))
                os.remove(self.path(name))
        # One byte more is the file system's refusal, said as such.
        result = run(PDF_DAY + ["--salida", self.path("h" * (limit + 1))])
        self.assert_one_line(result, 73, "el nombre es demasiado largo")
        self.assertEqual(os.listdir(self.dir), [])


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
