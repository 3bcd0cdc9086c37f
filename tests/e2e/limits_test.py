"""horalux under the limits a shell's ulimit sets: a stack too small for the
screens (ulimit -s) is said in one line with what they need, with status 2,
before the terminal is touched; a file-size limit (ulimit -f) is a failed
write like a full disk, never a death by SIGXFSZ."""

import fcntl
import os
import pty
import re
import resource
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

BINARY = None
TIMEOUT = 30.0


def stack_limited(kilobytes):
    def limit():
        resource.setrlimit(resource.RLIMIT_STACK, (kilobytes * 1024, kilobytes * 1024))
    return limit


class StackLimitTest(unittest.TestCase):
    def run_on_pty(self, kilobytes, wait_for=None):
        """Runs horalux on a pty under a stack limit; returns (return code,
        stderr, bytes the terminal received). With `wait_for`, stops the
        program once the terminal shows it."""
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 43, 80, 0, 0))
        modes = termios.tcgetattr(slave)
        os.set_blocking(master, False)
        env = dict(os.environ, TERM="tmux-256color", LC_ALL="C.UTF-8")
        folder = tempfile.mkdtemp(prefix="horalux-e2e-")
        self.addCleanup(shutil.rmtree, folder, True)
        proc = subprocess.Popen([BINARY], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                env=env, cwd=folder, preexec_fn=stack_limited(kilobytes))
        shown = b""
        deadline = time.monotonic() + TIMEOUT
        try:
            while proc.poll() is None:
                self.assertLess(time.monotonic(), deadline, f"still running; shown {shown[-300:]!r}")
                ready, _, _ = select.select([master], [], [], 0.05)
                if ready:
                    try:
                        shown += os.read(master, 65536)
                    except (BlockingIOError, OSError):
                        pass
                if wait_for is not None and wait_for in shown:
                    proc.terminate()
                    break
            err = proc.communicate(timeout=TIMEOUT)[1].decode("utf-8", "replace")
            self.assertEqual(termios.tcgetattr(slave), modes, "the terminal's modes changed")
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            os.close(slave)
            os.close(master)
        return proc.returncode, err, shown

    def test_a_small_stack_is_said_before_the_terminal_is_touched(self):
        for kilobytes in (256, 512):
            with self.subTest(kilobytes=kilobytes):
                code, err, shown = self.run_on_pty(kilobytes)
                self.assertEqual(code, 2, err)
                match = re.fullmatch(r"horalux: la pila no basta: el límite \(ulimit -s\) ha de ser "
                                     r"de al menos (\d+) KB\n", err)
                self.assertIsNotNone(match, err)
                self.assertGreater(int(match.group(1)), kilobytes)
                self.assertEqual(shown, b"", "the terminal was written to")

    def test_the_stack_it_asks_for_is_enough(self):
        code, err, _ = self.run_on_pty(512)
        needed = int(re.search(r"(\d+) KB", err).group(1))
        code, err, shown = self.run_on_pty(needed, wait_for="▀".encode())
        self.assertIn("▀".encode(), shown, err)
        self.assertEqual(err, "")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
