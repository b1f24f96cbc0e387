// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// lumastra-calc conventions and identify: the other tools' rows against values worked out by hand
// from each tool's documentation, and identify's round trip over random conventions.
#include "calc/calc.h"
#include "calc/conventions.h"
#include "calc/formats.h"
#include "calc/fuzz/JsonCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <sstream>

namespace {

struct CalcResult {
    int code;
    std::string out, err;
};

CalcResult calcRun(const std::vector<std::string> &args, const std::string &input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = calc::run(args, in, out, err, calc::Language::Polish); // the words the tests quote
    return {code, out.str(), err.str()};
}

rotation::Tkombinacja combination(const std::string &letters)
{
    for (int k = 1; k <= 12; ++k) {
        std::string s;
        for (auto os : rotation::osie_kombinacji[k])
            s += rotation::kLiteryOsi[os];
        if (s == letters)
            return rotation::Tkombinacja(k);
    }
    ADD_FAILURE() << letters;
    return rotation::Tkombinacja(7);
}

// A code line split into its text with each number replaced by '#' and the numbers. A number
// starts at a digit or a minus before one that does not continue a name (tf2, Matrix3d).
struct Split {
    std::string skeleton;
    std::vector<double> numbers;
};

Split split(const std::string &code)
{
    Split s;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        const char before = i ? code[i - 1] : ' ';
        const bool inName = std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '.';
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) ||
                            (c == '-' && i + 1 < code.size() && std::isdigit(static_cast<unsigned char>(code[i + 1])));
        if (starts && !inName) {
            double v = 0;
            const auto [end, ec] = std::from_chars(code.data() + i, code.data() + code.size(), v);
            EXPECT_EQ(ec, std::errc()) << code;
            s.numbers.push_back(v);
            s.skeleton += '#';
            i = std::size_t(end - code.data());
        } else {
            s.skeleton += c;
            ++i;
        }
    }
    return s;
}

} // namespace

