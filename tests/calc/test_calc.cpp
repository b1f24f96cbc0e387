// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line calculator: good runs against worked examples, and every class of bad input.
#include "calc/calc.h"
#include "calc/formats.h"
#include "calc/fuzz/JsonCheck.h"
#include "comma_locale.h"
#include "rotation/tasks.h"
#include "lumastra_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <numbers>
#include <regex>
#include <set>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit code and the two captured streams of one in-process run, so each test can check the code,
// what went to standard output and what went to standard error separately.
struct CalcResult {
    int code;
    std::string out, err;
};

// Calls calc::run directly with string streams standing in for standard input, output and error,
// so no process is started. English is the default so that expected messages can be written in
// English whatever the test machine's environment says; tests pass Polish explicitly when they
// need it.
CalcResult calcRun(std::vector<std::string> args, const std::string &input = "",
                   calc::Language language = calc::Language::English)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = calc::run(args, in, out, err, language);
    return {code, out.str(), err.str()};
}

// The numbers of a JSON array field, e.g. "euler1": [a, b, c].
std::vector<double> field(const std::string &json, const std::string &name)
{
    // The key is looked up with its quotes, colon and one blank, so name.size() + 4 skips exactly
    // those four characters. For "\"angle\": 90" the rest starts with '9' and stod gives 90. If
    // the key is missing, the EXPECT fails and an empty vector comes back, so the caller's size
    // check fails as well.
    const auto p = json.find("\"" + name + "\": ");
    EXPECT_NE(p, std::string::npos) << name;
    std::vector<double> v;
    if (p == std::string::npos)
        return v;
    std::string rest = json.substr(p + name.size() + 4);
    if (rest[0] != '[')
        return {std::stod(rest)};
    std::size_t e = 0;
    // Depth counting finds the bracket that closes the first one. For "[[1,0],[0,1]], ..." depth
    // runs 1, 2, 1, 2, 1, 0 and stops on the last ']', so nested matrices come back as one flat
    // list in row order.
    for (int depth = 0; e < rest.size(); ++e) {
        depth += rest[e] == '[' ? 1 : rest[e] == ']' ? -1 : 0;
        if (depth == 0)
            break;
    }
    rest = rest.substr(0, e);
    // Once brackets and commas are blanks, the stream reads the numbers in order, and reading
    // stops at the first token that is not a number.
    for (char &c : rest)
        if (c == '[' || c == ']' || c == ',')
            c = ' ';
    std::istringstream in(rest);
    double x;
    while (in >> x)
        v.push_back(x);
    return v;
}

// ASSERT_EQ in a void helper returns only from the helper. A length mismatch is reported once and
// the element checks are skipped, while the calling test goes on.
void expectNear(const std::vector<double> &got, std::vector<double> want, double eps = 2e-4)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], eps) << "element " << i;
}

} // namespace

