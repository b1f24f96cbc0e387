#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""The calculator's numbers against an independent double-precision computation (scipy).

Random orientations, the identity, tiny turns (1e-6 to 0.1 degree), half turns and gimbal locks go
through `euler`, `line` and `matrix` in JSON, NumPy and MATLAB; the matrix, the quaternion, the
line and angle and both Euler sets must agree with scipy to 1e-9 (matrices, directions, the
quaternion) and 1e-7 degree (angles). At gimbal lock the first set keeps the first angle entered
(a matrix: the third angle is 0). The answer keys and Moodle files of seeds 0-299 print short
decimals as such and nothing near 0 but 0. Usage: scipy_precision.py LUMASTRA_CALC [COUNT].
Exit code 77 (skipped) when scipy cannot be imported (Debian package python3-scipy)."""

import json
import math
import random
import re
import subprocess
import sys

CASES = [t for letters in ("ZYZ", "ZXZ", "XYX", "XZX", "YXY", "YZY", "XYZ", "YZX", "ZXY", "XZY", "ZYX", "YXZ")
         for t in (letters, "'".join(letters) + "'")]
MATRIX_TOL = 1e-9
ANGLE_TOL = 1e-7


def scipy_sequence(case):
    """scipy's name of a case: upper case about the new axes, lower case about the old ones."""
    return case.replace("'", "") if "'" in case else case.replace(" ", "").lower()


def repeated(case):
    letters = case.replace("'", "")
    return letters[0] == letters[2]


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


class Checker:
    def __init__(self, calc, np, rotation):
        self.calc, self.np, self.R = calc, np, rotation
        self.failures = 0
        self.checked = 0

    def fail(self, what):
        self.failures += 1
        if self.failures <= 30:
            print("FAIL:", what)

    def run(self, args, lines):
        out = subprocess.run([self.calc] + args + ["-"], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, check=False)
        if out.returncode != 0:
            self.fail(f"{args}: exit {out.returncode}: {out.stderr[:300]}")
        return out.stdout

    def check_json(self, label, got, truth, case, first_angle=None, locked_matrix=False):
        np, R = self.np, self.R
        self.checked += 1
        T = np.array(got["matrix"])
        want = truth.as_matrix()
        if np.max(np.abs(T - want)) > MATRIX_TOL:
            self.fail(f"{label}: matrix {T.tolist()} against {want.tolist()}")
            return
        q = truth.as_quat()  # x, y, z, w
        w, x, y, z = q[3], q[0], q[1], q[2]
        if w < 0:
            w, x, y, z = -w, -x, -y, -z
        gq = got["quaternion"]
        # A half turn is either sense: compare the turns, not the signs.
        if abs(w) > 1e-9 and max(abs(a - b) for a, b in zip(gq, (w, x, y, z))) > MATRIX_TOL:
            self.fail(f"{label}: quaternion {gq} against {(w, x, y, z)}")
        if np.max(np.abs(R.from_quat([gq[1], gq[2], gq[3], gq[0]]).as_matrix() - want)) > MATRIX_TOL:
            self.fail(f"{label}: the quaternion {gq} does not rebuild the matrix")
        magnitude = math.degrees(truth.magnitude())
        if abs(got["angle"] - magnitude) > ANGLE_TOL:
            self.fail(f"{label}: angle {got['angle']} against {magnitude}")
        line = np.array(got["line"])
        if magnitude > 0:
            if abs(np.linalg.norm(line) - 1) > MATRIX_TOL:
                self.fail(f"{label}: line {line.tolist()} is not unit")
            rebuilt = R.from_rotvec(line * math.radians(got["angle"])).as_matrix()
            if np.max(np.abs(rebuilt - want)) > MATRIX_TOL:
                self.fail(f"{label}: line {line.tolist()}, angle {got['angle']} do not rebuild the matrix")
        sequence = scipy_sequence(case)
        for key in ("euler1", "euler2"):
            rebuilt = R.from_euler(sequence, got[key], degrees=True).as_matrix()
            if np.max(np.abs(rebuilt - want)) > MATRIX_TOL:
                self.fail(f"{label}: {key} {got[key]} ({case}) does not rebuild the matrix")
        beta = got["euler1"][1]
        near_lock = abs(math.sin(math.radians(beta))) < 1e-3 if repeated(case) else \
            abs(math.cos(math.radians(beta))) < 1e-3
        if not near_lock:
            import warnings
            with warnings.catch_warnings():
                warnings.simplefilter("ignore")
                ref = truth.as_euler(sequence, degrees=True)
            if not any(all(angle_gap(a, b) <= ANGLE_TOL for a, b in zip(got[key], ref)) for key in ("euler1", "euler2")):
                self.fail(f"{label}: neither {got['euler1']} nor {got['euler2']} is scipy's {ref.tolist()}")
        if first_angle is not None and angle_gap(got["euler1"][0], first_angle) > 0:
            self.fail(f"{label}: at the lock the first set does not keep the first angle {first_angle}: {got['euler1']}")
        if locked_matrix and got["euler1"][2] != 0:
            self.fail(f"{label}: at the lock a matrix gives the third angle 0, not {got['euler1']}")


