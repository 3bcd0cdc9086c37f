"""Clocks beyond the usual summer hour, against Python's zoneinfo: instants
before a zone's first transition (Havana's local mean time before 1890),
a clock off its standard time without summer time (Havana's mean time,
UTC-5:29:36, until 19 July 1925), half an hour of summer time (Lord Howe
Island) and the nights the clock goes back or forward, in calendario's
clock of each term and informe's clock span of each row.
    clock_edges_test.py BUILD_DIR/horalux"""

import json
import re
import subprocess
import sys
import unittest
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

BINARY = None
HAVANA = "America/Havana"
LORD_HOWE = ["--zona", "Australia/Lord_Howe"]
MJD_EPOCH = datetime(1858, 11, 17, tzinfo=timezone.utc)


def ok(args):
    result = subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr!r}")
    return result.stdout.decode()


def offset_text(offset):
    """-05:29:36, +10:30, -05:00: seconds only where there are some."""
    seconds = int(offset.total_seconds())
    sign = "-" if seconds < 0 else "+"
    seconds = abs(seconds)
    text = f"{sign}{seconds // 3600:02d}:{seconds // 60 % 60:02d}"
    return text + (f":{seconds % 60:02d}" if seconds % 60 else "")


def clock_of(instant, zone):
    """The clock member the program writes for a UTC instant."""
    wall = instant.astimezone(ZoneInfo(zone))
    return {"iso": wall.isoformat(), "utcOffset": offset_text(wall.utcoffset()),
            "daylightSaving": bool(wall.dst())}


