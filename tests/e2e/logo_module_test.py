"""The interactive program without its logo module (horalux-logo.so, the
fonts and sixel libraries): like a missing font, one notice and the program
goes on to the date window; with the module the logo shows."""

import os
import shutil
import sys
import unittest

import tmux_pane
from tmux_pane import Pane

BINARY = None


class LogoModuleTest(unittest.TestCase):
    def run_program(self, pane, binary):
        pane.run_shell("clear")
        pane.run_shell(tmux_pane.horalux_command(binary, "exit_status"))

    def test_without_the_module_one_notice_and_the_program_goes_on(self):
        with Pane(80, 43) as pane:
            alone = os.path.join(pane.dir, "bin")
            os.makedirs(alone)
            # The program alone: the screens are in it, the logo's module is not.
            shutil.copy2(BINARY, alone)
            self.run_program(pane, os.path.join(alone, "horalux"))
            pane.wait_for_text("dia:=")
            self.assertNotIn("▀", pane.text())
            pane.send(b"\x03")
            self.assertEqual(pane.wait_for_file("exit_status").strip(), "EXIT=130")
            # The notice stays on the normal screen once the program is gone.
            pane.wait_for_text("No se muestra el logotipo: falta el módulo horalux-logo")

    def test_with_the_module_the_logo_shows(self):
        with Pane(80, 43) as pane:
            self.run_program(pane, BINARY)
            pane.wait_for(lambda: "▀" in pane.text(), "the logo in half blocks")
            tmux_pane.pass_logo(pane, "dia:=")
            pane.send(b"\x03")
            self.assertEqual(pane.wait_for_file("exit_status").strip(), "EXIT=130")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
