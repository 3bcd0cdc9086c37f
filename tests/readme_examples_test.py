"""The examples of the README and of docs/*.md are what the program prints:
every "$ horalux ..." line inside a fenced block is run (through the shell,
so a pipe into jq or a redirection works as a reader would type it, in a
scratch folder) and must end with status 0; the lines under it, up to the
next "$ " line or the end of the block, must be what it prints, where a
line "..." stands for any number of lines left out."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

BINARY = None
ROOT = None

SUBCOMMANDS = ["informe", "ahora", "cuando", "calendario", "semana"]


def Documents():
    return [ROOT / "README.md"] + sorted((ROOT / "docs").glob("*.md"))


def Examples(text):
    """(the command line, the lines shown under it) for every "$ horalux" line
    inside a fenced block."""
    found = []
    inside = False
    current = None
    for line in text.split("\n"):
        if line.startswith("```"):
            if current:
                found.append(current)
            inside, current = not inside, None
        elif inside and line.startswith("$ "):
            if current:
                found.append(current)
            current = (line[2:], []) if line.startswith("$ horalux") else None
        elif current:
            current[1].append(line)
    return found


def Fits(shown, printed):
    """The lines shown are the lines printed, each "..." any run of lines."""
    parts = [[]]
    for line in shown:
        if line == "...":
            parts.append([])
        else:
            parts[-1].append(line)
    if len(parts) == 1:
        return shown == printed
    first, middle, last = parts[0], parts[1:-1], parts[-1]
    if printed[:len(first)] != first or len(printed) < len(first) + len(last):
        return False
    if last and printed[len(printed) - len(last):] != last:
        return False
    at, end = len(first), len(printed) - len(last)
    for part in middle:
        while at + len(part) <= end and printed[at:at + len(part)] != part:
            at += 1
        if at + len(part) > end:
            return False
        at += len(part)
    return True


class ExamplesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.examples = {path: Examples(path.read_text(encoding="utf-8")) for path in Documents()}

    def test_the_readme_shows_every_subcommand(self):
        commands = [command for command, _ in self.examples[ROOT / "README.md"]]
        for sub in SUBCOMMANDS:
            with self.subTest(subcommand=sub):
                self.assertTrue(any(c.startswith("horalux " + sub + " ") for c in commands))

    def test_every_example_is_what_the_program_prints(self):
        folder = os.path.dirname(os.path.abspath(BINARY))
        env = dict(os.environ, PATH=folder + os.pathsep + os.environ.get("PATH", ""),
                   HORALUX_LOCALIDAD="", XDG_CONFIG_HOME="/nonexistent/horalux-tests")
        with tempfile.TemporaryDirectory() as scratch:
            for path, examples in self.examples.items():
                for command, shown in examples:
                    with self.subTest(document=path.name, command=command):
                        result = subprocess.run(["bash", "-o", "pipefail", "-c", command],
                                                cwd=scratch, env=env, stdin=subprocess.DEVNULL,
                                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                                timeout=60)
                        self.assertEqual(result.returncode, 0, result.stderr)
                        printed = result.stdout.decode("utf-8").rstrip("\n").split("\n")
                        while shown and shown[-1] == "":
                            shown = shown[:-1]
                        if shown and not Fits(shown, printed):
                            self.assertEqual(printed, shown)


class FitsTest(unittest.TestCase):
    # The matcher itself, so that a loose one cannot pass every example.
    def test_cases(self):
        cases = [
            (["a", "b"], ["a", "b"], True),
            (["a", "b"], ["a", "c"], False),
            (["a", "..."], ["a", "b", "c"], True),
            (["a", "..."], ["b", "c"], False),
            (["...", "c"], ["a", "b", "c"], True),
            (["a", "...", "c"], ["a", "c"], True),
            (["a", "...", "x", "...", "c"], ["a", "b", "x", "c"], True),
            (["a", "...", "x", "...", "c"], ["a", "b", "c"], False),
            (["a", "...", "b", "b"], ["a", "b"], False),
            (["a"], ["a", "b"], False),
        ]
        for shown, printed, fits in cases:
            with self.subTest(shown=shown, printed=printed):
                self.assertEqual(Fits(shown, printed), fits)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    ROOT = pathlib.Path(sys.argv.pop(1))
    unittest.main()
