"""`horalux ahora --seguir` in tmux, as a consultation room's screen: it
redraws in place when the minute changes (under faketime's clock) and when
the window is resized, leaves on q, Esc and Ctrl-C with the terminal's modes
as they were, sleeps between minutes, and keeps the screens' colours unless
NO_COLOR is set.
    live_screen_test.py BUILD_DIR/horalux"""

import os
import shlex
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_pane import Pane, ScreenChecks, cpu_ns  # noqa: E402

BINARY = None
KEYS_LINE = " q, Esc o Ctrl-C: salir."
# 15:40:58 on a Cuban wall (UTC-5) on 11 January 2027.
START = "2027-01-11 20:40:58"


def live(start, *extra, rate=""):
    """The shell line that runs the live screen under faketime from `start` (UTC)."""
    clock = shlex.quote(f"@{start}{rate}")
    words = " ".join(shlex.quote(w) for w in extra)
    return (f"env TZ=UTC faketime -f {clock} {shlex.quote(BINARY)} ahora 4 --seguir "
            f"--punto 'IG 4' {words}")


class LiveScreenTest(ScreenChecks, unittest.TestCase):
    def setUp(self):
        self.pane = Pane(90, 45)

    def tearDown(self):
        self.pane.close()

    def test_a_minute_passes_and_the_screen_is_redrawn_in_place(self):
        self.pane.run_shell("exec " + live(START))
        self.pane.wait_for_text("Reloj en Cuba:        11/01/2027 15:40")
        self.assertIn("rama 9 Shen, minuto 11 de 120", self.pane.text())
        self.assertIn("LI4   en vigor hasta las 17:29", self.pane.text())
        self.pane.wait_for_text("Reloj en Cuba:        11/01/2027 15:41", timeout=10)
        text = self.pane.text()
        self.assertIn("rama 9 Shen, minuto 12 de 120", text)
        # In place: one screen, its first row the heading, its last the keys.
        self.assertEqual(text.count("Horalux: hora en vigor"), 1, text)
        self.assertTrue(self.pane.row(1).startswith(" Horalux: hora en vigor, 11/01/2027 15:41"))
        self.assertTrue(self.pane.row(45).startswith(KEYS_LINE))

    def test_a_resize_redraws_at_the_new_size(self):
        self.pane.run_shell("exec " + live(START))
        self.pane.wait_for_text(KEYS_LINE)
        for width, height in ((100, 30), (80, 43)):
            self.pane.resize(width, height)
            # tmux keeps the old screen's bottom rows: redrawn, the heading is on top again.
            self.pane.wait_for(lambda: self.pane.row(height).startswith(KEYS_LINE) and
                               self.pane.row(1).startswith(" Horalux: hora en vigor"),
                               f"the screen redrawn at {width} x {height}")
            self.assertEqual(self.pane.text().count(KEYS_LINE.strip()), 1, self.pane.text())

    def test_q_esc_and_ctrl_c_leave_with_the_terminal_as_it_was(self):
        for key in (b"q", b"\x1b", b"\x03"):
            with self.subTest(key=key):
                for name in ("before", "after", "rc"):
                    if os.path.exists(self.pane.file(name)):
                        os.remove(self.pane.file(name))
                self.pane.run_shell(f"stty -a > before; {live(START)}; echo rc=$? > rc; "
                                    "stty -a > after")
                self.pane.wait_for_text(KEYS_LINE)
                self.pane.send(key)
                self.assertEqual(self.pane.wait_for_file("rc"), "rc=0\n")
                self.pane.wait_for_file("after")
                with open(self.pane.file("before")) as b, open(self.pane.file("after")) as a:
                    self.assertEqual(a.read(), b.read())
                # The normal screen again: the shell's prompt, no live screen.
                self.pane.wait_for(lambda: KEYS_LINE not in self.pane.text(), "the screen gone")

    def test_sigterm_restores_the_terminal_and_says_so_in_the_status(self):
        self.pane.run_shell(f"stty -a > before; {live(START)}; echo rc=$? > rc; stty -a > after")
        self.pane.wait_for_text(KEYS_LINE)
        shell = self.pane.tmux("display-message", "-p", "#{pane_pid}").strip()
        pid = shell
        for _ in range(2):  # the shell's child is faketime; its child, the program
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                pid = f.read().split()[0]
        os.kill(int(pid), signal.SIGTERM)
        self.assertEqual(self.pane.wait_for_file("rc"), "rc=143\n")
        self.pane.wait_for_file("after")
        with open(self.pane.file("before")) as b, open(self.pane.file("after")) as a:
            self.assertEqual(a.read(), b.read())

    def test_it_sleeps_between_minutes(self):
        # Sixty times as fast: a minute of the screen's clock each second.
        self.pane.run_shell("exec " + live("2027-01-11 20:40:30", rate=" x60"))
        self.pane.wait_for_text(KEYS_LINE)
        # faketime runs the program as its child.
        wrapper = self.pane.tmux("display-message", "-p", "#{pane_pid}").strip()
        with open(f"/proc/{wrapper}/task/{wrapper}/children") as f:
            pid = int(f.read().split()[0])
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            self.assertIn(b"--seguir", f.read())
        first = self.pane.row(1)
        before = cpu_ns(pid)
        start = time.monotonic()
        time.sleep(4)
        minutes = (time.monotonic() - start)  # minutes of its clock gone
        per_minute_ms = (cpu_ns(pid) - before) / 1e6 / minutes
        print(f"ahora --seguir: {per_minute_ms:.1f} ms of CPU per minute of its clock",
              file=sys.stderr)
        # Redrawn each minute, and idle in between: a polling loop would
        # use the whole second of each minute.
        self.assertNotEqual(self.pane.row(1), first)
        self.assertLess(per_minute_ms, 150)

    def test_colours_as_the_screens_and_no_color(self):
        self.pane.run_shell("exec " + live(START))
        self.pane.wait_for_text(KEYS_LINE)
        cells = self.pane.cells()
        self.assertCells(cells, 1, 1, 20, None, 0x70)       # black on light grey
        self.assertCells(cells, 1, 3, 13, None, 0x1E)       # "Hora en vigor", yellow on blue
        self.assertCells(cells, 1, 4, 80, None, 0x1F)       # white on blue
        self.pane.close()
        self.pane = Pane(90, 45)
        self.pane.run_shell("exec env NO_COLOR=1 " + live(START))
        self.pane.wait_for_text(KEYS_LINE)
        attrs = {cell.attr for row in self.pane.cells() for cell in row}
        self.assertEqual(attrs, {0x07}, attrs)

    def test_without_a_terminal_one_line_and_64(self):
        done = subprocess.run([BINARY, "ahora", "4", "--seguir"], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=30)
        self.assertEqual(done.returncode, 64)
        self.assertEqual(done.stdout, b"")
        self.assertEqual(done.stderr.decode().count("\n"), 1, done.stderr)
        self.assertIn("--seguir necesita un terminal", done.stderr.decode())


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
