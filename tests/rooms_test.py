"""What each room of src/ may include: the interactive shell and the domain
rooms never reach into the command line, the command line never reaches into
the shell or the real terminal device, and the domain rooms stay below the
screens that use them; each library that only some runs load is included in
its module alone; every folder of src/ is a room with rules, and the README's
Layout names every unit under the room that holds it. Fails naming the file
and the include, or the unit."""

import pathlib
import re
import sys
import unittest

SRC = None

# The screen kit and its devices, and the kit's writing of window text.
SCREENS = ["platform/screen_kit.h", "platform/window_text.h", "platform/scripted_terminal.h",
           "platform/curses_terminal.h"]

# room -> includes it must not have ("room/" for a whole room, a path for one header)
FORBIDDEN = {
    "platform": ["calendar/", "solar/", "report/", "methods/", "sky/", "shell/", "cli/", "drawing/"],
    # The drawing module sees plain page data only, never the records.
    "drawing": ["calendar/", "solar/", "report/", "methods/", "sky/", "shell/", "cli/"],
    "calendar": ["solar/", "report/", "methods/", "sky/", "shell/", "cli/"],
    "solar": ["report/", "methods/", "sky/", "shell/", "cli/", *SCREENS],
    # Report and methods compute what a window shows; the shell and the
    # command line's off-screen layout write it with the kit.
    "report": ["methods/", "shell/", "cli/", *SCREENS],
    "methods": ["report/", "shell/", "cli/", *SCREENS],
    "sky": ["methods/", "shell/", "cli/"],
    "shell": ["cli/"],
    "cli": ["shell/", "platform/curses_terminal.h", "platform/graphics/terminal_display.h",
            "<curses.h>", "<ncurses.h>", "<ncursesw/",
            # cairo and Pango only in the drawing module, loaded on demand.
            "<cairo", "<pango"],
    # The browser's entry compiles the command line's records, never the
    # screens, the terminal or the drawing module.
    "web": ["shell/", "drawing/", "platform/curses_terminal.h", "platform/graphics/",
            "<curses.h>", "<ncurses.h>", "<ncursesw/", "<cairo", "<pango"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"][^>"]+[>"])', re.M)

# A library's headers -> the only places (a unit, or a folder) that include
# them: the modules loaded on demand, the one device, the one room.
LIBRARY_HOMES = {
    "<curses.h>": ["platform/curses_terminal.cc"],
    "<ncurses": ["platform/curses_terminal.cc"],
    "<term.h>": ["platform/curses_terminal.cc"],
    "<sixel.h>": ["platform/graphics/logo/"],
    "<hersheyfont.h>": ["platform/graphics/logo/"],
    "<png.h>": ["platform/graphics/png_file.cc"],
    "<libical/": ["cli/ical/"],
    "<cairo": ["drawing/"],
    "<pango": ["drawing/"],
    "<erfa": ["sky/"],
    "<emscripten": ["web/"],
}


def Sources():
    return sorted(p for p in SRC.rglob("*") if p.suffix in (".h", ".cc", ".c"))


def LayoutBullets(readme):
    """The README's Layout: each top-level bullet naming a path under src/ ->
    the names in backticks in that bullet."""
    layout = readme.split("\n## Layout\n", 1)[1].split("\n## ", 1)[0]
    bullets = {}
    for bullet in re.split(r"\n(?=- )", layout):
        head = re.match(r"- `src/([^`]*)`", bullet)
        if head:
            bullets[head.group(1).rstrip("/")] = set(re.findall(r"`([^`]+)`", bullet))
    return bullets


def UnitName(spelled):
    """`julian_day.h`, `julian_day.cc`, `launcher.c`, `julian_day.*`, `graphics/surface` -> the unit's stem."""
    name = spelled.rsplit("/", 1)[-1]
    return re.sub(r"\.(h|cc|c|\*|h/\.cc|\{h,cc\})$", "", name)


class RoomsTest(unittest.TestCase):
    def test_no_room_includes_what_it_must_not(self):
        faults = []
        for room, forbidden in FORBIDDEN.items():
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
                for library, homes in LIBRARY_HOMES.items():
                    if spelled.startswith(library) and not any(where.startswith(h) for h in homes):
                        faults.append(f"{where} includes {spelled}")
        self.assertEqual(faults, [])

    def test_every_folder_of_src_is_a_room_with_rules(self):
        rooms = sorted(p.name for p in SRC.iterdir() if p.is_dir())
        self.assertEqual(rooms, sorted(FORBIDDEN))

    def test_readme_layout_names_every_unit_under_its_room(self):
        bullets = LayoutBullets((SRC.parent / "README.md").read_text(encoding="utf-8"))
        missing = []
        for path in Sources():
            relative = path.relative_to(SRC)
            room = relative.parts[0] if len(relative.parts) > 1 else relative.name
            named = {UnitName(n) for n in bullets.get(room, set())}
            if path.stem not in named:
                missing.append(f"{relative}: not named in the README's Layout under src/{room}")
        self.assertEqual(missing, [])


if __name__ == "__main__":
    SRC = pathlib.Path(sys.argv.pop(1))
    unittest.main()
