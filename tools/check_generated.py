#!/usr/bin/env python3
"""Checks that the generated files of content/ are exactly what their
generators write: each generator is run into a temporary folder and every
file it writes is compared byte for byte with content/. Exits 1, naming each
file that differs or is missing, so a hand edit of a generated file (or a
generator changed without re-running it) is caught.

    python3 tools/check_generated.py [--make-sounds PATH_TO_make_sounds]

With --make-sounds the sound synthesiser (a program of the build) is checked
too. Hand-written content (templates such as Unit_M1.json, Demo.json,
layers.json) is not written by any generator and not checked here.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

# The scripts that write content/, in the order they are run by hand.
PYTHON_GENERATORS = ["tools/make_content.py", "tools/make_menu.py", "tools/make_localisation.py"]


def written_files(folder):
    out = []
    for base, _, names in os.walk(folder):
        for n in names:
            out.append(os.path.relpath(os.path.join(base, n), folder))
    return sorted(out)


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def check(name, command, out, sub=""):
    """Runs command (writing into out) and compares out with content/<sub>.
    Returns the list of problems."""
    try:
        result = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    except OSError as e:
        return [f"{name} could not be run: {e}"]
    if result.returncode != 0:
        return [f"{name} failed (exit {result.returncode}):\n{result.stdout}"]
    files = written_files(out)
    if not files:
        return [f"{name} wrote nothing"]
    problems = []
    for rel in files:
        shown = os.path.join("content", sub, rel)
        real = os.path.join(CONTENT, sub, rel)
        if not os.path.exists(real):
            problems.append(f"{shown}: missing (written by {name})")
        elif not same_bytes(os.path.join(out, rel), real):
            problems.append(f"{shown}: differs from what {name} writes")
    return problems


def main(argv):
    make_sounds = None
    if "--make-sounds" in argv:
        make_sounds = argv[argv.index("--make-sounds") + 1]
    problems = []
    checked = 0
    with tempfile.TemporaryDirectory(prefix="frontline-generated-") as tmp:
        for gen in PYTHON_GENERATORS:
            out = os.path.join(tmp, os.path.basename(gen))
            os.makedirs(out)
            problems += check(gen, [sys.executable, gen, "--out", out], out)
            checked += len(written_files(out))
        if make_sounds:
            out = os.path.join(tmp, "sounds")
            os.makedirs(out)
            problems += check("make_sounds", [make_sounds, out], out, "sounds")
            checked += len(written_files(out))
    if problems:
        print("check_generated: generated content differs from its generators; change the generator and "
              "re-run it, never the file by hand:", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    print(f"check_generated: {checked} generated files match their generators")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
