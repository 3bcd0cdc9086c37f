"""LINES and COLUMNS set but empty mean unset, as every other variable the
program reads: in a terminal whose tty gives no size (`stty rows 0 cols 0`),
empty values leave horalux to ask the terminal and draw the same screens as
with none; a value given is still taken."""

import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
NOTICE = "Agrande la ventana a 80 x 43 como mínimo"
DAY_INPUT = (39, 12)


def day_prompt(env):
    """The screen at the day field, horalux started with `env` (a prefix for
    env(1)) in an 80 x 43 pane whose tty says 0 x 0; None for the notice,
    with the size the notice gives."""
    with Pane(80, 43) as pane:
        pane.run_shell("stty rows 0 cols 0")
        pane.run_shell(f"env -u LINES -u COLUMNS {env} "
                       + tmux_pane.horalux_command(BINARY, "exit_status"))
        sent_enter = False

        def past_logo():
            nonlocal sent_enter
            text = pane.text()
            if "dia:=" in text or NOTICE in text:
                return True
            if not sent_enter and "▀" in text:  # the logo waits for Enter
                pane.send(b"\r")
                sent_enter = True
            return False

        pane.wait_for(past_logo, "the day field or the notice, past the logo")
        seen = pane.text()
        if NOTICE in seen:
            shown = ("notice", seen)
        else:
            pane.wait_for(lambda: pane.cursor() == DAY_INPUT, "the day field")
            shown = ("screen", pane.text())
        pane.send(b"\x03")
        status = pane.wait_for_file("exit_status").strip()
        return shown, status


class EmptySizeTest(unittest.TestCase):
    def test_empty_is_unset_and_a_value_is_taken(self):
        unset, status = day_prompt("")
        self.assertEqual(unset[0], "screen")
        self.assertEqual(status, "EXIT=130")
        for env in ("LINES= COLUMNS=", "LINES= COLUMNS=80", "LINES=43 COLUMNS="):
            with self.subTest(env):
                shown, status = day_prompt(env)
                self.assertEqual(shown, unset)
                self.assertEqual(status, "EXIT=130")
        shown, status = day_prompt("LINES=24 COLUMNS=80")
        self.assertEqual(shown[0], "notice")
        self.assertIn("(ahora 80 x 24)", shown[1])
        self.assertEqual(status, "EXIT=130")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
