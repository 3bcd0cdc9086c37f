"""File faults on the real binary, met as a user meets them: a date typed in
a tmux pane whose current directory holds a bad data24 or sali24. Each case
checks the exit status, the one-line run-time error report on stderr naming
the error number and the file, `stty -a` as before, the normal screen back,
and that nothing was claimed as done: everything the program sent to the
terminal (logged with pipe-pane) never held the Basic Data report or the
menu, and for the faults before any block not the progress window either.

The permission cases run as nobody (for root a read-only file is writable).
A failed write comes from a file-size limit (with SIGXFSZ ignored, as a full
disk gives it). The read-back faults put another file in data24's place at
the moment the program reads it back: a small library preloaded into the
program holds it there until the test has swapped the file.

Links called data24 and sali24 (to a file, to nothing, to a directory, to
/dev/full) are replaced by the program's own files, as root and as nobody,
and what they point to stays untouched. No case leaves a temporary file."""

import concurrent.futures
import dataclasses
import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import typing
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import tmux_pane  # noqa: E402
from tmux_pane import Pane

BINARY = None
PARALLEL_PANES = 4
HOLD_LIB = os.environ.get("HORALUX_HOLD_LIB")
NOBODY = 65534
SETPRIV = "/usr/bin/setpriv"
PRLIMIT = "prlimit"
TEMPORARY = re.compile(r"^(data24|sali24)\.[0-9a-f]{8}$")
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


class Swap:
    """Puts `replace(work, written)` in data24's place when the program,
    held by the preloaded library, is about to read data24 back; `written`
    is what the program wrote there."""

    def __init__(self, replace):
        self.replace = replace
        self.written = None

    def apply(self, work):
        path = os.path.join(work, "data24")
        with open(path, "rb") as f:
            self.written = f.read()
        self.replace(path, self.written)


def altered(alter):
    def replace(path, written):
        with open(path, "wb") as f:
            f.write(b"".join(line + b"\r\n" for line in alter(crlf_lines(written))))
    return lambda work: Swap(replace)


def swapped_for(make):
    def replace(path, _):
        os.remove(path)
        make(path)
    return lambda work: Swap(replace)


def big_file(path):
    with open(path, "wb") as f:
        f.write(b"1\r\n" * 700000)   # 2 MB of numbers: more than any data24


def garbled_target(lines):
    lines = list(lines)
    lines[3 + 21 * (BAD_BLOCK - 1)] = b"x"   # after the head, 21 lines a block
    return lines


def four_points(lines):
    return [b"4"] + list(lines[1:])


def year_before(lines):
    """The same data with every sample a year (366 days) earlier: the days of
    another year, as another session would have written them."""
    lines = list(lines)
    for block in range(25):
        for sample in range(5):
            at = 3 + 21 * block + 1 + 4 * sample
            lines[at] = b" %.10E" % (float(lines[at]) - 366)
    return lines


@dataclasses.dataclass
class Case:
    name: str
    setup: typing.Callable          # (work dir) -> anything the check needs (a Swap: swapped)
    unprivileged: bool
    status: int
    report: typing.Optional[str]    # the file named by the report; None: no report
    stage: str                      # where it stops: "open" (before any block), "tabulation",
                                    # "head", "read-back" (after the key); "done": no fault
    check: typing.Callable          # (test, work dir, what setup gave)
    file_limit: typing.Optional[int] = None     # bytes a file may hold, from the start
    limit_at_key: typing.Optional[int] = None   # the same, from the verification key on
    xfsz_ignored: bool = True       # else a write past the limit ends the program by SIGXFSZ


def read_only_data24(work):
    path = os.path.join(work, "data24")
    with open(path, "wb") as f:
        f.write(b"kept\r\n")
    if os.geteuid() == 0:
        os.chown(path, NOBODY, NOBODY)
    os.chmod(path, 0o444)


def data24_directory(work):
    os.mkdir(os.path.join(work, "data24"))


def links_to(make_target):
    """data24 and sali24 as links to targets in a directory beside the work
    directory, made by make_target(path) (or the path it gives instead);
    gives the two target paths."""
    def setup(work):
        aside = work + "-aside"
        os.mkdir(aside, 0o755)
        owner = os.stat(work)
        os.chown(aside, owner.st_uid, owner.st_gid)
        targets = []
        for name in ("data24", "sali24"):
            target = os.path.join(aside, name + "-target")
            target = make_target(target) or target
            if target.startswith(aside) and os.path.lexists(target):
                os.lchown(target, owner.st_uid, owner.st_gid)
            os.symlink(target, os.path.join(work, name))
            targets.append(target)
        return targets
    return setup


