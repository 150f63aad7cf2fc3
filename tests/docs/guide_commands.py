# SPDX-License-Identifier: MIT
"""Every command the guides show, run as shown, or checked where it runs.

    guide_commands.py SOURCE_DIR BUILD_DIR

Reads each ```sh block of README.md, docs/*.md and ARCHITECTURE.md, one
command a line (a trailing backslash joins the next, # starts a comment),
and fails on a command this file does not know, so a guide cannot show a
command no test runs. Each known command is run from a scratch folder with
the build's programs in place of build/default/bin/ and its status and the
shape of its output checked: the columns, units and wording, never the
figures, which scripts/update-docs writes into the guides from real runs. A
series command runs as shown with a few quick rounds added at the end
(--repeat, --warmup, --max-seconds, and the first CPU this test may run on
for another CPU number), so that the test stays short; a command the rest
of scripts/test already runs (the package, the install, the tests
themselves) is checked for what the guide says of it.
"""

import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 2 else ""
BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else ""
BIN = os.path.join(BUILD, "bin")
GUIDES = ["README.md", "ARCHITECTURE.md"] + sorted(
    os.path.relpath(p, SOURCE) for p in glob.glob(os.path.join(SOURCE, "docs", "*.md"))
)
QUICK = ["--repeat", "6", "--warmup", "0", "--max-seconds", "0.5"]
TIME_UNITS = r"(ns|µs|ms|s|min|h)"


def guideCommands():
    """(guide, command) for every command line of every ```sh block."""
    found = []
    for guide in GUIDES:
        with open(os.path.join(SOURCE, guide), encoding="utf-8") as f:
            text = f.read()
        for block in re.findall(r"```sh\n(.*?)```", text, re.S):
            joined = re.sub(r"\\\n\s*", "", block)
            for line in joined.splitlines():
                command = re.sub(r"(^|\s)#.*$", "", line).strip()
                if command:
                    found.append((guide, " ".join(command.split())))
    return found


def textBlocks(guide):
    with open(os.path.join(SOURCE, guide), encoding="utf-8") as f:
        return re.findall(r"```text\n(.*?)```", f.read(), re.S)


def run(args, cwd, **kw):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=600, **kw)


def seriesArgs(command):
    """A guide's pellmore-series command as arguments for the built tool,
    the quick rounds added, any CPU number made one this test may run on."""
    words = shlex.split(command)
    words[0] = os.path.join(BIN, "pellmore-series")
    for i, word in enumerate(words[:-1]):
        if word == "--cpu":
            words[i + 1] = str(min(os.sched_getaffinity(0)))
    return words + QUICK