// One row per sequence (and per literal), each worked out by hand from the tool's documentation;
// the matrices are those the documentation's own examples print.
TEST(Conventions, ToolRowsAsTheirDocumentationDefinesThem)
{
    struct Row {
        std::vector<std::string> orientation; // as for the euler, line and matrix subcommands
        const char *axes; // the case letters the rows follow
        const char *tool, *form; // the row: its tool and the start of its form
        const char *code; // expected; "..." first: the end of the code
    };
    // Rz(90) as the panels' matrix, and the documented examples of MATLAB's rotmat.
    const std::vector<std::string> quarterZ = {"line", "0", "0", "1", "90"};
    const std::vector<std::string> rotmatPoint = {"matrix",     "0.70710678", "0",           "0.70710678",
                                                  "0.35355339", "0.8660254",  "-0.35355339", "-0.61237244",
                                                  "0.5",        "0.61237244"};
    const std::vector<std::string> rotmatFrameT = {"matrix",     "0.70710678", "0.35355339", "0.61237244",
                                                   "0",          "0.8660254",  "-0.5",       "-0.70710678",
                                                   "0.35355339", "0.61237244"};
    const Row rows[] = {
        // scipy: upper-case letters turn about the moving axes, lower-case about the fixed ones.
        {{"euler", "X'Y'Z'", "30", "20", "10"},
         "XYZ",
         "scipy",
         "from_euler, intrinsic",
         "Rotation.from_euler('XYZ', [30, 20, 10], degrees=True)"},
        {{"euler", "X Y Z", "30", "20", "10"},
         "XYZ",
         "scipy",
         "from_euler, extrinsic",
         "Rotation.from_euler('xyz', [30, 20, 10], degrees=True)"},
        {quarterZ, "XYZ", "scipy", "from_quat", "Rotation.from_quat([0, 0, 0.70710678, 0.70710678])"},
        {quarterZ, "XYZ", "scipy", "from_rotvec", "Rotation.from_rotvec([0, 0, 1.5707963])"},
        // MATLAB: eul2rotm([0 pi/2 pi/2], 'ZYZ') = [0 0 1; 1 0 0; 0 1 0] (its documented example).
        {{"matrix", "0", "0", "1", "1", "0", "0", "0", "1", "0"},
         "ZYZ",
         "MATLAB",
         "eul2rotm",
         "eul2rotm(deg2rad([0 90 90]), \"ZYZ\")"},
        // eul2rotm's [z y x] in "ZYX" is Rz*Ry*Rx: the turns about the moving axes.
        {{"euler", "Z'Y'X'", "40", "30", "20"}, "ZYX", "MATLAB", "eul2rotm", "eul2rotm(deg2rad([40 30 20]), \"ZYX\")"},
        // quaternion([0,45,30], "eulerd", "ZYX", "point"): rotmat(q, "point") = rx*ry as printed.
        {rotmatPoint, "ZYX", "MATLAB", "quaternion, \"eulerd\", \"point\"",
         "quaternion([0 45 30], \"eulerd\", \"ZYX\", \"point\")"},
        {rotmatPoint, "ZYX", "MATLAB", "quaternion(w, x, y, z)", "quaternion(0.8924, 0.23912, 0.36964, 0.099046)"},
        // ... and "frame": rotmat(q, "frame") is the printed matrix, T its transpose.
        {rotmatFrameT, "ZYX", "MATLAB", "quaternion, \"eulerd\", \"frame\"",
         "quaternion([0 45 30], \"eulerd\", \"ZYX\", \"frame\")"},
        // The Robotics Toolbox: eul2r is Z, Y, Z about the moving axes; rpy2r(roll, pitch, yaw) turns
        // by yaw about the order's first axis, pitch about its second, roll about its third.
        {{"euler", "Z'Y'Z'", "30", "20", "10"}, "XYZ", "Robotics Toolbox", "eul2r", "eul2r(30, 20, 10, 'deg')"},
        {{"euler", "Z'Y'X'", "30", "20", "10"},
         "XYZ",
         "Robotics Toolbox",
         "rpy2r, 'zyx'",
         "rpy2r(10, 20, 30, 'deg', 'zyx')"},
        {{"euler", "X'Y'Z'", "30", "20", "10"},
         "XYZ",
         "Robotics Toolbox",
         "rpy2r, 'xyz'",
         "rpy2r(10, 20, 30, 'deg', 'xyz')"},
        {{"euler", "Y'X'Z'", "30", "20", "10"},
         "XYZ",
         "Robotics Toolbox",
         "rpy2r, 'yxz'",
         "rpy2r(10, 20, 30, 'deg', 'yxz')"},
        {quarterZ, "XYZ", "Robotics Toolbox", "angvec2r", "angvec2r(1.5707963, [0 0 1])"},
        {{"line", "0", "0", "1", "0"}, "XYZ", "Robotics Toolbox", "angvec2r", "angvec2r(0, [0 0 1])"},
        // ROS: setRPY is roll about X, pitch about Y, yaw about Z, all fixed; the message is x, y, z, w.
        {{"euler", "Z'Y'X'", "30", "20", "10"},
         "XYZ",
         "ROS tf2",
         "setRPY",
         "tf2::Quaternion q; q.setRPY(0.17453293, 0.34906585, 0.52359878);"},
        {quarterZ, "XYZ", "ROS tf2", "geometry_msgs", "{x: 0, y: 0, z: 0.70710678, w: 0.70710678}"},
        // Eigen: mat == AngleAxis(ea[0], Z) * AngleAxis(ea[1], X) * AngleAxis(ea[2], Z) for
        // eulerAngles(2, 0, 2), its first angle in [0, pi]: -30, 20, 10 comes back as 150, -20, -170.
        {{"euler", "Z'X'Z'", "30", "20", "10"},
         "ZXZ",
         "Eigen",
         "AngleAxis product: moving",
         "Quaterniond q = AngleAxisd(0.52359878, Vector3d::UnitZ()) * AngleAxisd(0.34906585, Vector3d::UnitX()) * "
         "AngleAxisd(0.17453293, Vector3d::UnitZ());"},
        {{"euler", "X Y Z", "30", "20", "10"},
         "XYZ",
         "Eigen",
         "AngleAxis product: fixed",
         "Quaterniond q = AngleAxisd(0.17453293, Vector3d::UnitZ()) * AngleAxisd(0.34906585, Vector3d::UnitY()) * "
         "AngleAxisd(0.52359878, Vector3d::UnitX());"},
        {{"euler", "Z'X'Z'", "-30", "20", "10"},
         "ZXZ",
         "Eigen",
         "eulerAngles(2, 0, 2)",
         "....finished().eulerAngles(2, 0, 2);  // (2.6179939, -0.34906585, -2.9670597)"},
        // Blender: XYZ Euler turns about X first, then Y, then Z, about the fixed axes, and keeps the
        // angles by axis whatever the order; a case with a repeated axis falls back to XYZ.
        {{"euler", "X Y Z", "30", "20", "10"},
         "XYZ",
         "Blender",
         "rotation mode XYZ Euler",
         "bpy.context.object.rotation_mode = 'XYZ'; bpy.context.object.rotation_euler = (0.52359878, 0.34906585, "
         "0.17453293)"},
        {{"euler", "Z X Y", "30", "20", "10"},
         "ZXY",
         "Blender",
         "rotation mode ZXY Euler",
         "bpy.context.object.rotation_mode = 'ZXY'; bpy.context.object.rotation_euler = (0.34906585, 0.17453293, "
         "0.52359878)"},
        {{"euler", "X Y Z", "30", "20", "10"},
         "ZYZ",
         "Blender",
         "rotation mode XYZ Euler",
         "bpy.context.object.rotation_mode = 'XYZ'; bpy.context.object.rotation_euler = (0.52359878, 0.34906585, "
         "0.17453293)"},
        {quarterZ, "XYZ", "Blender", "rotation mode Quaternion",
         "bpy.context.object.rotation_mode = 'QUATERNION'; bpy.context.object.rotation_quaternion = (0.70710678, 0, 0, "
         "0.70710678)"},
        {quarterZ, "XYZ", "Blender", "rotation mode Axis Angle",
         "bpy.context.object.rotation_mode = 'AXIS_ANGLE'; bpy.context.object.rotation_axis_angle = (1.5707963, 0, 0, "
         "1)"},
        // The passive matrix and the quaternion's orders and sign.
        {quarterZ, "XYZ", "matrix", "active", "[[0, -1, 0], [1, 0, 0], [0, 0, 1]]"},
        {quarterZ, "XYZ", "matrix", "passive", "[[0, 1, 0], [-1, 0, 0], [0, 0, 1]]"},
        {quarterZ, "XYZ", "quaternion", "scalar first", "[0.70710678, 0, 0, 0.70710678]"},
        {quarterZ, "XYZ", "quaternion", "scalar last", "[0, 0, 0.70710678, 0.70710678]"},
        {quarterZ, "XYZ", "quaternion", "-q", "[-0.70710678, 0, 0, -0.70710678]"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.tool) + ", " + r.form + ": " + r.code);
        std::string error;
        const auto given = calc::readOrientation(
            r.orientation[0], std::vector<std::string>(r.orientation.begin() + 1, r.orientation.end()), error);
        ASSERT_TRUE(given) << error;
        const auto tools = calc::toolRows(given->matrix, combination(r.axes));
        ASSERT_TRUE(tools);
        const auto row = std::find_if(tools->begin(), tools->end(), [&](const calc::ToolRow &t) {
            return t.tool == r.tool && t.form.rfind(r.form, 0) == 0;
        });
        ASSERT_NE(row, tools->end());
        std::string expected = r.code;
        Split got = split(row->code);
        if (expected.rfind("...", 0) == 0) {
            expected.erase(0, 3);
            const Split want = split(expected);
            ASSERT_GE(got.skeleton.size(), want.skeleton.size()) << row->code;
            got.skeleton.erase(0, got.skeleton.size() - want.skeleton.size());
            got.numbers.erase(got.numbers.begin(), got.numbers.end() - std::ptrdiff_t(want.numbers.size()));
        }
        const Split want = split(expected);
        EXPECT_EQ(got.skeleton, want.skeleton) << row->code;
        ASSERT_EQ(got.numbers.size(), want.numbers.size()) << row->code;
        for (std::size_t i = 0; i < want.numbers.size(); ++i)
            EXPECT_NEAR(got.numbers[i], want.numbers[i], 1e-4) << row->code;
    }
}

