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
#include <fcntl.h>
#include <limits>
#include <numbers>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    for (const Case &c :
         {Case{"X Y Z", {30, 20, 10}, {-150, 160, -170}}, Case{"XYZ", {30, 20, 10}, {-150, 160, -170}},
          Case{"X'Y'Z'", {30, 20, 10}, {-150, 160, -170}}, Case{"Z'Y'Z'", {30, 20, 10}, {-150, -20, -170}},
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
    expectNear(field(r.out, "line"), {0, 0, 1}, 1e-3); // x, y tiny: cos 90 is not 0 in double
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
    for (const Case &c :
         {Case{{"1", "1", "0", "180"}, {r2, r2, 0}, 180}, Case{{"1", "-1", "0", "180"}, {r2, -r2, 0}, 180},
          Case{{"0", "0", "1", "-180"}, {0, 0, 1}, 180}, Case{{"1", "1", "1", "179.99"}, {r3, r3, r3}, 179.99},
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
    EXPECT_NE(text.out.find("kierunek (0.7071068, 0.7071068, 0), kąt 180\n"), std::string::npos) << text.out;
}

TEST(Calc, NonFiniteValueIsNeverPrintedAsAResult)
{
    using rotation::PanelValues;
    const auto m = rotation::orientationFromLine({1, 2, 3}, 40);
    ASSERT_TRUE(m.has_value());
    const PanelValues good = rotation::computePanelValues(*m, rotation::Tkombinacja(7), true);
    const auto json = calc::formatResult(good, "X Y Z", true);
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(jsoncheck::isJson(*json)) << *json;
    ASSERT_TRUE(calc::formatResult(good, "X Y Z", false).has_value());

    // Each printed value in turn made not finite.
    auto values = [](PanelValues &w) {
        std::vector<double *> v = {&w.line.x, &w.line.y, &w.line.z, &w.angle};
        for (int i = 0; i < 3; ++i)
            v.insert(v.end(), {&w.euler1[i], &w.euler2[i], &w.T[i][0], &w.T[i][1], &w.T[i][2]});
        return v;
    };
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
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
        {{"euler", "XYZ", "1e309", "2", "3"}, "not a finite number"},
        // Decimal numbers only: no other base, and the decimal point whatever the locale.
        {{"line", "0", "0", "1", "0x10"}, "\"0x10\" is not a number"},
        {{"euler", "XYZ", "0x1p4", "0", "0"}, "\"0x1p4\" is not a number"},
        {{"matrix", "1", "0", "0", "0", "1", "0", "0", "0", "0X1"}, "\"0X1\" is not a number"},
        {{"line", "0", "0", "1", "22,5"}, "\"22,5\" is not a number (decimals take a point: 22.5)"},
        {{"line", "0", "0", "1", "1e"}, "\"1e\" is not a number"},
        {{"line", "0", "0", "0", "30"}, "line direction is zero"},
        {{"matrix", "1", "0", "0", "0", "1", "0", "0", "0", "-1"}, "determinant -1"},
        {{"matrix", "1", "0.01", "0", "0", "1", "0", "0", "0", "1"}, "largest |T^T T - I| element 0.01"},
        {{"--case", "ABC", "line", "1", "0", "0", "3"}, "unknown case"},
        {{"--bogus", "line"}, "unknown option"},
        {{"line", "1", "0", "0", "30", "--case"}, "--case needs a case name"},
        {{"formulas"}, "formulas takes one case name"},
        {{"formulas", "XYZ", "ZYZ"}, "formulas takes one case name"},
        {{"euler"}, "euler needs a case name and three angles"},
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

TEST(Calc, HugeAnglesTurnByTheirExactRemainder)
{
    // An angle turns by its remainder by 360 degrees, taken from the written decimal exactly:
    // 10^n leaves 280 for every n from 3 on, which no binary number of 1e30 keeps (as a double it
    // leaves 120, as a double 16).
    struct Case {
        const char *angle, *remainder;
    };
    for (const Case c : {Case{"1e7", "280"}, Case{"1e30", "280"}, Case{"-1E+30", "-280"}, Case{"10000000.3", "280.3"},
                         Case{"123456789012.25", "12.25"}, Case{"7200000000000000000000.5", "0.5"}, Case{"3.6e2", "0"},
                         Case{"-725", "-5"}, Case{"1e38", "280"}}) {
        SCOPED_TRACE(c.angle);
        const CalcResult line = calcRun({"--json", "line", "1", "-2", "0.5", c.angle});
        ASSERT_EQ(line.code, 0) << line.err;
        EXPECT_EQ(line.out, calcRun({"--json", "line", "1", "-2", "0.5", c.remainder}).out);
        const CalcResult euler = calcRun({"--json", "euler", "Z'Y'Z'", c.angle, "20", c.angle});
        ASSERT_EQ(euler.code, 0) << euler.err;
        EXPECT_EQ(euler.out, calcRun({"--json", "euler", "Z'Y'Z'", c.remainder, "20", c.remainder}).out);
    }
    // By hand: 1e30 degrees about z is 80 degrees about -z (it printed 128.25).
    const CalcResult r = calcRun({"--json", "line", "0", "0", "1", "1e30"});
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
    std::vector<CalcResult> plain;
    for (const auto &args : runs)
        plain.push_back(calcRun(args));
    const calc::Output output{
        rotation::computePanelValues(rotation::orientationFromEuler(rotation::Tkombinacja(7), true, 30, 20, 10),
                                     rotation::Tkombinacja(7), true),
        "X Y Z "};
    calc::TextStyle semicolons; // as the window's style where the desktop writes a decimal comma
    semicolons.listSeparator = "; ";
    const std::string quaternion = calc::writeQuaternion(output, semicolons).value();
    EXPECT_NE(quaternion.find("(0.951548524643789, 0.23929833774473, 0.189307857412, 0.0381345764748501)"),
              std::string::npos)
        << quaternion;

    const lumastra::test::CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << comma.name();
    RecordProperty("locale", comma.name());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i][1] + " " + runs[i][2]);
        const CalcResult r = calcRun(runs[i]);
        EXPECT_EQ(r.code, plain[i].code) << r.err;
        EXPECT_EQ(r.out, plain[i].out);
        EXPECT_EQ(r.err, plain[i].err);
    }
    EXPECT_EQ(calc::writeQuaternion(output, semicolons).value(), quaternion);
}

