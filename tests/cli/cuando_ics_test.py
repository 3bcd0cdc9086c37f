"""cuando's iCalendar: one timed event per opening of the text answer, its
instant the one Python's zoneinfo gives for the wall clock the description
names (across a clock change), its alarm the minutes asked; and calcurse,
where installed, imports the events as timed appointments."""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zoneinfo

import icalendar

BINARY = None

# "del 07/01/2027 17:29 (UTC-5) al 07/01/2027 18:00 (UTC-5)"
CLOCK = r"(\d\d:\d\d(?::\d\d)?)"
SPAN = re.compile(r"del (\d\d/\d\d/\d{4}) " + CLOCK + r" \(UTC([+-]\d+)\) "
                  r"al (\d\d/\d\d/\d{4}) " + CLOCK + r" \(UTC([+-]\d+)\)")
# "ju 07/01/2027 17:29-18:00 (31 min.) LU7: ..."
ROW = re.compile(r"^\w\w (\d\d/\d\d/\d{4}) " + CLOCK + "-" + CLOCK + r" \((\d+) min\.\) (\w+):")


def clock(t):
    """As the program writes a wall clock: the seconds only when not 0."""
    return t.strftime("%H:%M") + (t.strftime(":%S") if t.second else "")


def run(*words):
    return subprocess.run([BINARY, "cuando", *words], capture_output=True, check=True).stdout


