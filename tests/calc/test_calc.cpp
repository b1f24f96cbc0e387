// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line calculator: good runs against worked examples, and every class of bad input.
#include "calc/calc.h"
#include "calc/fuzz/JsonCheck.h"
#include "lumastra_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

struct CalcResult {
    int code;
    std::string out, err;
};

CalcResult calcRun(std::vector<std::string> args, const std::string &input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = calc::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

// The numbers of a JSON array field, e.g. "euler1": [a, b, c].
std::vector<double> field(const std::string &json, const std::string &name)
{
    const auto p = json.find("\"" + name + "\": ");
    EXPECT_NE(p, std::string::npos) << name;
    std::vector<double> v;
    if (p == std::string::npos)
        return v;
    std::string rest = json.substr(p + name.size() + 4);
    if (rest[0] != '[')
        return {std::stod(rest)};
    std::size_t e = 0;
    for (int depth = 0; e < rest.size(); ++e) {
        depth += rest[e] == '[' ? 1 : rest[e] == ']' ? -1 : 0;
        if (depth == 0)
            break;
    }
    rest = rest.substr(0, e);
    for (char &c : rest)
        if (c == '[' || c == ']' || c == ',')
            c = ' ';
    std::istringstream in(rest);
    double x;
    while (in >> x)
        v.push_back(x);
    return v;
}

void expectNear(const std::vector<double> &got, std::vector<double> want, double eps = 2e-4)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], eps) << "element " << i;
}

} // namespace

