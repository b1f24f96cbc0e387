// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/exercises.h"

#include "calc/formats.h"
#include "calc/moodle.h"
#include "rotation/tasks.h"
#include "rotation/panel_values.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace calc {
namespace {

using namespace rotation;

struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::uint64_t parseSeed(const std::string &s)
{
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos)
        throw BadArgument("the seed must be a whole number from 0 to 18446744073709551615");
    unsigned long long v = 0;
    for (char c : s) {
        const unsigned d = static_cast<unsigned>(c - '0');
        if (v > (~0ull - d) / 10)
            throw BadArgument("the seed must be a whole number from 0 to 18446744073709551615");
        v = v * 10 + d;
    }
    return v;
}

int parseCount(const std::string &s)
{
    if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos || std::stoi(s) < 1 ||
        std::stoi(s) > kMaxTaskCount)
        throw BadArgument("the count must be a whole number from 1 to " + std::to_string(kMaxTaskCount));
    return std::stoi(s);
}

std::string num(double v, bool json)
{
    return json ? jsonNumber(v) : sevenDigits(v);
}

const char *kindName(TaskKind r)
{
    switch (r) {
    case TaskKind::Reach:
        return "reach";
    case TaskKind::Euler:
        return "euler";
    case TaskKind::Line:
        return "line";
    }
    return "";
}

std::string axisName(const ElementaryTurn &o)
{
    std::string a(1, kLiteryOsi[o.axis]);
    return o.oldAxes ? a : a + "'";
}

std::string signedAngle(int degrees)
{
    return (degrees > 0 ? "+" : "") + std::to_string(degrees);
}

std::string caseName(const Task &z)
{
    return exerciseCaseName(z);
}

void printJson(int index, const Task &z, const PanelValues &w, std::ostream &out)
{
    out << "{\"task\": " << index << ", \"kind\": \"" << kindName(z.kind) << "\", \"matrix\": [";
    for (int i = 0; i < 3; ++i)
        out << (i ? ", [" : "[") << num(w.T[i][0], true) << ", " << num(w.T[i][1], true) << ", " << num(w.T[i][2], true)
            << "]";
    out << "]";
    if (z.kind == TaskKind::Euler)
        out << ", \"case\": \"" << caseName(z) << "\"";
    out << ", \"answer\": {";
    switch (z.kind) {
    case TaskKind::Reach:
        out << "\"steps\": [";
        for (std::size_t i = 0; i < z.steps.size(); ++i)
            out << (i ? ", " : "") << "{\"frame\": \"" << (z.steps[i].oldAxes ? "base" : "own") << "\", \"axis\": \""
                << kLiteryOsi[z.steps[i].axis] << "\", \"angle\": " << z.steps[i].degrees << "}";
        out << "]";
        break;
    case TaskKind::Euler:
        out << "\"euler1\": [" << num(w.euler1[0], true) << ", " << num(w.euler1[1], true) << ", "
            << num(w.euler1[2], true) << "], \"euler2\": [" << num(w.euler2[0], true) << ", " << num(w.euler2[1], true)
            << ", " << num(w.euler2[2], true) << "]";
        break;
    case TaskKind::Line:
        out << "\"line\": [" << num(w.line.x, true) << ", " << num(w.line.y, true) << ", " << num(w.line.z, true)
            << "], \"angle\": " << num(w.angle, true);
        break;
    }
    out << "}}\n";
}

