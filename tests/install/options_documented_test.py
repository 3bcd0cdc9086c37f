"""Every subcommand and option the parser accepts is in the manual (in its
own section), in the help text, and offered by the bash completion; the
completion offers nothing the parser does not know, nor a value of a list
(--formato, --hora-solar) or a table's letter (--metodos) the parser does not
take."""

import re
import subprocess
import sys
import unittest


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=60, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{command} exited {result.returncode}: {result.stderr!r}")
    return result.stdout.decode("utf-8")


def manual_sections(source):
    """The manual's text by section: "" for the program's options (OPCIONES),
    a subcommand's name for its .SS under SUBCOMANDOS; plus "*" for all."""
    text = source.replace("\\-", "-")
    text = re.sub(r"\\f[BIRP]|\\f\(..|\\&", "", text)
    sections = {"*": text}
    current = None
    in_subcommands = False
    for line in text.split("\n"):
        if line.startswith(".SH"):
            title = line[3:].strip().strip('"')
            in_subcommands = title == "SUBCOMANDOS"
            current = "" if title == "OPCIONES" else None
        elif line.startswith(".SS") and in_subcommands:
            current = line[3:].strip().strip('"')
        elif current is not None:
            sections[current] = sections.get(current, "") + line + "\n"
    return sections


def names(spelling, text):
    return re.search(r"(?<![\w-])" + re.escape(spelling) + r"(?![\w-])", text) is not None


COMPLETE = r"""
source "$1"
shift
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_horalux
printf '%s\n' "${COMPREPLY[@]}"
"""


class OptionsDocumentedTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.subcommands = []
        cls.options = {}  # subcommand ("" for the program) -> spellings
        cls.takes = {}    # (subcommand, --name) -> the words it takes
        cls.choices = {}  # (subcommand, --name) -> the values of its list
        for line in run([SPELLINGS]).splitlines():
            kind, *rest = line.split()
            if kind == "subcommand":
                cls.subcommands.append(rest[0])
            elif kind == "takes":
                cls.takes[(rest[0], rest[1])] = rest[2]
            elif kind == "choices":
                cls.choices[(rest[0], rest[1])] = rest[2:]
            else:
                sub = "" if rest[0] == "-" else rest[0]
                cls.options.setdefault(sub, []).append(rest[1])
        with open(MANUAL, encoding="utf-8") as f:
            cls.manual = manual_sections(f.read())

    def complete(self, *words):
        return run(["bash", "--norc", "--noprofile", "-c", COMPLETE, "bash", COMPLETION,
                    "horalux", *words]).split()

    def test_the_parser_knows_the_program_and_each_subcommand_has_options(self):
        self.assertIn("--version", self.options[""])
        for sub in self.subcommands:
            self.assertIn(sub, self.options)

    def test_every_subcommand_has_its_section_in_the_manual_and_a_line_in_the_help(self):
        help_text = run([BINARY, "--ayuda"])
        for sub in self.subcommands:
            with self.subTest(subcommand=sub):
                self.assertIn(sub, self.manual, f"no .SS {sub} under SUBCOMANDOS")
                synopsis = self.manual["*"].split(".SH DESCRIPCI")[0]
                self.assertTrue(names(sub, synopsis), f"{sub} is not in the SINOPSIS")
                self.assertTrue(names("horalux " + sub, help_text))

    def test_every_option_is_in_the_manual_and_the_help(self):
        for sub, spellings in self.options.items():
            help_text = run([BINARY, *([sub] if sub else []), "--ayuda"])
            section = self.manual.get(sub, "")
            for spelling in spellings:
                with self.subTest(subcommand=sub or "horalux", option=spelling):
                    self.assertTrue(names(spelling, section),
                                    f"the manual's section of {sub or 'OPCIONES'} lacks it")
                    self.assertTrue(names(spelling, help_text), "the help lacks it")

    def test_the_completion_offers_exactly_what_the_parser_accepts(self):
        self.assertEqual(sorted(self.complete("")),
                         sorted(self.subcommands + self.options[""]))
        for sub in self.subcommands:
            with self.subTest(subcommand=sub):
                self.assertEqual(sorted(self.complete(sub, "-")), sorted(self.options[sub]))


    def test_the_completion_takes_as_many_words_after_an_option_as_the_parser(self):
        keys = sorted(self.takes)
        pairs = [word for key in keys for word in key]
        script = ('source "$1"; shift; while (( $# )); do '
                  'printf "%s\\n" "$(_horalux_option_arity "$1" "$2")"; shift 2; done')
        got = run(["bash", "--norc", "--noprofile", "-c", script, "bash", COMPLETION, *pairs])
        answers = got.split("\n")
        self.assertEqual(len(answers), len(keys) + 1)  # one line for each option
        for (sub, name), words in zip(keys, answers):
            with self.subTest(subcommand=sub, option=name):
                self.assertEqual(words or "0", self.takes[(sub, name)])


    def completed_values(self, sub, name):
        script = ('source "$1"; values=(); _horalux_option_values "$2" "$3" ""; '
                  'printf "%s\\n" "${values[@]}"')
        return run(["bash", "--norc", "--noprofile", "-c", script, "bash", COMPLETION,
                    sub, name]).split()

    def test_the_completion_offers_the_values_the_parser_takes(self):
        # Every list the parser reads, completed as it is; a fixed list the
        # completion offers is one the parser has.
        self.assertTrue(self.choices)
        for (sub, name), values in sorted(self.choices.items()):
            with self.subTest(subcommand=sub, option=name):
                self.assertEqual(sorted(self.completed_values(sub, name)), sorted(values))
        with open(COMPLETION, encoding="utf-8") as f:
            completion = f.read()
        listed = re.findall(r"^\s*([\w*]+):(--[\w-]+)\) values=\(([a-z ]+)\) ;;$", completion, re.M)
        self.assertTrue(listed)
        for sub, name, values in listed:
            subs = self.subcommands if sub == "*" else [sub]
            for one in subs:
                if (one, name) not in self.takes:
                    continue
                with self.subTest(subcommand=one, option=name):
                    self.assertEqual(sorted(values.split()), sorted(self.choices.get((one, name), [])))

    def test_the_completion_offers_the_letters_of_the_tables(self):
        for (sub, name) in sorted(self.takes):
            if name != "--metodos":
                continue
            with self.subTest(subcommand=sub):
                help_text = run([BINARY, sub, "--ayuda"])
                letters = re.search(r"--metodos ([A-Z]+)", help_text).group(1)
                self.assertEqual(sorted(self.completed_values(sub, name)), sorted(letters))


if __name__ == "__main__":
    SPELLINGS, BINARY, MANUAL, COMPLETION = sys.argv[1:5]
    del sys.argv[1:5]
    unittest.main()
