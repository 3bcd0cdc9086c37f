#!/usr/bin/env python3
"""cuando's clinic hours, iCalendar and agenda lines, and places beside the
date line, as the binary writes them; expected values worked out by hand and
with Python's calendar."""
import datetime
import os
import re
import subprocess
import sys

BINARY = sys.argv[1]
ENV = dict(os.environ, HORALUX_LOCALIDAD="", XDG_CONFIG_HOME="/nonexistent/horalux-tests")
FROM = ["--desde", "5", "1", "2027", "--hora", "08:00"]
WEEKDAYS = ["lu", "ma", "mi", "ju", "vi", "sá", "do"]
failures = []


def run(*args):
    p = subprocess.run([BINARY, *args], capture_output=True, text=True, env=ENV)
    return p.returncode, p.stdout, p.stderr


def check(ok, what):
    if not ok:
        failures.append(what)


ROW = re.compile(r"^(lu|ma|mi|ju|vi|sá|do) (\d\d)/(\d\d)/(\d{4}) ", re.M)


def rows(hours, *more):
    code, out, err = run("cuando", "LI4", "4", *FROM, "--horario", hours, *more)
    check(code == 0, f"--horario {hours!r}: status {code} {err}")
    return out, ROW.findall(out)


# Each day word opens only on its weekday, and the row names it by its
# abbreviation (Python's calendar gives the weekday of the date).
for hours, weekday in [("x 8-18", 2), ("s 8-18", 5), ("sábados 8-18", 5), ("d 8-18", 6),
                       ("miércoles 8-18", 2), ("sá 8-18", 5), ("lu 8-18", 0)]:
    _, found = rows(hours, "--cantidad", "4")
    check(found, f"{hours!r}: no row")
    for abbreviation, day, month, year in found:
        real = datetime.date(int(year), int(month), int(day)).weekday()
        check(real == weekday, f"{hours!r}: a row on {day}/{month}/{year}, weekday {real}")
        check(abbreviation == WEEKDAYS[real], f"{hours!r}: {day}/{month} called {abbreviation!r}")

# --cantidad counts the openings inside the hours.
for count in ["1", "2", "7"]:
    _, found = rows("lu-vi 8-18", "--cantidad", count)
    check(len(found) == int(count), f"--cantidad {count}: {len(found)} rows")

# Times that do not exist are refused in one line of status 64.
for hours in ["lu-vi 8:60-12:00", "lu 7:75-9:00", "lu 25:00-26:00", "lu 8-24:01"]:
    code, out, err = run("cuando", "LI4", "4", *FROM, "--horario", hours)
    check(code == 64 and out == "" and "horario" in err, f"{hours!r} accepted: {code} {out[:80]!r}")

# A fifth of the intergeneration lies inside its double hour where its
# minutes say: "min. 48-72" starts 48 minutes after the double hour does,
# and the double hour lasts 120 minutes.
FIFTH = re.compile(r"quinto (\d\d):(\d\d)-(\d\d):(\d\d) de la hora doble "
                   r"(\d\d):(\d\d)-(\d\d):(\d\d)\n.*min\. (\d+)-(\d+)")
out, _ = rows("lu-vi 8-18", "--intergeneracion", "--cantidad", "6")
fifths = FIFTH.findall(out)
check(fifths, "no fifth in the agenda")
for f in fifths:
    qs, qe, ds, de = [int(f[i]) * 60 + int(f[i + 1]) for i in (0, 2, 4, 6)]
    check((qs - ds) % 1440 == int(f[8]), f"fifth {f}: starts {qs - ds} min. into its double hour")
    check((qe - ds) % 1440 == int(f[9]), f"fifth {f}: ends {qe - ds} min. into its double hour")
    check((de - ds) % 1440 == 120, f"fifth {f}: double hour of {(de - ds) % 1440} min.")

# The opening in force says so: LI4 is open 15:29-17:29 on 6 January 2027.
code, out, _ = run("cuando", "LI4", "4", "--desde", "6", "1", "2027", "--hora", "16:00",
                   "--horario", "lu-vi 8-18", "--cantidad", "2")
first = ROW.search(out)
check(first and first.group(2, 3) == ("06", "01")
      and "<- en vigor ahora" in out[first.end():].split("\n1")[0].split("\n  tablas")[0],
      "the opening in force does not say so")


# iCalendar: each event's UID holds its start instant; the description says
# the opening is cut to the hours only when hours are given.
def events(*more):
    code, out, err = run("cuando", "LI4", "4", *FROM, "--formato", "ics", "--cantidad", "3", *more)
    check(code == 0, f"ics: status {code} {err}")
    text = re.sub(r"\r?\n[ \t]", "", out)
    return [dict(re.findall(r"^([A-Z-]+)[^:\n]*:(.*?)\r?$", e, re.M))
            for e in text.split("BEGIN:VEVENT")[1:]]


for more, inside in [(["--horario", "lu-vi 8-18"], True), ([], False)]:
    found = events(*more)
    check(len(found) == 3, f"ics {more}: {len(found)} events")
    for e in found:
        start = datetime.datetime.strptime(e["DTSTART"], "%Y%m%dT%H%M%SZ").replace(
            tzinfo=datetime.timezone.utc)
        check(f"-{int(start.timestamp())}-4@horalux" in e["UID"], f"UID {e['UID']} for {e['DTSTART']}")
        check(("dentro del horario" in e["DESCRIPTION"]) == inside,
              f"ics {more}: description {e['DESCRIPTION'][:160]!r}")

# A longitude beside the date line is taken on the zone's side of it:
# 179 E in UTC-11 is 181 W, 16 degrees west of 165 W: 64 minutes; 179 W in
# UTC+12 is 181 E, a degree east of 180: -4 minutes.
for longitude, zone, minutes in [("179", "Pacific/Pago_Pago", "64"), ("-179", "Pacific/Auckland", "-4"),
                                 ("-171", "Pacific/Pago_Pago", "24"), ("175", "Pacific/Auckland", "20")]:
    code, out, err = run("informe", "1", "1", "2027", "--lugar", longitude, "--zona", zone)
    check(code == 0 and f"δt = {minutes} min." in out.split("\n")[0],
          f"--lugar {longitude} --zona {zone}: {out.splitlines()[:1]} {err}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