def secret_file(path):
    with open(path, "wb") as f:
        f.write(b"secret\n")
    os.chmod(path, 0o600)   # the user's own file: writable through the link before


def empty_directory(path):
    os.mkdir(path, 0o755)


def nothing(path):
    pass


def check_targets(unchanged):
    def check(test, work, targets):
        check_both_files(test, work, None)
        for name in ("data24", "sali24"):
            test.assertTrue(stat.S_ISREG(os.lstat(os.path.join(work, name)).st_mode), name)
        for target in targets:
            unchanged(test, target)
    return check


def secret_unchanged(test, target):
    test.assertEqual(read_file("/", target), b"secret\n")
    test.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)


def directory_unchanged(test, target):
    test.assertEqual(os.listdir(target), [])


def still_missing(test, target):
    test.assertFalse(os.path.lexists(target))


def device_unchanged(test, target):
    test.assertTrue(stat.S_ISCHR(os.stat(target).st_mode))


def read_file(work, name):
    with open(os.path.join(work, name), "rb") as f:
        return f.read()


def check_data24_kept(test, work, _):
    test.assertEqual(read_file(work, "data24"), b"kept\r\n")
    test.assertFalse(os.path.exists(os.path.join(work, "sali24")))


def check_directory_kept(test, work, _):
    test.assertTrue(os.path.isdir(os.path.join(work, "data24")))
    test.assertFalse(os.path.exists(os.path.join(work, "sali24")))


def check_no_data24(test, work, _):
    # A data24 that could not be written whole is not left at its name.
    test.assertFalse(os.path.lexists(os.path.join(work, "data24")))
    test.assertFalse(os.path.exists(os.path.join(work, "sali24")))


def check_sali24_cut(test, work, _):
    test.assertEqual(len(crlf_lines(read_file(work, "data24"))), DATA24_LINES)
    test.assertLessEqual(len(read_file(work, "sali24")), 128)


def check_own_read_back(test, work, swap):
    """The program read back what it wrote, not what took the name: all its
    terms are in sali24, and data24 is what the test put there."""
    test.assertEqual(len(crlf_lines(swap.written)), DATA24_LINES)
    test.assertEqual(len(crlf_lines(read_file(work, "sali24"))), 25)
    test.assertFalse(os.path.isfile(os.path.join(work, "data24"))
                     and read_file(work, "data24") == swap.written)


def check_bad_number(test, work, swap):
    test.assertEqual(len(crlf_lines(swap.written)), DATA24_LINES)
    # The blocks before the bad one were solved; their lines stay in sali24.
    sali24 = crlf_lines(read_file(work, "sali24"))
    test.assertEqual(len(sali24), BAD_BLOCK - 1, sali24)
    test.assertTrue(all(line.startswith(b"Valor ") for line in sali24), sali24)


def check_bad_head(test, work, swap):
    test.assertEqual(len(crlf_lines(swap.written)), DATA24_LINES)
    test.assertEqual(read_file(work, "sali24"), b"")


def check_both_files(test, work, _):
    test.assertEqual(len(crlf_lines(read_file(work, "data24"))), DATA24_LINES)
    test.assertEqual(len(crlf_lines(read_file(work, "sali24"))), 25)


LINK_TARGETS = [("file", secret_file, secret_unchanged),
                ("nothing", nothing, still_missing),
                ("directory", empty_directory, directory_unchanged)]

CASES = [
    Case("data24-read-only", read_only_data24, True, 5, "data24", "open", check_data24_kept),
    Case("data24-a-directory", data24_directory, False, 5, "data24", "open", check_directory_kept),
    # A folder nobody may write is no fault any more: cache_folder_test.py.
    Case("data24-write-fails", lambda work: None, False, 101, "data24", "tabulation",
         check_no_data24, file_limit=1024),
    # SIGXFSZ not ignored: the program ends as that signal does, terminal restored.
    Case("data24-past-the-size-limit", lambda work: None, False, 128 + 25, None, "tabulation",
         check_no_data24, file_limit=1024, xfsz_ignored=False),
    Case("sali24-write-fails", lambda work: None, False, 101, "sali24", "read-back",
         check_sali24_cut, limit_at_key=128),
    Case("data24-line-without-number", altered(garbled_target), False, 106, "data24",
         "read-back", check_bad_number),
    # A bad head ends the program with 3 and a line that says why.
    Case("data24-bad-head", altered(four_points), False, 3, "data24", "head", check_bad_head),
    # Data of another year in the file read back: a bad head, never solved.
    Case("data24-of-another-year", altered(year_before), False, 3, "data24", "read-back",
         check_bad_head),
    # data24 is read back through the program's own descriptor: whatever
    # takes the name meanwhile is neither read nor waited on.
    Case("data24-swapped-for-a-fifo", swapped_for(os.mkfifo), False, 0, None, "done",
         check_own_read_back),
    Case("data24-swapped-for-dev-zero", swapped_for(lambda p: os.symlink("/dev/zero", p)), False,
         0, None, "done", check_own_read_back),
    Case("data24-swapped-for-2-mb", swapped_for(big_file), False, 0, None, "done",
         check_own_read_back),
    # The control: without a fault the words looked for do reach the log.
    Case("no-fault", lambda work: None, True, 0, None, "done", check_both_files),
    # A FIFO in data24's place at the start is replaced, not waited on.
    Case("data24-a-fifo", lambda work: os.mkfifo(os.path.join(work, "data24")), True, 0, None,
         "done", check_both_files),
    Case("links-to-dev-full", links_to(lambda p: "/dev/full"), False, 0, None, "done",
         check_targets(device_unchanged)),
] + [Case(f"links-to-{what}{'-as-nobody' if nobody else ''}", links_to(make), nobody, 0, None,
          "done", check_targets(unchanged))
     for what, make, unchanged in LINK_TARGETS for nobody in (False, True)]


