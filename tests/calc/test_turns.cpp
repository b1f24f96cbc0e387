// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// lumastra-calc turns against a composition of its own (quaternions, in double) over random
// sequences: every matrix on the way, the product, and the base-only and own-only sequences it
// prints; the same product in every format; bad input.
#include "calc/calc.h"
#include "calc/fuzz/JsonCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace {

struct CalcResult {
    int code;
    std::string out, err;
};

CalcResult calcRun(const std::vector<std::string> &args)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int code = calc::run(args, in, out, err, calc::Language::Polish); // the words the tests quote
    return {code, out.str(), err.str()};
}

// ---- an independent composition: unit quaternions (w, x, y, z) ----

using Quat = std::array<double, 4>;

Quat times(const Quat &a, const Quat &b)
{
    return {
        a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3], a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
        a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1], a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

// A turn as a word list reads it: "X -15", "Y' 40", "line 1 2 0 30", "line' ...".
struct Turn {
    Quat q;
    bool own;
};

Turn readTurn(const std::string &text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string name;
    in >> name;
    const bool own = name.back() == '\'';
    if (own)
        name.pop_back();
    double v[3] = {0, 0, 0}, degrees = 0;
    if (name == "line")
        in >> v[0] >> v[1] >> v[2];
    else
        v[name[0] - 'X'] = 1;
    in >> degrees;
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double h = degrees * std::numbers::pi / 360;
    return {{std::cos(h), v[0] / n * std::sin(h), v[1] / n * std::sin(h), v[2] / n * std::sin(h)}, own};
}

Quat compose(const std::vector<std::string> &turns, std::vector<Quat> *after = nullptr)
{
    Quat q{1, 0, 0, 0};
    for (const std::string &t : turns) {
        const Turn r = readTurn(t);
        q = r.own ? times(q, r.q) : times(r.q, q); // own axes on the right, base axes on the left
        if (after)
            after->push_back(q);
    }
    return q;
}

// T row by row: its columns are the turned base axes.
std::vector<double> matrixOf(const Quat &q)
{
    const auto [w, x, y, z] = q;
    return {1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     2 * (x * z + w * y),
            2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (y * z - w * x),
            2 * (x * z - w * y),     2 * (y * z + w * x),     1 - 2 * (x * x + y * y)};
}

// ---- reading the output ----

// The numbers of a JSON array value starting at `from`.
std::vector<double> numbersAt(const std::string &s, std::size_t from)
{
    std::vector<double> v;
    int depth = 0;
    for (std::size_t p = from; p < s.size();) {
        const char c = s[p];
        if (c == '[' || c == ']') {
            depth += c == '[' ? 1 : -1;
            ++p;
            if (depth == 0)
                break;
        } else if (c == ',' || c == ' ' || c == ';') {
            ++p;
        } else {
            std::size_t used = 0;
            v.push_back(std::stod(s.substr(p), &used));
            p += used;
        }
    }
    return v;
}

std::vector<std::vector<double>> allMatrices(const std::string &json, const std::string &key)
{
    std::vector<std::vector<double>> all;
    for (std::size_t p = json.find(key); p != std::string::npos; p = json.find(key, p + 1))
        all.push_back(numbersAt(json, p + key.size()));
    return all;
}

std::vector<std::string> strings(const std::string &json, const std::string &key)
{
    std::vector<std::string> v;
    std::size_t p = json.find(key);
    if (p == std::string::npos)
        return v;
    const std::size_t end = json.find(']', p);
    for (p = json.find('"', p + key.size()); p < end; p = json.find('"', p + 1)) {
        const std::size_t close = json.find('"', p + 1);
        v.push_back(json.substr(p + 1, close - p - 1));
        p = close;
    }
    return v;
}

void expectSame(const std::vector<double> &got, const std::vector<double> &want, const std::string &what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 2e-6) << what << ", element " << i;
}

// A random sequence: axes about either frame, a leading line now and then, angles with decimals.
std::vector<std::string> randomTurns(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> count(1, 7), axis(0, 2), coin(0, 1), component(-3, 3), tenths(-3600, 3600);
    std::vector<std::string> turns;
    const auto angle = [&] {
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s << tenths(rng) / 10.0;
        return s.str();
    };
    if (coin(rng)) {
        int v[3] = {0, 0, 0};
        while (v[0] == 0 && v[1] == 0 && v[2] == 0)
            v[0] = component(rng), v[1] = component(rng), v[2] = component(rng);
        turns.push_back("line " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " +
                        angle());
    }
    for (int n = count(rng); n > 0; --n)
        turns.push_back(std::string(1, char('X' + axis(rng))) + (coin(rng) ? "'" : "") + " " + angle());
    return turns;
}

} // namespace

