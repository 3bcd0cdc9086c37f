"""File faults on the real binary, met as a user meets them: a date typed in
a tmux pane whose current directory holds a bad data24 or sali24. Each case
checks the exit status, the one-line run-time error report on stderr naming
the error number and the file, `stty -a` as before, the normal screen back,
and that nothing was claimed as done: everything the program sent to the
terminal (logged with pipe-pane) never held the Basic Data report or the
menu, and for the faults before any block not the progress window either.

The permission cases run as nobody (for root a read-only file is writable).
The two read-back faults use a named pipe as data24: the test takes what the
program writes and hands it back, altered, when the program reads it."""

import dataclasses
import os
import re
import shlex
import shutil
import stat
import sys
import tempfile
import threading
import typing
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
NOBODY = 65534
SETPRIV = "/usr/bin/setpriv"
DAY_INPUT = (39, 12)
LOCALITY_INPUT = (32, 20)

# Words of the screens, as they reach the terminal.
PROGRESS = b"Vital"               # " Solar Vital Energy ", the progress window
KEY_PROMPT = b"Presione"          # the verification window's key prompt, once the head was accepted
DONE = [b"Fase", b"Method"]       # the Basic Data report and the menu below it

DATA24_LINES = 528
BAD_BLOCK = 10                    # the block whose target line holds no number


