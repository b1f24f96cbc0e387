// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The output formats: NumPy and MATLAB read back to the stored values, the quaternion rebuilds the
// matrix, LaTeX is well formed, hidden groups stay hidden, and --format is read like --json.
#include "calc/calc.h"
#include "calc/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace {

std::string calcOut(std::vector<std::string> args, int *code = nullptr)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int c = calc::run(args, in, out, err, calc::Language::Polish); // the words the tests quote
    if (code)
        *code = c;
    else
        EXPECT_EQ(c, 0) << err.str();
    return out.str();
}

// Every number in a text, in order, read as a double (integers inside names like "euler1" or
// "alpha_1" are skipped by requiring a number to start a token).
std::vector<double> floatsIn(const std::string &text)
{
    static const std::regex number(R"re((^|[\s\[(,=;])(-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?)(?=[\s\]),;^}]))re");
    std::vector<double> v;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        v.push_back(std::strtod((*it)[2].str().c_str(), nullptr));
    return v;
}

// The orientations the tests go through: ordinary, half turns (w = 0), near the identity, the
// identity, and one whose cosines include rounding residues.
const std::vector<std::vector<std::string>> kInputs = {
    {"euler", "Z'Y'Z'", "30", "20", "10"},
    {"euler", "XYZ", "-170", "85", "3.3"},
    {"line", "1", "1", "0", "180"},
    {"line", "0", "0", "1", "-180"},
    {"line", "0", "0", "1", "180"},
    {"euler", "XYZ", "180", "0", "0"},
    {"line", "1", "2", "3", "0.01"},
    {"line", "0", "0", "1", "90"},
    {"matrix", "1", "0", "0", "0", "1", "0", "0", "0", "1"},
};

std::string label(const std::vector<std::string> &in)
{
    std::string s;
    for (const auto &a : in)
        s += a + ' ';
    return s;
}

} // namespace

TEST(Formats, NumpyAndMatlabReadBackAsTheStoredValues)
{
    for (const auto &input : kInputs) {
        SCOPED_TRACE(label(input));
        // The JSON numbers are the same shortest texts.
        std::vector<std::string> args = {"--json"};
        args.insert(args.end(), input.begin(), input.end());
        const std::vector<double> stored = floatsIn(calcOut(args));
        ASSERT_EQ(stored.size(), 9u + 3 + 1 + 3 + 3 + 4);

        for (const char *format : {"numpy", "matlab"}) {
            SCOPED_TRACE(format);
            args = {"--format", format};
            args.insert(args.end(), input.begin(), input.end());
            const std::string out = calcOut(args);
            // NumPy's text runs as it stands: it imports what it uses first.
            EXPECT_EQ(out.rfind(std::string(format) == "numpy" ? "import numpy as np\nT = np.array([[" : "T = [", 0),
                      0u)
                << out;
            EXPECT_EQ(floatsIn(out), stored) << out;
            // Shortest: one digit less would not read back (checked on every written number).
            const std::regex decimal(R"(-?\d+\.\d+(e[-+]\d+)?)");
            for (auto it = std::sregex_iterator(out.begin(), out.end(), decimal); it != std::sregex_iterator(); ++it) {
                const std::string n = it->str();
                const double v = std::strtod(n.c_str(), nullptr);
                char shorter[400];
                std::string d;
                for (char ch : n.substr(0, n.find('e')))
                    if (ch >= '0' && ch <= '9')
                        d += ch;
                const int digits = int(d.size() - std::min(d.find_first_not_of('0'), d.size()));
                if (digits <= 1)
                    continue;
                std::snprintf(shorter, sizeof shorter, "%.*g", digits - 1, v);
                char known[64];
                std::snprintf(known, sizeof known, "%.15g", v);
                EXPECT_NE(std::strtod(shorter, nullptr), std::strtod(known, nullptr)) << n << " could be " << shorter;
            }
        }
    }
    EXPECT_EQ(calc::shortestText(-0.0), "0");
    EXPECT_EQ(calc::shortestText(100), "100");
    EXPECT_EQ(calc::shortestText(0.1), "0.1");
    EXPECT_EQ(calc::shortestText(-4.37113883e-08), "-4.37113883e-08");
    // No more digits than a double holds: the rounding of the last one or two goes.
    EXPECT_EQ(calc::shortestText(29.999999999999996), "30");
    EXPECT_EQ(calc::shortestText(0.30000000000000004), "0.3");
    EXPECT_EQ(calc::shortestText(0.009999999999999998), "0.01");
    EXPECT_EQ(calc::shortestText(std::sqrt(3.0) / 2), "0.866025403784439");
    EXPECT_EQ(calc::shortestText(1e-300), "1e-300");
}

TEST(Formats, QuaternionScalarFirstRebuildsTheMatrix)
{
    for (const auto &input : kInputs) {
        SCOPED_TRACE(label(input));
        std::vector<std::string> args = {"--json"};
        args.insert(args.end(), input.begin(), input.end());
        const std::vector<double> v = floatsIn(calcOut(args));
        ASSERT_EQ(v.size(), 23u);
        const double *T = v.data(), *line = v.data() + 9, *q = v.data() + 19;
        const double w = q[0], x = q[1], y = q[2], z = q[3];
        EXPECT_GE(w, 0);
        EXPECT_NEAR(w * w + x * x + y * y + z * z, 1, 1e-6);
        const double R[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                             2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                             2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(R[k], T[k], 2e-6) << "element " << k;
        // A half turn: the vector part lies along the shown line, not against it, also where the
        // double angle pi leaves w at 4e-8.
        if (v[12] == 180) {
            EXPECT_NEAR(w, 0, 1e-7);
            EXPECT_GT(x * line[0] + y * line[1] + z * line[2], 0.99);
        }
    }
    // Half turns about an axis whose cells say the other way round by rounding only, by hand:
    // (cos 90, sin 90 times the axis), the axis as the line shows it.
    for (const auto &[input, quaternion] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"line", "0", "0", "1", "180"}, "(0, 0, 0, 1)"}, {{"euler", "XYZ", "180", "0", "0"}, "(0, 1, 0, 0)"}}) {
        const std::string text = calcOut(input);
        EXPECT_NE(text.find("część skalarna pierwsza: " + quaternion + "\n"), std::string::npos) << text;
    }
    // The identity is exactly (1, 0, 0, 0).
    const std::string text = calcOut({"line", "0", "0", "1", "0"});
    EXPECT_NE(text.find("część skalarna pierwsza: (1, 0, 0, 0)\n"), std::string::npos) << text;
}

