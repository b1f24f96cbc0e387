#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""The NumPy texts of lumastra-calc run by Python as they are printed.

Every `--format numpy` output of euler, line, matrix (one by one and in a batch) and turns is run
in a fresh namespace, as a user pastes it into a new session, and its variables must hold the
calculator's JSON values. Usage: numpy_outputs.py LUMASTRA_CALC. Exit code 77 (skipped) when NumPy
cannot be imported (it comes with the Debian package python3-scipy)."""

import json
import subprocess
import sys

CASES = [t for letters in ("ZYZ", "ZXZ", "XYX", "XZX", "YXY", "YZY", "XYZ", "YZX", "ZXY", "XZY", "ZYX", "YXZ")
         for t in (letters, "'".join(letters) + "'")]

# Orientations: ordinary, half turns, the identity, gimbal locks.
RUNS = [["euler", case, "30", "-20", "10.5"] for case in CASES]
RUNS += [["euler", "XYZ", "-170", "90", "3.3"], ["euler", "Z'Y'Z'", "30", "0", "10"]]
RUNS += [["line", "1", "1", "0", "180"], ["line", "0", "0", "1", "0"], ["line", "-0.36", "0.48", "0.8", "-123.4"]]
RUNS += [["matrix", "1", "0", "0", "0", "1", "0", "0", "0", "1"], ["matrix", "0", "0", "1", "1", "0", "0", "0", "1", "0"]]
BATCH = "0 0 1 90\n1 2 3 45\n1 0 0 -180\n"
TURNS = [["turns", "Z 30", "X' -15", "line 1 1 0 90"], ["turns", "line' 0 0 1 45"]]


def calc_run(calc, args, stdin=""):
    run = subprocess.run([calc] + args, input=stdin, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"lumastra-calc {' '.join(args)}: exit {run.returncode}: {run.stderr}")
    return run.stdout


def run_pasted(code):
    """The text run as a fresh Python session runs it; its variables."""
    namespace = {}
    exec(compile(code, "<pasted>", "exec"), namespace)  # pylint: disable=exec-used
    return namespace


def main():
    calc = sys.argv[1]
    try:
        import numpy as np
    except ImportError as error:
        print(f"SKIP: NumPy cannot be imported ({error}); it comes with the Debian package python3-scipy")
        return 77

    failures = checked = 0

    def fail(what, message):
        nonlocal failures
        failures += 1
        print(f"FAIL {what}: {message}")

    def same(got, want):
        return np.allclose(np.asarray(got, dtype=float), np.asarray(want, dtype=float), atol=1e-6)

    def check_values(what, variables, want):
        for name, key in (("T", "matrix"), ("line_dir", "line"), ("angle_deg", "angle"), ("euler1_deg", "euler1"),
                          ("euler2_deg", "euler2"), ("q_wxyz", "quaternion")):
            if not same(variables[name], want[key]):
                fail(what, f"{name} = {variables[name]}, JSON has {want[key]}")
        if variables["euler_case"] != want["case"]:
            fail(what, f"euler_case = {variables['euler_case']!r}, JSON has {want['case']!r}")

    for args in RUNS:
        what = " ".join(args)
        code = calc_run(calc, ["--format", "numpy"] + args)
        try:
            variables = run_pasted(code)
        except Exception as error:  # pylint: disable=broad-except
            fail(what, f"{type(error).__name__}: {error}\n{code}")
            continue
        check_values(what, variables, json.loads(calc_run(calc, ["--json"] + args)))
        checked += 1

    # A batch: one result after another, pasted as a whole; the last one's values remain.
    code = calc_run(calc, ["--format", "numpy", "line", "-"], BATCH)
    try:
        variables = run_pasted(code)
        last = json.loads(calc_run(calc, ["--json", "line", "-"], BATCH).splitlines()[-1])
        check_values("line batch", variables, last)
        checked += 1
    except Exception as error:  # pylint: disable=broad-except
        fail("line batch", f"{type(error).__name__}: {error}\n{code}")

    for args in TURNS:
        what = " ".join(args)
        code = calc_run(calc, ["--format", "numpy"] + args)
        try:
            variables = run_pasted(code)
        except Exception as error:  # pylint: disable=broad-except
            fail(what, f"{type(error).__name__}: {error}\n{code}")
            continue
        if not same(variables["T"], json.loads(calc_run(calc, ["--json"] + args))["matrix"]):
            fail(what, f"T = {variables['T']}")
        checked += 1

    print(f"{checked} NumPy texts run, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
