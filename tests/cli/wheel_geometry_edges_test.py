"""The horary clock as the SVG draws it, read from its geometry rather than
its labels: three concentric circles, the twelve sector edges half-way
between the branches (Zi centred at the top, the branches clockwise), the
double hour in force outlined where its branch stands, and the hand (a
stroke across the meridians' ring, from the middle circle to the outer one,
with a filled head on it) at the angle of the tabulated minute; a sheet of
several pages is written a file per page, and the wheel is on one of them.
Expected angles come from the dial itself:
the Wu double hour (11-13) is centred at the bottom, 180 degrees clockwise
from the top, and the hand turns 15 degrees an hour (360 in a day).
    wheel_geometry_edges_test.py BUILD_DIR/horalux"""

import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

BINARY = None
ANGLE_TOLERANCE = 0.05  # degrees; cairo writes coordinates to 1/256 point
DISTANCE_TOLERANCE = 0.05  # points


def svg_of(args):
    """The page that draws the wheel: the pages are written a file each
    (NAME-DATE.svg, NAME-DATE-2.svg, ...) and exactly one holds circles."""
    with tempfile.TemporaryDirectory(prefix="horalux-rueda-") as folder:
        result = subprocess.run([BINARY] + args + ["--formato", "svg", "--salida",
                                                   os.path.join(folder, "hoja.svg")],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        if result.returncode != 0:
            raise AssertionError(f"{args} exited {result.returncode}: {result.stderr!r}")
        pages = []
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                pages.append(f.read())
    with_wheel = [page for page in pages if circles_of(drawn_paths(page))]
    if len(with_wheel) != 1:
        raise AssertionError(f"{args}: {len(with_wheel)} of {len(pages)} pages draw a wheel")
    return with_wheel[0]


def svg_texts(svg):
    """The texts the picture draws, from its description (cairo draws glyphs)."""
    start = svg.index("<desc>") + len("<desc>")
    return svg[start:svg.index("</desc>")].split("\n")


class Path:
    def __init__(self, style, d):
        self.style = style
        self.subpaths = []  # each a list of (command, [points])
        for command, numbers in re.findall(r"([MLCZ])([^MLCZ]*)", d):
            values = [float(v) for v in numbers.split()]
            points = list(zip(values[0::2], values[1::2]))
            if command == "M":
                self.subpaths.append([("M", points)])
            elif self.subpaths:
                self.subpaths[-1].append((command, points))
        # cairo ends a closed path with a lone move to its start.
        self.subpaths = [sub for sub in self.subpaths if len(sub) > 1]

    @property
    def filled(self):
        return "fill:none" not in self.style

    def points(self):
        return [p for sub in self.subpaths for _, pts in sub for p in pts]

    def ends(self):
        """Where each piece ends (a curve's control points lie off it)."""
        return [pts[-1] for sub in self.subpaths for _, pts in sub if pts]


def drawn_paths(svg):
    """The paths of the page (not the glyphs' outlines in <defs>)."""
    body = svg[svg.index("</defs>"):]
    return [Path(style, d) for style, d in
            re.findall(r'<path style="([^"]*)" d="([^"]*)"', body)]


def clockwise_from_top(centre, point):
    """Degrees clockwise from the top (SVG's y runs down), in [0, 360)."""
    dx, dy = point[0] - centre[0], point[1] - centre[1]
    return math.degrees(math.atan2(dx, -dy)) % 360


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


def circles_of(paths):
    """(centre, radius) of each stroked full circle (four curves, no line)."""
    circles = []
    for path in paths:
        if path.filled or len(path.subpaths) != 1:
            continue
        commands = [c for c, _ in path.subpaths[0]]
        if commands.count("C") != 4 or "L" in commands:
            continue
        xs = [p[0] for p in path.points()]
        ys = [p[1] for p in path.points()]
        centre = ((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2)
        circles.append((centre, (max(xs) - min(xs)) / 2))
    return circles


class Dial:
    """The wheel found in the picture: its centre, its circles, the radial
    segments and the closed shapes between the circles."""

    def __init__(self, svg):
        self.paths = drawn_paths(svg)
        circles = circles_of(self.paths)
        if not circles:
            raise AssertionError("no circle in the picture")
        self.centre = circles[0][0]
        self.radii = sorted(r for c, r in circles
                            if math.dist(c, self.centre) < DISTANCE_TOLERANCE)

    def distance(self, point):
        return math.dist(point, self.centre)

    def radial_segments(self):
        """Every straight stroked segment whose line runs through the centre."""
        found = []
        for path in self.paths:
            if path.filled:
                continue
            for sub in path.subpaths:
                if len(sub) != 2 or sub[1][0] != "L":
                    continue
                a, b = sub[0][1][0], sub[1][1][0]
                if self.distance(a) < 1 or self.distance(b) < 1:
                    continue
                if angle_gap(clockwise_from_top(self.centre, a),
                             clockwise_from_top(self.centre, b)) < ANGLE_TOLERANCE:
                    found.append((min(self.distance(a), self.distance(b)),
                                  max(self.distance(a), self.distance(b)),
                                  clockwise_from_top(self.centre, a)))
        return found

    def sector_edges(self):
        """The segments from the inner circle to the outer one."""
        inner, outer = self.radii[0], self.radii[-1]
        return sorted(angle for near, far, angle in self.radial_segments()
                      if abs(near - inner) < 0.5 and abs(far - outer) < 0.5)

    def hand(self):
        """The radial stroke across the meridians' ring: from the middle
        circle to the outer one (the sector edges run from the inner)."""
        middle, outer = self.radii[1], self.radii[-1]
        return [angle for near, far, angle in self.radial_segments()
                if abs(near - middle) < 0.5 and abs(far - outer) < 0.5]

    def outlined_sectors(self):
        """Closed stroked shapes made of arcs and straight sides, lying
        between the inner and the outer circle: (first, last) angle of each,
        clockwise."""
        inner, outer = self.radii[0], self.radii[-1]
        found = []
        for path in self.paths:
            if path.filled or len(path.subpaths) != 1:
                continue
            commands = [c for c, _ in path.subpaths[0]]
            if "C" not in commands or "L" not in commands or "Z" not in commands:
                continue
            points = path.ends()
            if not all(inner - 0.5 < self.distance(p) < outer + 0.5 for p in points):
                continue
            angles = [clockwise_from_top(self.centre, p) for p in points]
            # The span is under half a turn: measure from the first point.
            offsets = [((a - angles[0] + 180) % 360) - 180 for a in angles]
            found.append(((angles[0] + min(offsets)) % 360, (angles[0] + max(offsets)) % 360))
        return found


# (arguments, branch in force, minutes of the tabulated clock since 00:00)
IN_FORCE = [
    # δt 0 at 75°W in winter: the clock is the tabulated time.
    (["--lugar", "75O", "--fecha", "15/1/2026", "--hora", "10:30"], 6, 10 * 60 + 30),
    # A double hour's first minute sits on its edge.
    (["--lugar", "75O", "--fecha", "15/1/2026", "--hora", "01:00"], 2, 60),
    # Zi runs across midnight: before and after it.
    (["--lugar", "75O", "--fecha", "15/1/2026", "--hora", "23:15"], 1, 23 * 60 + 15),
    (["--lugar", "75O", "--fecha", "15/1/2026", "--hora", "00:59"], 1, 59),
    # Summer time: the clock runs an hour ahead of the standard UTC-5.
    (["--lugar", "75O", "--fecha", "15/7/2026", "--hora", "13:30"], 7, 12 * 60 + 30),
    # 90°W keeps UTC-5 standard time: the tabulated time is an hour behind
    # it (δt = 60 min.), exactly on the edge of the double hour 7-9.
    (["--lugar", "90O", "--fecha", "15/1/2026", "--hora", "08:00"], 5, 7 * 60),
]


def hand_angle(minutes):
    """Noon at the bottom, 15 degrees an hour, clockwise."""
    return (180 + (minutes - 12 * 60) / 4) % 360


class WheelGeometry(unittest.TestCase):
    def assertAngle(self, got, expected, what):
        self.assertLess(angle_gap(got, expected), ANGLE_TOLERANCE,
                        f"{what}: {got:.3f} degrees, expected {expected:.3f}")

    def test_twelve_sector_edges_half_way_between_the_branches(self):
        # The day's sheet and the hour's: the same dial.
        for args in (["informe", "25", "12", "2026", "4"], ["ahora"] + IN_FORCE[0][0]):
            with self.subTest(args[0]):
                dial = Dial(svg_of(args))
                self.assertEqual(len(dial.radii), 3, dial.radii)
                edges = dial.sector_edges()
                self.assertEqual(len(edges), 12, edges)
                for k, angle in enumerate(edges):
                    # Zi centred at the top: its edges at -15 and +15 degrees.
                    self.assertAngle(angle, 15 + 30 * k, f"edge {k + 1}")

    def test_the_double_hour_in_force_is_outlined_at_its_branch(self):
        for args, branch, minutes in IN_FORCE:
            with self.subTest(args=" ".join(args)):
                dial = Dial(svg_of(["ahora"] + args))
                sectors = dial.outlined_sectors()
                self.assertEqual(len(sectors), 1, sectors)
                first, last = sectors[0]
                middle = (branch - 1) * 30
                self.assertAngle(first, middle - 15, f"first side of branch {branch}")
                self.assertAngle(last, middle + 15, f"last side of branch {branch}")

    def test_the_hand_points_at_the_tabulated_minute(self):
        for args, branch, minutes in IN_FORCE:
            with self.subTest(args=" ".join(args)):
                dial = Dial(svg_of(["ahora"] + args))
                hand = dial.hand()
                self.assertEqual(len(hand), 1, hand)
                self.assertAngle(hand[0], hand_angle(minutes), "hand")
                # And within its own sector (the edge belongs to the one beginning).
                self.assertLessEqual(angle_gap(hand[0], (branch - 1) * 30), 15 + ANGLE_TOLERANCE)

    def test_the_head_of_the_hand_lies_on_its_line(self):
        dial = Dial(svg_of(["ahora"] + IN_FORCE[0][0]))
        heads = [p for p in dial.paths if p.filled and len(p.points()) in (3, 4)
                 and all(dial.radii[0] < dial.distance(q) < dial.radii[-1] for q in p.points())]
        self.assertEqual(len(heads), 1)
        xs = [q[0] for q in heads[0].points()[:3]]
        ys = [q[1] for q in heads[0].points()[:3]]
        self.assertAngle(clockwise_from_top(dial.centre, (sum(xs) / 3, sum(ys) / 3)),
                         hand_angle(IN_FORCE[0][2]), "head")

    def test_the_legend_names_the_tables_drawn_and_the_clock(self):
        names = {"R": "Ramas", "T": "Troncos", "F": "Fei Teng Ba Fa", "L": "Ling Gui Ba Fa"}
        # (arguments, the tables asked for, the clock the hours are on)
        cases = [
            (["informe", "25", "12", "2026", "4", "--metodos", "R"], "R", "Cuba"),
            (["informe", "25", "12", "2026", "4", "--metodos", "TL"], "TL", "Cuba"),
            (["informe", "25", "12", "2026", "--lugar", "-3.70", "--zona", "Europe/Madrid"],
             "RTFL", "Europe/Madrid"),
            (["ahora", "--lugar", "75O", "--fecha", "15/1/2026", "--hora", "10:30", "--metodos",
              "F"], "F", "Cuba"),
        ]
        for args, chosen, clock in cases:
            with self.subTest(args=" ".join(args)):
                said = " ".join(svg_texts(svg_of(args)))
                for letter, name in names.items():
                    self.assertEqual(f"{letter} {name}" in said, letter in chosen, letter)
                self.assertTrue(f"reloj en {clock}" in said, clock)

    def test_a_day_sheet_has_no_hand_and_nothing_outlined(self):
        dial = Dial(svg_of(["informe", "25", "12", "2026", "4"]))
        self.assertEqual(dial.hand(), [])
        self.assertEqual(dial.outlined_sectors(), [])


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