TEST(Calc, BatchFromStandardInput)
{
    const CalcResult r =
        calcRun({"--json", "euler", "X Y Z", "-"}, "30 20 10\n# comment\n\n1 2\n120, 20, 10\nfoo 1 2\n");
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

TEST(Calc, OverlongLinesAreOneErrorEach)
{
    const std::size_t limit = 64 * 1024;
    const std::string identity = "1 0 0 0 1 0 0 0 1";
    auto padded = [&](std::size_t length) { return identity + std::string(length - identity.size(), ' '); };
    struct Case {
        const char *name;
        std::string input;
        int results;
        std::string err;
    };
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
        EXPECT_EQ(r.code, c.err.empty() ? 0 : 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.results) << r.out;
    }
}

namespace {

struct ChildRun {
    int code = -1;
    std::string err;
    double maxRssMb = 0, seconds = 0;
};

// Runs the real calculator on `bytes` bytes of `fill` (and nothing else) through a pipe.
ChildRun runCalcOnPipe(std::vector<std::string> args, std::size_t bytes, char fill)
{
    ChildRun run;
    int in[2], err[2];
    if (pipe(in) != 0 || pipe(err) != 0)
        return run;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    args.insert(args.begin(), LUMASTRA_CALC);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, LUMASTRA_CALC, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(err[1]);
    if (spawned != 0) {
        close(in[1]);
        close(err[0]);
        return run;
    }
    // The calculator may end before it has read everything: no SIGPIPE for this process then.
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    const std::string chunk(1 << 20, fill);
    for (std::size_t sent = 0; sent < bytes;) {
        const ssize_t n = write(in[1], chunk.data(), std::min(chunk.size(), bytes - sent));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += std::size_t(n);
    }
    close(in[1]);
    std::signal(SIGPIPE, oldPipe);
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            run.err.append(buf, std::size_t(n));
        else if (errno != EINTR)
            break;
    close(err[0]);
    int status = 0;
    rusage ru{};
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
    const ChildRun big = runCalcOnPipe({"matrix", "-"}, 50u << 20, '1');
    EXPECT_EQ(big.code, 2);
    EXPECT_EQ(big.err, "lumastra-calc: line 1: too long\n");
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
            const auto err =
                rotation::lineError(z, {double(l[0]), double(l[1]), double(l[2])}, double(field(line, "angle").at(0)));
            ASSERT_TRUE(err.has_value());
            EXPECT_TRUE(rotation::passes(z, *err));
            break;
        }
        }
    }
    EXPECT_FALSE(std::getline(lines, line));
    // The printed key names the seed and one answer per task.
    const CalcResult text = calcRun({"exercises", "--seed", "42", "--count", "6"});
    EXPECT_EQ(text.out.rfind("Exercises of seed 42 (6 tasks)", 0), 0u);
    std::size_t answers = 0;
    for (std::size_t p = 0; (p = text.out.find("answer: ", p)) != std::string::npos; ++p)
        ++answers;
    EXPECT_EQ(answers, 6u);

    struct Bad {
        std::vector<std::string> args;
        const char *message;
    };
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
    }
}