class FileFaultsTest(unittest.TestCase):
    def setUp(self):
        # Under /tmp, open to nobody: the binary is copied here because the
        # build tree may lie under a directory nobody cannot enter.
        self.base = tempfile.mkdtemp(prefix="horalux-faults-", dir="/tmp")
        self.addCleanup(shutil.rmtree, self.base, True)
        os.chmod(self.base, 0o755)
        self.binary = tmux_pane.copy_program(BINARY, self.base)
        self.prefix = ""
        if os.geteuid() == 0:
            if not os.access(SETPRIV, os.X_OK):
                self.fail(f"{SETPRIV} is needed to run the permission cases as an unprivileged user")
            self.prefix = f"{SETPRIV} --reuid={NOBODY} --regid={NOBODY} --clear-groups "

    def test_file_faults(self):
        # Each case in a pane and a folder of its own, a few at a time; the
        # holding library is copied before any of them needs it.
        self.hold_lib()
        with concurrent.futures.ThreadPoolExecutor(PARALLEL_PANES) as pool:
            runs = [(case.name, pool.submit(self.run_case, case)) for case in CASES]
            for name, run in runs:
                with self.subTest(name):
                    run.result()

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
            command = (self.prefix if case.unprivileged else "") + shlex.quote(self.binary)
            if case.file_limit is not None:
                command = f"{PRLIMIT} --fsize={case.file_limit} {command}"
            if isinstance(given, Swap):
                command = (f"env LD_PRELOAD={shlex.quote(self.hold_lib())} "
                           f"HORALUX_HOLD_NAME=data24 {command}")
            pid_file = pane.file("pid")
            # SIGXFSZ ignored: a write past the file-size limit fails as on a full disk.
            trap = "trap '' XFSZ && " if case.xfsz_ignored else ""
            pane.run_shell(f"(cd {shlex.quote(work)} && {trap}exec sh -c "
                           f"'echo $$ > {pid_file} && exec \"$@\"' sh {command})"
                           f" 2> stderr; echo EXIT=$? > exit_status")

            tmux_pane.pass_logo(pane, "dia:=")
            pane.wait_for(lambda: pane.cursor() == DAY_INPUT, "the day field")
            pane.send("1\r1\r2000\r")
            pane.wait_for(lambda: pane.cursor() == LOCALITY_INPUT, "the locality field")
            pane.send("4\r")
            if isinstance(given, Swap):
                held = os.path.join(work, "data24.held")
                pane.wait_for(lambda: os.path.exists(held), "the program held before reading back",
                              timeout=60)
                given.apply(work)
                os.remove(held)
            if case.stage in ("read-back", "done"):
                pane.wait_for_text(tmux_pane.VERIFICATION_PROMPT, timeout=60)
                if case.limit_at_key is not None:
                    with open(pid_file) as f:
                        pid = f.read().strip()
                    subprocess.run([PRLIMIT, "--pid", pid, f"--fsize={case.limit_at_key}"],
                                   check=True)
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

        left = [name for name in os.listdir(work) if TEMPORARY.match(name)]
        self.assertEqual(left, [], "temporary files left")
        case.check(self, work, given)

    def hold_lib(self):
        """The holding library, copied where nobody can read it."""
        if not HOLD_LIB:
            self.fail("HORALUX_HOLD_LIB names the library that holds the program before reading back")
        path = os.path.join(self.base, "hold_open.so")
        if not os.path.exists(path):
            shutil.copy2(HOLD_LIB, path)
            os.chmod(path, 0o755)
        return path


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
