"""Every environment variable the program reads, in each form a shell can
give it: unset, set but empty, and set. Empty is the same as unset (the
same output, answer and status); set has its effect.
    environment_edges_test.py BUILD_DIR/horalux"""

import os
import pty
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = None
# The variables any case may touch, removed from the test's own environment.
READ = ("HORALUX_LOCALIDAD", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TZDIR", "TERM",
        "NO_COLOR", "LINES", "COLUMNS")
NO_LOCALITY = ["informe", "25", "12", "2026", "--metodos", "R"]
MADRID = ["informe", "15", "7", "2026", "--lugar", "-3.70", "--zona", "Europe/Madrid", "--metodos",
          "R"]


class Environment(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="horalux-environment-")
        root = cls.tmp.name

        def settings(folder, locality):
            os.makedirs(folder)
            with open(os.path.join(folder, "horalux.conf"), "w") as f:
                f.write(f"localidad = {locality}\n")

        # A home whose settings say 7, a configuration folder saying 5, and
        # a home with nothing in it.
        cls.home = os.path.join(root, "home")
        settings(os.path.join(cls.home, ".config", "horalux"), 7)
        cls.config = os.path.join(root, "config")
        settings(os.path.join(cls.config, "horalux"), 5)
        cls.bare_home = os.path.join(root, "bare")
        os.makedirs(cls.bare_home)
        # A zone folder where Europe/Madrid keeps UTC all year.
        cls.zones = os.path.join(root, "zones")
        os.makedirs(os.path.join(cls.zones, "Europe"))
        shutil.copy2("/usr/share/zoneinfo/Etc/UTC", os.path.join(cls.zones, "Europe", "Madrid"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_with(self, args, base, name, value):
        env = {k: v for k, v in os.environ.items() if k not in READ}
        env.update(base)
        if value is not None:
            env[name] = value
        result = subprocess.run([BINARY] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60, env=env, cwd=self.tmp.name)
        return result.returncode, result.stdout.decode(), result.stderr.decode()

    def test_empty_is_unset_and_set_has_its_effect(self):
        # (variable, arguments, the rest of the environment, the value set,
        #  a text the unset run shows, a text the set run shows)
        cases = [
            ("HORALUX_LOCALIDAD", NO_LOCALITY, {"HOME": self.bare_home}, "9",
             "falta LOCALIDAD", "(HORALUX_LOCALIDAD): 9 Ciego de Avila"),
            ("HORALUX_LOCALIDAD", ["semana", "25/12/2026", "--metodos", "R"],
             {"HOME": self.bare_home}, "9", "Ciudad de La Habana", "Ciego de Avila"),
            ("HOME", NO_LOCALITY, {}, self.home, "falta LOCALIDAD", "7 Cienfuegos"),
            ("XDG_CONFIG_HOME", NO_LOCALITY, {"HOME": self.home}, self.config,
             "7 Cienfuegos", "5 Matanzas"),
            ("TZDIR", MADRID, {}, self.zones, "UTC+1, - δt", "UTC, - δt"),
        ]
        for name, args, base, value, unset_shows, set_shows in cases:
            with self.subTest(name=name, args=args[0]):
                unset = self.run_with(args, base, name, None)
                empty = self.run_with(args, base, name, "")
                given = self.run_with(args, base, name, value)
                self.assertEqual(empty, unset)
                self.assertIn(unset_shows, unset[1] + unset[2])
                self.assertIn(set_shows, given[1] + given[2])
                self.assertNotIn(set_shows, unset[1] + unset[2])

    def test_an_empty_term_is_no_terminal_type(self):
        answers = []
        for value in (None, "", "tmux-256color-sin-descripcion"):
            master, slave = pty.openpty()
            try:
                env = {k: v for k, v in os.environ.items() if k not in READ}
                if value is not None:
                    env["TERM"] = value
                result = subprocess.run([BINARY], stdin=slave, stdout=slave,
                                        stderr=subprocess.PIPE, timeout=60, env=env)
            finally:
                os.close(slave)
                os.close(master)
            answers.append((result.returncode, result.stderr.decode()))
        self.assertEqual(answers[1], answers[0])
        self.assertEqual(answers[0], (1, "horalux: la variable TERM no indica el tipo de terminal\n"))
        self.assertEqual(answers[2][0], 1)
        self.assertIn("no se conoce", answers[2][1])


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