def numbers(text):
    return [float(n) for n in re.findall(r"(?<![\w.])-?\d+(?:\.\d+)?(?:e[-+]\d+)?(?![\w.])", text)]


def significant_digits(token):
    mantissa = token.lstrip("-").split("e")[0].replace(".", "").lstrip("0")
    return len(mantissa.rstrip("0")) if "." not in token.split("e")[0] else len(mantissa)


def main():
    calc = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    try:
        import numpy as np
        from scipy.spatial.transform import Rotation
    except ImportError as error:
        print(f"SKIP: scipy cannot be imported ({error}); it comes with the Debian package python3-scipy")
        return 77

    check = Checker(calc, np, Rotation)
    rng = random.Random(41)

    # Lines: random ones, tiny turns, half turns, small components, the identity.
    line_inputs = []
    for _ in range(count // 3):
        line_inputs.append([rng.uniform(-1, 1) for _ in range(3)] + [rng.uniform(-360, 360)])
    for _ in range(200):
        line_inputs.append([rng.gauss(0, 1) for _ in range(3)] + [rng.choice((1, -1)) * 10 ** rng.uniform(-6, -1)])
    for _ in range(100):
        line_inputs.append([rng.gauss(0, 1) for _ in range(3)] + [rng.choice((180, -180, 179.9999999, 0.0000001))])
    for _ in range(200):
        axis = [rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-0.002, 0.002)]
        rng.shuffle(axis)
        line_inputs.append(axis + [rng.uniform(8, 35)])
    line_inputs += [[0, 0, 1, 0], [1, 1, 171, 9.99], [1, 1, 0, 45], [0.566075926, -0.824352931, -0.000539418, 130.123618]]
    lines = ["%r %r %r %r" % tuple(v) for v in line_inputs]
    for fmt in ("--json",):
        got = [json.loads(s) for s in check.run([fmt, "line"], lines).splitlines()]
        if len(got) != len(lines):
            check.fail(f"line: {len(got)} results for {len(lines)} lines")
        for text, v, g in zip(lines, line_inputs, got):
            axis = np.array(v[:3], dtype=float)
            truth = Rotation.from_rotvec(axis / np.linalg.norm(axis) * math.radians(math.fmod(v[3], 360)))
            check.check_json("line " + text, g, truth, "X Y Z")

    # Euler angles of every case: random ones, small ones, and locks (entered angles kept).
    for case in CASES:
        inputs = [[rng.uniform(-180, 180) for _ in range(3)] for _ in range(count // 3 // len(CASES) + 1)]
        inputs += [[0, 0.01, 0], [1e-6, 0, 0], [0, 0, 0]]
        singular = (0, 180) if repeated(case) else (90, -90)
        locks = [[rng.choice((10, -170, 45.5)), b, rng.choice((20, -35, 170))] for b in singular for _ in range(3)]
        text = ["%r %r %r" % tuple(v) for v in inputs + locks]
        got = [json.loads(s) for s in check.run(["--json", "euler", case], text).splitlines()]
        for k, (t, v, g) in enumerate(zip(text, inputs + locks, got)):
            truth = Rotation.from_euler(scipy_sequence(case), v, degrees=True)
            # A lock whose turns take each other back is the identity, which shows no angles.
            is_lock = k >= len(inputs) and truth.magnitude() > 0
            check.check_json(f"euler {case} {t}", g, truth, case, first_angle=v[0] if is_lock else None)
            if is_lock and (angle_gap(g["euler1"][1], v[1]) != 0 or angle_gap(g["euler1"][2], v[2]) > ANGLE_TOL):
                check.fail(f"euler {case} {t}: at the lock the first set is {g['euler1']}, not the angles entered")

    # Matrices written to the last digit: random orientations and the locks of each case.
    mats = [Rotation.random(random_state=rng.randrange(2**32)) for _ in range(count // 3)]
    mats.append(Rotation.identity())
    text = [" ".join(repr(float(c)) for c in m.as_matrix().reshape(9)) for m in mats]
    got = [json.loads(s) for s in check.run(["--json", "matrix"], text).splitlines()]
    for t, m, g in zip(text, mats, got):
        check.check_json("matrix " + t, g, m, "X Y Z")
    for case in CASES:
        beta = 0 if repeated(case) else 90
        m = Rotation.from_euler(scipy_sequence(case), [10, beta, 20], degrees=True)
        t = " ".join(repr(float(c)) for c in m.as_matrix().reshape(9))
        for g in (json.loads(s) for s in check.run(["--json", "--case", case, "matrix"], [t]).splitlines()):
            check.check_json(f"matrix of {case} 10 {beta} 20", g, m, case, locked_matrix=True)

    # NumPy and MATLAB give the same numbers as JSON.
    sample = lines[:200]
    json_numbers = [numbers(json.dumps(json.loads(s))) for s in check.run(["--json", "line"], sample).splitlines()]
    for fmt in ("numpy", "matlab"):
        # Each NumPy text starts with its import.
        out = re.sub(r"^import numpy as np\n", "", check.run(["--format", fmt, "line"], sample), flags=re.M)
        blocks = re.split(r"\n(?=T = )", out.strip())
        if len(blocks) != len(sample):
            check.fail(f"{fmt}: {len(blocks)} results for {len(sample)} lines")
            continue
        for text, block, want in zip(sample, blocks, json_numbers):
            values = numbers(block.split("euler_case")[0]) + numbers(block.split("euler_case")[1].split("\n", 1)[1])
            if sorted(values) != sorted(want):
                check.fail(f"{fmt} line {text}: {values} against JSON {want}")

    # The exercises of seeds 0-299: short decimals stay short, and nothing prints for 0 but 0.
    for seed in range(300):
        for fmt in (["--format", "moodle"], [], ["--json"]):
            out = subprocess.run([calc, "exercises", "--seed", str(seed)] + fmt, capture_output=True, text=True,
                                 check=False).stdout
            body = out if fmt != ["--format", "moodle"] else re.sub(r"<[^>]*>", " ", out)
            for token in re.findall(r"(?<![\w.])-?\d+\.\d+(?:e[-+]\d+)?(?![\w.])", body):
                v = float(token)
                if v != 0 and abs(v) < 1e-6:
                    check.fail(f"seed {seed} {fmt}: {token} for 0")
                short = float("%.7g" % v)
                if abs(short - v) <= 1e-12 * max(1, abs(v)) and significant_digits(token) > 7:
                    check.fail(f"seed {seed} {fmt}: {token} for {short:g}")

    print(f"{check.checked} orientations checked, {check.failures} failures")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