// One angle triple under several spellings of a case. "X Y Z", "XYZ" and "X'Y'Z'" must give
// identical pairs of sets. Z'Y'Z' and ZYZ give the same two sets in swapped order.
TEST(Calc, EulerWorkedExamples)
{
    struct Case {
        const char *name;
        std::vector<double> e1, e2;
    };
    for (const Case &c :
         {Case{"X Y Z", {30, 20, 10}, {-150, 160, -170}}, Case{"XYZ", {30, 20, 10}, {-150, 160, -170}},
          Case{"X'Y'Z'", {30, 20, 10}, {-150, 160, -170}}, Case{"Z'Y'Z'", {30, 20, 10}, {-150, -20, -170}},
          Case{"ZYZ", {-150, -20, -170}, {30, 20, 10}}}) {
        // Names the case in any failure message from the loop body.
        SCOPED_TRACE(c.name);
        const CalcResult r = calcRun({"--json", "euler", c.name, "30", "20", "10"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(r.err.empty());
        expectNear(field(r.out, "euler1"), c.e1);
        expectNear(field(r.out, "euler2"), c.e2);
    }
    // The JSON is a single line. It starts with the matrix key and names the case exactly as it
    // was typed.
    const CalcResult r = calcRun({"--json", "euler", "X Y Z", "30", "20", "10"});
    EXPECT_EQ(r.out.find("{\"matrix\": [["), 0u) << r.out;
    EXPECT_NE(r.out.find(", \"case\": \"X Y Z\", \"euler1\": ["), std::string::npos) << r.out;
    // One newline in total, so the whole result is one line of output.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST(Calc, CaseNamesAreWrittenWithoutPadding)
{
    // Every output that names a case names it as it is typed: "X Y Z" or "X'Y'Z'", never with the
    // old-axes form's trailing blank.
    const std::regex named(R"re("case": "([^"]*)")re");
    // Collects case names over all runs, so the end of the test can prove both written forms
    // actually occurred.
    std::set<std::string> seen;
    const auto check = [&](const std::vector<std::string> &args) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << r.err;
        int count = 0;
        // Every "case" value in the output is matched, not just the first. The EXPECT_GT below
        // makes sure at least one was found.
        for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), named); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            ++count;
            seen.insert(name);
            EXPECT_TRUE(std::regex_match(name, std::regex("[XYZ] [XYZ] [XYZ]|[XYZ]'[XYZ]'[XYZ]'"))) << name;
        }
        EXPECT_GT(count, 0) << r.out;
    };
    // Spaced, primed, unspaced and repeated-axis forms go through both the euler and the formulas
    // subcommands.
    for (const char *name : {"X Y Z", "Z Y Z", "Y'X'Z'", "XZX"}) {
        check({"--json", "euler", name, "30", "20", "10"});
        check({"--json", "formulas", name});
    }
    // Nine cells give a quarter turn about X, entered as a matrix alone.
    check({"--json", "identify", "--matrix", "1", "0", "0", "0", "0", "-1", "0", "1", "0"});
    check({"--json", "identify", "30", "20", "10", "--rotvec", "0.1", "0.2", "0.3"});
    EXPECT_TRUE(seen.contains("X Y Z") && seen.contains("Y'X'Z'")) << seen.size();
    // The plain text and the other formats say it the same way.
    for (const char *format : {"text", "latex", "numpy", "matlab"}) {
        const CalcResult r = calcRun({"--format", format, "euler", "ZYZ", "30", "20", "10"});
        // The padded form is checked absent in text, LaTeX, NumPy and MATLAB output alike.
        EXPECT_EQ(r.out.find("Z Y Z "), std::string::npos) << r.out;
    }
    // The Polish formulas header writes the case spaced as well.
    EXPECT_NE(calcRun({"formulas", "Z Y Z"}, "", calc::Language::Polish).out.find("wzory Eulera Z Y Z (β"),
              std::string::npos);
}

TEST(Calc, LineAndMatrix)
{
    // 0.5, 0, 0 and 90 degrees: a quarter turn about X.
    CalcResult r = calcRun({"line", "0.5", "0", "0", "90", "--json"});
    ASSERT_EQ(r.code, 0);
    expectNear(field(r.out, "line"), {1, 0, 0}, 1e-6);
    expectNear(field(r.out, "angle"), {90});
    expectNear(field(r.out, "matrix"), {1, 0, 0, 0, 0, -1, 0, 1, 0}, 1e-6);

    // The identity shows zeros everywhere, like the window after start-up.
    r = calcRun({"--json", "matrix", "1", "0", "0", "0", "1", "0", "0", "0", "1"});
    ASSERT_EQ(r.code, 0);
    // A tolerance of 0 requires exact zeros, not just small numbers.
    expectNear(field(r.out, "line"), {0, 0, 0}, 0);
    expectNear(field(r.out, "euler2"), {0, 0, 0}, 0);

    // Turn by +90 about Z given as a matrix; Euler sets for another case on request.
    r = calcRun({"--json", "--case", "Z'Y'Z'", "matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"case\": \"Z'Y'Z'\""), std::string::npos);
    expectNear(field(r.out, "line"), {0, 0, 1}, 1e-3); // x, y tiny: cos 90 is not 0 in double
    expectNear(field(r.out, "angle"), {90});

    // Text output and the formulas.
    const auto polish = calc::Language::Polish;
    r = calcRun({"euler", "X Y Z", "30", "20", "10"}, "", polish);
    EXPECT_NE(r.out.find("kąty Eulera X Y Z"), std::string::npos);
    r = calcRun({"formulas", "X Y Z"}, "", polish);
    // Exact formula lines of the Polish formulas text; any change in spacing or sign fails the
    // test.
    EXPECT_NE(r.out.find("α (zestaw 1) = atan2(oz, az)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("β = atan2(-nz, oz sin α + az cos α)"), std::string::npos);
    EXPECT_NE(r.out.find("γ = atan2(-ox cos α + ax sin α, oy cos α - ay sin α)"), std::string::npos);
    r = calcRun({"formulas", "Z Y Z"}, "", polish);
    EXPECT_NE(r.out.find("α (zestaw 1) = atan2(-oz, nz)"), std::string::npos) << r.out;
}

TEST(Calc, HelpAndVersion)
{
    const CalcResult help = calcRun({"--help"});
    // Help succeeds and ends with a newline.
    EXPECT_EQ(help.code, 0);
    ASSERT_FALSE(help.out.empty());
    EXPECT_EQ(help.out.back(), '\n');
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    // What the LaTeX texts need, as their first line says too.
    EXPECT_NE(help.out.find("latex needs the amsmath package (\\usepackage{amsmath})"), std::string::npos) << help.out;
    // --version after a subcommand still prints only the version line and exits with 0.
    const CalcResult version = calcRun({"line", "--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "lumastra-calc " LUMASTRA_VERSION "\n");
}

TEST(Calc, HalfTurnsGiveTheLineThatReproducesTheMatrix)
{
    // r2 and r3 are the unit forms of (1, 1, 0) and (1, 1, 1): about 0.7071 and 0.5774.
    const double r2 = std::sqrt(0.5), r3 = std::sqrt(1.0 / 3);
    struct Case {
        std::vector<std::string> values;
        std::vector<double> line;
        double angle;
    };
    // A half turn of -180 is reported as +180 with the same direction. At 179.99 a direction and
    // its negation stay apart, and each keeps its own sign.
    for (const Case &c :
         {Case{{"1", "1", "0", "180"}, {r2, r2, 0}, 180}, Case{{"1", "-1", "0", "180"}, {r2, -r2, 0}, 180},
          Case{{"0", "0", "1", "-180"}, {0, 0, 1}, 180}, Case{{"1", "1", "1", "179.99"}, {r3, r3, r3}, 179.99},
          Case{{"-1", "-1", "-1", "179.99"}, {-r3, -r3, -r3}, 179.99}}) {
        SCOPED_TRACE(c.values[0] + " " + c.values[1] + " " + c.values[2] + " " + c.values[3]);
        std::vector<std::string> args = {"--json", "line"};
        args.insert(args.end(), c.values.begin(), c.values.end());
        // Each line's output must parse as JSON before its fields are read.
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(jsoncheck::isJson(r.out)) << r.out;
        expectNear(field(r.out, "line"), c.line, 1e-6);
        expectNear(field(r.out, "angle"), {c.angle}, 1e-4);
    }
    const CalcResult text = calcRun({"line", "1", "1", "0", "180"}, "", calc::Language::Polish);
    // The text form prints the direction to seven decimals and the angle without a fraction.
    EXPECT_NE(text.out.find("kierunek (0.7071068, 0.7071068, 0), kąt 180\n"), std::string::npos) << text.out;
}

TEST(Calc, NonFiniteValueIsNeverPrintedAsAResult)
{
    using rotation::PanelValues;
    // A valid result built from direction (1, 2, 3) and 40 degrees. Every corrupted copy below
    // starts from it.
    const auto m = rotation::orientationFromLine({1, 2, 3}, 40);
    ASSERT_TRUE(m.has_value());
    const PanelValues good = rotation::computePanelValues(*m, rotation::Tkombinacja(7), true);
    // Passing true gives JSON, as isJson checks. Passing false gives the other form. Both must
    // succeed before any field is spoiled.
    const auto json = calc::formatResult(good, "X Y Z", true);
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(jsoncheck::isJson(*json)) << *json;
    ASSERT_TRUE(calc::formatResult(good, "X Y Z", false).has_value());

    // Each printed value in turn made not finite.
    auto values = [](PanelValues &w) {
        // Pointers to every printed number: three direction components and the angle, then per row
        // two Euler entries and three cells. That makes 4 + 3 × 5 = 19, the loop bound below.
        std::vector<double *> v = {&w.line.x, &w.line.y, &w.line.z, &w.angle};
        for (int i = 0; i < 3; ++i)
            v.insert(v.end(), {&w.euler1[i], &w.euler2[i], &w.T[i][0], &w.T[i][1], &w.T[i][2]});
        return v;
    };
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    // Even indices get NaN and odd ones infinity, so both kinds of non-finite value reach each
    // group of fields.
    for (std::size_t field = 0; field < 19; ++field) {
        PanelValues w = good;
        *values(w)[field] = bad[field % 2];
        EXPECT_FALSE(calc::formatResult(w, "X Y Z", true).has_value()) << field;
        EXPECT_FALSE(calc::formatResult(w, "X Y Z", false).has_value()) << field;
    }
}

TEST(Calc, BadInputIsReportedAndNeverGivesAResult)
{
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    // Each row is arguments and a fragment that must appear in the error. Every row must exit with
    // 2, write nothing to standard output and write exactly one error line.
    const Case cases[] = {
        {{}, "no subcommand"},
        {{"rotate", "1"}, "unknown subcommand"},
        {{"euler", "XYW", "1", "2", "3"}, "unknown case"},
        {{"euler", "XXY", "1", "2", "3"}, "unknown case"},
        {{"euler", "X'YZ", "1", "2", "3"}, "unknown case"},
        // What the user gave is quoted with a terminal's control bytes escaped.
        {{"euler", "X\x1b[2JY\u009bZ", "1", "2", "3"}, "unknown case \"X\\x1b[2JY\\xc2\\x9bZ\""},
        {{"euler", "XYZ", "1", "2"}, "expected 3 values, got 2"},
        {{"line", "1", "0", "0", "30", "5"}, "expected 4 values, got 5"},
        {{"euler", "XYZ", "1", "2", "x"}, "\"x\" is not a number"},
        {{"euler", "XYZ", "1", "2", "3abc"}, "not a number"},
        {{"euler", "XYZ", "nan", "2", "3"}, "not a finite number"},
        {{"euler", "XYZ", "1e309", "2", "3"}, "not a finite number"},
        // Decimal numbers only: no other base, and the decimal point whatever the locale.
        {{"line", "0", "0", "1", "0x10"}, "\"0x10\" is not a number"},
        {{"euler", "XYZ", "0x1p4", "0", "0"}, "\"0x1p4\" is not a number"},
        {{"matrix", "1", "0", "0", "0", "1", "0", "0", "0", "0X1"}, "\"0X1\" is not a number"},
        {{"line", "0", "0", "1", "22,5"}, "\"22,5\" is not a number (decimals take a point: 22.5)"},
        {{"line", "0", "0", "1", "1e"}, "\"1e\" is not a number"},
        {{"line", "0", "0", "0", "30"}, "line direction is zero"},
        {{"matrix", "1", "0", "0", "0", "1", "0", "0", "0", "-1"}, "determinant -1"},
        {{"matrix", "1", "0.10", "0", "0", "1", "0", "0", "0", "1"}, "largest |T^T T - I| element 0.1,"},
        {{"matrix", "1e300", "0", "0", "0", "1", "0", "0", "0", "1"}, "not a rotation matrix: cells far beyond 1"},
        {{"--case", "ABC", "line", "1", "0", "0", "3"}, "unknown case"},
        {{"--bogus", "line"}, "unknown option"},
        {{"line", "1", "0", "0", "30", "--case"}, "--case needs a case name"},
        {{"formulas"}, "formulas takes one case name"},
        {{"formulas", "XYZ", "ZYZ"}, "formulas takes one case name"},
        {{"euler"}, "euler needs a case name and three angles"},
    };
    for (const Case &c : cases) {
        // Each case runs twice, in English and in Polish.
        const CalcResult r = calcRun(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(r.out.empty()) << c.message << ": " << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The same fault in Polish, in one line too.
        const CalcResult pl = calcRun(c.args, "", calc::Language::Polish);
        EXPECT_EQ(pl.code, 2);
        // The Polish message must differ from the English one, yet keep the program-name prefix
        // and stay on one line.
        EXPECT_NE(pl.err, r.err) << "no Polish form";
        EXPECT_EQ(pl.err.rfind("lumastra-calc: ", 0), 0u) << pl.err;
        EXPECT_EQ(std::count(pl.err.begin(), pl.err.end(), '\n'), 1) << pl.err;
    }
    // Within 1e-4 of a rotation is accepted.
    EXPECT_EQ(calcRun({"matrix", "1", "0.00001", "0", "0", "1", "0", "0", "0", "1"}).code, 0);
}

namespace {

std::vector<std::string> withCells(std::vector<std::string> args, const double t[9], int decimals)
{
    // Each of the nine cells is printed with a fixed number of decimals, the way a panel copy
    // shows them. For example, 0.8660254 at 2 decimals becomes "0.87".
    for (int c = 0; c < 9; ++c) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, t[c]);
        args.push_back(buf);
    }
    return args;
}

// The largest |T^T T - I| element of a printed matrix, and how far R^T T is from symmetric: T is
// R times a symmetric matrix when R is its nearest rotation.
double offOrthonormal(const std::vector<double> &r)
{
    // r is in row order. The inner sum is the dot product of columns i and j, that is (RᵀR)ij. The
    // result is its largest distance from the identity, 0 for an exact rotation.
    double worst = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double d = 0;
            for (int k = 0; k < 3; ++k)
                d += r[std::size_t(k * 3 + i)] * r[std::size_t(k * 3 + j)];
            worst = std::max(worst, std::fabs(d - (i == j ? 1 : 0)));
        }
    return worst;
}

double offSymmetric(const std::vector<double> &r, const double t[9])
{
    // p is Rᵀ times t, both in row order. For the nearest rotation R of t this product is
    // symmetric, so the largest gap between mirrored off-diagonal entries measures how far R is
    // from that.
    double p[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                p[i][j] += r[std::size_t(k * 3 + i)] * t[k * 3 + j];
    return std::max({std::fabs(p[0][1] - p[1][0]), std::fabs(p[0][2] - p[2][0]), std::fabs(p[1][2] - p[2][1])});
}

} // namespace

// A matrix written with n decimals is a rotation to its rounding: it is taken as the nearest
// rotation, with a note of how far that moved it; one further off is refused as before.
TEST(Calc, AMatrixWrittenToItsDecimalsIsTakenAsTheNearestRotation)
{
    // The prefix every acceptance note starts with. A refusal never starts with it.
    const std::string note =
        "lumastra-calc: the matrix is taken as the nearest rotation, which differs from it by up to ";
    struct Case {
        std::vector<std::string> cells;
        bool taken;
        // An empty message means the run must write nothing to standard error.
        const char *message; // in the note, or in the refusal
    };
    const Case cases[] = {
        // 30 degrees about z to two decimals, the zeros and the one written whole.
        {{"0.87", "-0.50", "0", "0.50", "0.87", "0", "0", "0", "1"}, true, "(largest |T^T T - I| element 0.0069"},
        {{"0.87", "-0.5", "0", "0.5", "0.87", "0", "0", "0", "1"}, true, "for cells rounded to 1 decimal)"},
        // Three decimals, once refused at its largest |T^T T - I| element 0.000739.
        {{"0.925", "0.018", "0.379", "0.163", "0.883", "-0.441", "-0.342", "0.470", "0.814"},
         true,
         "for cells rounded to 3 decimals)"},
        // A cell a tenth off, or a reflection: no rotation.
        {{"0.97", "-0.50", "0", "0.50", "0.87", "0", "0", "0", "1"}, false, "not a rotation matrix"},
        {{"0.87", "-0.50", "0", "0.50", "0.87", "0", "0", "0", "-1"}, false, "determinant -1"},
        // Whole numbers only: exact, so a rotation or nothing.
        {{"1", "1", "0", "0", "1", "0", "0", "0", "1"}, false, "largest |T^T T - I| element 1"},
        // Digits the doubles cannot tell from a rotation: no note.
        {{"0", "-1", "0", "1", "0", "0", "0", "0", "1"}, true, ""},
        {{"0.8660254037844386", "-0.5", "0", "0.5", "0.8660254037844386", "0", "0", "0", "1"}, true, ""},
    };
    // Taken cases exit with 0, refused ones with 2. An empty message expects zero error lines; a
    // non-empty one expects exactly one.
    for (const Case &c : cases) {
        std::vector<std::string> args = {"--json", "matrix"};
        args.insert(args.end(), c.cells.begin(), c.cells.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const CalcResult r = calcRun(args);
        EXPECT_EQ(r.code, c.taken ? 0 : 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), *c.message ? 1 : 0) << r.err;
        // With an empty message, find("") returns 0, so this check passes trivially and line
        // counting does the real work.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The note prefix must open standard error exactly when the matrix is taken and a note is
        // expected. A refusal must not look like a note.
        EXPECT_EQ(r.err.rfind(note, 0) == 0, c.taken && *c.message) << r.err;
        if (c.taken) {
            // Whatever was typed, the printed matrix itself must be orthonormal to 1e-6.
            EXPECT_LT(offOrthonormal(field(r.out, "matrix")), 1e-6) << r.out;
        }
    }

    // The panel's copies of random orientations, to one to six decimals: each is taken, as the
    // rotation nearest to it (R^T T symmetric), within its rounding of the orientation copied.
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> angle(-180, 180);
    int taken = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // The middle angle is halved into [-90, 90]. The truth matrix comes from the calculator's
        // own Euler output.
        const CalcResult truth = calcRun({"--json", "euler", "Z'Y'Z'", std::to_string(angle(rng)),
                                          std::to_string(angle(rng) / 2), std::to_string(angle(rng))});
        const std::vector<double> t0 = field(truth.out, "matrix");
        double t[9];
        std::copy(t0.begin(), t0.end(), t);
        // Trials cycle through 1 to 6 decimals, 50 trials each.
        const int decimals = 1 + trial % 6;
        // Half a unit in the last printed decimal. With 2 decimals it is 0.005, and printing moves
        // a cell by at most that much.
        const double half = 0.5 * std::pow(10.0, -decimals);
        double rounded[9];
        for (int c = 0; c < 9; ++c)
            rounded[c] = std::round(t[c] / (2 * half)) * 2 * half;
        const CalcResult r = calcRun(withCells({"--json", "matrix"}, t, decimals));
        ASSERT_EQ(r.code, 0) << r.err;
        const std::vector<double> got = field(r.out, "matrix");
        EXPECT_LT(offOrthonormal(got), 1e-6);
        EXPECT_LT(offSymmetric(got, rounded), 1e-6);
        for (int c = 0; c < 9; ++c)
            EXPECT_NEAR(got[std::size_t(c)], t[c], 2 * half + 1e-6) << decimals << " decimals, cell " << c;
        // Counts trials that produced a note; the check after the loop uses the count.
        taken += r.err.rfind(note, 0) == 0;

        // A cell a tenth off, at two decimals or more, is refused.
        if (decimals >= 2) {
            double off[9];
            std::copy(t, t + 9, off);
            // trial % 9 picks which cell to spoil. It moves 0.1 toward zero, and a zero cell moves
            // up, so no cell leaves [-1, 1].
            off[trial % 9] += off[trial % 9] > 0 ? -0.1 : 0.1;
            const CalcResult bad = calcRun(withCells({"matrix"}, off, decimals));
            EXPECT_EQ(bad.code, 2) << ::testing::PrintToString(withCells({"matrix"}, off, decimals));
            EXPECT_NE(bad.err.find("not a rotation matrix"), std::string::npos) << bad.err;
        }
    }
    EXPECT_GT(taken, 250); // a note for all but the rare copy that is a rotation to the doubles

    // One note per line of standard input, with the line's number; identify of a matrix alone too.
    const CalcResult batch = calcRun({"--json", "matrix", "-"}, "0 -1 0 1 0 0 0 0 1\n0.87 -0.50 0 0.50 0.87 0 0 0 1\n");
    EXPECT_EQ(batch.code, 0);
    EXPECT_EQ(batch.err.rfind("lumastra-calc: line 2: the matrix is taken as the nearest rotation", 0), 0u)
        << batch.err;
    EXPECT_EQ(std::count(batch.err.begin(), batch.err.end(), '\n'), 1) << batch.err;
    // identify with --matrix alone gives the same note, then still prints Euler angles.
    const CalcResult all = calcRun({"identify", "--matrix", "0.87", "-0.50", "0", "0.50", "0.87", "0", "0", "0", "1"});
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.err.rfind(note, 0), 0u) << all.err;
    EXPECT_NE(all.out.find("Euler angles X Y Z"), std::string::npos) << all.out;
}

TEST(Calc, HugeAnglesTurnByTheirExactRemainder)
{
    // An angle turns by its remainder by 360 degrees, taken from the written decimal exactly:
    // 10^n leaves 280 for every n from 3 on, which no binary number of 1e30 keeps (as a double it
    // leaves 120, as a double 16).
    struct Case {
        const char *angle, *remainder;
    };
    // 1000 mod 360 is 280, and 10 × 280 = 2800 is 280 mod 360 again, so every 10^n from n = 3
    // leaves 280. 7.2e21 is a multiple of 360, leaving the .5. -725 leaves -5: the sign follows
    // the angle.
    for (const Case c : {Case{"1e7", "280"}, Case{"1e30", "280"}, Case{"-1E+30", "-280"}, Case{"10000000.3", "280.3"},
                         Case{"123456789012.25", "12.25"}, Case{"7200000000000000000000.5", "0.5"}, Case{"3.6e2", "0"},
                         Case{"-725", "-5"}, Case{"1e38", "280"}, Case{"1e39", "280"}, Case{"-1e300", "-280"}}) {
        SCOPED_TRACE(c.angle);
        const CalcResult line = calcRun({"--json", "line", "1", "-2", "0.5", c.angle});
        ASSERT_EQ(line.code, 0) << line.err;
        // The outputs must match byte for byte, not just to a tolerance.
        EXPECT_EQ(line.out, calcRun({"--json", "line", "1", "-2", "0.5", c.remainder}).out);
        // Both the first and third Euler angles are huge, so the reduction is checked in two
        // argument positions.
        const CalcResult euler = calcRun({"--json", "euler", "Z'Y'Z'", c.angle, "20", c.angle});
        ASSERT_EQ(euler.code, 0) << euler.err;
        EXPECT_EQ(euler.out, calcRun({"--json", "euler", "Z'Y'Z'", c.remainder, "20", c.remainder}).out);
    }
    // By hand: 1e30 degrees about z is 80 degrees about -z (it printed 128.25).
    const CalcResult r = calcRun({"--json", "line", "0", "0", "1", "1e30"});
    // The remainder 280 about +z is reported as 80 about -z. The expected matrix in row order is
    // the turn by -80 about z.
    expectNear(field(r.out, "line"), {0, 0, -1}, 0);
    expectNear(field(r.out, "angle"), {80});
    const double c = std::cos(80 * std::numbers::pi / 180), s = std::sin(80 * std::numbers::pi / 180);
    expectNear(field(r.out, "matrix"), {c, s, 0, -s, c, 0, 0, 0, 1}, 1e-6);
}

TEST(Calc, NumbersAreTheSameInEveryLocale)
{
    // What the calculator reads and writes, first in the "C" locale, then in one with a decimal
    // comma: the program's copies and start options use the same code after the application
    // object has switched to the desktop's locale.
    const std::vector<std::vector<std::string>> runs = {
        {"--format", "text", "euler", "XYZ", "30", "20", "10.5"},
        {"--format", "json", "line", "0", "0", "1", "22.5"},
        {"--format", "latex", "euler", "XYZ", "30", "20", "10"},
        {"--format", "numpy", "euler", "Z'Y'Z'", "-0.25", "1e-3", "2.5E1"},
        {"--format", "matlab", "matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"},
        {"matrix", "1", "0.01", "0", "0", "1", "0", "0", "0", "1"},
        {"exercises", "--seed", "7"},
        {"--json", "exercises", "--seed", "7"},
        {"exercises", "--seed", "7", "--format", "moodle"},
        {"conventions", "euler", "XYZ", "30", "20", "10.5"},
        {"--json", "identify", "0.5", "0.25", "1e-1", "--rotvec", "0.1", "0.2", "0.3"},
    };
    // The reference results come from whatever locale the test starts in, before the decimal-comma
    // locale is tried.
    std::vector<CalcResult> plain;
    for (const auto &args : runs)
        plain.push_back(calcRun(args));
    const calc::Output output{
        rotation::computePanelValues(rotation::orientationFromEuler(rotation::Tkombinacja(7), true, 30, 20, 10),
                                     rotation::Tkombinacja(7), true),
        "X Y Z"};
    // The quaternion writer is called directly as well, so the library path is checked apart from
    // the command line. value() throws if the writer returns nothing.
    const std::string quaternion = calc::writeQuaternion(output).value();
    EXPECT_EQ(quaternion, "[0.951548524643789, 0.23929833774473, 0.189307857412, 0.0381345764748501]") << quaternion;

    const lumastra::test::CommaLocale comma;
    // The test is skipped, not failed, when the system cannot provide a decimal-comma locale.
    if (!comma.active())
        GTEST_SKIP() << comma.name();
    RecordProperty("locale", comma.name());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i][1] + " " + runs[i][2]);
        const CalcResult r = calcRun(runs[i]);
        EXPECT_EQ(r.code, plain[i].code) << r.err;
        // Code, output and errors must all be byte-identical to the runs made without the comma
        // locale.
        EXPECT_EQ(r.out, plain[i].out);
        EXPECT_EQ(r.err, plain[i].err);
    }
    EXPECT_EQ(calc::writeQuaternion(output).value(), quaternion);
}

