// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace calc {
namespace {

using rotation::PanelValues;

// v as printf writes it in the "C" locale ("%.*f" or "%.*g"), whatever locale the program runs
// in (the application object takes the desktop's, which may write a decimal comma); never "-0".
std::string printed(std::chars_format format, int precision, double v)
{
    char buf[400]; // the widest: a double's 309 digits before the point and 4 after
    const auto end = std::to_chars(buf, buf + sizeof buf, v, format, precision).ptr;
    std::string s(buf, end);
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') // "-0", "-0.0000"
        s.erase(0, 1);
    return s;
}

std::string fourDecimals(double v)
{
    return printed(std::chars_format::fixed, 4, double(v));
}

std::string trimmed(const std::string &s)
{
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// The numbers joined by sep, each written by fmt.
template <class Fmt> std::string joined(const double *v, int n, const std::string &sep, Fmt fmt)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += (i ? sep : std::string()) + fmt(v[i]);
    return r;
}

bool finite(const double *v, int n)
{
    return std::all_of(v, v + n, [](double x) { return std::isfinite(x); });
}

// The groups the output shows, with the quaternion when it goes too; false when one of their
// values is not finite.
struct Parts {
    double T[9];
    double line[3];
    double angle;
    double euler1[3], euler2[3];
    double q[4];
};

bool gather(const Output &o, Parts &p)
{
    const PanelValues &w = o.values;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p.T[i * 3 + j] = w.T[i][j];
    p.line[0] = w.line.x;
    p.line[1] = w.line.y;
    p.line[2] = w.line.z;
    p.angle = w.angle;
    std::copy(w.euler1, w.euler1 + 3, p.euler1);
    std::copy(w.euler2, w.euler2 + 3, p.euler2);
    bool ok = true;
    if (o.matrix)
        ok = ok && finite(p.T, 9);
    if (o.line)
        ok = ok && finite(p.line, 3) && std::isfinite(p.angle);
    if (o.euler)
        ok = ok && finite(p.euler1, 3) && finite(p.euler2, 3);
    if (o.quaternion()) {
        const Quaternion q = quaternionOf(w);
        p.q[0] = q.w;
        p.q[1] = q.x;
        p.q[2] = q.y;
        p.q[3] = q.z;
        ok = ok && finite(p.q, 4);
    }
    return ok;
}

std::string writeText(const Output &o, const Parts &p, const TextStyle &st)
{
    auto num = [&](double v, Quantity q) { return st.number ? st.number(v, q) : sevenDigits(v); };
    const std::string &sep = st.listSeparator;
    std::ostringstream s;
    if (o.matrix) {
        // Right-aligned columns as wide as their widest number.
        std::string cell[9];
        std::size_t width[3] = {};
        for (int k = 0; k < 9; ++k) {
            cell[k] = num(p.T[k], Quantity::Cosine);
            width[k % 3] = std::max(width[k % 3], cell[k].size());
        }
        s << st.matrixHeading << "\n";
        for (int i = 0; i < 3; ++i) {
            s << "  ";
            for (int j = 0; j < 3; ++j)
                s << std::string(width[j] + (j ? 2 : 0) - cell[i * 3 + j].size(), ' ') << cell[i * 3 + j];
            s << "\n";
        }
    }
    if (o.line)
        s << st.lineHeading << " (" << joined(p.line, 3, sep, [&](double v) { return num(v, Quantity::Direction); })
          << ")" << sep << st.angleWord << " " << num(p.angle, Quantity::Angle) << "\n";
    if (o.euler) {
        s << st.eulerHeading << " " << o.caseName << ":\n";
        for (int set = 0; set < 2; ++set) {
            const double *e = set ? p.euler2 : p.euler1;
            s << "  " << (set + 1) << ": α = " << num(e[0], Quantity::Angle) << sep
              << "β = " << num(e[1], Quantity::Angle) << sep << "γ = " << num(e[2], Quantity::Angle) << "\n";
        }
    }
    if (o.quaternion())
        s << st.quaternionHeading << " ("
          << joined(p.q, 4, sep, [&](double v) { return num(v, Quantity::QuaternionPart); }) << ")\n";
    return s.str();
}

std::string writeJson(const Output &o, const Parts &p)
{
    auto list = [](const double *v, int n) { return "[" + joined(v, n, ", ", jsonNumber) + "]"; };
    std::ostringstream s;
    // The matrix first, as in every format; the case goes with the Euler sets it names.
    s << "{";
    const char *sep = "";
    if (o.matrix) {
        s << "\"matrix\": [" << list(p.T, 3) << ", " << list(p.T + 3, 3) << ", " << list(p.T + 6, 3) << "]";
        sep = ", ";
    }
    if (o.line) {
        s << sep << "\"line\": " << list(p.line, 3) << ", \"angle\": " << jsonNumber(p.angle);
        sep = ", ";
    }
    s << sep << "\"case\": " << jsonString(o.caseName);
    if (o.euler)
        s << ", \"euler1\": " << list(p.euler1, 3) << ", \"euler2\": " << list(p.euler2, 3);
    if (o.quaternion())
        s << ", \"quaternion\": " << list(p.q, 4);
    s << "}\n";
    return s.str();
}

std::string writeLatex(const Output &o, const Parts &p, const TextStyle &st)
{
    auto deg = [](double v) { return fourDecimals(v) + "^\\circ"; };
    std::string name = o.caseName;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end()); // XYZ, or Z'Y'Z' (primes)
    std::ostringstream s;
    // What a document needs for it first, as a comment; every block fits an article's text
    // width, the two Euler sets on two rows.
    s << "% " << st.latexNote << "\n";
    if (o.matrix) {
        s << "\\[\nT = \\begin{bmatrix}\n";
        for (int i = 0; i < 3; ++i)
            s << joined(p.T + i * 3, 3, " & ", fourDecimals) << (i < 2 ? " \\\\\n" : "\n");
        s << "\\end{bmatrix}\n\\]\n";
    }
    if (o.line)
        s << "\\[\n\\mathbf{l} = (" << joined(p.line, 3, ", ", fourDecimals) << "), \\quad \\theta = " << deg(p.angle)
          << "\n\\]\n";
    if (o.euler)
        s << "\\[\n\\begin{aligned}\n"
          << name << "\\colon \\quad (\\alpha_1, \\beta_1, \\gamma_1) &= (" << joined(p.euler1, 3, ", ", deg)
          << ") \\\\\n(\\alpha_2, \\beta_2, \\gamma_2) &= (" << joined(p.euler2, 3, ", ", deg)
          << ")\n\\end{aligned}\n\\]\n";
    if (o.quaternion())
        s << "\\[\nq = (w, x, y, z) = (" << joined(p.q, 4, ", ", fourDecimals) << ")\n\\]\n";
    return s.str();
}

