"""What each room of src/ may include, read from docs/architecture.md: its
table of rooms (which rooms each may include, which headers never), its table
of the libraries included in one place alone, and its list of what each room
holds. Checks every include against them, that every folder of src/ is a room
with rules, and that every unit is named under the room that holds it. Fails
naming the file and the include, or the unit."""

import pathlib
import re
import sys
import unittest

SRC = None
ARCHITECTURE = None

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"][^>"]+[>"])', re.M)
TICKED = re.compile(r"`([^`]+)`")


def Section(text, heading):
    """The lines under a heading ("### Rules"), up to the next heading of any level."""
    body = text.split("\n" + heading + "\n", 1)[1]
    return re.split(r"\n#{1,6} ", body, 1)[0]


def TableRows(section):
    """The cells of each row of the first table in a section, header and rule left out."""
    rows = []
    for line in section.split("\n"):
        if line.startswith("|"):
            if not re.match(r"^\|[-| ]+\|$", line):
                rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif rows:
            break
    return rows[1:]


def Spelled(ticked):
    """`<ncurses*>` -> "<ncurses" (a start of a name), `<term.h>` as it is."""
    return ticked[:-2] if ticked.endswith("*>") else ticked


def Rules(text):
    """room -> what it must not include ("room/" for a whole room, a header
    or the start of one for the rest), and library -> its only homes."""
    rules = Section(text, "### Rules")
    screen_kit = [name for name in TICKED.findall(rules.split("*The screen kit* is", 1)[1].split("\n\n", 1)[0])
                  if "/" in name]
    table = TableRows(rules)
    rooms = [TICKED.findall(row[0])[0] for row in table]
    forbidden = {}
    for row in table:
        room = TICKED.findall(row[0])[0]
        may = set(TICKED.findall(row[1]))
        never = [Spelled(name) for name in TICKED.findall(row[2])]
        if "the screen kit" in row[2]:
            never += screen_kit
        forbidden[room] = [other + "/" for other in rooms if other != room and other not in may] + never
    libraries = rules.split("| Library headers |", 1)[1]
    homes = {}
    for row in TableRows("| Library headers |" + libraries):
        for library in TICKED.findall(row[0]):
            homes[Spelled(library)] = TICKED.findall(row[1])
    return forbidden, homes


def Sources():
    return sorted(p for p in SRC.rglob("*") if p.suffix in (".h", ".cc", ".c"))


def UnitBullets(text):
    """What each room holds: each top-level bullet naming a path under src/ ->
    the names in backticks in that bullet."""
    holds = Section(text, "### What each room holds")
    bullets = {}
    for bullet in re.split(r"\n(?=- )", holds):
        head = re.match(r"- `src/([^`]*)`", bullet)
        if head:
            bullets[head.group(1).rstrip("/")] = set(re.findall(r"`([^`]+)`", bullet))
    return bullets


def UnitName(spelled):
    """`julian_day.h`, `julian_day.cc`, `launcher.c`, `julian_day.*`, `graphics/surface` -> the unit's stem."""
    name = spelled.rsplit("/", 1)[-1]
    return re.sub(r"\.(h|cc|c|\*|h/\.cc|\{h,cc\})$", "", name)


class RoomsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.text = ARCHITECTURE.read_text(encoding="utf-8")
        cls.forbidden, cls.homes = Rules(cls.text)

    def test_the_rules_are_read(self):
        # A table the reader no longer finds must not pass as "no rule broken".
        self.assertEqual(self.forbidden["platform"],
                         [room + "/" for room in self.forbidden if room != "platform"])
        self.assertIn("platform/screen_kit.h", self.forbidden["solar"])
        self.assertNotIn("platform/", self.forbidden["cli"])
        self.assertEqual(self.homes["<erfa"], ["sky/"])

    def test_no_room_includes_what_it_must_not(self):
        faults = []
        for room, forbidden in self.forbidden.items():
            for path in sorted((SRC / room).rglob("*")):
                if path.suffix not in (".h", ".cc"):
                    continue
                for spelled in INCLUDE.findall(path.read_text(encoding="utf-8")):
                    name = spelled[1:-1]
                    for rule in forbidden:
                        hit = spelled.startswith(rule) if rule.startswith("<") else name.startswith(rule)
                        if hit:
                            faults.append(f"{path.relative_to(SRC)} includes {spelled}")
        self.assertEqual(faults, [])

    def test_libraries_of_the_modules_only_in_their_modules(self):
        faults = []
        for path in Sources():
            where = path.relative_to(SRC).as_posix()
            for spelled in INCLUDE.findall(path.read_text(encoding="utf-8")):
                for library, homes in self.homes.items():
                    if spelled.startswith(library) and not any(where.startswith(h) for h in homes):
                        faults.append(f"{where} includes {spelled}")
        self.assertEqual(faults, [])

    def test_a_subcommand_folder_includes_common_never_another_subcommand(self):
        # The command line is a folder per subcommand beside common/: a
        # subcommand reaches common/ and the rooms below, common/ no subcommand.
        cli = SRC / "cli"
        folders = sorted(p.name for p in cli.iterdir() if p.is_dir())
        self.assertIn("common", folders)
        subcommands = [name for name in folders if name != "common"]
        self.assertTrue(subcommands)
        faults = []
        for folder in folders:
            for path in sorted((cli / folder).rglob("*")):
                if path.suffix not in (".h", ".cc"):
                    continue
                for spelled in INCLUDE.findall(path.read_text(encoding="utf-8")):
                    name = spelled[1:-1]
                    for other in subcommands:
                        if other != folder and name.startswith(f"cli/{other}/"):
                            faults.append(f"{path.relative_to(SRC)} includes {spelled}")
        self.assertEqual(faults, [])

    def test_every_folder_of_src_is_a_room_with_rules(self):
        rooms = sorted(p.name for p in SRC.iterdir() if p.is_dir())
        self.assertEqual(rooms, sorted(self.forbidden))

    def test_every_unit_is_named_under_its_room(self):
        bullets = UnitBullets(self.text)
        missing = []
        for path in Sources():
            relative = path.relative_to(SRC)
            room = relative.parts[0] if len(relative.parts) > 1 else relative.name
            named = {UnitName(n) for n in bullets.get(room, set())}
            if path.stem not in named:
                missing.append(f"{relative}: not named in docs/architecture.md under src/{room}")
        self.assertEqual(missing, [])


if __name__ == "__main__":
    SRC = pathlib.Path(sys.argv.pop(1))
    ARCHITECTURE = pathlib.Path(sys.argv.pop(1))
    unittest.main()
