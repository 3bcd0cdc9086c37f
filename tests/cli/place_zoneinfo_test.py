"""A place in another zone with summer time, Madrid (3.70° W, Europe/Madrid,
δt = 74.8 min): the wall clock of `horalux ahora --lugar -3.70 --zona
Europe/Madrid` against Python's zoneinfo, and its tabulated time against
one worked by hand (Universal Time less 14.8 minutes, 3.70° at 4 minutes a
degree), on both sides of the two clock changes of 2026."""

import glob
import json
import os
import subprocess
import sys
import unittest
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from answer import answered  # noqa: E402

BINARY = None
MADRID = ZoneInfo("Europe/Madrid")

# Wall clock (day, month, hour:minute, second reading?) -> tabulated time by
# hand, and the tables' date and row.
CASES = [
    ((29, 3, "01:59", False), "2026-03-29T00:44:12", (29, 3), 1),   # CET, the last minute
    ((29, 3, "03:00", False), "2026-03-29T00:45:12", (29, 3), 1),   # CEST, the first
    ((29, 3, "12:00", False), "2026-03-29T09:45:12", (29, 3), 6),
    ((28, 3, "23:59", False), "2026-03-28T22:44:12", (28, 3), 12),
    ((25, 10, "02:30", False), "2026-10-25T00:15:12", (25, 10), 1),  # CEST, first time
    ((25, 10, "02:30", True), "2026-10-25T01:15:12", (25, 10), 2),   # CET, second time
    ((25, 10, "03:00", False), "2026-10-25T01:45:12", (25, 10), 2),
    ((25, 10, "01:00", False), "2026-10-24T22:45:12", (24, 10), 12),
    ((25, 10, "01:20", False), "2026-10-24T23:05:12", (25, 10), 1),  # the next day's Zi row
]


def ahora(*args):
    return answered(subprocess.run([BINARY, "ahora", "--lugar", "-3.70", "--zona", "Europe/Madrid",
                                    "--metodos", "F", *args],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60))


class MadridTest(unittest.TestCase):
    def test_clock_and_tabulated_time_around_the_clock_changes(self):
        for (day, month, clock, second), tabulated, tables, row in CASES:
            with self.subTest(day=day, month=month, clock=clock, second=second):
                args = ["--fecha", str(day), str(month), "2026", "--hora", clock, "--formato", "json"]
                result = ahora(*args, *(["--segunda"] if second else []))
                self.assertEqual(result.returncode, 0, result.stderr)
                answer = json.loads(result.stdout)
                hour, minute = map(int, clock.split(":"))
                wall = datetime(2026, month, day, hour, minute, tzinfo=MADRID, fold=int(second))
                utc = wall.astimezone(timezone.utc)
                self.assertEqual(answer["instant"], utc.strftime("%Y-%m-%dT%H:%M:%SZ"))
                self.assertEqual(answer["clock"], wall.isoformat())
                self.assertEqual(answer["daylightSaving"], bool(wall.dst()))
                standard = wall.utcoffset() - wall.dst()
                self.assertEqual(answer["standardTime"],
                                 (utc + standard).replace(tzinfo=None).isoformat() + "+01:00")
                self.assertEqual(answer["tabulatedTime"], tabulated)
                self.assertEqual((answer["tablesDate"]["day"], answer["tablesDate"]["month"]),
                                 tables)
                self.assertEqual(answer["doubleHour"]["row"], row)
                self.assertEqual(answer["locality"]["zone"], "Europe/Madrid")
                self.assertAlmostEqual(answer["locality"]["correctionMinutes"], 74.8, places=9)

    def test_the_skipped_hour_is_refused(self):
        result = ahora("--fecha", "29", "3", "2026", "--hora", "02:30")
        self.assertEqual(result.returncode, 64)
        self.assertEqual(result.stdout, b"")
        message = result.stderr.decode()
        self.assertEqual(message.count("\n"), 1, message)
        self.assertIn("Europe/Madrid", message)

    def test_the_text_names_the_zone_and_its_standard_time(self):
        result = ahora("--fecha", "25", "10", "2026", "--hora", "03:00")
        self.assertEqual(result.returncode, 0, result.stderr)
        text = result.stdout.decode()
        self.assertIn("  Lugar:                -3.70 (Europe/Madrid), δt = 74.8 min.\n", text)
        # The zone's long name: its value under it, in the column of the others.
        self.assertIn("  Reloj en Europe/Madrid:\n"
                      "                        25/10/2026 03:00 (UTC+1, hora normal)\n", text)
        self.assertIn("  Hora estándar UTC+1:  25/10/2026 03:00 (la del reloj)\n", text)
        self.assertIn("  Hora tabulada:        25/10/2026 01:45 (hora estándar - δt)\n", text)