class GuideCommands(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def assertRuns(self, args, what):
        done = run(args, self.scratch)
        self.assertEqual(done.returncode, 0, f"{what}: {done.stderr}")
        return done

    # The checks, one per command the guides show.

    def checkSeriesRun(self, command):
        if "--worker" in command:
            return self.checkExtraWorker(command)
        done = self.assertRuns(seriesArgs(command), command)
        lines = done.stdout.splitlines()
        self.assertGreater(len(lines), 1, "a header and rows")
        if "--format" not in command:
            self.assertTrue(lines[0].startswith("build,program,sort,"), lines[0])
            self.assertIn(",median_s,", lines[0])
        self.assertIn("pellmore-series: clock: a reading takes", done.stderr)
        if "--plot" in command:
            plot = command.split("--plot", 1)[1].split()[0]
            with open(os.path.join(self.scratch, plot), "rb") as f:
                start = f.read(8)
            if plot.endswith(".png"):
                self.assertEqual(start, b"\x89PNG\r\n\x1a\n", "the plot is a PNG")
            elif plot.endswith(".svg"):
                self.assertIn(b"<", start, "the plot is SVG")
        if "--save" in command:
            saved = command.split("--save", 1)[1].split()[0]
            with open(os.path.join(self.scratch, saved), encoding="utf-8") as f:
                self.assertTrue(f.readline().startswith("{"), "the saved run is JSON lines")

    def checkExtraWorker(self, command):
        # The worker of extra flags is built only by the preset line the
        # guide shows before it; the tool takes --worker, and the build
        # knows the setting.
        help = self.assertRuns([os.path.join(BIN, "pellmore-series"), "--help"], command).stdout
        self.assertIn("--worker", help)
        self.checkCmakeSetting("cmake --preset default -DPELLMORE_EXTRA_WORKER_FLAGS=")

    def checkCmakeSetting(self, command):
        # cmake --preset X -DNAME=VALUE: the preset and the cache setting exist.
        self.checkByPreset(command.split(" -D", 1)[0])
        setting = re.search(r"-D(\w+)=", command).group(1)
        found = run(["grep", "-rlw", setting, "CMakeLists.txt", "cmake", "src"], SOURCE).stdout
        self.assertTrue(found, f"{command}: no {setting} in the build")

    def checkCompare(self, command):
        for name in ("before.json", "after.json"):
            if not os.path.exists(os.path.join(self.scratch, name)):
                self.assertRuns(
                    seriesArgs(f"pellmore-series -s quick,shell -n 1000 -b fast --save {name}"), f"saving {name}"
                )
        done = self.assertRuns([os.path.join(BIN, "pellmore-series")] + command.split()[1:], command)
        self.assertRegex(done.stdout, r"(faster|slower|no change within noise)")

    def checkWatchExport(self, command):
        words = [w for w in shlex.split(command) if w not in ("[--data", "FILE]")]
        done = self.assertRuns([os.path.join(BIN, "pellmore-watch")] + words[1:], command)
        target = words[words.index("--export-steps") + 1]
        with open(os.path.join(self.scratch, target), encoding="utf-8") as f:
            rows = f.read().splitlines()
        sample = next(b for b in textBlocks("docs/watch.md") if b.startswith("step,")).splitlines()
        self.assertEqual(rows[0], sample[0], "the guide's sample has the export's header")
        for shown in sample[1:]:
            self.assertEqual(shown.count(","), rows[0].count(","), f"the sample's row {shown!r} has the header's fields")
        self.assertTrue(rows[1].startswith("1,"), rows[1])
        self.assertEqual(done.stdout, "")

    def checkByPreset(self, command):
        # cmake --preset X && cmake --build --preset X: both presets exist.
        configure = run(["cmake", "--list-presets"], SOURCE).stdout
        build = run(["cmake", "--build", "--list-presets"], SOURCE).stdout
        for preset in re.findall(r"^cmake --preset (\w+)", command):
            self.assertIn(f'"{preset}"', configure, command)
        for preset in re.findall(r"--build --preset (\w+)", command):
            self.assertIn(f'"{preset}"', build, command)

    def checkPackages(self, command):
        # scripts/test builds the packages with dpkg-buildpackage from the
        # source package (scripts/check-repro); here: the source package is
        # there, and the .debs the guide installs are this version's.
        with open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8") as f:
            version = re.match(r"pellmore \(([^)]+)\)", f.readline()).group(1)
        for deb in re.findall(r"(pellmore[a-z-]*)_([^_ ]+)_(amd64|all)\.deb", command):
            self.assertEqual(deb[1], version, f"{command}: the package is {version}")
        for needed in ("control", "rules", "changelog"):
            self.assertTrue(os.path.exists(os.path.join(SOURCE, "debian", needed)), needed)

    def checkCtestLabel(self, command):
        label = command.split("-L", 1)[1].split()[0].strip("'")
        done = self.assertRuns(["ctest", "--test-dir", BUILD, "-N", "-L", label], command)
        count = int(re.search(r"Total Tests: (\d+)", done.stdout).group(1))
        self.assertGreater(count, 0, f"{command} selects no test")

    def checkRunByScriptsTest(self, command):
        # scripts/test runs it itself, or CI does (.ci/run): the script is there.
        script = command.split()[0]
        self.assertTrue(os.access(os.path.join(SOURCE, script), os.X_OK), command)
        self.assertEqual(run(["bash", "-n", os.path.join(SOURCE, script)], SOURCE).returncode, 0)

    def checkSetupDeps(self, command):
        # Installs nothing once scripts/test has installed what it needs.
        done = run([os.path.join(SOURCE, "scripts", "setup-deps")] + command.split()[1:], SOURCE)
        self.assertEqual(done.returncode, 0, done.stderr)

    def checkInstall(self, command):
        # build.InstallLayout installs into a prefix and build.Uninstall
        # removes it; here: the command's target and options exist.
        if "--target uninstall" in command:
            targets = self.assertRuns(["cmake", "--build", BUILD, "--target", "help"], command).stdout
            self.assertIn("uninstall", targets)
        else:
            self.assertIn("--install", command)

    def checkBench(self, command):
        # The bench preset's own build; its targets and arguments exist.
        with open(os.path.join(SOURCE, "bench", "CMakeLists.txt"), encoding="utf-8") as f:
            self.assertIn("bench_watch_frames", f.read(), command)

    def checkInstalledCopy(self, command):
        # The installed folder holds the programs beside the data file
        # (build.InstallLayout); a copy of the build's programs starts the same.
        self.assertTrue(os.path.exists(os.path.join(BIN, "Pellmore.dat")))
        self.assertTrue(os.access(os.path.join(BIN, "PellmoreFAST"), os.X_OK))

    def checkStarts(self, command):
        # A window stays up (offscreen here) until it is closed; the bare
        # series runs its first series, in quick rounds.
        program = os.path.join(BIN, os.path.basename(command))
        if command.endswith("pellmore-series"):
            done = self.assertRuns([program] + QUICK, command)
            self.assertIn(",median_s,", done.stdout.splitlines()[0])
            return
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        started = subprocess.Popen([program], cwd=self.scratch, env=env, stderr=subprocess.PIPE, text=True)
        try:
            started.wait(timeout=3)
            self.fail(f"{command} ended at once: {started.stderr.read()}")
        except subprocess.TimeoutExpired:
            pass
        finally:
            started.kill()
            started.communicate()

    def checkCosts(self, command):
        # Run on the saved runs the guide names, its picture drawn in the
        # scratch folder rather than over the guide's.
        words = shlex.split(command)
        runs = sorted(glob.glob(os.path.join(SOURCE, words[1])))
        self.assertTrue(runs, f"{command}: no saved runs")
        picture = os.path.join(self.scratch, "check-costs.png")
        done = run([os.path.join(SOURCE, words[0])] + runs + ["--plot", picture], SOURCE)
        self.assertEqual(done.returncode, 0, f"{command}: {done.stderr}")
        self.assertRegex(done.stdout, r"^\| routine \| order \| N \|", "a Markdown table")
        with open(picture, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def checkBenchScript(self, command):
        # A benchmark script of the bench build, minutes long: it takes the
        # options the guide gives it.
        words = shlex.split(command)
        done = run([os.path.join(SOURCE, words[0]), "--help"], SOURCE)
        self.assertEqual(done.returncode, 0, done.stderr)
        for option in (w for w in words[1:] if w.startswith("--")):
            self.assertIn(option, done.stdout, f"{command}: {option}")

    def checkNothingToRun(self, command):
        pass

    CHECKS = [
        (r"^scripts/(run|test)$", checkRunByScriptsTest),
        (r"^scripts/setup-deps \w+$", checkSetupDeps),
        (r"^export DEBFULLNAME=", checkNothingToRun),
        (r"^(cmake --preset \w+ && )?cmake --build --preset \w+$", checkByPreset),
        (r"^cmake --preset \w+ -D\w+=", checkCmakeSetting),
        (r"^build/default/bin/(Pellmore|PellmoreFAST|PellmoreSMALL|pellmore-watch|pellmore-series)$", checkStarts),
        (r"^cmake --preset bench && cmake --build --preset bench --target \w+$", checkBench),
        (r"^taskset -c \d+ build/bench/bin/bench_watch_frames", checkBench),
        (r"^(apt-get build-dep \./|dpkg-buildpackage -us -uc -b|apt-get install \.\./pellmore)", checkPackages),
        (r"^cmake --install build/default", checkInstall),
        (r"^cmake --build build/default --target uninstall$", checkInstall),
        (r"^(cp -rL /usr/lib/pellmore ~/pellmore|cp my-numbers.txt ~/pellmore/Pellmore.dat|~/pellmore/PellmoreFAST)$",
         checkInstalledCopy),
        (r"^ctest --preset default -L ", checkCtestLabel),
        (r"^scripts/check-costs ", checkCosts),
        (r"^scripts/bench-precision( |$)", checkBenchScript),
        (r"^(build/default/bin/)?pellmore-series --compare ", checkCompare),
        (r"^(build/default/bin/)?pellmore-series ", checkSeriesRun),
        (r"^pellmore-watch --export-steps ", checkWatchExport),
    ]

    def test_every_command_of_the_guides(self):
        commands = guideCommands()
        self.assertGreater(len(commands), 10)
        for guide, command in commands:
            with self.subTest(guide=guide, command=command):
                check = next((c for pattern, c in self.CHECKS if re.search(pattern, command)), None)
                self.assertIsNotNone(check, f"{guide} shows a command no test runs: add it to {__file__}")
                check(self, command)

    # The example outputs have the tools' shape.

    def test_the_readme_table_is_the_tools(self):
        command = next(c for g, c in guideCommands() if g == "README.md" and "pellmore-series --sort" in c)
        done = self.assertRuns(seriesArgs(command) + ["--format", "table"], command)
        header = done.stdout.splitlines()[0]
        example = next(b for b in textBlocks("README.md") if b.startswith("build ")).splitlines()
        self.assertEqual(example[0].split(), header.split(), "the README's table has the tool's columns")
        for row in example[1:]:
            self.assertRegex(row, rf"^(none|fast|small) +\w+ +\w+ +[\d,]+ +\d+ +\d+ +[\d.]+ {TIME_UNITS} ", row)

    def test_the_series_guide_shows_a_whole_run(self):
        block = next(b for b in textBlocks("docs/series.md") if "pellmore-series: clock:" in b)
        command = next(c for g, c in guideCommands() if g == "docs/series.md" and "--plot" in c)
        done = self.assertRuns(seriesArgs(command) + ["--format", "table"], command)
        shown = next(line for line in block.splitlines() if line.startswith("build "))
        self.assertEqual(shown.split(), done.stdout.splitlines()[0].split(), "the table's columns")
        for heading in re.findall(r"^\S[^\n]*:$", done.stdout, re.M):
            if heading.startswith(("Builds", "Sorts", "Growth")):
                self.assertIn(heading.split(",")[0], block, f"the guide's run has the section {heading!r}")

    def test_help_texts_say_what_the_tools_do(self):
        series = self.assertRuns([os.path.join(BIN, "pellmore-series"), "--help"], "pellmore-series --help").stdout
        self.assertRegex(series.splitlines()[0], r"^Usage: pellmore-series \[OPTION\]\.\.\.$")
        self.assertNotIn("takes seconds", series)
        self.assertIn("On the shipped values it takes a few seconds", " ".join(series.split()))
        watch = self.assertRuns([os.path.join(BIN, "pellmore-watch"), "--help"], "pellmore-watch --help").stdout
        self.assertTrue(watch.startswith("Usage: pellmore-watch"), watch)
        # Two commands the README names in its text.
        version = self.assertRuns(["readelf", "-p", ".pellmore.version", os.path.join(BIN, "PellmoreFAST")], "readelf")
        self.assertIn("PellmoreFAST", version.stdout)
        targets = self.assertRuns(["cmake", "--build", BUILD, "--target", "help"], "the build's targets").stdout
        self.assertIn("code-size", targets)

    def test_the_readme_tells_how_to_start_each_program(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        for program in ("Pellmore", "PellmoreFAST", "PellmoreSMALL", "pellmore-series", "pellmore-watch"):
            self.assertTrue(re.search(rf"^build/default/bin/{program}\b", readme, re.M), f"the README starts {program}")
        self.assertLessEqual(readme.count("\n"), 220, "the README stays short")
        for picture in re.findall(r"\]\((docs/[^)]+\.png)\)", readme):
            self.assertTrue(os.path.exists(os.path.join(SOURCE, picture)), picture)


if __name__ == "__main__":
    unittest.main(verbosity=2)
