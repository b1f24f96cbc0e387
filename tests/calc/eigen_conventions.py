#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Eigen lines of `lumastra-calc conventions`, compiled and run against Eigen itself.

For all 24 cases and a few orientations (a gimbal lock among them) every Eigen line is pasted as
it stands into a C++ program after `using namespace Eigen;`; g++ must compile it without a warning
and, run, each line must give the calculator's matrix. Usage: eigen_conventions.py LUMASTRA_CALC.
Exit code 77 (skipped) when g++ or Eigen's headers (Debian package libeigen3-dev) are missing."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

CASES = [t for letters in ("ZYZ", "ZXZ", "XYX", "XZX", "YXY", "YZY", "XYZ", "YZX", "ZXY", "XZY", "ZYX", "YXZ")
         for t in (letters, "'".join(letters) + "'")]
ORIENTATIONS = ["30 -20 10.5", "-150 75 100", "30 90 10"]
EIGEN = "/usr/include/eigen3"


def main():
    calc = sys.argv[1]
    compiler = shutil.which("g++")
    if not compiler or not os.path.exists(os.path.join(EIGEN, "Eigen", "Geometry")):
        print(f"SKIP: needs g++ and Eigen's headers in {EIGEN} (Debian package libeigen3-dev)")
        return 77

    blocks = []
    for case in CASES:
        run = subprocess.run([calc, "--json", "conventions", "euler", case, "-"], input="\n".join(ORIENTATIONS) + "\n",
                             capture_output=True, text=True, check=True)
        for n, line in enumerate(run.stdout.splitlines()):
            result = json.loads(line)
            cells = ", ".join(repr(v) for row in result["matrix"] for v in row)
            for tool in result["tools"]:
                if tool["tool"] != "Eigen":
                    continue
                code = tool["code"]
                label = f"{case} {ORIENTATIONS[n]}: {tool['form']}"
                if "eulerAngles(" in code:
                    axes = re.search(r"eulerAngles\((\d), (\d), (\d)\)", code).groups()
                    units = [f"Vector3d::Unit{'XYZ'[int(a)]}()" for a in axes]
                    got = (f"(AngleAxisd(ea[0], {units[0]}) * AngleAxisd(ea[1], {units[1]}) * "
                           f"AngleAxisd(ea[2], {units[2]})).toRotationMatrix()")
                else:
                    got = "q.toRotationMatrix()"
                blocks.append(f"    {{\n        // {label}\n        {code}\n"
                              f"        Matrix3d want;\n        want << {cells};\n"
                              f"        check({json.dumps(label)}, {got}, want);\n    }}\n")
    program = ("#include <Eigen/Geometry>\n#include <cstdio>\nusing namespace Eigen;\n"
               "static int failures = 0;\n"
               "static void check(const char *what, const Matrix3d &got, const Matrix3d &want)\n{\n"
               "    const double error = (got - want).cwiseAbs().maxCoeff();\n"
               "    if (!(error < 1e-6)) {\n        std::printf(\"FAIL %s: off by %g\\n\", what, error);\n"
               "        ++failures;\n    }\n}\n"
               "int main()\n{\n" + "".join(blocks) +
               f"    std::printf(\"{len(blocks)} Eigen lines run, %d failures\\n\", failures);\n"
               "    return failures ? 1 : 0;\n}\n")
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "eigen_lines.cpp")
        with open(source, "w", encoding="utf-8") as out:
            out.write(program)
        binary = os.path.join(work, "eigen_lines")
        build = subprocess.run([compiler, "-std=c++17", "-Wall", "-Wextra", "-Werror", "-I", EIGEN, source, "-o",
                                binary], capture_output=True, text=True, check=False, timeout=600)
        if build.returncode != 0:
            print(f"FAIL: the Eigen lines do not compile as printed:\n{build.stderr[-4000:]}")
            return 1
        run = subprocess.run([binary], capture_output=True, text=True, check=False)
        print(run.stdout, end="")
        return run.returncode


if __name__ == "__main__":
    sys.exit(main())
