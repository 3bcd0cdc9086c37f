"""The pictures as the real binary writes them: the day's sheet (PDF, SVG,
PNG) holds what the text report says and the horary clock holds the tables'
points; a range is a page (or a file) per day; semana's grids are the points
of seven informe runs; and a file asked for is complete or absent.
    pictures_test.py BUILD_DIR/horalux"""

import json
import os
import pty
import re
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
SANITIZED = False
BRANCHES = ["Zi", "Chou", "Yin", "Mao", "Chen", "Si", "Wu", "Wei", "Shen", "You", "Xu", "Hai"]
# A day with an astronomical note, and a plain one.
SKY_DAY = ["18", "2", "2016", "4"]
DAY = ["25", "12", "2026", "4"]


def run(args, **kwargs):
    return answered(subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", subprocess.PIPE),
                                   stderr=subprocess.PIPE, timeout=60, **kwargs))


def ok(args, **kwargs):
    result = run(args, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr!r}")
    return result.stdout


def words(text):
    return " ".join(text.split())


def pdf_text(pdf):
    return subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, stdout=subprocess.PIPE,
                          check=True, timeout=60).stdout.decode()


def pdf_pages(pdf):
    info = subprocess.run(["pdfinfo", "-"], input=pdf, stdout=subprocess.PIPE, check=True,
                          timeout=60).stdout.decode()
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def drawn_files(args, kind):
    """The files a picture run writes with --salida, in order of their names."""
    with tempfile.TemporaryDirectory() as tmp:
        ok(args + ["--formato", kind, "--salida", os.path.join(tmp, "hoja." + kind)])
        files = []
        for name in sorted(os.listdir(tmp), key=lambda n: (len(n), n)):
            with open(os.path.join(tmp, name), "rb") as f:
                files.append((name, f.read()))
        return files


def first_svg(args):
    """The day's first page (the wheel's) as SVG."""
    return drawn_files(args, "svg")[0][1]


def pdf_word_pages(pdf):
    """Each page's words as (xMin, yMin, xMax, yMax, text), from pdftotext -bbox."""
    html = subprocess.run(["pdftotext", "-bbox", "-", "-"], input=pdf, stdout=subprocess.PIPE,
                          check=True, timeout=60).stdout.decode()
    pages = []
    for page in html.split("<page ")[1:]:
        pages.append([(float(a), float(b), float(c), float(d), html_unescape(t)) for a, b, c, d, t in
                      re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                                 r'yMax="([\d.]+)">([^<]*)</word>', page)])
    return pages


def html_unescape(text):
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")


def svg_texts(svg):
    """The texts the picture draws, from its description (cairo draws glyphs)."""
    root = ElementTree.fromstring(svg)
    desc = root.find("{http://www.w3.org/2000/svg}desc")
    return desc.text.split("\n")


def png_size_and_rows(png):
    """Width, height and the raw scanlines (filter byte first) of an RGB PNG."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    at, width, height, data = 8, 0, 0, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        chunk = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", chunk[:8])
        elif kind == b"IDAT":
            data += chunk
        at += 12 + length
    return width, height, zlib.decompress(data)


def table_points(day_json, method):
    """Each row's points as the clock writes them: the method's letter and
    its points, from informe's JSON."""
    table = next(t for t in day_json["tables"] if t["method"] == method)
    fields = {"R": ["motherPoint", "sonPoint"], "T": ["principalPoint", "alternativePoint"],
              "F": ["point"], "L": ["openingPoint", "coupledPoint"]}[method]
    lines = []
    for row in table["rows"]:
        points = [row[f] for f in fields]
        line = method + " " + points[0] if points[0] else method
        for point in points[1:]:
            if point:
                line += " · " + point
        lines.append(line)
    return lines


