"""docs/json.md lists every member of every JSON record, and only those: the
program is run over a sample of each subcommand chosen to bring out the
members that appear only sometimes (a place, a default locality, the sky's
disagreement, a doubled clock time, the true Sun as the basis, a year
outside the sky's range, a point never found), and the members it writes
are compared, path by path, with the tables of the document."""

import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import unittest

BINARY = None
DOCUMENT = None

# Keys that are a method's letter stand as <letter>, as the document writes them.
LETTERS = {"R", "T", "F", "L"}

# Each record's sample; HORALUX_LOCALIDAD=4 stands in for a left-out locality.
SAMPLES = {
    "informe": [
        "informe 1 1 2000 4 --metodos RTFL --intergeneracion 3 12 --formato json",
        "informe 18 2 2016 4 --formato json",
        "informe 1 1 2026 --lugar 2.35E --zona Europe/Paris --formato json --metodos R",
        "informe 1 1 2026 --zona Europe/Madrid --formato json --sin-efemerides",
        "informe 1 1 2026 --formato json --hasta 2 1 2026",
        "informe 1 1 3500 4 --formato json --metodos T",
    ],
    "ahora": [
        "ahora 4 --fecha 3 11 2026 --hora 15:20 --formato json",
        "ahora 4 --fecha 3 11 2026 --hora 15:20 --formato json --hora-solar verdadera",
        "ahora 1 --fecha 1 11 2026 --hora 00:30 --formato json --metodos L",
        "ahora --fecha 1 1 3500 --hora 10:00 --formato json --metodos F",
        "ahora 4 --fecha 18 2 2016 --hora 10:00 --formato json --metodos T",
        "ahora --lugar -3.70 --zona Europe/Madrid --fecha 29 3 2026 --hora 03:30 --formato json",
    ],
    "cuando": [
        "cuando Lu7 4 --desde 1 3 2026 --hora 10:00 --formato json",
        "cuando 'tw 4' 4 --metodos T --intergeneracion --desde 1 3 2026 --hora 10:00"
        " --cantidad 6 --formato json",
        "cuando 'P 7' 4 --desde 1 3 2026 --hora 10:00 --formato json --hora-solar verdadera",
        "cuando Hegu --desde 1 11 2026 --hora 00:30 --formato json",
        "cuando Lu1 4 --desde 1 3 2026 --hora 10:00 --formato json",
        "cuando Lu7 --lugar 89.62O --zona America/Merida --metodos L --desde 1 3 2026"
        " --hora 10:00 --formato json",
    ],
    "cuando plan": [
        "cuando Lu7 'tw 4' 4 --horario 'lu-vi 8:00-12:00 14:00-18:00' --desde 1 3 2026"
        " --hora 10:00 --cantidad 2 --formato json",
        "cuando --metodos L --intergeneracion --horario 'lu-vi 8:00-12:00' --desde 1 3 2026"
        " --hora 10:00 --formato json",
        "cuando Lu7 SP4 --lugar 89.62O --zona America/Merida --desde 1 3 2026 --hora 10:00"
        " --formato json --hora-solar verdadera",
    ],
    "calendario": [
        "calendario 2026 4 --formato json",
        "calendario 2026 --zona Europe/Madrid --formato json --sin-efemerides",
        "calendario 3500 --formato json",
    ],
    "semana": [
        "semana 25/12/2026 4 --formato json",
        "semana 25/12/2026 --lugar -3.70 --zona Europe/Madrid --formato json --metodos F",
        "semana 25/12/2026 --formato json --metodos R",
    ],
}

TICKED = re.compile(r"`([^`]+)`")
SHAPE = re.compile(r"\{((?:`[^`]+`(?:, )?)+)\}")
SAME_AS = re.compile(r"the same as `(\w+)`'s `([^`]+)`((?: without `[^`]+`)*)")


def Written(value, prefix, paths):
    """Every member path under `value`, with [] for an array's items."""
    if isinstance(value, dict):
        for key, member in value.items():
            path = (prefix + "." if prefix else "") + ("<letter>" if key in LETTERS else key)
            paths.add(path)
            Written(member, path, paths)
    elif isinstance(value, list):
        for item in value:
            Written(item, prefix + "[]", paths)


def Containers(path):
    """"a[].b[].c" -> "a", "a[].b": what holds it."""
    parts = path.split(".")
    return {".".join(parts[:k]).removesuffix("[]") for k in range(1, len(parts))}


def DocumentedRows(text):
    """record -> [(path, value cell)] from each "## record" section's table."""
    rows = {}
    for section in re.split(r"\n(?=## )", text)[1:]:
        record = section.split("\n", 1)[0][3:].strip()
        for line in section.split("\n"):
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if line.startswith("| `") and len(cells) == 2:
                rows.setdefault(record, []).append((TICKED.findall(cells[0])[0], cells[1]))
    return rows


def Documented(text):
    """record -> every member path the document lists, with a shape's
    members, a "the same as" reference's members and the containers."""
    rows = DocumentedRows(text)
    resolved = {}

    def Members(record):
        if record in resolved:
            return resolved[record]
        resolved[record] = set()  # a loop of references ends here
        paths = set()
        for path, value in rows[record]:
            paths.add(path)
            shape = SHAPE.search(value)
            if shape:
                paths.update(path + "." + name for name in TICKED.findall(shape.group(1)))
        # References within the record may build on one another: until nothing is added.
        while True:
            before = len(paths)
            for path, value in rows[record]:
                same = SAME_AS.search(value)
                if not same:
                    continue
                other, base = same.group(1), same.group(2)
                without = TICKED.findall(same.group(3))
                for member in list(paths if other == record else Members(other)):
                    if member.startswith(base + "."):
                        rest = member[len(base) + 1:]
                        if rest.split(".")[0] not in without:
                            paths.add(path + "." + rest)
            if len(paths) == before:
                break
        for path in list(paths):
            paths |= Containers(path)
        resolved[record] = paths
        return paths

    return {record: Members(record) for record in rows}


class JsonMembersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.documented = Documented(DOCUMENT.read_text(encoding="utf-8"))
        cls.written = {}
        env = dict(os.environ, HORALUX_LOCALIDAD="4", XDG_CONFIG_HOME="/nonexistent/horalux-tests")
        for record, commands in SAMPLES.items():
            paths = cls.written.setdefault(record, set())
            for command in commands:
                result = subprocess.run([BINARY] + shlex.split(command), env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, timeout=60)
                if result.returncode != 0:
                    raise AssertionError(f"{command}: exit {result.returncode}, {result.stderr!r}")
                text = result.stdout.decode("utf-8")
                # A range is JSON Lines: each line one day's object.
                for record_text in text.splitlines() if "--hasta" in command else [text]:
                    Written(json.loads(record_text), "", paths)

    def test_every_record_has_its_section(self):
        self.assertEqual(sorted(self.documented), sorted(SAMPLES))

    def test_every_member_written_is_documented(self):
        for record, paths in self.written.items():
            with self.subTest(record=record):
                self.assertEqual(sorted(paths - self.documented[record]), [])

    def test_every_member_documented_is_written(self):
        for record, paths in self.written.items():
            with self.subTest(record=record):
                self.assertEqual(sorted(self.documented[record] - paths), [])


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    DOCUMENT = pathlib.Path(sys.argv.pop(1))
    unittest.main()
