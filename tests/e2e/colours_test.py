"""The PC attributes on terminals with 8 colours and 64 colour pairs
(TERM=screen): bright foregrounds through bold, light grey on black as
pair 0, and every attribute of the session screens read back as it was."""

import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
TERMS = ["screen", "tmux"]


class ColoursTest(tmux_pane.ScreenChecks, unittest.TestCase):
    def test_attributes_on_eight_colour_terminals(self):
        for term in TERMS:
            with self.subTest(term), Pane(80, 43, term=term) as pane:
                self.pane = pane
                pane.run_shell(tmux_pane.horalux_command(BINARY, "exit_status"))
                tmux_pane.pass_logo(pane, "dia:=")
                pane.wait_for(lambda: pane.cursor() == (39, 12), "the day field")
                cells = pane.cells()
                self.assertTitleBar(cells)                     # 112 and 127
                self.assertBackgroundRows(cells, [2, 3, 4])    # 31
                self.assertCells(cells, 71, 10, 2, "▓", 7)     # the shadow
                self.assertCells(cells, 1, 43, 80, " ", 127)

                pane.send("ab\r")
                pane.wait_for(lambda: "Error" in pane.row(43), "the wrong-data message")
                self.assertAttrsOfText(pane.cells(), 3, 43, "Error: Wrong data please retry", 116)

                pane.send("1\r1\r2000\r4\r")
                tmux_pane.pass_solver(pane, lambda: "(S) Salir" in pane.row(28))
                cells = pane.cells()
                self.assertAttrsOfText(cells, 14, 21, "Escoja el metodo a visualizar", 30)
                self.assertAttrsOfText(cells, 14, 28, "(S) Salir del Programa       ", 31)
                pane.send("S")
                pane.wait_for(lambda: "(s/n)" in pane.row(31), "the quit question")
                self.assertAttrsOfText(pane.cells(), 21, 31,
                                       "Seguro que desea salir al MS-DOS (s/n)", 79)
                pane.send("s")
                self.assertEqual(pane.wait_for_file("exit_status").strip(), "EXIT=0")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