TEST(Conventions, CommandLine)
{
    // JSON: one object per orientation, the matrix first; a batch gives one per line.
    CalcResult r = calcRun({"--json", "--case", "Z'Y'X'", "conventions", "line", "-"}, "0 0 1 90\n1 1 0 45\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int objects = 0;
    while (std::getline(lines, line)) {
        ++objects;
        EXPECT_TRUE(jsoncheck::isJson(line)) << line;
        EXPECT_EQ(line.rfind("{\"matrix\": [[", 0), 0u) << line;
        EXPECT_NE(line.find("\"axes\": \"ZYX\", \"tools\": [{\"tool\": \"scipy\", \"form\": "), std::string::npos);
        EXPECT_NE(line.find("\"code\": \"eul2rotm(deg2rad(["), std::string::npos) << line;
        EXPECT_NE(line.find("]), \\\"ZYX\\\")\"}"), std::string::npos) << line;
    }
    EXPECT_EQ(objects, 2);
    // Text: the matrix, then each row's tool and form with its code on the next line.
    r = calcRun({"conventions", "euler", "ZYZ", "30", "20", "10"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("macierz kosinusów kierunkowych:\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("w innych programach (osie ZYZ):\n  scipy, from_euler, intrinsic (upper-case axes), "
                         "degrees:\n    Rotation.from_euler('ZYZ', ["),
              std::string::npos)
        << r.out;
    // Formats other than text and JSON, and an orientation missing or wrong: one line, exit 2.
    for (const std::vector<std::string> &bad :
         {std::vector<std::string>{"--format", "latex", "conventions", "line", "0", "0", "1", "90"},
          {"--format", "numpy", "conventions", "line", "0", "0", "1", "90"},
          {"conventions"},
          {"conventions", "formulas", "XYZ"},
          {"conventions", "line", "0", "0", "0", "90"}}) {
        const CalcResult e = calcRun(bad);
        EXPECT_EQ(e.code, 2) << bad.back();
        EXPECT_TRUE(e.out.empty());
        EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
    }
}

namespace {

// An independent reference for identify: the Euler products as quaternions (Hamilton's, w first).
using Q = std::array<long double, 4>;

Q product(const Q &a, const Q &b)
{
    return {
        a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3], a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
        a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1], a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

Q eulerQ(int k, bool wgStarych, const long double a[3])
{
    Q q{1, 0, 0, 0};
    for (int step = 0; step < 3; ++step) {
        Q s{std::cos(a[step] / 2), 0, 0, 0};
        s[1 + std::size_t(rotation::osie_kombinacji[k][std::size_t(step)])] = std::sin(a[step] / 2);
        q = wgStarych ? product(s, q) : product(q, s);
    }
    return q;
}

// The matrix (column vectors) of a unit quaternion.
std::array<long double, 9> matrixOf(const Q &q)
{
    const long double w = q[0], x = q[1], y = q[2], z = q[3];
    return {1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     2 * (x * z + w * y),
            2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (y * z - w * x),
            2 * (x * z - w * y),     2 * (y * z + w * x),     1 - 2 * (x * x + y * y)};
}

std::string fixed(long double v, int decimals)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, decimals).ptr;
    return std::string(buf, end);
}

// The value of "name": "..." in a JSON object's text.
std::string textField(const std::string &object, const std::string &name)
{
    const auto p = object.find("\"" + name + "\": \"");
    if (p == std::string::npos)
        return "";
    const auto start = p + name.size() + 5;
    return object.substr(start, object.find('"', start) - start);
}

} // namespace