class DaySheetTest(unittest.TestCase):
    def test_the_pdf_holds_every_line_of_the_text_report(self):
        # The wheel's page first, then the tables' and the notes' pages; the
        # intergeneration's fifths one to a line, each with its point.
        for day in (SKY_DAY, DAY):
            with self.subTest(day):
                args = ["informe"] + day + ["--metodos", "RTFL", "--intergeneracion", "3", "12"]
                text = ok(args).decode()
                pdf = ok(args + ["--formato", "pdf"])
                self.assertTrue(pdf.startswith(b"%PDF-"))
                self.assertEqual(pdf_pages(pdf), 3)
                drawn = words(pdf_text(pdf))
                report = json.loads(ok(args + ["--formato", "json"]))
                for block in text.split("\n\n"):
                    if block.startswith("Intergeneracion"):
                        continue
                    for line in block.split("\n"):
                        if line.strip() and not set(line.strip()) <= set("="):
                            self.assertIn(words(line), drawn)
                lines = [words(l) for l in pdf_text(pdf).split("\n")]
                for table in report["intergeneration"]:
                    for fifth in table["intervals"]:
                        self.assertIn(words(fifth["minutes"] + " " + fifth["point"]), lines)

    def test_the_sheet_has_the_wall_clock_column(self):
        # The night summer time begins: the Zi row's span and both its readings.
        args = ["informe", "8", "3", "2026", "4", "--metodos", "RTFL", "--reloj"]
        text = ok(args).decode()
        self.assertIn("23:29-02:29 23- 1", text)
        drawn = words(pdf_text(ok(args + ["--formato", "pdf"])))
        for line in text.split("\n"):
            if line.strip() and not set(line.strip()) <= set("="):
                self.assertIn(words(line), drawn)
        self.assertIn("23:29-01:29 en UTC-5 = 00:29-02:29 en UTC-4", drawn)
        # The sheet gives the clock's column without --reloj too; --reloj
        # adds the true Sun's note.
        plain = words(pdf_text(ok(args[:-1] + ["--formato", "pdf"])))
        self.assertIn(words("Reloj    Hora civil     Rama    Merid.Principal"), plain)
        self.assertIn(words("23:29-02:29 23- 1     1   Zi          Gall"), plain)
        self.assertIn("Sol verdadero", drawn)
        self.assertNotIn("Sol verdadero", plain)

    def test_with_reloj_each_fifth_has_its_span_on_the_wall_clock(self):
        # 15 July 2026 at Ciudad de La Habana: Wu (11-13 tabulated) is
        # 11:29-13:29 standard time, 12:29-14:29 on the summer clock (UTC-4),
        # its fifths 24 minutes each from 12:29; on a winter day 11:29.
        for date, start in ((["15", "7", "2026"], 12 * 60 + 29), (["25", "12", "2026"], 11 * 60 + 29)):
            with self.subTest(date):
                args = ["informe"] + date + ["4", "--intergeneracion", "7"]
                report = json.loads(ok(args + ["--formato", "json"]))
                lines = [words(l) for l in pdf_text(ok(args + ["--reloj", "--formato", "pdf"])).split("\n")]
                plain = [words(l) for l in pdf_text(ok(args + ["--formato", "pdf"])).split("\n")]
                for k, fifth in enumerate(report["intergeneration"][0]["intervals"]):
                    a, b = start + 24 * k, start + 24 * (k + 1)
                    span = f"{a // 60:02d}:{a % 60:02d}-{b // 60:02d}:{b % 60:02d}"
                    self.assertIn(words(f"{fifth['minutes']} {fifth['point']} {span}"), lines)
                    self.assertIn(words(f"{fifth['minutes']} {fifth['point']}"), plain)

    def test_without_metodos_the_sheet_has_all_four_tables(self):
        drawn = words(pdf_text(ok(["informe"] + DAY + ["--formato", "pdf"])))
        for title in ("Metodo de las Ramas", "Metodo de los Troncos", "Metodo Fei Teng Ba Fa",
                      "Metodo Ling Gui Ba Fa"):
            self.assertIn(title, drawn)

    def test_the_fonts_are_embedded(self):
        with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
            f.write(ok(["informe"] + DAY + ["--formato", "pdf"]))
            f.flush()
            fonts = subprocess.run(["pdffonts", f.name], stdout=subprocess.PIPE, check=True,
                                   timeout=60).stdout.decode().splitlines()[2:]
        self.assertTrue(fonts)
        for font in fonts:
            self.assertIn("DejaVu", font)
            self.assertEqual(font.split()[-5], "yes", font)  # emb

    def test_a_range_is_two_pages_per_day(self):
        pdf = ok(["informe", "30", "12", "2026", "4", "--hasta", "3", "1", "2027",
                  "--formato", "pdf"])
        self.assertEqual(pdf_pages(pdf), 10)
        drawn = pdf_text(pdf)
        for date in ("30/12/2026", "31/12/2026", "01/01/2027", "02/01/2027", "03/01/2027"):
            self.assertIn("Hoja del día " + date, drawn)

    def test_svg_and_png_of_a_range_are_a_file_per_day_named_by_date(self):
        with tempfile.TemporaryDirectory() as tmp:
            for kind in ("svg", "png"):
                ok(["informe", "31", "12", "2026", "4", "--hasta", "1", "1", "2027", "--formato",
                    kind, "--salida", os.path.join(tmp, "hoja." + kind)])
            # The day's second page after its first.
            self.assertEqual(sorted(os.listdir(tmp)),
                             ["hoja-2026-12-31-2.png", "hoja-2026-12-31-2.svg",
                              "hoja-2026-12-31.png", "hoja-2026-12-31.svg",
                              "hoja-2027-01-01-2.png", "hoja-2027-01-01-2.svg",
                              "hoja-2027-01-01.png", "hoja-2027-01-01.svg"])
            with open(os.path.join(tmp, "hoja-2027-01-01.svg"), "rb") as f:
                self.assertIn("Hoja del día 01/01/2027", svg_texts(f.read()))
            # Without a file to name them after, refused before anything is drawn.
            result = run(["informe", "31", "12", "2026", "4", "--hasta", "1", "1", "2027",
                          "--formato", "svg"])
            self.assertEqual(result.returncode, 64)
            self.assertEqual(result.stdout, b"")
            self.assertIn(b"--salida", result.stderr)

    def test_one_days_pages_are_a_file_each_and_not_several_to_standard_output(self):
        # Drawn a page at a time, a single day still takes a name per page.
        for kind in ("svg", "png"):
            with self.subTest(kind=kind):
                self.assertEqual([name for name, _ in drawn_files(["informe"] + DAY, kind)],
                                 [f"hoja-2026-12-25.{kind}", f"hoja-2026-12-25-2.{kind}"])
                result = run(["informe"] + DAY + ["--formato", kind])
                self.assertEqual(result.returncode, 64)
                self.assertEqual(result.stdout, b"")
                self.assertIn("un fichero por página", result.stderr.decode())

    def test_a_name_without_extension_takes_the_date_at_its_end(self):
        # A name that begins with a dot, or one without a dot in a folder
        # that has one, has no extension: the date goes at its end.
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "hojas.d")
            os.mkdir(folder)
            for name in (".hoja", "hoja"):
                ok(["informe", "31", "12", "2026", "4", "--hasta", "1", "1", "2027", "--formato",
                    "svg", "--salida", os.path.join(folder, name)])
            self.assertEqual(sorted(os.listdir(folder)),
                             [".hoja-2026-12-31", ".hoja-2026-12-31-2", ".hoja-2027-01-01",
                              ".hoja-2027-01-01-2", "hoja-2026-12-31", "hoja-2026-12-31-2",
                              "hoja-2027-01-01", "hoja-2027-01-01-2"])

    def test_the_svg_holds_the_twelve_branches_and_the_points_of_the_day(self):
        texts = svg_texts(first_svg(["informe"] + DAY))
        for number, name in enumerate(BRANCHES, 1):
            self.assertIn(f"{number} {name}", texts)
        day = json.loads(ok(["informe"] + DAY + ["--metodos", "RTFL", "--formato", "json"]))
        for method in "RTFL":
            for line in table_points(day, method):
                self.assertIn(line, texts)

    def test_the_clock_holds_each_tables_points_in_its_sector(self):
        # One method at a time: after each branch's label come its wall-clock
        # hours, its meridian, and then that table's line for the double hour,
        # none where the table has no point there.
        for method in "RTFL":
            with self.subTest(method):
                day = json.loads(ok(["informe"] + DAY + ["--metodos", method, "--formato", "json"]))
                texts = svg_texts(first_svg(["informe"] + DAY + ["--metodos", method]))
                expected = table_points(day, method)
                for row, name in enumerate(BRANCHES):
                    at = texts.index(f"{row + 1} {name}")
                    following = texts[at + 3] if at + 3 < len(texts) else ""
                    if expected[row] == method:
                        self.assertNotEqual(following[:2], method + " ", name)
                    else:
                        self.assertEqual(following, expected[row], name)

    def test_the_clock_hours_are_the_cuban_wall_clock_of_that_date(self):
        # δt 29 minutes at Ciudad de La Habana: Zi begins at 23:29 standard
        # time, 00:29 on the wall clock in summer time (UTC-4).
        for date, zi, hai in ((["25", "12", "2026"], "23:29-01:29", "21:29-23:29"),
                              (["15", "7", "2026"], "00:29-02:29", "22:29-00:29")):
            with self.subTest(date):
                texts = svg_texts(first_svg(["informe"] + date + ["4"]))
                self.assertEqual(texts[texts.index("1 Zi") + 1], zi)
                self.assertEqual(texts[texts.index("12 Hai") + 1], hai)

    def test_the_png_has_the_stated_size_and_is_not_blank(self):
        for args in (["informe"] + DAY, ["ahora", "4", "--fecha", "25", "12", "2026", "--hora",
                                         "10:52"]):
            with self.subTest(args[0]):
                width, height, rows = png_size_and_rows(drawn_files(args, "png")[0][1])
                self.assertEqual((width, height), (1240, 1754))
                stride = 1 + 3 * width  # RGB, a filter byte per row
                dark = sum(1 for y in range(height) if len(set(rows[y * stride + 1:(y + 1) * stride])) > 1)
                self.assertGreater(dark, height // 4)


class HourPictureTest(unittest.TestCase):
    def test_the_hour_in_force_is_marked_and_its_points_named(self):
        args = ["ahora", "4", "--fecha", "25", "12", "2026", "--hora", "10:52"]
        hour = json.loads(ok(args + ["--formato", "json"]))
        texts = svg_texts(ok(args + ["--formato", "svg"]))
        self.assertIn("Hora en vigor: 25/12/2026 10:52 en Cuba", texts)
        self.assertTrue(any("hora doble 6 Si en vigor" in t for t in texts), texts[:3])
        drawn = words(pdf_text(ok(args + ["--formato", "pdf"])))
        self.assertIn("Hora doble en vigor: 9-11, rama 6 Si, minuto 83 de 120", drawn)
        self.assertEqual(hour["rows"]["F"]["point"], "K 6")
        self.assertIn(words("9-11 6 Si 4 Ding K 6"), drawn)


class HourWheelTest(unittest.TestCase):
    def test_each_sector_shows_the_double_hour_in_force_or_the_next(self):
        # 22:10 in Havana on 5 January 2027 is 21:41 tabulated: Hai of the
        # 5th's tables is in force, and every other double hour is still to
        # come on the 6th's. At 23:40 (23:11 tabulated) the 6th's Zi is in
        # force: the whole wheel is the 6th's.
        fifth, sixth = (json.loads(ok(["informe", d, "1", "2027", "4", "--metodos", "RTFL",
                                       "--formato", "json"])) for d in ("5", "6"))
        for hour, sources, zi_clock in (("22:10", [sixth] * 11 + [fifth], "23:29-01:29"),
                                        ("23:40", [sixth] * 12, "23:29-01:29")):
            with self.subTest(hour):
                texts = svg_texts(ok(["ahora", "4", "--fecha", "5", "1", "2027", "--hora", hour,
                                      "--formato", "svg"]))
                for row, name in enumerate(BRANCHES):
                    at = texts.index(f"{row + 1} {name}")
                    expected = [table_points(sources[row], m)[row] for m in "RTFL"]
                    expected = [line for line in expected if len(line) > 1]
                    self.assertEqual(texts[at + 3:at + 3 + len(expected)], expected, (hour, name))
                self.assertEqual(texts[texts.index("1 Zi") + 1], zi_clock)
        legend = svg_texts(ok(["ahora", "4", "--fecha", "5", "1", "2027", "--hora", "22:10",
                               "--formato", "svg"]))
        self.assertTrue(any("las ramas 1 a 11, de las tablas del 06/01/2027; la rama 12, de las "
                            "del 05/01/2027" in t for t in legend))


class TextSizeTest(unittest.TestCase):
    """The sizes on paper, from the PDF's words: a word's box is its font's
    height, which the 15-point heading gives per point."""

    def sizes(self, args):
        pages = pdf_word_pages(ok(args + ["--formato", "pdf"]))
        heading = pages[0][0]
        per_point = (heading[3] - heading[1]) / 15
        return pages, per_point

    def test_the_wheels_points_are_at_least_nine_points(self):
        # The sectors of 4 Mao and 10 You run across the page: their lines'
        # letters (R, T, F, L) lie level with the date at the centre.
        for args in (["informe", "18", "2", "2016", "4", "--intergeneracion", "3", "12"],
                     ["informe", "15", "7", "2026", "4", "--reloj"],
                     ["ahora", "4", "--fecha", "5", "1", "2027", "--hora", "22:10"],
                     ["ahora", "4", "--fecha", "5", "1", "2027", "--hora", "23:40"],
                     ["ahora", "--fecha", "15", "1", "2027", "--hora", "10:30", "--zona",
                      "Europe/Dublin"]):
            with self.subTest(args):
                pages, per_point = self.sizes(args)
                middle = 595.276 / 2  # A4 portrait
                centre = next(w for w in pages[0] if re.fullmatch(r"\d\d/\d\d/\d{4}", w[4]) and
                              abs((w[0] + w[2]) / 2 - middle) < 8)
                letters = [w for w in pages[0] if w[4] in ("R", "T", "F", "L") and
                           abs(w[1] - centre[1]) < 40]
                self.assertGreaterEqual(len(letters), 8)
                for w in letters:
                    self.assertGreaterEqual((w[3] - w[1]) / per_point, 9 - 0.01, w)

    def test_the_tables_are_at_least_eight_points(self):
        for args in (["informe", "18", "2", "2016", "4", "--intergeneracion", "3", "12"],
                     ["informe", "8", "3", "2026", "4", "--reloj"],
                     ["semana", "7/3/2026", "4"]):
            with self.subTest(args):
                pages, per_point = self.sizes(args)
                words_of_tables = [w for page in pages[1 if args[0] == "informe" else 0:]
                                   for w in page]
                smallest = min((w[3] - w[1]) / per_point for w in words_of_tables)
                self.assertGreaterEqual(smallest, 8 - 0.01)


class WeekTest(unittest.TestCase):
    def test_the_week_is_the_points_of_seven_informe_runs_and_fits_80_columns(self):
        text = ok(["semana", "29/12/2026", "4"]).decode()
        # FECHA as three numbers, and a locality by its name, are the same week.
        self.assertEqual(ok(["semana", "29", "12", "2026", "ciudad de la habana"]).decode(), text)
        for line in text.split("\n"):
            self.assertLessEqual(len(line), 80, line)
        days = [json.loads(ok(["informe", d, m, y, "4", "--metodos", "RTFL", "--formato", "json"]))
                for d, m, y in (("29", "12", "2026"), ("30", "12", "2026"), ("31", "12", "2026"),
                                ("1", "1", "2027"), ("2", "1", "2027"), ("3", "1", "2027"),
                                ("4", "1", "2027"))]
        first = {"R": "motherPoint", "T": "principalPoint", "F": "point", "L": "openingPoint"}
        grids = text.split("\n\n")[1:]
        self.assertEqual(len(grids), 4)
        for grid, method in zip(grids, "RTFL"):
            lines = grid.split("\n")
            title = days[0]["tables"]["RTFL".index(method)]["title"]
            column = {"R": "Merid.Madre", "T": "Merid.Principal", "F": "Merid.Principal",
                      "L": "Vaso Maravilloso"}[method]
            self.assertEqual(lines[0], title + ": " + column)
            self.assertEqual(lines[2].split(), ["Hora", "civil", "Rama", "mar", "mié", "jue", "vie",
                                                "sáb", "dom", "lun"])
            # Each double hour takes a line, and more where a cell goes on;
            # its cells are the columns of 9 from column 19.
            cells = [[""] * 7 for _ in range(12)]
            row = -1
            for line in lines[4:]:
                if not line.strip():
                    continue
                if line[:18].strip():
                    row += 1
                for k in range(7):
                    piece = line[18 + 9 * k:18 + 9 * k + 8].strip()
                    if piece:
                        cells[row][k] = (cells[row][k] + " " + piece).strip()
            self.assertEqual(row, 11)
            for k, day in enumerate(days):
                table = next(t for t in day["tables"] if t["method"] == method)
                self.assertEqual([cells[r][k] for r in range(12)],
                                 [r[first[method]] for r in table["rows"]], (method, k))

    def test_without_localidad_the_default_place_else_la_habana(self):
        env = {k: v for k, v in os.environ.items() if k != "HORALUX_LOCALIDAD"}
        with tempfile.TemporaryDirectory() as home:
            env.update(HOME=home, XDG_CONFIG_HOME=home)
            lines = ok(["semana", "25/12/2026"], env=env).decode().split("\n")
            self.assertEqual(lines[1], "Localidad 4, Ciudad de La Habana (δt = 29 min.); "
                                       "horas civiles de las tablas")
            env["HORALUX_LOCALIDAD"] = "santiago"
            lines = ok(["semana", "25/12/2026"], env=env).decode().split("\n")
            self.assertTrue(lines[1].startswith("Localidad 14, Santiago (δt = 3 min.)"), lines[1])

    def test_a_place_by_longitude_in_place_of_localidad(self):
        # The grids are the locality's; the heading names the place with its δt.
        text = ok(["semana", "4", "2", "1996", "--lugar", "-3.70", "--zona", "Europe/Madrid"]).decode()
        heading, grids = text.split("\n", 2)[1:]
        self.assertEqual(heading, "Lugar -3.70 (Europe/Madrid) (δt = 74.8 min.); "
                                  "horas civiles de las tablas")
        self.assertEqual(grids, ok(["semana", "4", "2", "1996", "4"]).decode().split("\n", 2)[2])
        week = json.loads(ok(["semana", "4/2/1996", "--zona", "Europe/Madrid", "--formato", "json"]))
        self.assertIsNone(week["locality"]["number"])
        self.assertEqual((week["locality"]["zone"], week["locality"]["longitudeFrom"]),
                         ("Europe/Madrid", "zone1970.tab"))

    def test_json_lists_the_days_with_their_rows(self):
        week = json.loads(ok(["semana", "25/12/2026", "--metodos", "LF", "--formato", "json"]))
        self.assertEqual([d["date"]["day"] for d in week["days"]], [25, 26, 27, 28, 29, 30, 31])
        self.assertEqual(week["locality"]["number"], 4)
        day = json.loads(ok(["informe", "27", "12", "2026", "4", "--metodos", "FL",
                             "--formato", "json"]))
        rows = week["days"][2]["rows"]
        self.assertEqual(len(rows), 12)
        self.assertEqual([r["points"]["F"] for r in rows],
                         [[r["point"]] for r in day["tables"][0]["rows"]])
        self.assertEqual([r["points"]["L"] for r in rows],
                         [[r["openingPoint"], r["coupledPoint"]] for r in day["tables"][1]["rows"]])
        self.assertNotIn("R", rows[0]["points"])

    def test_the_pdf_is_a_landscape_page_per_table_with_every_point_whole(self):
        # From the sheet's words and their places: each day's column starts at
        # its weekday, each double hour at its civil hours; every point of the
        # day's JSON row is a line of that cell, whole, in the table's order.
        WEEKDAYS = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"}
        for start in ("25/12/2026", "5/1/2027"):
            with self.subTest(start):
                pdf = ok(["semana", start, "4", "--formato", "pdf"])
                week = json.loads(ok(["semana", start, "4", "--formato", "json"]))
                self.assertEqual(pdf_pages(pdf), 4)
                info = subprocess.run(["pdfinfo", "-"], input=pdf, stdout=subprocess.PIPE,
                                      check=True, timeout=60).stdout.decode()
                width, height = map(float, re.search(r"Page size:\s+([\d.]+) x ([\d.]+)",
                                                     info).groups())
                self.assertGreater(width, height)
                for page, method in zip(pdf_word_pages(pdf), "RTFL"):
                    header = min(w[1] for w in page if w[4] in WEEKDAYS)
                    columns = sorted(w[0] for w in page if w[4] in WEEKDAYS and w[1] == header)
                    self.assertEqual(len(columns), 7)
                    rows = sorted(w[1] for w in page if re.fullmatch(r"\d+-\d*", w[4]) and w[0] < 60)
                    self.assertEqual(len(rows), 12)
                    notes = min([w[1] for w in page if w[4] == "Reloj" and w[1] > rows[-1]])
                    bounds = rows + [notes]
                    for d, day in enumerate(week["days"]):
                        left = columns[d] - 1
                        right = columns[d + 1] - 1 if d < 6 else width
                        for r, row in enumerate(day["rows"]):
                            cell = [w for w in page if left <= w[0] < right and
                                    bounds[r] - 1 <= w[1] < bounds[r + 1] - 1]
                            lines = {}
                            for w in sorted(cell):
                                lines.setdefault(round(w[1], 1), []).append(w[4])
                            drawn = [" ".join(lines[y]) for y in sorted(lines)]
                            expected = [p for p in row["points"][method] if p]
                            self.assertEqual([p for p in drawn], expected, (method, d, r))
                            self.assertTrue(all(w[2] <= right for w in cell))

    def test_the_sheet_gives_the_clock_hours_and_names_the_day_it_changes(self):
        # 8 March 2026, 00:00 in Cuba: the clock goes on to UTC-4 inside the
        # Zi row of the 8th; from the 9th every row starts at hh:29 an hour
        # later than on the 7th.
        pdf = ok(["semana", "7/3/2026", "4", "--metodos", "F", "--formato", "pdf"])
        drawn = words(pdf_text(pdf))
        self.assertIn(words("23- 1 23:29-01:29 1 Zi"), drawn)
        self.assertIn("Reloj, en su columna: la hora en Cuba el sáb 07/03/2026", drawn)
        self.assertIn("El reloj cambia el dom 08/03/2026 en la fila 23- 1: 23:29-01:29 en UTC-5 "
                      "= 00:29-02:29 en UTC-4", drawn)
        self.assertIn(words("Reloj el dom 08/03/2026: 23- 1 23:29-02:29 1- 3 02:29-04:29"), drawn)
        self.assertIn(words("Reloj del lun 09/03/2026 al vie 13/03/2026: 23- 1 00:29-02:29"), drawn)
        # A week without a change has one clock for all its days.
        plain = words(pdf_text(ok(["semana", "5/1/2027", "4", "--metodos", "F", "--formato", "pdf"])))
        self.assertIn("la hora en Cuba toda la semana", plain)
        self.assertNotIn("cambia", plain)

    def test_semana_reloj_gives_each_rows_clock_in_80_columns(self):
        text = ok(["semana", "7/3/2026", "4", "--reloj"]).decode()
        for line in text.split("\n"):
            self.assertLessEqual(len(line), 80, line)
        lines = text.split("\n")
        zi = lines.index("  23- 1   1   Zi  P 6      Gall 41  TW 5     Sp 4     Sp 4     P 6      Gall 41")
        self.assertEqual(lines[zi + 1], "  23:29-01:29")
        self.assertIn("El reloj cambia el dom 08/03/2026 en la fila 23- 1: 23:29-01:29 en UTC-5 =",
                      text)
        self.assertIn("Reloj del lun 09/03/2026 al vie 13/03/2026:", text)
        self.assertIn("  23- 1 00:29-02:29    1- 3 02:29-04:29", text)
        # JSON with --reloj: each row's clock that day.
        week = json.loads(ok(["semana", "7/3/2026", "4", "--reloj", "--formato", "json"]))
        self.assertEqual([d["rows"][0]["clockHours"] for d in week["days"][:3]],
                         ["23:29-01:29", "23:29-02:29", "00:29-02:29"])
        self.assertNotIn("clockHours", json.loads(ok(["semana", "7/3/2026", "4", "--formato",
                                                      "json"]))["days"][0]["rows"][0])

    def test_the_text_names_the_columns_it_leaves_out(self):
        text = ok(["semana", "5/1/2027", "4"]).decode()
        self.assertIn(words("se omiten Merid.Hijo (Ramas), Merid.Alternativo (Troncos) y Vaso "
                            "Complementario (Ling Gui Ba Fa): los dan --formato json y las hojas"),
                      words(text))
        self.assertNotIn("se omiten", ok(["semana", "5/1/2027", "4", "--metodos", "F"]).decode())

    def test_the_first_and_the_last_weeks_are_shown(self):
        # The calendar's first day starts a week; the last week starting on
        # 25 December 32767 ends on its last day (the 26th is refused below).
        for start, end in (("31/12/1863", "06/01/1864"), ("25/12/32767", "31/12/32767")):
            with self.subTest(start):
                first = ok(["semana", start, "4"]).decode().split("\n")[0]
                self.assertEqual(first, f"Semana del {start} al {end}")

    def test_bad_operands_are_one_line_and_64(self):
        for args, named in ((["semana", "32/12/2026"], "diciembre de 2026 tiene 31 días"),
                            (["semana", "25.12.2026", "4"], "no es una fecha"),
                            (["semana", "30/12/1863"], "31/12/1863"),
                            (["semana", "25/12/2026", "16"], "LOCALIDAD"),
                            (["semana", "26/12/32767"], "32767"),
                            (["semana", "25", "12", "2026", "4", "5"], "argumento de más"),
                            (["semana", "--formato", "ics"], "texto, json, pdf, svg o png"),
                            (["semana", "25/12/2026", "4", "--lugar", "-3.70"], "no va con LOCALIDAD"),
                            (["semana", "--lugar", "300"], "fuera de rango"),
                            (["semana", "--zona", "Nada/Nada"], "--zona")):
            with self.subTest(args):
                result = run(args)
                self.assertEqual(result.returncode, 64)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.count(b"\n"), 1)
                self.assertIn(named.encode(), result.stderr)


class FaultTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="horalux-pictures-")

    def tearDown(self):
        self.tmp.cleanup()

    def assert_one_line(self, result, code, *fragments):
        self.assertEqual(result.returncode, code, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        for fragment in fragments:
            self.assertIn(fragment.encode(), result.stderr)

    def test_a_folder_that_is_missing_or_not_a_folder_is_73_and_leaves_nothing(self):
        with open(os.path.join(self.tmp.name, "fichero"), "w") as f:
            f.write("x")
        os.mkdir(os.path.join(self.tmp.name, "carpeta"))
        for target, reason in (("falta/hoja.pdf", "la carpeta no existe"),
                               ("fichero/hoja.pdf", "no es una carpeta"),
                               ("carpeta", "es una carpeta")):
            with self.subTest(target):
                result = run(["informe"] + DAY + ["--formato", "pdf", "--salida",
                                                  os.path.join(self.tmp.name, target)])
                self.assert_one_line(result, 73, "no se puede crear", reason)
        self.assertEqual(sorted(os.listdir(self.tmp.name)), ["carpeta", "fichero"])
        self.assertEqual(os.listdir(os.path.join(self.tmp.name, "carpeta")), [])

    @unittest.skipIf(os.geteuid() == 0, "root writes in any folder")
    def test_an_unwritable_folder_is_73(self):
        folder = os.path.join(self.tmp.name, "cerrada")
        os.mkdir(folder, 0o555)
        result = run(["informe"] + DAY + ["--formato", "png", "--salida",
                                          os.path.join(folder, "hoja.png")])
        self.assert_one_line(result, 73, "no hay permiso")
        self.assertEqual(os.listdir(folder), [])

    def test_a_write_that_fails_is_74_and_no_half_file_is_left(self):
        target = os.path.join(self.tmp.name, "hoja.pdf")
        with open(target, "wb") as f:
            f.write(b"the earlier sheet")

        def small_files():
            # A file may not grow past 4 kB: the write fails as on a full disk.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

        result = run(["informe"] + DAY + ["--formato", "pdf", "--salida", target],
                     preexec_fn=small_files)
        self.assert_one_line(result, 74, "no se pudo escribir", "hoja.pdf")
        self.assertEqual(os.listdir(self.tmp.name), ["hoja.pdf"])
        with open(target, "rb") as f:
            self.assertEqual(f.read(), b"the earlier sheet")
        # A full device as standard output.
        with open("/dev/full", "wb") as full:
            result = run(["informe"] + DAY + ["--formato", "pdf"], stdout=full)
        self.assertEqual(result.returncode, 74)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)

    def test_under_a_memory_limit_the_picture_is_whole_or_not_at_all(self):
        if SANITIZED:
            self.skipTest("AddressSanitizer needs more address space than any limit here")
        # Each limit either leaves room for the whole drawing or is the lack
        # of memory (2, one line): never a signal, never part of a file.
        target = os.path.join(self.tmp.name, "hoja.pdf")
        for limit in (resource.RLIMIT_AS, resource.RLIMIT_DATA):
            for megabytes in range(20, 420, 20):
                def limited():
                    resource.setrlimit(limit, (megabytes << 20, megabytes << 20))
                with self.subTest(limit=limit, megabytes=megabytes):
                    result = run(["informe"] + DAY + ["--formato", "pdf", "--salida", target],
                                 preexec_fn=limited)
                    self.assertIn(result.returncode, (0, 2), result.stderr[-300:])
                    if result.returncode == 2:
                        self.assertEqual(result.stderr, b"horalux informe: Not Enought Memory\n")
                        self.assertEqual(os.listdir(self.tmp.name), [])
                    else:
                        with open(target, "rb") as f:
                            self.assertTrue(f.read().rstrip().endswith(b"%%EOF"))
                        os.remove(target)

    def test_a_written_file_replaces_the_old_one_whole(self):
        target = os.path.join(self.tmp.name, "hoja.pdf")
        with open(target, "wb") as f:
            f.write(b"old")
        ok(["informe"] + DAY + ["--formato", "pdf", "--salida", target])
        self.assertEqual(os.listdir(self.tmp.name), ["hoja.pdf"])
        with open(target, "rb") as f:
            pdf = f.read()
        self.assertTrue(pdf.startswith(b"%PDF-") and pdf.rstrip().endswith(b"%%EOF"))
        self.assertEqual(os.stat(target).st_mode & 0o777, 0o666 & ~current_umask())

    def test_a_binary_format_to_a_terminal_is_refused(self):
        for args in (["informe"] + DAY + ["--formato", "pdf"],
                     ["ahora", "4", "--formato", "png"], ["semana", "--formato", "svg"]):
            with self.subTest(args[0]):
                master, slave = pty.openpty()
                try:
                    result = answered(subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL,
                                                     stdout=slave, stderr=subprocess.PIPE,
                                                     timeout=60))
                finally:
                    os.close(slave)
                    os.close(master)
                self.assertEqual(result.returncode, 64)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertIn(b"no se escribe en un terminal", result.stderr)

    def test_salida_is_only_for_the_pictures(self):
        for args in (["informe"] + DAY + ["--salida", "x.txt"],
                     ["semana", "--formato", "json", "--salida", "x.json"]):
            with self.subTest(args[0]):
                self.assert_one_line(run(args, cwd=self.tmp.name), 64, "--salida")
        self.assertEqual(os.listdir(self.tmp.name), [])


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    with open(BINARY, "rb") as program:
        SANITIZED = b"__asan_init" in program.read()
    unittest.main()