TEST(Calc, BatchFromStandardInput)
{
    const CalcResult r =
        calcRun({"--json", "euler", "X Y Z", "-"}, "30 20 10\n# comment\n\n1 2\n120, 20, 10\nfoo 1 2\n");
    // One bad line makes the exit code 2, yet the good lines are still printed.
    EXPECT_EQ(r.code, 2);
    std::istringstream lines(r.out);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // Exactly two results: the lines that failed produced nothing on standard output.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_TRUE(jsoncheck::isJson(first)) << first;
    expectNear(field(first, "euler1"), {30, 20, 10});
    expectNear(field(second, "euler1"), {120, 20, 10});
    EXPECT_NE(r.err.find("line 4: expected 3 values, got 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 6: \"foo\" is not a number"), std::string::npos) << r.err;

    // Batch input also works with text output in Polish.
    const CalcResult ok = calcRun({"matrix", "-"}, "1 0 0 0 1 0 0 0 1\n", calc::Language::Polish);
    EXPECT_EQ(ok.code, 0);
    EXPECT_NE(ok.out.find("macierz kosinusów kierunkowych"), std::string::npos);
}

TEST(Calc, OverlongLinesAreOneErrorEach)
{
    // Line length is compared in bytes against 64 KiB.
    const std::size_t limit = 64 * 1024;
    const std::string identity = "1 0 0 0 1 0 0 0 1";
    // Pads the identity matrix with blanks to an exact length, so a line that is still valid sits
    // right at the limit.
    auto padded = [&](std::size_t length) { return identity + std::string(length - identity.size(), ' '); };
    struct Case {
        const char *name;
        std::string input;
        int results;
        std::string err;
    };
    // At exactly the limit the line is read whether or not a newline ends it. One byte over, it is
    // refused. A refused line does not stop later lines from being read, and a too-long comment
    // line is refused too.
    const Case cases[] = {
        {"at the limit", padded(limit) + "\n", 1, ""},
        {"at the limit, last line without newline", padded(limit), 1, ""},
        {"one over", padded(limit + 1) + "\n", 0, "lumastra-calc: line 1: too long\n"},
        {"over and without newline", identity + "\n" + padded(3 * limit), 1, "lumastra-calc: line 2: too long\n"},
        {"the lines after still count",
         identity + "\n" + padded(limit + 1) + "\n" + std::string(5 * limit, '#') + "\n" + identity + "\n1 2\n", 2,
         "lumastra-calc: line 2: too long\nlumastra-calc: line 3: too long\n"
         "lumastra-calc: line 5: expected 9 values, got 2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CalcResult r = calcRun({"--json", "matrix", "-"}, c.input);
        // Any error line means exit code 2.
        EXPECT_EQ(r.code, c.err.empty() ? 0 : 2);
        EXPECT_EQ(r.err, c.err);
        // results counts printed result lines: one per accepted matrix.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.results) << r.out;
    }
}

namespace {

// code stays -1 unless the child exits normally. maxRssMb and seconds describe the child, measured
// over the whole run.
struct ChildRun {
    int code = -1;
    std::string err;
    double maxRssMb = 0, seconds = 0;
};

// Runs the real calculator on `bytes` bytes of `fill` (and nothing else) through a pipe.
ChildRun runCalcOnPipe(std::vector<std::string> args, std::size_t bytes, char fill)
{
    // Any failure to create pipes or spawn the child returns a ChildRun with code -1.
    ChildRun run;
    int in[2], err[2];
    if (pipe(in) != 0 || pipe(err) != 0)
        return run;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child reads the stdin pipe, discards its output and writes errors to the err pipe.
    // Closing the parent's ends in the child lets it see end of input when the parent closes its
    // side.
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    // argv[0] is the build's calculator path. argv points into args, so args must outlive the
    // spawn.
    args.insert(args.begin(), LUMASTRA_CALC);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    // Its messages in English, whatever the language of the test's own environment.
    std::string english = "LANGUAGE=en";
    // LANGUAGE=en goes first and every inherited LANGUAGE entry is dropped, so only one remains.
    std::vector<char *> env{english.data()};
    for (char **e = environ; *e; ++e)
        if (std::string_view(*e).rfind("LANGUAGE=", 0) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    const int spawned = posix_spawn(&pid, LUMASTRA_CALC, &fa, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&fa);
    // The parent closes the child's ends right away. Otherwise the err pipe would never reach end
    // of file.
    close(in[0]);
    close(err[1]);
    if (spawned != 0) {
        close(in[1]);
        close(err[0]);
        return run;
    }
    // The calculator may end before it has read everything: no SIGPIPE for this process then.
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    // The input is sent 1 MiB at a time from one reusable buffer; the last write sends only what
    // remains.
    const std::string chunk(1 << 20, fill);
    for (std::size_t sent = 0; sent < bytes;) {
        const ssize_t n = write(in[1], chunk.data(), std::min(chunk.size(), bytes - sent));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += std::size_t(n);
    }
    // Closing the write end is what gives the child end of input.
    close(in[1]);
    std::signal(SIGPIPE, oldPipe);
    char buf[4096];
    // Reads until end of file. EINTR is retried, and any other error stops the reading.
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            run.err.append(buf, std::size_t(n));
        else if (errno != EINTR)
            break;
    close(err[0]);
    int status = 0;
    rusage ru{};
    // wait4 also collects the child's resource use. ru_maxrss is taken as kilobytes, so dividing
    // by 1024 gives megabytes.
    if (wait4(pid, &status, 0, &ru) == pid && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssMb = double(ru.ru_maxrss) / 1024;
    return run;
}

} // namespace

TEST(Calc, FiftyMegabyteLineKeepsMemoryFlat)
{
    // One line of 50 MB without a newline through a pipe, against the same program given nothing:
    // the line is reported once and read past, never held.
    const ChildRun empty = runCalcOnPipe({"matrix", "-"}, 0, '1');
    ASSERT_EQ(empty.code, 0) << empty.err;
    // 50u << 20 is 52,428,800 bytes of '1' with no newline.
    const ChildRun big = runCalcOnPipe({"matrix", "-"}, 50u << 20, '1');
    EXPECT_EQ(big.code, 2);
    EXPECT_EQ(big.err, "lumastra-calc: line 1: too long\n");
    // Peak memory may grow by less than 4 MB over the baseline, so the line cannot have been held
    // in memory.
    EXPECT_LT(big.maxRssMb - empty.maxRssMb, 4) << big.maxRssMb << " MB against " << empty.maxRssMb;
    RecordProperty("max_rss_mb", std::to_string(big.maxRssMb));
    RecordProperty("max_rss_mb_without_input", std::to_string(empty.maxRssMb));
    RecordProperty("seconds", std::to_string(big.seconds));
}

// The answer key of an exercise set: the tasks of the seed, with the answers that check right.
TEST(Calc, ExerciseAnswerKey)
{
    const CalcResult r = calcRun({"exercises", "--seed", "42", "--count", "6", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The tasks are drawn again from the same seed and count, so the printed lines can be compared
    // with them one by one in order.
    const auto set = rotation::drawTaskSet(42, 6);
    std::istringstream lines(r.out);
    std::string line;
    for (const rotation::Task &z : set) {
        ASSERT_TRUE(std::getline(lines, line));
        SCOPED_TRACE(line);
        EXPECT_TRUE(jsoncheck::isJson(line));
        const std::vector<double> t = field(line, "matrix");
        ASSERT_EQ(t.size(), 9u);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(t[std::size_t(i * 3 + j)], rotation::ClampUnit(z.matrix[j][i]), 1e-14);
        switch (z.kind) {
        case rotation::TaskKind::Reach:
            EXPECT_NE(line.find("\"kind\": \"reach\""), std::string::npos);
            EXPECT_NE(line.find("\"steps\": [{\"frame\": "), std::string::npos);
            break;
        case rotation::TaskKind::Euler: {
            EXPECT_NE(line.find("\"kind\": \"euler\""), std::string::npos);
            EXPECT_NE(line.find("\"case\": "), std::string::npos);
            // Both printed Euler sets must pass the task's own check, not just one of them.
            for (const char *set : {"euler1", "euler2"}) {
                const auto e = field(line, set);
                ASSERT_EQ(e.size(), 3u);
                EXPECT_TRUE(rotation::passes(z, rotation::eulerError(z, double(e[0]), double(e[1]), double(e[2]))));
            }
            break;
        }
        case rotation::TaskKind::Line: {
            EXPECT_NE(line.find("\"kind\": \"line\""), std::string::npos);
            const auto l = field(line, "line");
            ASSERT_EQ(l.size(), 3u);
            // lineError may return nothing; the ASSERT below then stops this task's checks.
            const auto err =
                rotation::lineError(z, {double(l[0]), double(l[1]), double(l[2])}, double(field(line, "angle").at(0)));
            ASSERT_TRUE(err.has_value());
            EXPECT_TRUE(rotation::passes(z, *err));
            break;
        }
        }
    }
    // No lines beyond one per task.
    EXPECT_FALSE(std::getline(lines, line));
    // The printed key names the seed and one answer per task.
    const CalcResult text = calcRun({"exercises", "--seed", "42", "--count", "6"});
    EXPECT_EQ(text.out.rfind("Exercises of seed 42 (6 tasks)", 0), 0u);
    std::size_t answers = 0;
    // ++p moves the search past each match, so every "answer: " is counted once.
    for (std::size_t p = 0; (p = text.out.find("answer: ", p)) != std::string::npos; ++p)
        ++answers;
    EXPECT_EQ(answers, 6u);

    struct Bad {
        std::vector<std::string> args;
        const char *message;
    };
    // A seed of -1 and 2^64 are both refused, as are counts of 0 and 101. The moodle format is
    // refused for anything other than exercises.
    const Bad bad[] = {
        {{"exercises"}, "exercises needs --seed SEED"},
        {{"exercises", "--seed"}, "--seed needs a value"},
        {{"exercises", "--seed", "-1"}, "the seed must be"},
        {{"exercises", "--seed", "18446744073709551616"}, "the seed must be"},
        {{"exercises", "--seed", "1", "--count", "0"}, "the count must be"},
        {{"exercises", "--seed", "1", "--count", "101"}, "the count must be"},
        {{"exercises", "--seed", "1", "extra"}, "exercises takes"},
        {{"exercises", "--seed", "1", "--format", "pdf"}, "exercises are written as text, json or moodle"},
        {{"--format", "moodle", "euler", "XYZ", "1", "2", "3"}, "the moodle format is for exercises only"},
    };
    for (const Bad &b : bad) {
        const CalcResult e = calcRun(b.args);
        EXPECT_EQ(e.code, 2) << b.message;
        EXPECT_TRUE(e.out.empty());
        EXPECT_NE(e.err.find(b.message), std::string::npos) << e.err;
        // Each refusal also has a Polish form that differs from the English one.
        EXPECT_NE(calcRun(b.args, "", calc::Language::Polish).err, e.err) << "no Polish form";
    }
}

namespace {

// What the calculator itself writes (standard output and error together) in an environment of
// the language variables alone.
std::string calcInEnvironment(const std::string &variables, const std::string &arguments)
{
    // env -u clears all four language variables before the case's own are set. 2>&1 merges both
    // streams into the one pipe.
    const std::string command =
        "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + variables + " " LUMASTRA_CALC " " + arguments + " 2>&1";
    FILE *p = popen(command.c_str(), "r");
    // A popen failure gives an empty string, so the later comparisons fail.
    if (!p)
        return {};
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        text.append(buf, n);
    pclose(p);
    return text;
}

bool hasPolishLetters(const std::string &s)
{
    // Each letter is a UTF-8 substring, so a match means at least one Polish-only letter is
    // present.
    for (const char *letter : {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"})
        if (s.find(letter) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The texts follow the language as the program's do: Polish where the environment names Polish,
// C or POSIX or nothing at all, English for any other language; the counts take their noun's form.
TEST(Calc, TextsFollowTheLanguage)
{
    struct Environment {
        const char *variables;
        bool polish;
    };
    // No variables or C gives Polish. LANGUAGE outranks LANG in both directions, and
    // LC_MESSAGES=pl outranks LANG=en. With LANGUAGE=fr:pl Polish is chosen, since pl is in the
    // list.
    const Environment environments[] = {
        {"", true},
        {"LANG=pl_PL.UTF-8", true},
        {"LC_ALL=C", true},
        {"LANG=en_GB.UTF-8", false},
        {"LANG=de_DE.UTF-8", false},
        {"LANG=pl_PL.UTF-8 LANGUAGE=en_US", false},
        {"LANG=en_US.UTF-8 LC_MESSAGES=pl_PL.UTF-8", true},
        {"LANGUAGE=fr:pl LANG=en_US.UTF-8", true},
    };
    for (const Environment &e : environments) {
        SCOPED_TRACE(e.variables);
        // Three runs per environment: a key, a refused number and the help text.
        const std::string key = calcInEnvironment(e.variables, "exercises --seed 3 --count 3");
        const std::string fault = calcInEnvironment(e.variables, "line 1 0 0 abc");
        const std::string help = calcInEnvironment(e.variables, "--help");
        if (e.polish) {
            EXPECT_EQ(key.rfind("Ćwiczenia z obrotów, ziarno 3 (3 zadania)\n", 0), 0u) << key;
            EXPECT_EQ(fault, "lumastra-calc: „abc” nie jest liczbą\n");
            EXPECT_EQ(help.rfind("Użycie:", 0), 0u) << help;
        } else {
            EXPECT_EQ(key.rfind("Exercises of seed 3 (3 tasks)\n", 0), 0u) << key;
            EXPECT_EQ(fault, "lumastra-calc: \"abc\" is not a number\n");
            EXPECT_EQ(help.rfind("Usage:", 0), 0u) << help;
        }
    }

    // Every word of a key in its language, over every kind of task.
    for (const calc::Language language : {calc::Language::Polish, calc::Language::English}) {
        const bool polish = language == calc::Language::Polish;
        const CalcResult key = calcRun({"exercises", "--seed", "2024", "--count", "6"}, "", language);
        ASSERT_EQ(key.code, 0);
        // Each English word must be absent from the Polish key and present in the English key.
        for (const char *english : {"answer", "about", "then", "Give", "Reach", "matrix", "line", "angle", " or "})
            EXPECT_EQ(key.out.find(english) == std::string::npos, polish) << english << "\n" << key.out;
        // Polish letters appear in the Polish key and never in the English one.
        EXPECT_EQ(hasPolishLetters(key.out), polish) << key.out;
        const CalcResult result = calcRun({"euler", "X Y Z", "30", "20", "10"}, "", language);
        EXPECT_EQ(hasPolishLetters(result.out), polish) << result.out;
        const CalcResult formulas = calcRun({"formulas", "Z'Y'Z'"}, "", language);
        EXPECT_EQ(formulas.out.find("zestaw") != std::string::npos, polish) << formulas.out;
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"turns", "Z 30", "X' -15"},
              {"--format", "latex", "turns", "Z 30", "X' -15"},
              {"--format", "numpy", "turns", "Z 30", "X' -15"},
              {"--format", "numpy", "euler", "X Y Z", "30", "20", "10"},
              {"conventions", "line", "0", "0", "1", "30"},
              {"identify", "30", "20", "10", "--quaternion", "0.2393", "0.1893", "0.0381", "0.9515"},
              {"identify", "--matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"}}) {
            const CalcResult r = calcRun(args, "", language);
            ASSERT_EQ(r.code, 0) << r.err;
            // Polish output must differ from the English output for the same arguments. English
            // output must contain no Polish letters.
            if (polish)
                EXPECT_NE(r.out, calcRun(args, "", calc::Language::English).out) << r.out;
            else
                EXPECT_FALSE(hasPolishLetters(r.out)) << r.out;
        }
    }
    struct Count {
        int n;
        const char *polish, *english;
    };
    // The Polish noun follows the number: 1 takes "zadanie"; 2, 4 and 22 take "zadania"; 5, 12,
    // 14, 25 and 100 take "zadań", since 12 to 14 do not count as ending in 2 to 4.
    const Count counts[] = {
        {1, "(1 zadanie)", "(1 task)"},     {2, "(2 zadania)", "(2 tasks)"},  {4, "(4 zadania)", "(4 tasks)"},
        {5, "(5 zadań)", "(5 tasks)"},      {12, "(12 zadań)", "(12 tasks)"}, {14, "(14 zadań)", "(14 tasks)"},
        {22, "(22 zadania)", "(22 tasks)"}, {25, "(25 zadań)", "(25 tasks)"}, {100, "(100 zadań)", "(100 tasks)"}};
    for (const Count &c : counts) {
        const std::vector<std::string> args{"exercises", "--seed", "1", "--count", std::to_string(c.n)};
        const std::string pl = calcRun(args, "", calc::Language::Polish).out;
        const std::string en = calcRun(args, "", calc::Language::English).out;
        // Only the first line is searched, where the header with the count stands.
        EXPECT_NE(pl.substr(0, pl.find('\n')).find(c.polish), std::string::npos) << pl.substr(0, pl.find('\n'));
        EXPECT_NE(en.substr(0, en.find('\n')).find(c.english), std::string::npos) << en.substr(0, en.find('\n'));
    }
}