// Random conventions written with a random number of decimals: the true one is among the hits,
// and the hits are exactly the conventions that fit within the rounding of what was written.
TEST(Identify, RoundTripOverRandomConventions)
{
    std::mt19937 rng(1905);
    auto uniform = [&](long double lo, long double hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(rng);
    };
    const long double pi = std::numbers::pi_v<long double>;
    for (int trial = 0; trial < 60; ++trial) {
        const int k = std::uniform_int_distribution<int>(1, 12)(rng);
        const bool wgStarych = rng() % 2, radians = rng() % 2, passive = rng() % 2, scalarLast = rng() % 2,
                   negated = rng() % 2;
        const int form = int(rng() % 3); // matrix, quaternion, rotation vector
        const int angleDecimals = 1 + int(rng() % 5), valueDecimals = 3 + int(rng() % 6);
        std::vector<std::string> args = {"--json", "identify"};
        long double written[3];
        for (long double &a : written) {
            const std::string text = fixed(radians ? uniform(-pi, pi) : uniform(-180, 180), angleDecimals);
            args.push_back(text);
            a = std::stold(text);
        }
        const long double unit = radians ? 1 : pi / 180;
        auto quaternionOf = [&](int kk, bool old, bool pass, bool degreesAsGiven) {
            const long double u = degreesAsGiven ? pi / 180 : 1;
            const long double a[3] = {written[0] * u, written[1] * u, written[2] * u};
            Q q = eulerQ(kk, old, a);
            if (pass)
                q = {q[0], -q[1], -q[2], -q[3]};
            return q;
        };
        const Q truth = quaternionOf(k, wgStarych, passive, unit != 1);
        std::vector<long double> values;
        if (form == 0) {
            const auto t = matrixOf(truth);
            values.assign(t.begin(), t.end());
            args.push_back("--matrix");
        } else if (form == 1) {
            const long double s = negated ? -1 : 1;
            values = scalarLast ? std::vector<long double>{s * truth[1], s * truth[2], s * truth[3], s * truth[0]}
                                : std::vector<long double>{s * truth[0], s * truth[1], s * truth[2], s * truth[3]};
            args.push_back("--quaternion");
        } else {
            const long double sign = truth[0] < 0 ? -1 : 1, v = std::hypot(truth[1], std::hypot(truth[2], truth[3]));
            const long double angle = 2 * std::atan2(v, sign * truth[0]);
            for (int i = 1; i <= 3; ++i)
                values.push_back(v > 0 ? sign * truth[std::size_t(i)] / v * angle : 0);
            args.push_back("--rotvec");
        }
        std::vector<long double> given;
        for (long double v : values) {
            args.push_back(fixed(v, valueDecimals));
            given.push_back(std::stold(args.back()));
        }
        SCOPED_TRACE(::testing::PrintToString(args));
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_TRUE(jsoncheck::isJson(r.out)) << r.out;

        // The hits, each as "case|units|matrix|order" with its sign.
        std::set<std::string> hits;
        std::string trueSign;
        const std::string list = r.out.substr(0, r.out.find("], \"nearest\": "));
        for (std::size_t p = 0; (p = list.find("{\"case\": ", p)) != std::string::npos; ++p) {
            const std::string object = list.substr(p, list.find('}', p) - p);
            hits.insert(textField(object, "case") + "|" + textField(object, "units") + "|" +
                        textField(object, "matrix") + "|" + textField(object, "order"));
            if (textField(object, "case") == calc::outputCaseName(rotation::Tkombinacja(k), wgStarych) &&
                textField(object, "units") == (radians ? "radians" : "degrees") &&
                textField(object, "matrix") == (passive ? "passive" : "active") &&
                textField(object, "order") == (form != 1    ? ""
                                               : scalarLast ? "scalar last"
                                                            : "scalar first"))
                trueSign = textField(object, "sign");
        }
        EXPECT_EQ(trueSign, form != 1 ? "" : negated ? "-q" : "q") << r.out;

        // Every convention by its largest difference from what was written, against the rounding:
        // half a unit of the values' last decimal, and what that of the angles moves.
        const long double valueRounding = 0.5L * std::pow(10.0L, -valueDecimals);
        const long double angleRounding = 1.5L * std::pow(10.0L, -angleDecimals);
        int candidates = 0;
        for (int kk = 1; kk <= 12; ++kk)
            for (bool old : {true, false})
                for (bool rad : {false, true})
                    for (bool pass : {false, true})
                        for (bool last : {false, true}) {
                            if (last && form != 1)
                                continue;
                            ++candidates;
                            const Q q = quaternionOf(kk, old, pass, !rad);
                            long double worst = 0, bound = 0;
                            if (form == 1) {
                                const Q g = last ? Q{given[3], given[0], given[1], given[2]}
                                                 : Q{given[0], given[1], given[2], given[3]};
                                long double plus = 0, minus = 0;
                                for (std::size_t i = 0; i < 4; ++i) {
                                    plus = std::max(plus, std::fabs(g[i] - q[i]));
                                    minus = std::max(minus, std::fabs(g[i] + q[i]));
                                }
                                worst = std::min(plus, minus);
                                bound = valueRounding + (rad ? 1 : pi / 180) * angleRounding / 2;
                            } else {
                                std::array<long double, 9> g;
                                if (form == 0) {
                                    std::copy(given.begin(), given.end(), g.begin());
                                } else {
                                    const long double angle = std::hypot(given[0], std::hypot(given[1], given[2]));
                                    const long double s = angle > 0 ? std::sin(angle / 2) / angle : 0;
                                    g = matrixOf({std::cos(angle / 2), s * given[0], s * given[1], s * given[2]});
                                }
                                const auto t = matrixOf(q);
                                for (std::size_t i = 0; i < 9; ++i)
                                    worst = std::max(worst, std::fabs(g[i] - t[i]));
                                bound = (form == 0 ? 1 : 3) * valueRounding + (rad ? 1 : pi / 180) * angleRounding;
                            }
                            const std::string key = calc::outputCaseName(rotation::Tkombinacja(kk), old) + "|" +
                                                    (rad ? "radians" : "degrees") + "|" +
                                                    (pass ? "passive" : "active") + "|" +
                                                    (form != 1 ? ""
                                                     : last    ? "scalar last"
                                                               : "scalar first");
                            const bool hit = hits.count(key) > 0;
                            // Within what printing the true values leaves: a hit; well beyond all
                            // the rounding: none (between the two, either).
                            if (worst <= valueRounding) {
                                EXPECT_TRUE(hit) << key << " is off by " << double(worst);
                            }
                            if (worst > 4 * bound + 1e-5L) {
                                EXPECT_FALSE(hit) << key << " is off by " << double(worst);
                            }
                        }
        EXPECT_EQ(candidates, form == 1 ? 192 : 96);
    }
}