TEST(Calc, EulerWorkedExamples)
{
    struct Case {
        const char *name;
        std::vector<double> e1, e2;
    };
    for (const Case &c : {Case{"X Y Z", {30, 20, 10}, {-150, 160, -170}},
                          Case{"XYZ", {30, 20, 10}, {-150, 160, -170}},
                          Case{"X'Y'Z'", {30, 20, 10}, {-150, 160, -170}},
                          Case{"Z'Y'Z'", {30, 20, 10}, {-150, -20, -170}},
                          Case{"ZYZ", {-150, -20, -170}, {30, 20, 10}}}) {
        SCOPED_TRACE(c.name);
        const CalcResult r = calcRun({"--json", "euler", c.name, "30", "20", "10"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(r.err.empty());
        expectNear(field(r.out, "euler1"), c.e1);
        expectNear(field(r.out, "euler2"), c.e2);
    }
    const CalcResult r = calcRun({"--json", "euler", "X Y Z", "30", "20", "10"});
    EXPECT_EQ(r.out.find("{\"matrix\": [["), 0u) << r.out;
    EXPECT_NE(r.out.find(", \"case\": \"X Y Z \", \"euler1\": ["), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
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
    expectNear(field(r.out, "line"), {0, 0, 0}, 0);
    expectNear(field(r.out, "euler2"), {0, 0, 0}, 0);

    // Turn by +90 about Z given as a matrix; Euler sets for another case on request.
    r = calcRun({"--json", "--case", "Z'Y'Z'", "matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"case\": \"Z'Y'Z'\""), std::string::npos);
    expectNear(field(r.out, "line"), {0, 0, 1}, 1e-3); // x, y tiny: cos 90 is not 0 in float
    expectNear(field(r.out, "angle"), {90});

    // Text output and the formulas.
    r = calcRun({"euler", "X Y Z", "30", "20", "10"});
    EXPECT_NE(r.out.find("kąty Eulera X Y Z"), std::string::npos);
    r = calcRun({"formulas", "X Y Z"});
    EXPECT_NE(r.out.find("α (zestaw 1) = atan2(oz, az)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("β = atan2(-nz, oz sin α + az cos α)"), std::string::npos);
    EXPECT_NE(r.out.find("γ = atan2(-ox cos α + ax sin α, oy cos α - ay sin α)"), std::string::npos);
    r = calcRun({"formulas", "Z Y Z"});
    EXPECT_NE(r.out.find("α (zestaw 1) = atan2(-oz, nz)"), std::string::npos) << r.out;
}

TEST(Calc, HelpAndVersion)
{
    const CalcResult help = calcRun({"--help"});
    EXPECT_EQ(help.code, 0);
    ASSERT_FALSE(help.out.empty());
    EXPECT_EQ(help.out.back(), '\n');
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    const CalcResult version = calcRun({"line", "--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "lumastra-calc " LUMASTRA_VERSION "\n");
}

TEST(Calc, HalfTurnsGiveTheLineThatReproducesTheMatrix)
{
    const double r2 = std::sqrt(0.5), r3 = std::sqrt(1.0 / 3);
    struct Case {
        std::vector<std::string> values;
        std::vector<double> line;
        double angle;
    };
    for (const Case &c : {Case{{"1", "1", "0", "180"}, {r2, r2, 0}, 180},
                          Case{{"1", "-1", "0", "180"}, {r2, -r2, 0}, 180},
                          Case{{"0", "0", "1", "-180"}, {0, 0, 1}, 180},
                          Case{{"1", "1", "1", "179.99"}, {r3, r3, r3}, 179.99},
                          Case{{"-1", "-1", "-1", "179.99"}, {-r3, -r3, -r3}, 179.99}}) {
        SCOPED_TRACE(c.values[0] + " " + c.values[1] + " " + c.values[2] + " " + c.values[3]);
        std::vector<std::string> args = {"--json", "line"};
        args.insert(args.end(), c.values.begin(), c.values.end());
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(jsoncheck::isJson(r.out)) << r.out;
        expectNear(field(r.out, "line"), c.line, 1e-6);
        expectNear(field(r.out, "angle"), {c.angle}, 1e-4);
    }
    const CalcResult text = calcRun({"line", "1", "1", "0", "180"});
    EXPECT_NE(text.out.find("kierunek (0.7071068, 0.7071068, 0), kąt 180\n"), std::string::npos)
        << text.out;
}

TEST(Calc, NonFiniteValueIsNeverPrintedAsAResult)
{
    using rotation::WartosciPaneli;
    const auto m = rotation::orientacja_z_prostej({1, 2, 3}, 40);
    ASSERT_TRUE(m.has_value());
    const WartosciPaneli good = rotation::wartosci_paneli(*m, rotation::Tkombinacja(7), true);
    const auto json = calc::formatResult(good, "X Y Z", true);
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(jsoncheck::isJson(*json)) << *json;
    ASSERT_TRUE(calc::formatResult(good, "X Y Z", false).has_value());

    // Each printed value in turn made not finite.
    auto values = [](WartosciPaneli &w) {
        std::vector<float *> v = {&w.prosta.x, &w.prosta.y, &w.prosta.z, &w.kat};
        for (int i = 0; i < 3; ++i)
            v.insert(v.end(), {&w.euler1[i], &w.euler2[i], &w.T[i][0], &w.T[i][1], &w.T[i][2]});
        return v;
    };
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (std::size_t field = 0; field < 19; ++field) {
        WartosciPaneli w = good;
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
    const Case cases[] = {
        {{}, "no subcommand"},
        {{"rotate", "1"}, "unknown subcommand"},
        {{"euler", "XYW", "1", "2", "3"}, "unknown case"},
        {{"euler", "XXY", "1", "2", "3"}, "unknown case"},
        {{"euler", "X'YZ", "1", "2", "3"}, "unknown case"},
        {{"euler", "XYZ", "1", "2"}, "expected 3 values, got 2"},
        {{"line", "1", "0", "0", "30", "5"}, "expected 4 values, got 5"},
        {{"euler", "XYZ", "1", "2", "x"}, "\"x\" is not a number"},
        {{"euler", "XYZ", "1", "2", "3abc"}, "not a number"},
        {{"euler", "XYZ", "nan", "2", "3"}, "not a finite number"},
        {{"euler", "XYZ", "1e39", "2", "3"}, "not a finite number"},
        {{"line", "0", "0", "0", "30"}, "line direction is zero"},
        {{"matrix", "1", "0", "0", "0", "1", "0", "0", "0", "-1"}, "determinant -1"},
        {{"matrix", "1", "0.01", "0", "0", "1", "0", "0", "0", "1"}, "largest |T^T T - I| element 0.01"},
        {{"--case", "ABC", "line", "1", "0", "0", "3"}, "unknown case"},
        {{"--bogus", "line"}, "unknown option"},
    };
    for (const Case &c : cases) {
        const CalcResult r = calcRun(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(r.out.empty()) << c.message << ": " << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Within 1e-4 of a rotation is accepted.
    EXPECT_EQ(calcRun({"matrix", "1", "0.00001", "0", "0", "1", "0", "0", "0", "1"}).code, 0);
}

TEST(Calc, BatchFromStandardInput)
{
    const CalcResult r = calcRun({"--json", "euler", "X Y Z", "-"},
                          "30 20 10\n# comment\n\n1 2\n120, 20, 10\nfoo 1 2\n");
    EXPECT_EQ(r.code, 2);
    std::istringstream lines(r.out);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_TRUE(jsoncheck::isJson(first)) << first;
    expectNear(field(first, "euler1"), {30, 20, 10});
    expectNear(field(second, "euler1"), {120, 20, 10});
    EXPECT_NE(r.err.find("line 4: expected 3 values, got 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 6: \"foo\" is not a number"), std::string::npos) << r.err;

    const CalcResult ok = calcRun({"matrix", "-"}, "1 0 0 0 1 0 0 0 1\n");
    EXPECT_EQ(ok.code, 0);
    EXPECT_NE(ok.out.find("macierz kosinusów kierunkowych"), std::string::npos);
}
