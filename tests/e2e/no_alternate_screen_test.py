"""Terminals without an alternate screen (TERM=linux, the Linux console, and
vt100): leaving the screens leaves their last picture on the terminal, so
the program clears it before the farewell, which then stands alone at the
top, the prompt below it. Where there is an alternate screen the screens go
away by themselves and the command line above the farewell stays."""

import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
FAREWELL = "Gracias por utilizar nuestros productos"


class NoAlternateScreenTest(unittest.TestCase):
    def test_farewell_on_a_cleared_screen(self):
        for term, cleared in (("linux", True), ("vt100", True), ("tmux-256color", False)):
            with self.subTest(term), Pane(80, 43, term=term) as pane:
                pane.run_shell(tmux_pane.horalux_command(BINARY, "exit_status"))
                # The logo (in shade characters without colours) waits for Enter.
                pane.wait_for(lambda: "▀" in pane.text() or "▒" in pane.text(), "the logo")
                pane.send("\r")
                tmux_pane.reach_menu(pane)
                pane.send("S")
                pane.wait_for(lambda: "(s/n)" in pane.text(), "the quit question")
                pane.send("s")
                self.assertEqual(pane.wait_for_file("exit_status").strip(), "EXIT=0")
                pane.wait_for(lambda: pane.text().rstrip().endswith("$"), "the prompt")

                lines = [line.rstrip() for line in pane.lines()]
                shown = "\n".join(lines)
                top = next(i for i, line in enumerate(lines) if line.startswith(" " * 10 + "╒═"))
                self.assertIn(FAREWELL, lines[top + 2], shown)
                self.assertTrue(lines[top + 5].startswith("$"), "the prompt below\n" + shown)
                for word in ("▓", "Salir", "(s/n)", "Basic Data"):
                    self.assertNotIn(word, shown, "the last screen is gone\n" + shown)
                # Cleared: nothing above the farewell; else the command line stays.
                self.assertEqual(top == 0, cleared, shown)
                self.assertEqual("horalux" in "\n".join(lines[:top]), not cleared, shown)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
