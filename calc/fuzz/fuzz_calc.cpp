// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the calculator's input: the command line, the batch lines read from standard input and
// the values of the euler, line and matrix subcommands.
//
// Input: byte 0 picks the form, the rest is text split into lines.
//   bit 3 clear: the lines up to the first empty one are the arguments, the rest is standard input.
//   bit 3 set:   batch run; bits 0..1 pick euler/line/matrix/formulas, bit 2 adds --json, bit 4
//                takes the first line as --case; for euler the next line is its case; the
//                remaining lines are standard input.
//
// Checked on every run: exit code 0 or 2, messages only with code 2 (with 0 only the notes on
// matrices taken as the nearest rotation) and each on a line of its own,
// nothing printed that reads nan or inf, every output line that opens an object is valid JSON,
// and every JSON result's line and angle turn the base frame into its matrix again.
#include "calc/calc.h"
#include "calc/fuzz/JsonCheck.h"
#include "rotation/obroty.h"
#include "rotation/orientation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t maxInput = 4096;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The numbers of the JSON array or number after "name": in one result line.
std::vector<double> numbers(const std::string &json, const std::string &name)
{
    std::vector<double> v;
    std::size_t p = json.find("\"" + name + "\": ");
    if (p == std::string::npos)
        return v;
    p += name.size() + 4;
    int depth = 0;
    do {
        const char c = json[p];
        if (c == '[') {
            ++depth;
            ++p;
        } else if (c == ']') {
            --depth;
            ++p;
        } else if (c == ',' || c == ' ') {
            ++p;
        } else {
            char *end = nullptr;
            v.push_back(std::strtod(json.c_str() + p, &end));
            check(end != json.c_str() + p);
            p = std::size_t(end - json.c_str());
        }
    } while (depth > 0 && p < json.size());
    return v;
}

// Turning the base frame by the printed angle about the printed line gives the printed matrix.
void checkLineRebuildsMatrix(const std::string &json)
{
    const std::vector<double> t = numbers(json, "matrix"), l = numbers(json, "line"), a = numbers(json, "angle");
    check(t.size() == 9 && l.size() == 3 && a.size() == 1);
    if (l[0] == 0 && l[1] == 0 && l[2] == 0) {
        // No line: a diagonal of exact ones (the identity test, which a turn of a hundredth of a
        // degree passes too), or a matrix off the identity by rounding only (no antisymmetric
        // part, so it turns about nothing), shown as the identity is.
        check(a[0] == 0);
        if (t[0] == 1 && t[4] == 1 && t[8] == 1)
            return;
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                check(t[i * 3 + j] == t[j * 3 + i]);
                check(std::fabs(t[i * 3 + j] - (i == j ? 1 : 0)) <= 1e-6);
            }
        return;
    }
    check(std::fabs(std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]) - 1) < 1e-5);
    check(a[0] >= 0 && a[0] <= 180);
    using namespace rotation;
    const Matrix4 m =
        TurnFrame(IdentityMatrix(), Vec3{double(l[0]), double(l[1]), double(l[2])}, -DegToRad(double(a[0])));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            check(std::fabs(m[j][i] - t[std::size_t(i * 3 + j)]) <= 1e-3);
}

bool readsNanOrInf(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.find("nan") != std::string::npos || s.find("inf") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    rotation::wzory_eulera(); // as the program does before anything else
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > maxInput)
        return 0;
    const unsigned form = data[0];
    const std::vector<std::string> lines = splitLines(std::string(reinterpret_cast<const char *>(data + 1), size - 1));

    std::vector<std::string> args;
    std::string input;
    bool jsonBatch = false;
    std::size_t next = 0;
    if (!(form & 8)) {
        for (; next < lines.size() && !lines[next].empty(); ++next)
            args.push_back(lines[next]);
        ++next;
    } else {
        static const char *const subcommands[] = {"euler", "line", "matrix", "formulas"};
        const unsigned sub = form & 3;
        jsonBatch = (form & 4) != 0;
        if (jsonBatch)
            args.push_back("--json");
        if ((form & 16) && next < lines.size())
            args.insert(args.end(), {"--case", lines[next++]});
        args.push_back(subcommands[sub]);
        if (sub == 0 && next < lines.size())
            args.push_back(lines[next++]);
        args.push_back("-");
    }
    for (; next < lines.size(); ++next)
        input += lines[next] + "\n";

    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = calc::run(args, in, out, err);

    check(code == 0 || code == 2);
    const std::string e = err.str();
    // With code 0 the only messages are the notes on matrices taken as the nearest rotation.
    const std::string nearest = ": the matrix is taken as the nearest rotation, which differs from it by up to ";
    check(code == 0 || !e.empty());
    for (const std::string &line : splitLines(e)) {
        check(line.rfind("lumastra-calc: ", 0) == 0);
        check(code != 0 || line.find(nearest) != std::string::npos);
    }

    const std::string o = out.str();
    check(!readsNanOrInf(o));
    auto given = [&](const char *a) { return std::find(args.begin(), args.end(), a) != args.end(); };
    if (given("--help") || given("-h") || given("--version")) // a case line can ask for these
        jsonBatch = false;
    for (const std::string &line : splitLines(o)) {
        if (jsonBatch)
            check(!line.empty() && line[0] == '{');
        if (line.empty() || line[0] != '{')
            continue;
        check(jsoncheck::isJson(line));
        // Matrices the program builds itself are rotations to rounding, and so is a given one,
        // taken as its nearest rotation.
        if (line.find("\"line\": ") != std::string::npos)
            checkLineRebuildsMatrix(line);
    }
    return 0;
}
