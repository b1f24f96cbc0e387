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
