"""horalux started with too few file descriptors (`ulimit -n`): it says what
failed with the system's reason on one line and exits 4, before it touches
the terminal. One descriptor more is enough for a whole session, data24 and
sali24 included, and so is every limit above (the device takes what it can
spare for its frames, never the files' last one)."""

import shlex
import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
STDIO = 3          # the descriptors the program starts with
NEEDED = 3         # the ones it opens itself


class FewDescriptorsTest(unittest.TestCase):
    def test_descriptor_limits(self):
        for limit in range(STDIO + NEEDED - 1, STDIO + NEEDED + 7):
            with self.subTest(limit=limit), Pane(80, 43) as pane:
                pane.run_shell("stty -a > stty_before")
                pane.wait_for_file("stty_before")
                pane.run_shell("clear")
                pane.run_shell(f"(ulimit -n {limit}; exec {shlex.quote(BINARY)}) 2> stderr;"
                               " echo EXIT=$? > exit_status")
                enough = limit >= STDIO + NEEDED
                if enough:
                    tmux_pane.pass_logo(pane, "dia:=")
                    tmux_pane.reach_menu(pane)
                    pane.send("Ss")
                status = pane.wait_for_file("exit_status").strip()
                with open(pane.file("stderr"), encoding="utf-8") as f:
                    report = f.read()
                if enough:
                    self.assertEqual((status, report), ("EXIT=0", ""))
                    continue
                self.assertEqual(status, "EXIT=4")
                self.assertEqual(report, "horalux: no quedan descriptores de archivo libres: "
                                         "Too many open files\n")
                shown = pane.text()
                self.assertNotIn("HORALUX", shown, "nothing shown\n" + shown)
                pane.run_shell("stty -a > stty_after")
                pane.wait_for_file("stty_after")
                with open(pane.file("stty_before")) as b, open(pane.file("stty_after")) as a:
                    self.assertEqual(b.read(), a.read(), "stty -a before and after")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