def logged(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def crlf_lines(data):
    assert data.endswith(b"\r\n"), data[-40:]
    return data[:-2].split(b"\r\n")


class Data24Pipe:
    """data24 as a named pipe: takes the 528 lines the program writes, then
    gives back `alter(lines)` when the program opens data24 to read it."""

    def __init__(self, path, alter):
        os.mkfifo(path, 0o666)
        self.path = path
        self.alter = alter
        self.written = None
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        with open(self.path, "rb") as f:   # waits for the program to create data24
            self.written = f.read()
        lines = self.alter(crlf_lines(self.written))
        with open(self.path, "wb") as f:   # waits for the program to read it back
            f.write(b"".join(line + b"\r\n" for line in lines))


def garbled_target(lines):
    lines = list(lines)
    lines[3 + 21 * (BAD_BLOCK - 1)] = b"x"   # after the head, 21 lines a block
    return lines


def four_points(lines):
    return [b"4"] + list(lines[1:])


@dataclasses.dataclass
class Case:
    name: str
    setup: typing.Callable          # (work dir) -> anything the check needs
    unprivileged: bool
    status: int
    report: typing.Optional[str]    # the file named by the report; None: no report
    stage: str                      # where it stops: "open" (before any block), "tabulation",
                                    # "head", "read-back" (after the key); "done": no fault
    check: typing.Callable          # (test, work dir, what setup gave)


def read_only_data24(work):
    path = os.path.join(work, "data24")
    with open(path, "wb") as f:
        f.write(b"kept\r\n")
    if os.geteuid() == 0:
        os.chown(path, NOBODY, NOBODY)
    os.chmod(path, 0o444)


def data24_directory(work):
    os.mkdir(os.path.join(work, "data24"))


def unwritable_directory(work):
    os.chmod(work, 0o555)


def link_to_dev_full(name):
    return lambda work: os.symlink("/dev/full", os.path.join(work, name))


def pipe_altered(alter):
    return lambda work: Data24Pipe(os.path.join(work, "data24"), alter)


def read_file(work, name):
    with open(os.path.join(work, name), "rb") as f:
        return f.read()


def check_data24_kept(test, work, _):
    test.assertEqual(read_file(work, "data24"), b"kept\r\n")
    test.assertFalse(os.path.exists(os.path.join(work, "sali24")))


def check_directory_kept(test, work, _):
    test.assertTrue(os.path.isdir(os.path.join(work, "data24")))
    test.assertFalse(os.path.exists(os.path.join(work, "sali24")))


def check_nothing_created(test, work, _):
    test.assertEqual(os.listdir(work), [])


def check_data24_full(test, work, _):
    test.assertTrue(os.path.islink(os.path.join(work, "data24")))
    test.assertFalse(os.path.exists(os.path.join(work, "sali24")))


def check_sali24_full(test, work, _):
    test.assertEqual(len(crlf_lines(read_file(work, "data24"))), DATA24_LINES)
    test.assertTrue(os.path.islink(os.path.join(work, "sali24")))


def check_bad_number(test, work, pipe):
    test.assertEqual(len(crlf_lines(pipe.written)), DATA24_LINES)
    # The blocks before the bad one were solved; their lines stay in sali24.
    sali24 = crlf_lines(read_file(work, "sali24"))
    test.assertEqual(len(sali24), BAD_BLOCK - 1, sali24)
    test.assertTrue(all(line.startswith(b"Valor ") for line in sali24), sali24)


def check_bad_head(test, work, pipe):
    test.assertEqual(len(crlf_lines(pipe.written)), DATA24_LINES)
    test.assertEqual(read_file(work, "sali24"), b"")


def check_both_files(test, work, _):
    test.assertEqual(len(crlf_lines(read_file(work, "data24"))), DATA24_LINES)
    test.assertEqual(len(crlf_lines(read_file(work, "sali24"))), 25)


CASES = [
    Case("data24-read-only", read_only_data24, True, 5, "data24", "open", check_data24_kept),
    Case("data24-a-directory", data24_directory, False, 5, "data24", "open", check_directory_kept),
    Case("directory-not-writable", unwritable_directory, True, 5, "data24", "open",
         check_nothing_created),
    Case("data24-dev-full", link_to_dev_full("data24"), False, 101, "data24", "tabulation",
         check_data24_full),
    Case("sali24-dev-full", link_to_dev_full("sali24"), False, 101, "sali24", "read-back",
         check_sali24_full),
    Case("data24-line-without-number", pipe_altered(garbled_target), False, 106, "data24",
         "read-back", check_bad_number),
    # A bad head ends the program with 3 and a line that says why.
    Case("data24-bad-head", pipe_altered(four_points), False, 3, "data24", "head", check_bad_head),
    # The control: without a fault the words looked for do reach the log.
    Case("no-fault", lambda work: None, True, 0, None, "done", check_both_files),
]


class FileFaultsTest(unittest.TestCase):
    def setUp(self):
        # Under /tmp, open to nobody: the binary is copied here because the
        # build tree may lie under a directory nobody cannot enter.
        self.base = tempfile.mkdtemp(prefix="horalux-faults-", dir="/tmp")
        self.addCleanup(shutil.rmtree, self.base, True)
        os.chmod(self.base, 0o755)
        self.binary = os.path.join(self.base, "horalux")
        shutil.copy2(BINARY, self.binary)
        os.chmod(self.binary, 0o755)
        self.prefix = ""
        if os.geteuid() == 0:
            if not os.access(SETPRIV, os.X_OK):
                self.fail(f"{SETPRIV} is needed to run the permission cases as an unprivileged user")
            self.prefix = f"{SETPRIV} --reuid={NOBODY} --regid={NOBODY} --clear-groups "

    def test_file_faults(self):
        for case in CASES:
            with self.subTest(case.name):
                self.run_case(case)

    def run_case(self, case):
        work = os.path.join(self.base, case.name)
        os.mkdir(work, 0o755)
        if case.unprivileged and os.geteuid() == 0:
            os.chown(work, NOBODY, NOBODY)
        given = case.setup(work)
        self.addCleanup(os.chmod, work, stat.S_IRWXU)

        with Pane(80, 43) as pane:
            stream = pane.file("stream")
            pane.tmux("pipe-pane", "-o", f"cat >> {shlex.quote(stream)}")
            pane.run_shell("stty -a > stty_before")
            pane.wait_for_file("stty_before")
            pane.run_shell("clear")
            prefix = self.prefix if case.unprivileged else ""
            pane.run_shell(f"(cd {shlex.quote(work)} && exec {prefix}{shlex.quote(self.binary)})"
                           f" 2> stderr; echo EXIT=$? > exit_status")

            tmux_pane.pass_logo(pane, "dia:=")
            pane.wait_for(lambda: pane.cursor() == DAY_INPUT, "the day field")
            pane.send("1\r1\r2000\r")
            pane.wait_for(lambda: pane.cursor() == LOCALITY_INPUT, "the locality field")
            pane.send("4\r")
            if case.stage in ("read-back", "done"):
                pane.wait_for_text(tmux_pane.VERIFICATION_PROMPT, timeout=60)
                pane.send(" ")
            if case.stage == "done":
                pane.wait_for_text("(S) Salir del Programa")
                pane.send("Ss")
            self.assertEqual(pane.wait_for_file("exit_status", timeout=60).strip(),
                             f"EXIT={case.status}")

            with open(pane.file("stderr"), encoding="utf-8", errors="replace") as f:
                report = f.read()
            if case.report is None:
                self.assertEqual(report, "")
            else:
                kind = "Error" if case.status == 3 else "Runtime error"
                self.assertRegex(report, rf"\A{kind} {case.status}: [^\n]+ "
                                         rf"\({re.escape(case.report)}\)\n\Z")

            pane.run_shell("stty -a > stty_after")
            pane.wait_for_file("stty_after")
            with open(pane.file("stty_before")) as b, open(pane.file("stty_after")) as a:
                self.assertEqual(b.read(), a.read(), "stty -a before and after")
            shown = pane.text()
            self.assertNotIn("▓", shown, "back on the normal screen\n" + shown)
            self.assertEqual("╒" in shown, case.stage == "done", "the farewell window\n" + shown)

            # All the program sent has reached the log once the shell's
            # answer to a later command has.
            pane.run_shell("echo end-of-$((6 * 7))")
            pane.wait_for(lambda: b"end-of-42" in logged(stream), "the end of the log")
            sent = logged(stream)
            self.assertIn(b"dia:=", sent)
            for word in DONE:
                self.assertEqual(word in sent, case.stage == "done", f"{word!r}: shown as done")
            self.assertEqual(PROGRESS in sent, case.stage != "open", "the progress window")
            self.assertEqual(KEY_PROMPT in sent, case.stage in ("read-back", "done"),
                             "the verification window's key prompt")

        case.check(self, work, given)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
