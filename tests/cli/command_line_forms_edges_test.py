"""The command line's forms and shared options, from the outside: a drawn
week writes a file per table, each named by the week's first day and its
page (s-DATE.svg, s-DATE-2.svg, ...; one page, the name given), none
written over another; and
the options declared once for several subcommands show the same value name
in each one's help.
    command_line_forms_edges_test.py BUILD_DIR/horalux"""

import os
import subprocess
import sys
import tempfile
import unittest

BINARY = None


def run(*args, cwd=None):
    return subprocess.run([BINARY, *args], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=120, cwd=cwd,
                          env={**os.environ, "HORALUX_LOCALIDAD": "",
                               "XDG_CONFIG_HOME": "/nonexistent/horalux-tests"})


class WeekFiles(unittest.TestCase):
    def test_a_drawn_week_is_a_file_per_table_each_named_by_its_page(self):
        cases = [("RTFL", "svg", 4), ("RT", "png", 2), ("F", "svg", 1)]
        for tables, form, pages in cases:
            with self.subTest(tables=tables, form=form), tempfile.TemporaryDirectory() as folder:
                result = run("semana", "5/1/2027", "4", "--metodos", tables, "--formato", form,
                             "--salida", os.path.join(folder, "s." + form))
                self.assertEqual(result.returncode, 0, result.stderr)
                # One page takes the name given; more, the day and the page.
                expected = (["s." + form] if pages == 1 else
                            ["s-2027-01-05." + form] + [f"s-2027-01-05-{k}.{form}"
                                                        for k in range(2, pages + 1)])
                self.assertEqual(sorted(os.listdir(folder)), sorted(expected))
                # Each page is its own table's: no two files alike.
                contents = {open(os.path.join(folder, name), "rb").read() for name in expected}
                self.assertEqual(len(contents), pages)


class SharedOptions(unittest.TestCase):
    def test_each_subcommand_shows_the_shared_options_value_names(self):
        for subcommand, shown in [("ahora", ["--hora HH:MM", "--metodos RTFL", "--segunda"]),
                                  ("cuando", ["--hora HH:MM", "--metodos RTFL", "--segunda"]),
                                  ("informe", ["--metodos RTFL", "--formato texto|json|pdf|svg|png"]),
                                  ("semana", ["--metodos RTFL", "--formato texto|json|pdf|svg|png"]),
                                  ("calendario", ["--formato texto|json|ics"])]:
            with self.subTest(subcommand):
                result = run(subcommand, "--ayuda")
                self.assertEqual(result.returncode, 0, result.stderr)
                text = result.stdout.decode()
                for words in shown:
                    self.assertIn("  " + words, text)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
