#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""lumastra-calc matrix of random rotations rounded to one to four decimals, against NumPy: each is
taken as the orthogonal factor U V^T of the rounded matrix's singular value decomposition, and the
note on standard error gives the largest change of a cell to its three digits.

Usage: nearest_rotation.py LUMASTRA_CALC
"""
import json
import os
import subprocess
import sys

try:
    import numpy as np
except ImportError:
    print("SKIP: numpy cannot be imported (Debian package python3-numpy)")
    sys.exit(77)

calc = sys.argv[1]
rng = np.random.default_rng(5)
failures = []
for trial in range(200):
    q = rng.normal(size=4)
    w, x, y, z = q / np.linalg.norm(q)
    r = np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
                  [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
                  [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]])
    decimals = 1 + trial % 4
    cells = [f"{v:.{decimals}f}" for v in r.flatten()]
    t = np.array([float(c) for c in cells]).reshape(3, 3)
    run = subprocess.run([calc, "--json", "matrix", *cells], capture_output=True, text=True,
                         env={**os.environ, "LANGUAGE": "en"})
    if run.returncode != 0:
        failures.append(f"{cells}: refused: {run.stderr.strip()}")
        continue
    u, _, vt = np.linalg.svd(t)
    polar = u @ vt
    got = np.array(json.loads(run.stdout)["matrix"])
    if np.abs(got - polar).max() > 1e-6:
        failures.append(f"{cells}: {got.tolist()} is not the polar factor {polar.tolist()}")
    moved = np.abs(polar - t).max()
    if moved > 1e-9:
        note = run.stderr
        if "which differs from it by up to " not in note:
            failures.append(f"{cells}: no note: {note!r}")
            continue
        said = float(note.split("by up to ")[1].split(" ")[0])
        if abs(said - moved) > 0.005 * moved:
            failures.append(f"{cells}: the note says {said}, the matrix moved {moved}")

for f in failures[:20]:
    print(f)
print(f"{len(failures)} failures in 200 matrices")
sys.exit(1 if failures else 0)
