"""The bash completion offers what each place of the command line takes."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

# The localities' offers: numbers in numeric order, then the names, their
# blanks escaped.
NAMES = ["Pinar\\ del\\ Rio", "Isla\\ de\\ la\\ Juventud", "Provincia\\ Habana",
         "Ciudad\\ de\\ La\\ Habana", "Matanzas", "Santa\\ Clara", "Cienfuegos",
         "Sancti\\ Spiritus", "Ciego\\ de\\ Avila", "Camaguey", "Holguin", "Granma", "Bayamo",
         "Santiago", "Guantanamo"]
LOCALITIES = [str(n) for n in range(1, 16)] + NAMES

# (the words typed, the last one being completed) -> the offers.
CASES = [
    (["horalux", ""], ["informe", "ahora", "cuando", "calendario", "semana", "--help", "-h",
                       "--ayuda", "--version"]),
    (["horalux", "cal"], ["calendario"]),
    (["horalux", "calendario", "2026", ""], LOCALITIES),
    (["horalux", "calendario", "2026", "4", "--formato", ""], ["texto", "json", "ics"]),
    (["horalux", "ah"], ["ahora"]),
    (["horalux", "ahora", ""], LOCALITIES),
    (["horalux", "ahora", "--f"], ["--fecha", "--formato"]),
    (["horalux", "ahora", "4", "--s"], ["--segunda", "--salida", "--seguir"]),
    (["horalux", "ahora", "4", "--metodos", "F"], ["F", "FR", "FT", "FL"]),
    (["horalux", "ahora", "--formato", "json", ""], LOCALITIES),
    (["horalux", "inf"], ["informe"]),
    (["horalux", "--v"], ["--version"]),
    (["horalux", "desconocida", ""], []),
    (["horalux", "informe", "--"], ["--metodos", "--intergeneracion", "--formato",
                                    "--sin-efemerides", "--reloj", "--hasta", "--lugar", "--zona", "--salida",
                                    "--ayuda", "--help"]),
    (["horalux", "informe", "--h"], ["--hasta", "--help"]),
    (["horalux", "informe", "--f"], ["--formato"]),
    # DÍA, MES and AÑO are any number; LOCALIDAD one of fifteen.
    (["horalux", "informe", ""], ["hoy", "mañana", "ayer"]),
    (["horalux", "informe", "1", ""], []),
    (["horalux", "informe", "25/12/2026", ""], LOCALITIES),
    (["horalux", "informe", "hoy", "4", "--hasta", ""], ["hoy", "mañana", "ayer"]),
    (["horalux", "informe", "hoy", "4", "--hasta", "31/12/2026", ""], []),
    (["horalux", "ahora", "--fecha", "mañana", ""], LOCALITIES),
    (["horalux", "ahora", "--fecha=2026-12-25", ""], LOCALITIES),
    (["horalux", "cuando", "--desde", "25-12-2026", "Lu7", ""], LOCALITIES),
    (["horalux", "informe", "1", "1", ""], []),
    (["horalux", "informe", "1", "1", "2000", ""], LOCALITIES),
    (["horalux", "informe", "1", "1", "2000", "1"], ["1", "10", "11", "12", "13", "14", "15"]),
    (["horalux", "informe", "1", "1", "2000", "sa"], ["Santa\\ Clara", "Sancti\\ Spiritus", "Santiago"]),
    (["horalux", "ahora", "GUAN"], ["Guantanamo"]),
    (["horalux", "ahora", "Pinar\\ d"], ["Pinar\\ del\\ Rio"]),
    (["horalux", "calendario", "2026", "ci"], ["Ciudad\\ de\\ La\\ Habana", "Cienfuegos", "Ciego\\ de\\ Avila"]),
    (["horalux", "informe", "1", "1", "2000", "4", ""], []),
    # Options between the positional arguments do not count as one.
    (["horalux", "informe", "--formato", "json", "1", "1", "2000", ""],
     LOCALITIES),
    (["horalux", "informe", "--formato=json", "1", "1", "2000", ""],
     LOCALITIES),
    (["horalux", "informe", "--formato", "=", "json", "1", "1", "2000", ""],
     LOCALITIES),
    (["horalux", "informe", "--formato", ""], ["texto", "json", "pdf", "svg", "png"]),
    (["horalux", "informe", "--formato", "=", ""], ["texto", "json", "pdf", "svg", "png"]),
    (["horalux", "informe", "--formato", "=", "j"], ["json"]),
    # Method letters: each one the word lacks, added to it.
    (["horalux", "informe", "--metodos", ""], ["R", "T", "F", "L"]),
    (["horalux", "informe", "--metodos", "R"], ["R", "RT", "RF", "RL"]),
    (["horalux", "informe", "--metodos", "rf"], ["rf", "rfT", "rfL"]),
    (["horalux", "informe", "--metodos", "RTFL"], ["RTFL"]),
    (["horalux", "informe", "--metodos", "RT", ""], ["hoy", "mañana", "ayer"]),
    # --intergeneracion takes branches up to the next option.
    (["horalux", "informe", "1", "1", "2000", "4", "--intergeneracion", ""],
     [str(n) for n in range(1, 13)]),
    (["horalux", "informe", "1", "1", "2000", "4", "--intergeneracion", "3", "1"],
     ["1", "10", "11", "12"]),
    (["horalux", "informe", "1", "1", "2000", "4", "--intergeneracion", "3", "--metodos", ""],
     ["R", "T", "F", "L"]),
    # An option of three values takes three words, not every word up to the next option.
    (["horalux", "informe", "--hasta", "5", "1", "2000", "1", "1", "2000", ""],
     LOCALITIES),
    (["horalux", "informe", "--hasta=5", "1", "2000", "1", "1", "2000", ""],
     LOCALITIES),
    (["horalux", "ahora", "--fecha", "1", "1", "2000", ""], LOCALITIES),
    (["horalux", "cuando", "--desde", "1", "1", "2000", "Lu7", ""],
     LOCALITIES),
    # A negative number is an operand, as the parser takes it.
    (["horalux", "informe", "-5", "1", "2000", ""], LOCALITIES),
    (["horalux", "informe", "1", "1", "2000", "4", "--intergeneracion=3", "1"],
     ["1", "10", "11", "12"]),
    # cuando: PUNTO is any name, LOCALIDAD one of fifteen; --intergeneracion takes nothing.
    (["horalux", "cu"], ["cuando"]),
    (["horalux", "cuando", ""], []),
    (["horalux", "cuando", "Lu7", ""], LOCALITIES),
    (["horalux", "cuando", "--intergeneracion", "Lu7", ""], LOCALITIES),
    (["horalux", "cuando", "Lu7", "4", "--h"], ["--horario", "--hora", "--hora-solar", "--help"]),
    (["horalux", "ahora", "4", "--hora-solar", "v"], ["verdadera"]),
    (["horalux", "cuando", "Lu7", "4", "--metodos", "L"], ["L", "LR", "LT", "LF"]),
    (["horalux", "cuando", "Lu7", "4", "--formato", ""], ["texto", "json", "ics", "pdf", "svg", "png"]),
    (["horalux", "cuando", "Lu7", "E36", "Cie"], ["Cienfuegos", "Ciego\\ de\\ Avila"]),
    (["horalux", "cuando", "Lu7", "4", "--cantidad", ""], []),
    # A place: a negative longitude is --lugar's value; --zona offers zone1970.tab's zones.
    (["horalux", "ahora", "--lugar", "-3.70", "--zona", "Europe/Madr"], ["Europe/Madrid"]),
    (["horalux", "calendario", "2026", "--lugar", ""], []),
    # semana: FECHA or LOCALIDAD first; --salida takes a file name.
    (["horalux", "semana", "25/12/2026", "1"], ["1", "10", "11", "12", "13", "14", "15"]),
    (["horalux", "semana", "--formato", ""], ["texto", "json", "pdf", "svg", "png"]),
    (["horalux", "semana", "--lugar", "-3.70", "--zona", "Europe/Madr"], ["Europe/Madrid"]),
    (["horalux", "informe", "1", "1", "2000", "4", "--salida", "/nonexistent-dir/x"], []),
]

# Hostile words typed where the completion reads them: offered back as plain
# text (method letters added), never run, expanded or matched as patterns.
METHODS = ["horalux", "informe", "1", "1", "2000", "4", "--metodos"]
HOSTILE = [
    (METHODS + ["$(id>pwned)"], ["$(id>pwned)", "$(id>pwned)R", "$(id>pwned)T", "$(id>pwned)F",
                                 "$(id>pwned)L"]),
    (METHODS + ["`id>pwned`"], ["`id>pwned`", "`id>pwned`R", "`id>pwned`T", "`id>pwned`F",
                                "`id>pwned`L"]),
    (METHODS + ["${HOME}"], ["${HOME}", "${HOME}R", "${HOME}T", "${HOME}F", "${HOME}L"]),
    (METHODS + ["~root"], ["~root", "~rootF", "~rootL"]),
    (METHODS + ["{a,b}"], ["{a,b}", "{a,b}R", "{a,b}T", "{a,b}F", "{a,b}L"]),
    (METHODS + ["*"], ["*", "*R", "*T", "*F", "*L"]),
    (METHODS + ["[ab]"], ["[ab]", "[ab]R", "[ab]T", "[ab]F", "[ab]L"]),
    (["horalux", "*"], []),
    (["horalux", "$(id>pwned)"], []),
    (["horalux", "informe", "--$(id>pwned)"], []),
    (["horalux", "informe", "--*"], []),
    (["horalux", "calendario", "2026", "4", "--formato", "$(id>pwned)"], []),
    (["horalux", "calendario", "2026", "4", "--formato", "*"], []),
    (["horalux", "informe", "1", "1", "2000", "$(id>pwned)"], []),
    (["horalux", "informe", "1", "1", "2000", "*"], []),
    (["horalux", "informe", "1", "1", "2000", "4", "--intergeneracion", "{1..3}"], []),
]

DRIVER = r"""
source "$1"
complete -p horalux >/dev/null || exit 3
while IFS= read -r line; do
    eval "COMP_WORDS=($line)"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _horalux
    (IFS='|'; printf '%s\n' "${COMPREPLY[*]}")
