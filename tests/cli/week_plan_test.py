"""cuando's week plan as the real binary draws it: a week to a page, the
place and the hours in the heading, and every opening of the text answer a
box holding its point and its clock span (pdftotext reads the PDF back).
    week_plan_test.py BUILD_DIR/horalux"""

import collections
import os
import re
import subprocess
import sys
import tempfile
import unittest

BINARY = None
CLOCK = r"\d\d:\d\d(?::\d\d)?"
# "lu 11/01/2027 08:17-08:41 (24 min.) LI4: ..."
ROW = re.compile(r"^\w\w (\d\d/\d\d/\d{4}) (" + CLOCK + "-" + CLOCK + r") \(\d+ min\.\) (\w+):")
HOURS = "lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00"
ASKED = ["IG 4", "Lu7", "bazo 4", "4", "--desde", "11/1/2027", "--hora", "0:00",
         "--horario", HOURS, "--cantidad", "8", "--intergeneracion"]


def cuando(*words):
    return subprocess.run([BINARY, "cuando", *words], capture_output=True, check=True,
                          timeout=60).stdout


def page_texts(pdf):
    pages = int(re.search(rb"Pages:\s+(\d+)", subprocess.run(
        ["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout)[1])
    return [subprocess.run(["pdftotext", "-raw", "-f", str(k), "-l", str(k), "-", "-"],
                           input=pdf, capture_output=True, check=True).stdout.decode()
            for k in range(1, pages + 1)]


class WeekPlanTest(unittest.TestCase):
    def test_every_opening_of_the_text_is_a_box(self):
        rows = [ROW.match(line) for line in cuando(*ASKED).decode().splitlines()]
        expected = collections.Counter((m[3], m[2]) for m in rows if m)
        self.assertGreater(sum(expected.values()), 15)
        pages = page_texts(cuando(*ASKED, "--formato", "pdf"))
        self.assertGreaterEqual(len(pages), 2)
        found = collections.Counter()
        for text in pages:
            heading, _, grid = text.partition("do ")
            self.assertIn("Plan de aperturas del ", heading)
            self.assertIn("4 Ciudad de La Habana", heading)
            self.assertIn(HOURS, " ".join(heading.split()))
            # Each box: the point in bold, its table, then its clock span.
            for point, span in re.findall(r"\b(LI4|LU7|SP4)\n(?:[^\n]*\n){1,3}?(" + CLOCK + "-"
                                          + CLOCK + ")\n", grid):
                found[(point, span)] += 1
        self.assertEqual(found, expected)

    def test_a_week_past_the_last_tables_keeps_its_dates(self):
        text = page_texts(cuando("Lu7", "4", "--desde", "28/12/32767", "--hora", "0:00",
                                 "--formato", "pdf"))[0]
        self.assertIn("Plan de aperturas del 28/12/32767 al 03/01/32768", text)
        self.assertIn("lu 01/01/32768", text)
        self.assertNotIn("-32768", text)

    def test_svg_a_file_per_week_and_not_several_to_standard_output(self):
        with tempfile.TemporaryDirectory() as where:
            path = os.path.join(where, "plan.svg")
            cuando(*ASKED, "--formato", "svg", "--salida", path)
            self.assertEqual(sorted(os.listdir(where)),
                             ["plan-2027-01-11.svg", "plan-2027-01-18.svg", "plan-2027-01-25.svg"])
        done = subprocess.run([BINARY, "cuando", *ASKED, "--formato", "svg"],
                              capture_output=True, stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 64)
        self.assertEqual(done.stdout, b"")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