// NumPy and MATLAB: the same assignments in either language's syntax.
std::string writeCode(const Output &o, const Parts &p, bool matlab, const TextStyle &st)
{
    const std::string sep = matlab ? " " : ", ";
    auto vec = [&](const double *v, int n) {
        const std::string list = joined(v, n, sep, shortestText);
        return matlab ? "[" + list + "]" : "np.array([" + list + "])";
    };
    const std::string end = matlab ? ";\n" : "\n";
    const std::string comment = matlab ? "  % " : "  # ";
    std::ostringstream s;
    if (!matlab) // what the lines below are written in: they run as they stand
        s << "import numpy as np\n";
    if (o.matrix) {
        if (matlab) {
            s << "T = [" << joined(p.T, 3, sep, shortestText) << "; " << joined(p.T + 3, 3, sep, shortestText) << "; "
              << joined(p.T + 6, 3, sep, shortestText) << "]" << end;
        } else {
            s << "T = np.array([[" << joined(p.T, 3, sep, shortestText) << "], ["
              << joined(p.T + 3, 3, sep, shortestText) << "], [" << joined(p.T + 6, 3, sep, shortestText) << "]])"
              << end;
        }
    }
    if (o.line)
        s << "line_dir = " << vec(p.line, 3) << end << "angle_deg = " << shortestText(p.angle) << end;
    if (o.euler) {
        const std::string name = o.caseName;
        // Python reads a JSON string as its own literal.
        s << "euler_case = " << (matlab ? matlabString(name) : jsonString(name)) << end
          << "euler1_deg = " << vec(p.euler1, 3) << end << "euler2_deg = " << vec(p.euler2, 3) << end;
    }
    if (o.quaternion()) {
        s << "q_wxyz = " << vec(p.q, 4) << (matlab ? ";" : "");
        if (!st.quaternionNote.empty())
            s << comment << st.quaternionNote;
        s << "\n";
    }
    return s.str();
}

} // namespace

std::string significant(double v, int digits)
{
    return printed(std::chars_format::general, digits, v);
}

std::string jsonNumber(double v)
{
    return shortestText(v);
}

std::string sevenDigits(double v)
{
    return significant(double(v), 7);
}

std::string jsonString(const std::string &s)
{
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + "\"";
}

std::string matlabString(const std::string &s)
{
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    return r + "'";
}

std::string outputCaseName(rotation::Tkombinacja k, bool wgStarych)
{
    return trimmed(rotation::nazwa_kombinacji(k, wgStarych));
}

std::optional<Format> formatNamed(std::string_view name)
{
    if (name == "text")
        return Format::Text;
    if (name == "json")
        return Format::Json;
    if (name == "latex")
        return Format::Latex;
    if (name == "numpy")
        return Format::Numpy;
    if (name == "matlab")
        return Format::Matlab;
    return std::nullopt;
}

Quaternion quaternionOf(const PanelValues &values)
{
    const rotation::UnitQuaternion q = rotation::quaternionOfCells(values.T);
    return {q.w, q.x, q.y, q.z};
}

std::string shortestText(double v)
{
    if (!std::isfinite(v))
        return significant(v, kSignificantDigits);
    // The value as far as it is known: to 15 significant digits.
    std::string full = significant(v, kSignificantDigits);
    double known = 0;
    std::from_chars(full.data(), full.data() + full.size(), known);
    for (int precision = 1; precision < kSignificantDigits; ++precision) {
        std::string s = significant(v, precision);
        const bool large = s.find("e+") != std::string::npos;
        if (large && std::fabs(v) < 1e9)
            continue;
        double back = 0;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), back);
        if (error == std::errc() && end == s.data() + s.size() && back == known)
            return s;
    }
    return full;
}

std::optional<std::string> write(const Output &output, Format format, const TextStyle &style)
{
    Parts p{};
    if (!gather(output, p))
        return std::nullopt;
    switch (format) {
    case Format::Text:
        return writeText(output, p, style);
    case Format::Json:
        return writeJson(output, p);
    case Format::Latex:
        return writeLatex(output, p, style);
    case Format::Numpy:
        return writeCode(output, p, false, style);
    case Format::Matlab:
        return writeCode(output, p, true, style);
    }
    return std::nullopt;
}

std::optional<std::string> writeQuaternion(const Output &output)
{
    if (!output.quaternion())
        return std::nullopt;
    Parts p{};
    if (!gather(output, p))
        return std::nullopt;
    // Numbers for a program, with a decimal point whatever the desktop writes: separated by commas.
    return "[" + joined(p.q, 4, ", ", shortestText) + "]";
}

} // namespace calc
