"""A terminal whose size the tty driver gives as 0 x 0 (`stty rows 0 cols 0`):
horalux asks the terminal itself (its cursor-position report) or takes
LINES and COLUMNS, and draws its screens where the size is enough; where the
size stays unknown, or too small, the notice says how to give it one."""

import os
import pty
import select
import sys
import time
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
NOTICE = "Agrande la ventana a 80 x 43 como mínimo"
HINT = "Indique el tamaño: stty rows 43 cols 80, o LINES=43 COLUMNS=80"
DAY_INPUT = (39, 12)


class UnknownSizeTest(unittest.TestCase):
    def test_in_tmux(self):
        # tmux answers the cursor-position query: the screens are drawn. With
        # LINES and COLUMNS set, they are taken (here too small: the notice).
        for env, shown in (("", "screen"), ("LINES=24 COLUMNS=80 ", "notice")):
            with self.subTest(env or "no LINES/COLUMNS"), Pane(80, 43) as pane:
                pane.run_shell("stty rows 0 cols 0")
                pane.run_shell(f"{env}" + tmux_pane.horalux_command(BINARY, "exit_status"))
                if shown == "screen":
                    tmux_pane.pass_logo(pane, "dia:=")
                    pane.wait_for(lambda: pane.cursor() == DAY_INPUT, "the day field")
                    self.assertIn("dia:=", pane.row(12))
                    self.assertNotIn(NOTICE, pane.text())
                else:
                    tmux_pane.pass_logo(pane, NOTICE)
                    pane.wait_for_text(HINT)
                    self.assertIn("(ahora 80 x 24)", pane.text())
                pane.send(b"\x03")
                self.assertEqual(pane.wait_for_file("exit_status").strip(), "EXIT=130")

    def test_terminal_that_does_not_answer(self):
        # A bare pty (0 x 0) where nobody answers: the notice with the hint,
        # and Ctrl-C still leaves.
        pid, master = pty.fork()
        if pid == 0:
            env = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
            env["TERM"] = "xterm"
            os.execve(BINARY, [BINARY], env)
        output = b""
        try:
            deadline = time.monotonic() + 20
            sent_enter = False
            while HINT.encode() not in output.replace(b"\x1b", b"") and time.monotonic() < deadline:
                if select.select([master], [], [], 0.2)[0]:
                    output += os.read(master, 65536)
                if not sent_enter and "▀".encode() in output:
                    os.write(master, b"\r")   # the logo waits for Enter
                    sent_enter = True
            self.assertIn(HINT.encode(), output, output[-2000:])
            self.assertIn("(el terminal no dice su tamaño)".encode(), output)
            os.write(master, b"\x03")
            _, status = os.waitpid(pid, 0)
            pid = 0
            self.assertEqual(os.waitstatus_to_exitcode(status), 130)
        finally:
            if pid:
                os.kill(pid, 9)
                os.waitpid(pid, 0)
            os.close(master)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