void printText(int index, const Task &z, const PanelValues &w, Language language, std::ostream &out)
{
    const bool english = language == Language::English;
    char line[160];
    out << index << ". ";
    switch (z.kind) {
    case TaskKind::Reach:
        out << (english ? "Reach the end frame by turning the new frame.\n" : "Obróć układ nowy na układ końcowy.\n");
        break;
    case TaskKind::Euler:
        out << (english ? "Give the Euler angles of case " : "Podaj kąty Eulera przypadku ") << caseName(z) << ".\n";
        break;
    case TaskKind::Line:
        out << (english ? "Give the line and the angle.\n" : "Podaj prostą i kąt.\n");
        break;
    }
    out << (english ? "   direction cosine matrix:\n" : "   macierz kosinusów kierunkowych:\n");
    for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "     %14s %14s %14s\n", num(w.T[i][0], false).c_str(),
                      num(w.T[i][1], false).c_str(), num(w.T[i][2], false).c_str());
        out << line;
    }
    out << (english ? "   answer: " : "   odpowiedź: ");
    switch (z.kind) {
    case TaskKind::Reach:
        out << exerciseSteps(z, language) << "\n";
        break;
    case TaskKind::Euler:
        out << "α, β, γ = " << num(w.euler1[0], false) << ", " << num(w.euler1[1], false) << ", "
            << num(w.euler1[2], false) << (english ? "  or  " : "  albo  ") << num(w.euler2[0], false) << ", "
            << num(w.euler2[1], false) << ", " << num(w.euler2[2], false) << "\n";
        break;
    case TaskKind::Line:
        out << (english ? "line (" : "prosta (") << num(w.line.x, false) << ", " << num(w.line.y, false) << ", "
            << num(w.line.z, false) << (english ? "), angle " : "), kąt ") << num(w.angle, false) << "\n";
        break;
    }
}

} // namespace

std::string exerciseCaseName(const Task &z)
{
    // Without the padding of the old-axes form.
    std::string n = nazwa_kombinacji(z.kombinacja, z.wgStarych);
    while (!n.empty() && n.back() == ' ')
        n.pop_back();
    return n;
}

std::string exerciseSteps(const Task &z, Language language)
{
    const bool english = language == Language::English;
    std::string s;
    for (std::size_t i = 0; i < z.steps.size(); ++i)
        s += (i ? (english ? ", then " : ", potem ") : "") + signedAngle(z.steps[i].degrees) +
             (english ? " about " : " dookoła ") + axisName(z.steps[i]);
    return s;
}

int runExercises(const std::vector<std::string> &args, KeyFormat format, Language language, std::ostream &out,
                 std::ostream &err)
{
    try {
        std::optional<std::uint64_t> seed;
        int count = kDefaultTaskCount;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string &a = args[i];
            if (a == "--json") {
                format = KeyFormat::Json;
            } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
                if (a == "--format" && i + 1 >= args.size())
                    throw BadArgument("--format needs a format name (text, json, moodle)");
                const std::string name = a == "--format" ? args[++i] : a.substr(9);
                if (name == "text")
                    format = KeyFormat::Text;
                else if (name == "json")
                    format = KeyFormat::Json;
                else if (name == "moodle")
                    format = KeyFormat::Moodle;
                else
                    throw BadArgument("exercises are written as text, json or moodle, not \"" + name + "\"");
            } else if (a == "--seed" || a == "--count") {
                if (i + 1 >= args.size())
                    throw BadArgument(a + " needs a value");
                if (a == "--seed")
                    seed = parseSeed(args[++i]);
                else
                    count = parseCount(args[++i]);
            } else {
                throw BadArgument("exercises takes --seed SEED [--count N] [--json | --format text|json|moodle], not "
                                  "\"" +
                                  a + "\"");
            }
        }
        if (!seed)
            throw BadArgument("exercises needs --seed SEED");
        const std::vector<Task> set = drawTaskSet(*seed, count);
        if (format == KeyFormat::Moodle) {
            writeMoodle(*seed, set, out);
            return 0;
        }
        const bool json = format == KeyFormat::Json;
        if (!json)
            out << (language == Language::English ? "Exercises of seed " : "Ćwiczenia z obrotów, ziarno ") << *seed
                << " (" << taskCount(static_cast<long long>(set.size()), language) << ")\n\n";
        for (std::size_t i = 0; i < set.size(); ++i) {
            const Task &z = set[i];
            const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
            if (json)
                printJson(int(i) + 1, z, w, out);
            else
                printText(int(i) + 1, z, w, language, out);
        }
        return 0;
    } catch (const BadArgument &e) {
        err << "lumastra-calc: " << message(e.what(), language) << "\n";
        return 2;
    }
}

} // namespace calc