done
"""


def complete(cases, cwd=None):
    # One bash for all cases; each line of input is one command line.
    lines = "".join(" ".join("'" + w + "'" for w in words) + "\n" for words, _ in cases)
    return subprocess.run(["bash", "--norc", "--noprofile", "-c", DRIVER, "bash", SCRIPT],
                          input=lines.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=60, cwd=cwd)


class CompletionTest(unittest.TestCase):
    def test_hostile_words_are_neither_run_nor_expanded(self):
        with tempfile.TemporaryDirectory() as work:
            for name in ("a", "b", "Rfile"):   # what a glob or braces would find
                open(os.path.join(work, name), "w").close()
            before = sorted(os.listdir(work))
            result = complete(HOSTILE, cwd=work)
            self.assertEqual(sorted(os.listdir(work)), before, "nothing ran")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        offers = result.stdout.decode().split("\n")
        for (words, expected), got in zip(HOSTILE, offers):
            with self.subTest(words=json.dumps(words)):
                self.assertEqual(got.split("|") if got else [], expected)
        self.assertEqual(len(offers), len(HOSTILE) + 1)

    def test_offers(self):
        result = complete(CASES)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        offers = result.stdout.decode().split("\n")
        for (words, expected), got in zip(CASES, offers):
            with self.subTest(words=json.dumps(words)):
                self.assertEqual(got.split("|") if got else [], expected)
        self.assertEqual(len(offers), len(CASES) + 1)  # every case answered


if __name__ == "__main__":
    SCRIPT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