TEST(Formats, LatexIsWellFormedWithFourDecimals)
{
    for (const auto &input : kInputs) {
        SCOPED_TRACE(label(input));
        std::vector<std::string> args = {"--format=latex"};
        args.insert(args.end(), input.begin(), input.end());
        const std::string out = calcOut(args);
        // Environments close in the reverse order they open; display math and braces pair up.
        std::vector<std::string> open;
        const std::regex env(R"(\\(begin|end)\{([a-z*]+)\}|\\\[|\\\]|[{}])");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), env); it != std::sregex_iterator(); ++it) {
            const std::string t = it->str();
            if (t == "\\[" || t == "{" || (*it)[1] == "begin") {
                open.push_back(t == "{" ? "{" : t == "\\[" ? "\\[" : (*it)[2].str());
            } else {
                const std::string want = t == "}" ? "{" : t == "\\]" ? "\\[" : (*it)[2].str();
                ASSERT_FALSE(open.empty()) << t << " closes nothing in\n" << out;
                EXPECT_EQ(open.back(), want) << out;
                open.pop_back();
            }
        }
        EXPECT_TRUE(open.empty()) << out;
        // The package it needs is named in a comment first; the two Euler sets are rows of their own.
        EXPECT_EQ(out.find("% wymaga pakietu amsmath: \\usepackage{amsmath}\n\\[\nT = \\begin{bmatrix}\n"), 0u) << out;
        EXPECT_NE(out.find(") \\\\\n(\\alpha_2, \\beta_2, \\gamma_2) &= ("), std::string::npos) << out;
        EXPECT_TRUE(std::regex_search(out, std::regex(R"(\n-?\d\.\d{4} & -?\d\.\d{4} & -?\d\.\d{4} \\\\\n)"))) << out;
        EXPECT_NE(out.find("\\theta = "), std::string::npos);
        EXPECT_NE(out.find("q = (w, x, y, z) = ("), std::string::npos);
        EXPECT_EQ(out.find("-0.0000"), std::string::npos) << out;
    }
}

TEST(Formats, HiddenGroupsAreNeverWritten)
{
    const auto m = rotation::orientationFromLine({1, 2, 3}, 40);
    ASSERT_TRUE(m.has_value());
    calc::Output all{rotation::computePanelValues(*m, rotation::Tkombinacja(7), true), "X Y Z"};
    struct Case {
        bool matrix, line, euler;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        calc::Output o = all;
        o.matrix = c.matrix;
        o.line = c.line;
        o.euler = c.euler;
        for (calc::Format f :
             {calc::Format::Text, calc::Format::Json, calc::Format::Latex, calc::Format::Numpy, calc::Format::Matlab}) {
            const std::string out = calc::write(o, f).value();
            SCOPED_TRACE(out);
            const std::vector<double> v = floatsIn(out);
            // Only the shown values' numbers remain, and never the quaternion.
            const std::size_t want = (c.matrix ? 9 : 0) + (c.line ? 4 : 0) + (c.euler ? 6 : 0);
            EXPECT_EQ(v.size(), want);
            EXPECT_EQ(out.find("kwaternion"), std::string::npos);
            EXPECT_EQ(out.find("quaternion"), std::string::npos);
            EXPECT_EQ(out.find("q_wxyz"), std::string::npos);
            EXPECT_EQ(out.find("q = "), std::string::npos);
        }
        EXPECT_FALSE(calc::writeQuaternion(o).has_value());
    }
    // The four numbers alone, as a list that pastes into Python, MATLAB or JSON.
    EXPECT_TRUE(
        std::regex_match(calc::writeQuaternion(all).value(), std::regex(R"(\[0\.\d+, -?0\.\d+, -?0\.\d+, -?0\.\d+\])")))
        << calc::writeQuaternion(all).value();
}

TEST(Formats, FormatOptionAndItsErrors)
{
    // --json stays a synonym; the last format given counts.
    EXPECT_EQ(calcOut({"--json", "line", "1", "0", "0", "30"}),
              calcOut({"--format", "text", "--format=json", "line", "1", "0", "0", "30"}));
    EXPECT_EQ(calcOut({"--format", "json", "formulas", "XYZ"}), calcOut({"--json", "formulas", "XYZ"}));
    struct Bad {
        std::vector<std::string> args;
        const char *message;
    };
    for (const Bad &b : {Bad{{"--format", "csv", "line", "1", "0", "0", "3"}, "unknown format \"csv\""},
                         Bad{{"line", "1", "0", "0", "3", "--format"}, "--format needs a format name"},
                         Bad{{"--format=latex", "formulas", "XYZ"}, "text or JSON only"},
                         Bad{{"--format", "numpy", "exercises", "--seed", "1"}, "text, JSON or Moodle XML only"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(calc::run(b.args, in, out, err), 2);
        EXPECT_TRUE(out.str().empty());
        const std::string e = err.str();
        EXPECT_NE(e.find(b.message), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1);
    }
}