TEST(Turns, EveryMatrixAndBothOneKindSequencesAgreeWithAnIndependentComposition)
{
    std::mt19937 rng(20260331);
    for (int k = 0; k < 300; ++k) {
        const std::vector<std::string> turns = randomTurns(rng);
        std::string trace;
        for (const std::string &t : turns)
            trace += "\"" + t + "\" ";
        SCOPED_TRACE(trace);
        std::vector<std::string> args = {"--json", "turns"};
        args.insert(args.end(), turns.begin(), turns.end());
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_TRUE(jsoncheck::isJson(r.out)) << r.out;

        std::vector<Quat> after;
        const Quat q = compose(turns, &after);
        const auto steps = allMatrices(r.out, "\"after\": ");
        ASSERT_EQ(steps.size(), turns.size());
        for (std::size_t i = 0; i < turns.size(); ++i)
            expectSame(steps[i], matrixOf(after[i]), "after turn " + std::to_string(i + 1));
        expectSame(numbersAt(r.out, r.out.rfind("\"matrix\": ") + 10), matrixOf(q), "product");

        // The same orientation turning about one kind of axes only, in its own order.
        const std::vector<std::string> base = strings(r.out, "\"base_axes\": "), own = strings(r.out, "\"own_axes\": ");
        ASSERT_EQ(base.size(), turns.size());
        ASSERT_EQ(own.size(), turns.size());
        for (std::size_t i = 0; i < turns.size(); ++i) {
            EXPECT_EQ(base[i].find('\''), std::string::npos) << base[i];
            EXPECT_NE(own[i].find('\''), std::string::npos) << own[i];
        }
        expectSame(matrixOf(compose(base)), matrixOf(q), "base axes only");
        expectSame(matrixOf(compose(own)), matrixOf(q), "own axes only");
    }
}

TEST(Turns, EveryFormatGivesTheSameProduct)
{
    const std::vector<std::string> turns = {"Z 30", "X' -15", "Y 40", "line' 1 2 2 -70"};
    const std::vector<double> want = matrixOf(compose(turns));
    struct Case {
        const char *format;
        const char *before; // the product's matrix follows this text
    } const cases[] = {
        {"json", "\"matrix\": "}, {"numpy", "\nT = np.array("}, {"matlab", "\nT = "},
        {"latex", "T &= "},       {"text", "iloczyn: "},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"--format", c.format, "turns"};
        args.insert(args.end(), turns.begin(), turns.end());
        const CalcResult r = calcRun(args);
        ASSERT_EQ(r.code, 0) << c.format << ": " << r.err;
        // Every turn's matrix and the product are written.
        const std::size_t at = r.out.rfind(c.before);
        ASSERT_NE(at, std::string::npos) << c.format << "\n" << r.out;
        std::string rest = r.out.substr(at + std::string(c.before).size());
        if (std::string(c.format) == "latex") {
            rest = rest.substr(rest.find("\\begin{bmatrix}") + 15,
                               rest.find("\\end{bmatrix}") - rest.find("\\begin{bmatrix}") - 15);
            for (const char *mark : {"&", "\\\\"})
                for (std::size_t p; (p = rest.find(mark)) != std::string::npos;)
                    rest.replace(p, std::string(mark).size(), " ");
            rest = "[" + rest + "]";
        } else if (std::string(c.format) == "text") {
            std::istringstream lines(rest);
            std::string line, rows;
            std::getline(lines, line); // the heading
            for (int i = 0; i < 3 && std::getline(lines, line); ++i)
                rows += line + " ";
            rest = "[" + rows + "]";
        }
        const std::vector<double> got = numbersAt(rest, rest.find('['));
        ASSERT_GE(got.size(), 9u) << c.format;
        const double eps = std::string(c.format) == "latex" ? 6e-5 : std::string(c.format) == "text" ? 6e-7 : 2e-9;
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_NEAR(got[i], want[i], eps) << c.format << ", element " << i;
    }
}

TEST(Turns, BadInputGetsOneLineAndExitCodeTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"turns"},
        {"turns", "Q 30"},
        {"turns", "Z"},
        {"turns", "Z 30", "X''' 5"},
        {"turns", "Z thirty"},
        {"turns", "Y 1,5"},
        {"turns", "line 0 0 0 45"},
        {"turns", "line 1 0 45"},
        {"turns", "Z nan"},
    };
    for (const auto &args : cases) {
        const CalcResult r = calcRun(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(r.out.empty()) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("lumastra-calc: ", 0), 0u) << r.err;
    }
}