def zone_table_longitude(zone):
    """The longitude of a zone's principal city in zone1970.tab, read here."""
    directory = os.environ.get("TZDIR", "/usr/share/zoneinfo")
    with open(os.path.join(directory, "zone1970.tab"), encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(fields) < 3 or fields[2] != zone:
                continue
            coordinates = fields[1]  # ±DDMM[SS]±DDDMM[SS]
            text = coordinates[min(i for i in range(1, len(coordinates)) if coordinates[i] in "+-"):]
            sign = -1 if text[0] == "-" else 1
            digits = text[1:]
            degrees = int(digits[:3]) + int(digits[3:5]) / 60
            if len(digits) > 5:
                degrees += int(digits[5:7]) / 3600
            return sign * degrees
    raise LookupError(zone)


class DateLineTest(unittest.TestCase):
    """Beside the date line a zone's meridian lies past 180° (UTC+13 at 195°
    E) while its cities are given west of Greenwich: δt is the place's
    distance from that meridian the short way round, never a day's worth."""

    # (zone, longitude or None for its principal city), at 12:00 on 5/4/2026.
    CASES = [("Pacific/Apia", None), ("Pacific/Chatham", None), ("Pacific/Fakaofo", None),
             ("Pacific/Kanton", None), ("Pacific/Kiritimati", None), ("Pacific/Tongatapu", None),
             ("Pacific/Tarawa", "-180"), ("Pacific/Tarawa", "180"), ("Pacific/Tarawa", "179")]

    def test_the_correction_is_taken_the_short_way_round(self):
        for zone, longitude in self.CASES:
            with self.subTest(zone=zone, longitude=longitude):
                place = ["--zona", zone] + (["--lugar", longitude] if longitude else [])
                result = answered(subprocess.run(
                    [BINARY, "ahora", *place, "--fecha", "5", "4", "2026", "--hora", "12:00",
                     "--metodos", "R", "--formato", "json"],
                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60))
                self.assertEqual(result.returncode, 0, result.stderr)
                answer = json.loads(result.stdout)
                wall = datetime(2026, 4, 5, 12, 0, tzinfo=ZoneInfo(zone))
                standard = wall.utcoffset() - wall.dst()
                meridian = standard.total_seconds() / 240
                east = float(longitude) if longitude else zone_table_longitude(zone)
                # West of Greenwich, the same meridian 360° on: within 180° of the zone's.
                if meridian - east > 180:
                    east += 360
                correction = 4 * (meridian - east)
                self.assertLess(abs(correction), 12 * 60)
                self.assertAlmostEqual(answer["locality"]["correctionMinutes"], correction, places=5)
                self.assertEqual((answer["tablesDate"]["day"], answer["tablesDate"]["month"]), (5, 4))
                tabulated = (wall.astimezone(timezone.utc) + standard).replace(tzinfo=None)
                tabulated -= timedelta(minutes=correction)
                got = datetime.fromisoformat(answer["tabulatedTime"])
                self.assertLessEqual(abs((got - tabulated).total_seconds()), 1, answer["tabulatedTime"])
                # The day's report: the same δt.
                day = subprocess.run([BINARY, "informe", "5", "4", "2026", *place, "--formato", "json"],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
                self.assertEqual(day.returncode, 0, day.stderr)
                self.assertAlmostEqual(json.loads(day.stdout)["locality"]["correctionMinutes"],
                                       correction, places=5)


def unbroken(text):
    """The text with its wrapped lines read as one: every run of blanks and
    line ends as one blank."""
    return " ".join(text.split())


class ClockAgainstStandardTest(unittest.TestCase):
    """Europe/Dublin keeps UTC+1 as its standard time and goes back to GMT in
    winter; Casablanca keeps UTC+1 and goes back an hour in Ramadan. The
    database flags those winters as summer time; what the program says is
    what the clock does against the standard time, as zoneinfo's dst()
    gives it (negative there)."""

    # (zone, day, month, year) at 10:30 on the clock.
    CASES = [("Europe/Dublin", 15, 1, 2027), ("Europe/Dublin", 15, 7, 2027),
             ("Africa/Casablanca", 1, 3, 2026), ("Africa/Casablanca", 1, 5, 2026),
             ("America/Havana", 15, 7, 2027), ("America/Havana", 15, 1, 2027)]

    def run_text(self, *args):
        result = answered(subprocess.run([BINARY, *args], stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, timeout=60))
        self.assertEqual(result.returncode, 0, result.stderr)
        return unbroken(result.stdout.decode())

    def test_every_subcommand_says_what_the_clock_does(self):
        for zone, day, month, year in self.CASES:
            with self.subTest(zone=zone, day=day, month=month):
                wall = datetime(year, month, day, 10, 30, tzinfo=ZoneInfo(zone))
                shift = wall.dst()
                utc = wall.utcoffset()
                offset = "UTC" if not utc else f"UTC{int(utc.total_seconds() // 3600):+d}"
                date = [str(day), str(month), str(year)]
                place = ["--zona", zone] if zone != "America/Havana" else ["4"]
                where = "Cuba" if zone == "America/Havana" else zone
                ahora = self.run_text("ahora", *place, "--fecha", *date, "--hora", "10:30",
                                      "--metodos", "R")
                informe = self.run_text("informe", *date, *place, "--reloj", "--metodos", "R")
                cuando = self.run_text("cuando", "IG 4", *place, "--desde", *date, "--hora",
                                       "10:30", "--cantidad", "1")
                if shift < timedelta(0):
                    kind = "hora retrasada una hora respecto de la estándar"
                    self.assertIn(f"({offset}, {kind})", ahora)
                    self.assertIn("(una hora más: el reloj va retrasado)", ahora)
                    self.assertIn(f"({offset}, {kind})", informe)
                    self.assertIn(f"({offset}, {kind}),", cuando)
                    self.assertIn("(1 h menos)", cuando)
                    for text in (ahora, informe, cuando):
                        self.assertNotIn("verano", text)
                elif shift > timedelta(0):
                    self.assertIn(f"({offset}, horario de verano)", ahora)
                    self.assertIn("(una hora menos: horario de verano)", ahora)
                    self.assertIn(f"({offset}, hora de verano)", informe)
                    self.assertIn(f"({offset}, horario de verano),", cuando)
                    self.assertIn("(verano)", cuando)
                else:
                    self.assertIn(f"({offset}, hora normal)", ahora)
                    self.assertIn("(la del reloj)", ahora)
                    self.assertIn(f"Reloj: la hora en {where} ({offset})", informe)
                    self.assertNotIn("verano", informe)
                    self.assertNotIn("retrasada", informe)

    def test_calendario_names_the_clock_behind_its_standard_time(self):
        dublin = self.run_text("calendario", "2027", "--zona", "Europe/Dublin")
        # Frío ligero (5/1) and Frío severo (20/1) fall in GMT.
        self.assertIn("reloj UTC (1 h menos) 05/01/2027 14:06", dublin)
        self.assertNotIn("verano", dublin)
        havana = self.run_text("calendario", "2027", "4")
        self.assertIn("reloj UTC-4 (verano)", havana)


class TodayAtThePlaceTest(unittest.TestCase):
    """hoy, mañana and ayer, and semana's first day, are the date on the
    clock of the place asked about (Cuba's for a locality, --lugar alone or
    no place), the system clock frozen by faketime where Madrid or Tokyo is
    already on another day than Havana."""

    # (the system clock in UTC, the place's arguments, its zone).
    MOMENTS = [("2027-01-05 03:14:00", ["--zona", "Europe/Madrid"], "Europe/Madrid"),
               ("2027-01-05 03:14:00", ["--lugar", "-3.70", "--zona", "Europe/Madrid"],
                "Europe/Madrid"),
               ("2027-01-05 16:00:00", ["--zona", "Asia/Tokyo"], "Asia/Tokyo"),
               ("2027-01-05 03:14:00", ["4"], "America/Havana"),
               ("2027-01-05 03:14:00", ["--lugar", "-3.70"], "America/Havana")]
    WORDS = [("hoy", 0), ("mañana", 1), ("ayer", -1)]

    # libfaketime preloaded itself: its wrapper's shared semaphore can clash
    # between runs side by side ("sem_open: File exists").
    FAKETIME_LIBRARY = next(iter(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")), None)

    def frozen(self, at, *args):
        if self.FAKETIME_LIBRARY is None:
            self.skipTest("libfaketime is not installed")
        env = {**os.environ, "TZ": "UTC", "LD_PRELOAD": self.FAKETIME_LIBRARY,
               "FAKETIME": "@" + at, "DONT_FAKE_MONOTONIC": "1",
               # faketime's library comes before a sanitized build's runtime.
               "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                      "verify_asan_link_order=0"]))}
        result = answered(subprocess.run([BINARY, *args], stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, timeout=60, env=env))
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_the_words_and_the_week_take_the_date_at_the_place(self):
        for at, place, zone in self.MOMENTS:
            utc = datetime.fromisoformat(at).replace(tzinfo=timezone.utc)
            today = utc.astimezone(ZoneInfo(zone)).date()
            # The moments are chosen so that the place's day is not Havana's,
            # or is Havana's own.
            if zone != "America/Havana":
                self.assertNotEqual(today, utc.astimezone(ZoneInfo("America/Havana")).date())
            for word, days in self.WORDS:
                with self.subTest(at=at, place=place, word=word):
                    want = today + timedelta(days=days)
                    day = self.frozen(at, "informe", word, *place, "--formato", "json")["date"]
                    self.assertEqual((day["year"], day["month"], day["day"]),
                                     (want.year, want.month, want.day))
                    hour = self.frozen(at, "ahora", *place, "--fecha", word, "--hora", "12:00",
                                       "--metodos", "R", "--formato", "json")
                    self.assertTrue(hour["clock"].startswith(want.isoformat() + "T12:00:00"),
                                    hour["clock"])
            with self.subTest(at=at, place=place, week="semana"):
                week = self.frozen(at, "semana", *place, "--formato", "json")
                first = week["from"]
                self.assertEqual((first["year"], first["month"], first["day"]),
                                 (today.year, today.month, today.day))


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
