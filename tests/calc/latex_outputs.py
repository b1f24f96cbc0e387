#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""The LaTeX texts of lumastra-calc typeset by pdflatex in a plain article.

Each `--format latex` output of euler, line, matrix and turns, with the widest numbers they
write, goes into a minimal article with the package its first line names; pdflatex must typeset
it without an error and without an "Overfull \\hbox" (a line wider than the text).
Usage: latex_outputs.py LUMASTRA_CALC. Exit code 77 (skipped) when pdflatex is missing (Debian
package texlive-latex-base)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# The widest numbers: negative angles near -180 in both sets, negative direction components,
# turns about lines with long components, and long products.
RUNS = [
    ["euler", "X'Y'Z'", "-179.9999", "-89.9", "-179.9"],
    ["euler", "Z Y Z", "-179.9", "179.9", "-179.9999"],
    ["euler", "Y'X'Z'", "-123.4567", "-65.4321", "-111.1111"],
    ["line", "-0.36", "-0.48", "-0.8", "-179.9999"],
    ["line", "1", "1", "0", "180"],
    ["matrix", "-0.36", "0.48", "-0.8", "-0.8", "-0.6", "0", "-0.48", "0.64", "0.6"],
    ["--case", "Z'X'Y'", "matrix", "0", "0", "1", "1", "0", "0", "0", "1", "0"],
    ["turns", "Z -179.99999"],
    ["turns", "Z 30", "X' -15.5", "Y -120.25", "Z' 179.5", "X 90", "Y' -0.125"],
    ["turns", "line -0.577350259 0.577350259 -0.577350259 -179.99999", "line' 0.6 -0.8 0 -123.456",
     "X' -179.99999"],
    ["turns", "X' -179.99999", "line -0.577350259 0.577350259 -0.577350259 -179.99999",
     "line' -0.577350259 -0.577350259 -0.577350259 -179.99999"],
    ["turns", "Y' -45.5", "line' -0.267261242 0.534522484 -0.801783726 -99.875", "Z -179.875", "X' 12.5"],
]


def main():
    calc = sys.argv[1]
    pdflatex = shutil.which("pdflatex")
    if not pdflatex:
        print("SKIP: pdflatex is missing (Debian package texlive-latex-base)")
        return 77

    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for number, args in enumerate(RUNS):
            what = " ".join(args)
            run = subprocess.run([calc, "--format", "latex"] + args, capture_output=True, text=True, check=False)
            if run.returncode != 0:
                print(f"FAIL {what}: exit {run.returncode}: {run.stderr}")
                failures += 1
                continue
            text = run.stdout
            first = text.split("\n", 1)[0]
            packages = re.findall(r"\\usepackage\{([a-z]+)\}", first) if first.startswith("%") else []
            if "amsmath" not in packages:
                print(f"FAIL {what}: the first line does not name amsmath as a comment: {first!r}")
                failures += 1
            # amsmath in any case, so that the width is judged also where the line is missing.
            preamble = "".join(f"\\usepackage{{{p}}}\n" for p in dict.fromkeys(packages + ["amsmath"]))
            document = f"\\documentclass{{article}}\n{preamble}\\begin{{document}}\n{text}\\end{{document}}\n"
            name = f"output{number}"
            with open(os.path.join(work, name + ".tex"), "w", encoding="utf-8") as tex:
                tex.write(document)
            typeset = subprocess.run([pdflatex, "-interaction=nonstopmode", "-halt-on-error", name + ".tex"],
                                     cwd=work, capture_output=True, text=True, check=False, timeout=120)
            with open(os.path.join(work, name + ".log"), encoding="latin-1") as log_file:
                log = log_file.read()
            overfull = re.findall(r"Overfull \\hbox \(([0-9.]+)pt too wide\)[^\n]*", log)
            if typeset.returncode != 0:
                print(f"FAIL {what}: pdflatex exit {typeset.returncode}\n{typeset.stdout[-2000:]}\n{document}")
                failures += 1
            elif overfull:
                print(f"FAIL {what}: wider than the text by {', '.join(overfull)} pt\n{document}")
                failures += 1
            else:
                print(f"ok {what}")
    print(f"{len(RUNS)} LaTeX texts typeset, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
