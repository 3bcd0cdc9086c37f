"""semana's weekdays and its last week, against Python's calendar: the
heading's seven weekday names follow the days (the Gregorian calendar
repeats every 400 years, so a year past 9999 has the weekdays of the year
400 * k before it), and the last week that may be asked for ends on
31/12/32767.
    semana_edges_test.py BUILD_DIR/horalux"""

import subprocess
import sys
import unittest
from datetime import date, timedelta

BINARY = None
NAMES = ["lun", "mar", "mié", "jue", "vie", "sáb", "dom"]  # Monday first, as weekday()


def semana(day, month, year):
    return subprocess.run([BINARY, "semana", f"{day}/{month}/{year}", "4", "--metodos", "R"],
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60)


def weekday_names(day, month, year):
    # Python's dates stop at 9999: the same weekday 400 years (20871 weeks) back.
    while year > 9999:
        year -= 400
    first = date(year, month, day)
    return [NAMES[(first + timedelta(days=k)).weekday()] for k in range(7)]


class Semana(unittest.TestCase):
    def test_the_heading_names_the_weekdays_of_its_days(self):
        for day, month, year in [(31, 12, 1863), (1, 1, 1970), (28, 2, 2028), (26, 2, 2100),
                                 (1, 3, 2100), (25, 12, 2026), (28, 2, 9999), (25, 12, 32767)]:
            with self.subTest(date=f"{day}/{month}/{year}"):
                result = semana(day, month, year)
                self.assertEqual(result.returncode, 0, result.stderr)
                lines = result.stdout.decode().splitlines()
                heading = next(line for line in lines if line.startswith("Hora civil"))
                self.assertEqual(heading.split()[3:], weekday_names(day, month, year))
                if year <= 9999:
                    first = date(year, month, day)
                    dates = lines[lines.index(heading) + 1].split()
                    self.assertEqual(dates, [(first + timedelta(days=k)).strftime("%d/%m")
                                             for k in range(7)])

    def test_a_cell_breaks_past_eight_columns(self):
        # The stems' week of 11/01/2027: a cell's text goes on over lines of
        # at most 8 columns (its column less the blank between cells). No
        # table text gives a line of exactly 8; 7 is the widest kept whole
        # or joined, 9 the narrowest broken.
        result = subprocess.run([BINARY, "semana", "11/1/2027", "4", "--metodos", "T"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.decode().splitlines()
        for label, day, cell in [
            ("11-13   7   Wu", 2, ["SI 3 (B", "64,TW4)"]),  # joined to 7; 10 broken at its blank
            (" 3- 5   3  Yin", 5, ["St 43", "(Gall", "40)"]),  # "(Gall 40)", 9: broken
            (" 5- 7   4  Mao", 4, ["H 7", "(K 3,", "P 7)"]),  # after the comma; 10 together
            (" 1- 3   2 Chou", 6, ["Sp 3", "(Liv 3)"]),  # 4 + 1 + 7 = 12: apart
        ]:
            with self.subTest(label=label, day=day):
                at = next(k for k, line in enumerate(lines) if line.startswith("  " + label))
                shown = []
                for line in lines[at:at + len(cell) + 1]:
                    if shown and line[:18].strip():
                        break  # the next row
                    shown.append(line[18 + 9 * day:18 + 9 * day + 9])
                while shown and not shown[-1].strip():
                    shown.pop()
                # Each piece stands at its column's start, the column's ninth
                # character (the blank before the next cell) left blank.
                self.assertEqual([piece.rstrip() for piece in shown], cell)
                self.assertTrue(all(piece[8:].strip() == "" for piece in shown), shown)

    def test_the_last_week_ends_on_the_last_day_of_32767(self):
        self.assertEqual(semana(25, 12, 32767).returncode, 0)
        for day in (26, 31):
            with self.subTest(day=day):
                result = semana(day, 12, 32767)
                self.assertEqual(result.returncode, 64)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(),
                                 f"horalux semana: FECHA {day}/12/32767: la semana acabaría "
                                 "después del año 32767\n")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