TEST(Identify, NearestAllCasesAndBadInput)
{
    // Rz(31 degrees) to three decimals is no turn of 30 degrees: no hit, and the nearest is 1 degree off.
    CalcResult r = calcRun({"--json", "identify", "30", "0", "0", "--matrix", "0.857", "-0.515", "0", "0.515", "0.857",
                            "0", "0", "0", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(jsoncheck::isJson(r.out)) << r.out;
    EXPECT_EQ(r.out.rfind("{\"hits\": [], \"nearest\": {\"case\": ", 0), 0u) << r.out;
    const auto e = r.out.find("\"error\": ");
    ASSERT_NE(e, std::string::npos);
    EXPECT_NEAR(std::stod(r.out.substr(e + 9)), 1.0, 0.01) << r.out;
    // The panel's matrix to seven decimals is the turn of its angles to within rounding: the error
    // angle is that small too (an arc cosine of the trace would make it a hundredth of a degree).
    r = calcRun({"--json", "identify", "30", "20", "10", "--matrix", "0.9254165", "0.0180283", "0.3785223", "0.1631759",
                 "0.8825641", "-0.4409696", "-0.3420201", "0.4698463", "0.8137977"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"hits\": [{\"case\": \"X Y Z\", \"units\": \"degrees\", \"matrix\": \"active\", ", 0), 0u)
        << r.out;
    EXPECT_LT(std::stod(r.out.substr(r.out.find("\"error\": ") + 9)), 1e-4) << r.out;
    // Text names the tools of each hit; radians copied to four decimals still fit.
    r = calcRun({"identify", "0.5236", "0.3491", "0.1745", "--rotvec", "0.48647928", "0.38485163", "0.0775258"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("zgodne konwencje (1):\n  X Y Z, radiany, obrót aktywny: błąd ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n    ROS tf2 setRPY(roll, pitch, yaw)\n"), std::string::npos) << r.out;

    // A matrix alone: the Euler angles of all 24 cases, as the panel shows them.
    r = calcRun({"--json", "identify", "--matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(jsoncheck::isJson(r.out)) << r.out;
    std::size_t cases = 0;
    for (std::size_t p = 0; (p = r.out.find("\"euler2\": ", p)) != std::string::npos; ++p)
        ++cases;
    EXPECT_EQ(cases, 24u);
    const CalcResult panel =
        calcRun({"--json", "--case", "Y'X'Z'", "matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"});
    const auto euler = [](const std::string &s, std::size_t from) { return s.substr(from, s.find(']', from) - from); };
    const auto mine = r.out.find("{\"case\": \"Y'X'Z'\", \"euler1\": ");
    ASSERT_NE(mine, std::string::npos);
    EXPECT_EQ(euler(r.out, r.out.find("\"euler1\": ", mine) + 10),
              euler(panel.out, panel.out.find("\"euler1\": ") + 10));

    const std::vector<std::string> bad[] = {
        {"identify", "1", "2", "3"},
        {"identify", "1", "2", "--rotvec", "1", "2", "3"},
        {"identify", "--quaternion", "1", "0", "0", "0"},
        {"identify", "1", "2", "3", "--matrix", "1", "0", "0"},
        {"identify", "1", "2", "3", "--rotvec", "1", "2", "3", "--quaternion", "1", "0", "0", "0"},
        {"identify", "1", "2", "x", "--rotvec", "1", "2", "3"},
        {"identify", "1", "2", "3", "--rotvec", "1", "nan", "3"},
        {"identify", "--matrix", "1", "0", "0", "0", "1", "0", "0", "0", "-1"},
        {"identify", "1", "2", "3", "--rotvec", "1", "2", "3", "--frobnicate"},
        {"--format", "matlab", "identify", "1", "2", "3", "--rotvec", "1", "2", "3"},
    };
    for (const auto &args : bad) {
        const CalcResult b = calcRun(args);
        EXPECT_EQ(b.code, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(b.out.empty()) << b.out;
        EXPECT_EQ(std::count(b.err.begin(), b.err.end(), '\n'), 1) << b.err;
    }
}

namespace {

// The numbers of "name": [a, b, c] in a JSON object's text.
std::vector<long double> numbersField(const std::string &object, const std::string &name)
{
    std::vector<long double> v;
    auto p = object.find("\"" + name + "\": [");
    if (p == std::string::npos)
        return v;
    std::istringstream in(object.substr(p + name.size() + 5, object.find(']', p) - p - name.size() - 5));
    std::string item;
    while (std::getline(in, item, ','))
        v.push_back(std::stold(item));
    return v;
}

// The hit objects of identify's JSON.
std::vector<std::string> hitObjects(const std::string &json)
{
    std::vector<std::string> hits;
    const std::string list = json.substr(0, json.find("], \"nearest\": "));
    for (std::size_t p = 0; (p = list.find("{\"case\": ", p)) != std::string::npos; ++p)
        hits.push_back(list.substr(p, list.find("\"tools\"", p) - p));
    return hits;
}

struct Written {
    std::string text;
    long double value, half;
};

// Numbers written to a number of decimals, those that round to a whole number written as one
// ("0", "-1"), as people write them.
std::vector<Written> writeRounded(const std::vector<long double> &values, int decimals)
{
    std::vector<Written> w;
    for (long double v : values) {
        std::string t = fixed(v, decimals);
        const long double r = std::stold(t);
        if (r == std::round(r))
            t = fixed(r == 0 ? 0 : r, 0);
        w.push_back({t, std::stold(t), 0.5L * std::pow(10.0L, -decimals)});
    }
    return w;
}

// Checks a hit of identify by itself: its fitted angles lie within the rounding of the written
// ones, and its convention turns them into values within the rounding of each written value (and
// the 1e-6 allowed for the tool that printed them).
void expectHitHolds(const std::string &hit, int form, const std::vector<Written> &angles,
                    const std::vector<Written> &values)
{
    SCOPED_TRACE(hit);
    const long double pi = std::numbers::pi_v<long double>;
    int k = 0;
    bool old = true;
    for (int kk = 1; kk <= 12; ++kk)
        for (bool o : {true, false})
            if (calc::outputCaseName(rotation::Tkombinacja(kk), o) == textField(hit, "case"))
                k = kk, old = o;
    ASSERT_NE(k, 0);
    const bool radians = textField(hit, "units") == "radians", passive = textField(hit, "matrix") == "passive";
    const std::vector<long double> fitted = numbersField(hit, "fitted");
    ASSERT_EQ(fitted.size(), 3u);
    long double a[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // The fitted angle as written (float, 9 digits), against the written one without its turns.
        long double writtenAngle = angles[i].value;
        if (!radians)
            writtenAngle = std::remainder(writtenAngle, 360.0L);
        long double d = fitted[i] - writtenAngle;
        if (!radians)
            d = std::remainder(d, 360.0L);
        EXPECT_LE(std::fabs(d), angles[i].half + 1e-6L * (1 + std::fabs(writtenAngle))) << "angle " << i;
        a[i] = fitted[i] * (radians ? 1 : pi / 180);
    }
    Q q = eulerQ(k, old, a);
    if (passive)
        q = {q[0], -q[1], -q[2], -q[3]};
    std::vector<long double> want;
    if (form == 0) {
        const auto t = matrixOf(q);
        want.assign(t.begin(), t.end());
    } else if (form == 1) {
        const long double s = textField(hit, "sign") == "-q" ? -1 : 1;
        want = textField(hit, "order") == "scalar last"
                   ? std::vector<long double>{s * q[1], s * q[2], s * q[3], s * q[0]}
                   : std::vector<long double>{s * q[0], s * q[1], s * q[2], s * q[3]};
    } else {
        // The rotation vector, with the whole turns that bring it nearest to the written one.
        const long double v = std::hypot(q[1], std::hypot(q[2], q[3])), angle = 2 * std::atan2(v, q[0]);
        const long double u[3] = {q[1] / v, q[2] / v, q[3] / v};
        const long double along = u[0] * values[0].value + u[1] * values[1].value + u[2] * values[2].value;
        const long double length = angle + 2 * pi * std::round((along - angle) / (2 * pi));
        want = {length * u[0], length * u[1], length * u[2]};
    }
    // The fitted angles as printed move the values by up to about 1e-7 more.
    for (std::size_t c = 0; c < values.size(); ++c)
        EXPECT_LE(std::fabs(want[c] - values[c].value), values[c].half + 1e-6L + 1e-6L) << "value " << c;
    EXPECT_LE(std::stold(hit.substr(hit.find("\"residual\": ") + 12)), 1);
}

std::vector<std::string> identifyArgs(const std::vector<Written> &angles, const char *form,
                                      const std::vector<Written> &values)
{
    std::vector<std::string> args = {"--json", "identify"};
    for (const Written &w : angles)
        args.push_back(w.text);
    args.push_back(form);
    for (const Written &w : values)
        args.push_back(w.text);
    return args;
}

} // namespace

// Near the gimbal lock, three-decimal matrices of whole-degree angles have cells that round to 0
// or 1 and are written so: each stands for its three decimals, and the true convention fits.
TEST(Identify, WholeNumbersAmongDecimalsStandForTheirRounding)
{
    std::mt19937 rng(4242);
    const long double pi = std::numbers::pi_v<long double>;
    int runs = 0, wholeCells = 0;
    for (int k = 1; k <= 12; ++k)
        for (bool old : {true, false}) {
            const bool proper = rotation::osie_kombinacji[k][0] == rotation::osie_kombinacji[k][2];
            for (int variant = 0; variant < 8; ++variant) {
                const long double lock = proper ? (variant % 2 ? 180 : 0) : (variant % 2 ? -90 : 90);
                const long double beta =
                    lock + (proper && lock == 0 ? 1 : -1) * static_cast<long double>(variant / 2) * 0.25L;
                // Whole-degree alpha and gamma; beta with its two decimals, or whole at the lock itself.
                std::vector<Written> angles = writeRounded({static_cast<long double>(int(rng() % 361) - 180), beta,
                                                            static_cast<long double>(int(rng() % 361) - 180)},
                                                           2);
                const bool decimals = angles[1].text.find('.') != std::string::npos;
                for (Written &w : angles)
                    w.half = w.text.find('.') != std::string::npos || decimals ? 0.005L : 0;
                const long double a[3] = {angles[0].value * pi / 180, angles[1].value * pi / 180,
                                          angles[2].value * pi / 180};
                const auto t = matrixOf(eulerQ(k, old, a));
                const std::vector<Written> cells = writeRounded({t.begin(), t.end()}, 3);
                for (const Written &c : cells)
                    wholeCells += c.text.find('.') == std::string::npos;
                const std::vector<std::string> args = identifyArgs(angles, "--matrix", cells);
                SCOPED_TRACE(::testing::PrintToString(args));
                const CalcResult r = calcRun(args);
                ASSERT_EQ(r.code, 0) << r.err;
                bool found = false;
                for (const std::string &hit : hitObjects(r.out)) {
                    expectHitHolds(hit, 0, angles, cells);
                    found = found || (textField(hit, "case") == calc::outputCaseName(rotation::Tkombinacja(k), old) &&
                                      textField(hit, "units") == "degrees" && textField(hit, "matrix") == "active");
                }
                EXPECT_TRUE(found) << r.out;
                ++runs;
            }
        }
    EXPECT_EQ(runs, 192);
    EXPECT_GT(wholeCells, 192); // the zeros and ones of the lock
}

// Angles with one decimal and values with four: the true convention is a hit, and every hit is one
// (its angles within the rounding of the written ones give values within the rounding of each).
TEST(Identify, EveryHitFitsWithinTheWrittenRounding)
{
    std::mt19937 rng(77);
    const long double pi = std::numbers::pi_v<long double>;
    auto uniform = [&](long double lo, long double hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(rng);
    };
    int hits = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int k = std::uniform_int_distribution<int>(1, 12)(rng), form = trial % 3;
        const bool old = rng() % 2, radians = rng() % 2;
        std::vector<long double> raw;
        for (int i = 0; i < 3; ++i)
            raw.push_back(radians ? uniform(-pi, pi) : uniform(-180, 180));
        const std::vector<Written> angles = writeRounded(raw, 1);
        const long double unit = radians ? 1 : pi / 180;
        const long double a[3] = {angles[0].value * unit, angles[1].value * unit, angles[2].value * unit};
        const Q q = eulerQ(k, old, a);
        std::vector<long double> values;
        if (form == 0) {
            const auto t = matrixOf(q);
            values.assign(t.begin(), t.end());
        } else if (form == 1) {
            values.assign(q.begin(), q.end());
        } else {
            const long double s = q[0] < 0 ? -1 : 1, v = std::hypot(q[1], std::hypot(q[2], q[3]));
            const long double angle = 2 * std::atan2(v, s * q[0]);
            for (std::size_t i = 1; i <= 3; ++i)
                values.push_back(s * q[i] / v * angle);
        }
        const std::vector<Written> written = writeRounded(values, 4);
        const std::vector<std::string> args = identifyArgs(angles,
                                                           form == 0   ? "--matrix"
                                                           : form == 1 ? "--quaternion"
                                                                       : "--rotvec",
                                                           written);
        SCOPED_TRACE(::testing::PrintToString(args));
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << r.err;
        bool found = false;
        for (const std::string &hit : hitObjects(r.out)) {
            ++hits;
            expectHitHolds(hit, form, angles, written);
            found = found ||
                    (textField(hit, "case") == calc::outputCaseName(rotation::Tkombinacja(k), old) &&
                     textField(hit, "units") == (radians ? "radians" : "degrees") &&
                     textField(hit, "matrix") == "active" && (form != 1 || textField(hit, "order") == "scalar first"));
        }
        EXPECT_TRUE(found) << r.out;
    }
    RecordProperty("hits", hits);
}

TEST(Identify, TheAnglesMoveOnlyWithinTheirRounding)
{
    // X Y Z at 30, 20 and a third angle, to six decimals, against the angles 30 20 10.5.
    auto matrixAt = [](long double gamma) {
        const long double pi = std::numbers::pi_v<long double>;
        const long double a[3] = {30 * pi / 180, 20 * pi / 180, gamma * pi / 180};
        const auto t = matrixOf(eulerQ(7, true, a));
        std::vector<std::string> args = {"--json", "identify", "30", "20", "10.5", "--matrix"};
        for (long double v : t)
            args.push_back(fixed(v, 6));
        return calcRun(args);
    };
    struct Case {
        long double gamma;
        bool hit;
    };
    for (const Case c : {Case{10.5, true}, Case{10.54, true}, Case{10.46, true}, Case{10.56, false}, Case{10.44, false},
                         Case{10.6, false}}) {
        SCOPED_TRACE(double(c.gamma));
        const CalcResult r = matrixAt(c.gamma);
        ASSERT_EQ(r.code, 0) << r.err;
        const bool hit =
            r.out.rfind("{\"hits\": [{\"case\": \"X Y Z\", \"units\": \"degrees\", \"matrix\": \"active\"", 0) == 0;
        EXPECT_EQ(hit, c.hit) << r.out;
        if (hit) {
            // Whole numbers beside 10.5 stand for their one decimal: 30 and 20 may move as well.
            const std::vector<long double> fitted = numbersField(r.out, "fitted");
            EXPECT_LE(std::fabs(fitted[2] - c.gamma), 0.0011L) << r.out;
            EXPECT_LE(std::stold(r.out.substr(r.out.find("\"residual\": ") + 12)), 1) << r.out;
        }
    }
    // Exact values and angles of two decimals: no turn of a hundredth of a degree, or radian,
    // is the identity.
    for (const char *angle : {"0.01", "0.1"}) {
        const CalcResult r = calcRun(
            {"--json", "identify", angle, angle, angle, "--matrix", "1", "0", "0", "0", "1", "0", "0", "0", "1"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out.rfind("{\"hits\": [], ", 0), 0u) << r.out;
    }
    // Values far beyond any rotation, and angles of radians as large: finite numbers all through.
    const CalcResult far =
        calcRun({"--json", "identify", "1e300", "0", "0", "--matrix", "1e300", "0", "0", "0", "1", "0", "0", "0", "1"});
    ASSERT_EQ(far.code, 0) << far.err;
    EXPECT_TRUE(jsoncheck::isJson(far.out)) << far.out;
    EXPECT_EQ(far.out.find("inf"), std::string::npos) << far.out;
    // An angle of any size the doubles hold: 1e39 degrees turn by 280.
    const CalcResult r = calcRun({"--json", "identify", "1e39", "0", "0", "--matrix", "0.174", "0.985", "0", "-0.985",
                                  "0.174", "0", "0", "0", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("{\"case\": \"Z Y Z\", \"units\": \"degrees\", \"matrix\": \"active\""), std::string::npos)
        << r.out;
}