class ClockEdges(unittest.TestCase):
    def test_calendario_gives_each_term_the_clock_zoneinfo_gives(self):
        # (year, where, zone)
        cases = [
            (1864, ["4"], HAVANA),  # before the zone's first transition: mean time -5:29:28
            (1889, ["4"], HAVANA),
            (1890, ["4"], HAVANA),  # -5:29:36 from 1 January 1890
            (1925, ["4"], HAVANA),  # -5:29:36 to UTC-5 on 19 July 1925
            (1900, ["--lugar", "-82.38"], HAVANA),
            (2026, LORD_HOWE, "Australia/Lord_Howe"),  # half an hour of summer time
            (2026, ["4"], HAVANA),
        ]
        for year, where, zone in cases:
            with self.subTest(year=year, where=" ".join(where)):
                terms = json.loads(ok(["calendario", str(year), *where, "--formato", "json"]))[
                    "terms"]
                self.assertEqual(len(terms), 24)
                for term in terms:
                    # The instant to the second, the way the program writes it.
                    instant = MJD_EPOCH + timedelta(days=term["julianDay"] - 2400000.5)
                    instant = instant.replace(microsecond=0)
                    self.assertEqual(term["clock"], clock_of(instant, zone), term["name"])

    def test_informe_gives_each_row_the_clock_span_zoneinfo_gives(self):
        # (date, where, zone, the zone's standard offset in hours)
        cases = [
            ((1, 1, 1864), ["4"], HAVANA, -5),  # row 1 starts on 31/12/1863, mean time
            ((1, 1, 1890), ["4"], HAVANA, -5),  # the first transition inside row 1
            ((15, 6, 1900), ["4"], HAVANA, -5),
            ((19, 7, 1925), ["4"], HAVANA, -5),  # 12:00 -> 12:29:36 inside row 7
            ((1, 11, 2026), ["4"], HAVANA, -5),  # back an hour inside row 1
            ((5, 4, 2026), LORD_HOWE, "Australia/Lord_Howe", 10.5),  # back half an hour
            ((4, 10, 2026), LORD_HOWE, "Australia/Lord_Howe", 10.5),  # on half an hour
            # δt a whole hour (90°W): the changes fall exactly on a row's edge.
            # Row 1 starts at the change; the day before, row 12 ends at it.
            ((8, 3, 2026), ["--lugar", "90O"], HAVANA, -5),
            ((7, 3, 2026), ["--lugar", "90O"], HAVANA, -5),
            ((1, 11, 2026), ["--lugar", "90O"], HAVANA, -5),
            ((31, 10, 2026), ["--lugar", "90O"], HAVANA, -5),
            # δt of -0.72 s and 1770.96 s: whole seconds rounded, not cut.
            ((15, 1, 2026), ["--lugar", "74.997O"], HAVANA, -5),
            ((15, 1, 2026), ["--lugar", "82.379O"], HAVANA, -5),
        ]
        for (d, m, y), where, zone, standard in cases:
            with self.subTest(date=f"{d}/{m}/{y}", where=" ".join(where)):
                report = json.loads(ok(["informe", str(d), str(m), str(y), *where, "--metodos",
                                        "R", "--formato", "json"]))
                # δt in seconds from the longitude: 4 minutes a degree west
                # of the zone's meridian (the JSON's minutes are rounded).
                longitude = report["locality"].get("longitude")
                if longitude is None:
                    correction = round(report["locality"]["correctionMinutes"] * 60)
                else:
                    correction = round((standard * 15 - longitude) * 240)
                rows = report["tables"][0]["rows"]
                self.assertEqual(len(rows), 12)
                for row_number, row in enumerate(rows, start=1):
                    # Row 1 is the tabulated 23:00-01:00 from the evening before.
                    tabulated = datetime(y, m, d) + timedelta(hours=2 * row_number - 3)
                    start = (tabulated + timedelta(seconds=correction)
                             - timedelta(hours=standard)).replace(tzinfo=timezone.utc)
                    end = start + timedelta(hours=2)
                    self.assertEqual(row["clock"]["start"], clock_of(start, zone), row_number)
                    self.assertEqual(row["clock"]["end"], clock_of(end, zone), row_number)
                    changes = (clock_of(start, zone)["utcOffset"] !=
                               clock_of(end - timedelta(seconds=1), zone)["utcOffset"])
                    self.assertEqual(row["clock"]["clockChange"], changes, row_number)

    def test_both_readings_of_a_changing_row_are_the_clocks_step_apart(self):
        # (arguments, the clock's step in minutes)
        cases = [
            (["informe", "5", "4", "2026", *LORD_HOWE, "--reloj", "--metodos", "R"], 30),
            (["informe", "4", "10", "2026", *LORD_HOWE, "--reloj", "--metodos", "R"], 30),
            (["informe", "1", "11", "2026", "4", "--reloj", "--metodos", "R"], 60),
            (["informe", "8", "3", "2026", "4", "--reloj", "--metodos", "R"], 60),
        ]
        both = re.compile(r"(\d\d):(\d\d)-(\d\d):(\d\d) en UTC([+-][\d:]+) = "
                          r"(\d\d):(\d\d)-(\d\d):(\d\d) en UTC([+-][\d:]+)")
        for args, step in cases:
            with self.subTest(args=" ".join(args)):
                text = " ".join(ok(args).split())
                found = both.findall(text)
                self.assertEqual(len(found), 1, text[:1500])
                reading = found[0]

                def minutes(h, m):
                    return int(h) * 60 + int(m)

                def offset_minutes(text):
                    sign = -1 if text[0] == "-" else 1
                    parts = [int(p) for p in text[1:].split(":")] + [0]
                    return sign * (parts[0] * 60 + parts[1])

                gap = offset_minutes(reading[4]) - offset_minutes(reading[9])
                self.assertEqual(abs(gap), step)
                # The same instants: each end moved by the offsets' difference.
                self.assertEqual((minutes(*reading[0:2]) - minutes(*reading[5:7])) % 1440,
                                 gap % 1440)
                self.assertEqual((minutes(*reading[2:4]) - minutes(*reading[7:9])) % 1440,
                                 gap % 1440)

    def test_half_an_hour_of_summer_time_is_never_called_an_hour(self):
        # (arguments, the sentence's start, what it must say of the clock)
        cases = [
            (["ahora", *LORD_HOWE, "--fecha", "15/1/2026", "--hora", "10:00"],
             "Hora estándar", ("30 minutos", "media hora")),
            (["ahora", *LORD_HOWE, "--fecha", "5/4/2026", "--hora", "01:45"],
             "Aviso:", ("media hora", "30 minutos")),
            (["cuando", "Lu7", *LORD_HOWE, "--desde", "5/4/2026", "--hora", "01:45"],
             "Aviso:", ("media hora", "30 minutos")),
            (["ahora", "4", "--fecha", "15/7/2026", "--hora", "10:00"],
             "Hora estándar", ("una hora",)),
            (["ahora", "4", "--fecha", "1/11/2026", "--hora", "00:30"],
             "Aviso:", ("una hora",)),
        ]
        for args, start, says in cases:
            with self.subTest(args=" ".join(args)):
                text = " ".join(ok(args).split())
                at = text.find(start)
                self.assertGreaterEqual(at, 0, text[:800])
                sentence = text[at:text.find(")", at) + 1]
                self.assertTrue(any(s in sentence for s in says), sentence)
                if "una hora" not in says:
                    self.assertNotIn("una hora", sentence)

    def test_a_skipped_half_hour_is_refused_with_its_edges(self):
        # (arguments, the clock before and after the change)
        cases = [
            (["ahora", *LORD_HOWE, "--fecha", "4/10/2026", "--hora", "02:15"], "02:00", "02:30"),
            (["ahora", *LORD_HOWE, "--fecha", "4/10/2026", "--hora", "02:00"], "02:00", "02:30"),
            (["ahora", "4", "--fecha", "8/3/2026", "--hora", "00:30"], "00:00", "01:00"),
        ]
        for args, before, after in cases:
            with self.subTest(args=" ".join(args)):
                result = subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        timeout=60)
                self.assertEqual(result.returncode, 64, result.stderr)
                self.assertEqual(result.stdout, b"")
                err = " ".join(result.stderr.decode().split())
                self.assertIn(f"de las {before} a las {after}", err)
        # The first minute after the change is there.
        self.assertIn("02:30", ok(["ahora", *LORD_HOWE, "--fecha", "4/10/2026", "--hora",
                                   "02:30"]))


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
