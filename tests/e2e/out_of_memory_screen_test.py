"""The interactive program under an address-space limit (ulimit -v) stepped
from well below to just above what it needs to reach the menu of methods
with the Basic Data: at every step the user presses Enter at the logo and
types a date and a locality; the program never dies by a signal, ends with
0 (it reached the menu and was left) or with status 2 and the one line
"horalux: Not Enought Memory" on stderr, and `stty -g` is the same before
and after. Several panes run at once."""

import concurrent.futures
import os
import shlex
import sys
import time
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
# In kB. Below FIRST the loader cannot map the libraries (127); the whole
# session fits well under LAST.
FIRST_KB = int(os.environ.get("HORALUX_OOM_FIRST_KB", 6500))
LAST_KB = int(os.environ.get("HORALUX_OOM_LAST_KB", 14500))
STEP_KB = int(os.environ.get("HORALUX_OOM_STEP_KB", 50))
PARALLEL_PANES = 6
MESSAGE = "horalux: Not Enought Memory\n"


def drive(pane, exit_file, timeout=90):
    """Answers whatever screen shows until the program ends: Enter at the
    logo, 1 1 2000 and locality 4, a key at the verification window, then
    S and s at the menu. Returns whether the menu was reached."""
    sent = set()
    reached_menu = False
    deadline = time.monotonic() + timeout
    while not os.path.exists(pane.file(exit_file)):
        if time.monotonic() > deadline:
            raise AssertionError("the program neither ended nor went on; the pane shows:\n" + pane.text())
        text = pane.text()
        cursor = pane.cursor()
        if "logo" not in sent and "▀" in text:
            pane.send(b"\r")
            sent.add("logo")
        elif "date" not in sent and "dia:=" in text and cursor == (39, 12):
            pane.send("1\r1\r2000\r")
            sent.add("date")
        elif "date" in sent and "locality" not in sent and cursor == (32, 20):
            pane.send("4\r")
            sent.add("locality")
        elif "key" not in sent and tmux_pane.VERIFICATION_PROMPT in text:
            pane.send(" ")
            sent.add("key")
        elif "quit" not in sent and "(S) Salir del Programa" in text:
            reached_menu = True
            pane.send("S")
            sent.add("quit")
        elif "quit" in sent and "yes" not in sent and "Seguro que desea salir" in text:
            pane.send("s")
            sent.add("yes")
        time.sleep(tmux_pane.POLL_SECONDS)
    return reached_menu


def run_limited(kilobytes):
    """(exit status, stderr, stty before, stty after, reached the menu)."""
    with Pane(80, 43) as pane:
        pane.run_shell("stty -g > before")
        pane.wait_for_file("before")
        inner = f"ulimit -v {kilobytes}; exec {shlex.quote(BINARY)} 2> err"
        pane.run_shell(f"sh -c {shlex.quote(f'sh -c {shlex.quote(inner)}; echo EXIT=$? > exit')}")
        reached = drive(pane, "exit")
        status = int(pane.wait_for_file("exit").strip().split("=")[1])
        pane.run_shell("stty -g > after")
        after = pane.wait_for_file("after")
        with open(pane.file("before")) as b, open(pane.file("err"), "rb") as e:
            return status, e.read(), b.read(), after, reached


class OutOfMemoryScreenTest(unittest.TestCase):
    def test_every_limit_ends_with_the_menu_or_one_line(self):
        limits = list(range(FIRST_KB, LAST_KB + 1, STEP_KB))
        with concurrent.futures.ThreadPoolExecutor(PARALLEL_PANES) as pool:
            runs = [(kb, pool.submit(run_limited, kb)) for kb in limits]
            outcomes = {}
            for kb, run in runs:
                with self.subTest(f"{kb} kB"):
                    status, err, before, after, reached = run.result()
                    outcomes[kb] = status
                    print(f"{kb} kB: exit {status}{' (menu)' if reached else ''}", file=sys.stderr)
                    # 127: the loader could not map the libraries.
                    self.assertIn(status, (0, 2, 127), f"{err[:300]!r}")
                    if status == 2:
                        self.assertEqual(err.decode("utf-8", "replace"), MESSAGE)
                    if status == 0:
                        self.assertTrue(reached, "0 only after the menu was left")
                    self.assertEqual(before, after, "stty -g before and after")
        # The sweep spans the range: some limits too small, the last enough.
        self.assertIn(2, outcomes.values(), "some limit ran out of memory")
        self.assertEqual(outcomes[limits[-1]], 0, "the last limit reaches the menu")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
