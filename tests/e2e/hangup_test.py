"""The terminal goes away under horalux: the tmux pane is killed (SIGHUP),
or the pty is closed with no signal at all (reads fail). Either way the
program ends at once by SIGHUP (status 129 to a shell), neither hanging nor
spinning, at whichever screen it waits."""

import fcntl
import os
import pty
import select
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
TIMEOUT = 15.0


class HangUpTest(unittest.TestCase):
    def test_pane_killed_at_the_date_prompt(self):
        with Pane(80, 43) as pane:
            # The pane's hidden watchdog window keeps the server alive.
            status = pane.file("exit_status")
            # The subshell ignores SIGHUP so that it survives to write the status.
            pane.run_shell(f"(trap '' HUP; {shlex.quote(BINARY)}; echo EXIT=$? > {shlex.quote(status)})")
            tmux_pane.pass_logo(pane, "dia:=")
            pane.tmux("kill-pane", "-t", ":0.0")
            self.assertEqual(pane.wait_for_file("exit_status").strip(), "EXIT=129")

    def test_pty_closed_without_a_signal(self):
        # The pty is not the program's controlling terminal, so closing it
        # sends no SIGHUP: only the failing read tells. At the logo, at the
        # date prompt and at the menu alike, the end is the hangup's signal.
        for where in ("logo", "date", "menu"):
            with self.subTest(where=where):
                self.assertEqual(self.close_pty_at(where), -signal.SIGHUP)

    def close_pty_at(self, where):
        """Runs horalux on a pty of its own, closes the pty once the screen
        `where` shows, and returns the program's return code (negative: the
        signal that ended it)."""
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 43, 80, 0, 0))
        os.set_blocking(master, False)
        env = dict(os.environ, TERM="tmux-256color", LC_ALL="C.UTF-8")
        proc = subprocess.Popen([BINARY], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                                env=env, cwd=self.tempdir())
        os.close(slave)
        self.addCleanup(self.end_if_running, proc)
        reached = {"logo": "▀", "date": "dia:=", "menu": "(S) Salir del Programa"}[where]
        shown = b""
        step = 0  # 1: past the logo, 2: date and locality typed, 3: past the verification
        deadline = time.monotonic() + 60
        try:
            while True:
                self.assertLess(time.monotonic(), deadline, f"no {where}; got {shown[-500:]!r}")
                ready, _, _ = select.select([master], [], [], 0.1)
                if ready:
                    try:
                        shown += os.read(master, 65536)
                    except BlockingIOError:
                        pass
                if reached.encode() in shown:
                    break
                if step == 0 and "▀".encode() in shown:
                    os.write(master, b"\r")   # past the logo
                    step = 1
                elif step == 1 and "dia:=".encode() in shown:
                    os.write(master, b"1\r1\r2000\r4\r")
                    step = 2
                elif step == 2 and tmux_pane.VERIFICATION_PROMPT.encode() in shown:
                    os.write(master, b" ")
                    step = 3
            time.sleep(0.2)  # the program waits for a key there
        finally:
            os.close(master)
        return proc.wait(timeout=TIMEOUT)

    @staticmethod
    def end_if_running(proc):
        """A test that failed or timed out leaves no program behind."""
        if proc.poll() is None:
            proc.kill()
            proc.wait()

    def tempdir(self):
        path = tempfile.mkdtemp(prefix="horalux-e2e-")
        self.addCleanup(shutil.rmtree, path, True)
        return path


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