class CuandoIcsTest(unittest.TestCase):
    CASES = [  # operands and options, the zone
        (["SP4", "PC6", "4", "--desde", "29/10/2026", "--hora", "12:00",
          "--horario", "lu-do 20:00-02:00", "--cantidad", "6"], "America/Havana"),
        (["IG 4", "Lu7", "--lugar", "-3.70", "--zona", "Europe/Madrid", "--desde", "22/3/2027", "--hora", "0:00",
          "--horario", "lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00", "--cantidad", "10"],
         "Europe/Madrid"),
    ]

    def test_events_are_the_openings_at_their_instants_with_alarms(self):
        for words, zone_name in self.CASES:
            zone = zoneinfo.ZoneInfo(zone_name)
            ics = run(*words, "--formato", "ics", "--aviso", "15")
            rows = [ROW.match(line) for line in run(*words).decode().splitlines()]
            rows = [m for m in rows if m]
            events = list(icalendar.Calendar.from_ical(ics).walk("VEVENT"))
            self.assertEqual(len(events), len(rows), zone_name)
            self.assertGreater(len(rows), 5)
            offsets = set()
            for event, row in zip(events, rows):
                start, end = event["DTSTART"].dt, event["DTEND"].dt
                with self.subTest(zone=zone_name, event=str(event["SUMMARY"])):
                    # Timed, in UTC.
                    self.assertIsInstance(start, datetime.datetime)
                    self.assertEqual(start.utcoffset(), datetime.timedelta(0))
                    span = SPAN.search(str(event["DESCRIPTION"]).replace("\n", ""))
                    self.assertIsNotNone(span, str(event["DESCRIPTION"]))
                    for date, said, offset, instant in ((span[1], span[2], span[3], start),
                                                         (span[4], span[5], span[6], end)):
                        local = instant.astimezone(zone)
                        self.assertEqual(local.strftime("%d/%m/%Y ") + clock(local),
                                         f"{date} {said}")
                        self.assertEqual(local.utcoffset(),
                                         datetime.timedelta(hours=int(offset)))
                        offsets.add(int(offset))
                    # The text answer's row: date, span, minutes, point.
                    local = start.astimezone(zone)
                    self.assertEqual(row[1], local.strftime("%d/%m/%Y"))
                    self.assertEqual(row[2], clock(local))
                    self.assertEqual(row[3], clock(end.astimezone(zone)))
                    self.assertEqual(int(row[4]), int((end - start).total_seconds() + 30) // 60)
                    self.assertTrue(str(event["SUMMARY"]).startswith(row[5] + ": "))
                    self.assertIn("Tablas del ", str(event["DESCRIPTION"]))
                    alarms = list(event.walk("VALARM"))
                    self.assertEqual(len(alarms), 1)
                    self.assertEqual(alarms[0]["TRIGGER"].dt, datetime.timedelta(minutes=-15))
            # Both sides of the clock change are there.
            self.assertEqual(len(offsets), 2, (zone_name, offsets))

    def test_without_aviso_no_alarm_and_aviso_needs_ics(self):
        ics = run("Lu7", "4", "--desde", "7/1/2027", "--formato", "ics")
        events = list(icalendar.Calendar.from_ical(ics).walk("VEVENT"))
        self.assertEqual(len(events), 5)
        self.assertFalse(any(list(e.walk("VALARM")) for e in events))
        for words in (["--aviso", "15"], ["--formato", "ics", "--aviso", "-5"],
                      ["--formato", "ics", "--aviso", "quince"]):
            done = subprocess.run([BINARY, "cuando", "Lu7", "4", *words], capture_output=True)
            self.assertEqual(done.returncode, 64, words)
            self.assertEqual(done.stdout, b"")
            self.assertIn("--aviso", done.stderr.decode())

    @unittest.skipUnless(shutil.which("calcurse"), "calcurse is not installed")
    def test_calcurse_imports_timed_appointments(self):
        ics = run("IG 4", "Lu7", "4", "--desde", "7/1/2027", "--hora", "7:00",
                  "--horario", "lu-vi 8:00-12:00 14:00-18:00", "--cantidad", "3",
                  "--formato", "ics")
        with tempfile.TemporaryDirectory() as home:
            path = os.path.join(home, "aperturas.ics")
            with open(path, "wb") as f:
                f.write(ics)
            env = dict(os.environ, HOME=home, TZ="America/Havana",
                       XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
            data = os.path.join(home, "cc")
            os.mkdir(data)
            subprocess.run(["calcurse", "-D", data, "-i", path], env=env, check=True,
                           capture_output=True)
            with open(os.path.join(data, "apts")) as f:
                # Without the note calcurse keeps the description in.
                apts = [re.sub(r">[0-9a-f]{40} ", " ", line)
                        for line in f.read().splitlines() if line]
            events = list(icalendar.Calendar.from_ical(ics).walk("VEVENT"))
            self.assertEqual(len(apts), len(events))
            zone = zoneinfo.ZoneInfo("America/Havana")
            for event in events:
                start = event["DTSTART"].dt.astimezone(zone)
                end = event["DTEND"].dt.astimezone(zone)
                # calcurse's timed form: "01/07/2027 @ 10:00 -> 01/07/2027 @ 11:29 |LI4: ..."
                said = (f"{start:%m/%d/%Y @ %H:%M} -> {end:%m/%d/%Y @ %H:%M} |"
                        + str(event["SUMMARY"]))
                self.assertIn(said, apts)

    @unittest.skipUnless(shutil.which("khal"), "khal is not installed")
    def test_khal_imports_timed_events_in_the_zone(self):
        # Across the end of Cuba's summer time (1 November 2026).
        ics = run("SP4", "PC6", "4", "--desde", "29/10/2026", "--hora", "12:00",
                  "--horario", "lu-do 20:00-02:00", "--cantidad", "4", "--formato", "ics")
        zone = zoneinfo.ZoneInfo("America/Havana")
        with tempfile.TemporaryDirectory() as home:
            os.makedirs(os.path.join(home, "khal"))
            os.makedirs(os.path.join(home, "cal"))
            with open(os.path.join(home, "khal", "config"), "w") as f:
                f.write(f"[calendars]\n[[aperturas]]\npath = {home}/cal\ntype = calendar\n"
                        "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                        "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                        "longdatetimeformat = %Y-%m-%d %H:%M\n"
                        "local_timezone = America/Havana\ndefault_timezone = America/Havana\n")
            path = os.path.join(home, "aperturas.ics")
            with open(path, "wb") as f:
                f.write(ics)
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
            subprocess.run(["khal", "import", "--batch", "-a", "aperturas", path], env=env,
                           check=True, capture_output=True)
            listed = subprocess.run(
                ["khal", "list", "--format", "{start} {end} {title}", "--day-format", "",
                 "2026-10-29", "30d"], env=env, check=True, capture_output=True).stdout.decode()
        events = list(icalendar.Calendar.from_ical(ics).walk("VEVENT"))
        expected = sorted(
            f"{e['DTSTART'].dt.astimezone(zone):%Y-%m-%d %H:%M} "
            f"{e['DTEND'].dt.astimezone(zone):%Y-%m-%d %H:%M} {e['SUMMARY']}" for e in events)
        lines = sorted(line for line in listed.splitlines() if line.strip())
        self.assertEqual(lines, expected)
        self.assertGreater(len(lines), 5)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
