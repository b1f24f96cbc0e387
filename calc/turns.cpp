// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/turns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

namespace calc {
namespace {

using rotation::Vec3;

// Worked-out values: rounding noise of an exact zero (cos 90°) is written as 0.
std::string worked(long double v, int digits)
{
    // The threshold removes the tiny remainders that exact zeros such as cos(π/2) leave in long
    // double; any larger value keeps its digits.
    if (std::fabs(v) < 1e-15L)
        v = 0;
    return significant(double(v), digits);
}

// Four decimals for the LaTeX matrices. A small negative value such as -0.00003 prints as
// "-0.0000"; when only '-', '0' and '.' remain, the sign is dropped and the cell reads "0.0000".
std::string fixed4(long double v)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, 4).ptr;
    std::string s(buf, end);
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-')
        s.erase(0, 1);
    return s;
}

// Any NaN or infinity in the matrix makes it false; the writers then return nothing instead of
// text.
bool finite(const Matrix3 &m)
{
    for (const auto &row : m)
        for (long double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// The start of every composition: the base frame itself.
Matrix3 identity()
{
    Matrix3 m{};
    for (int i = 0; i < 3; ++i)
        m[i][i] = 1;
    return m;
}

// A turn about a line uses its stored direction; a turn about axis 0, 1 or 2 sets that component
// of v to 1.
Vec3 directionOf(const TurnStep &t)
{
    if (t.axis < 0)
        return t.line;
    Vec3 v;
    (t.axis == 0 ? v.x : t.axis == 1 ? v.y : v.z) = 1;
    return v;
}

// The turn's own matrix, before any composition.
Matrix3 matrixOf(const TurnStep &t)
{
    return rotationMatrix(directionOf(t), t.degrees);
}

// Right-aligned columns as wide as their widest number, each row indented.
std::string textMatrix(const Matrix3 &m, const std::function<std::string(long double)> &fmt, const std::string &indent)
{
    // Every cell is formatted first, so each column's width is known before any row is written.
    std::string cell[9];
    std::size_t width[3] = {};
    for (int k = 0; k < 9; ++k) {
        cell[k] = fmt(m[k / 3][k % 3]);
        width[k % 3] = std::max(width[k % 3], cell[k].size());
    }
    std::string s;
    for (int i = 0; i < 3; ++i) {
        s += indent;
        for (int j = 0; j < 3; ++j)
            s += std::string(width[j] + (j ? 2 : 0) - cell[i * 3 + j].size(), ' ') + cell[i * 3 + j];
        s += "\n";
    }
    return s;
}

// Rows as nested JSON arrays, e.g. [[1, 0, 0], [0, 1, 0], [0, 0, 1]], each number at the machine's
// significant digits.
std::string jsonMatrix(const Matrix3 &m)
{
    std::string s = "[";
    for (int i = 0; i < 3; ++i)
        s += std::string(i ? ", [" : "[") + worked(m[i][0], kSignificantDigits) + ", " +
             worked(m[i][1], kSignificantDigits) + ", " + worked(m[i][2], kSignificantDigits) + "]";
    return s + "]";
}

std::string latexMatrix(const Matrix3 &m)
{
    std::string s = "\\begin{bmatrix} ";
    for (int i = 0; i < 3; ++i)
        s += fixed4(m[i][0]) + " & " + fixed4(m[i][1]) + " & " + fixed4(m[i][2]) + (i < 2 ? " \\\\ " : " ");
    return s + "\\end{bmatrix}";
}

// A matrix literal of NumPy or MATLAB, its numbers written by fmt.
std::string codeMatrix(const Matrix3 &m, bool matlab, const std::function<std::string(long double)> &fmt)
{
    // NumPy gives np.array([[a, b, c], [d, e, f], [g, h, i]]); MATLAB gives [a b c; d e f; g h i].
    std::string s = matlab ? "[" : "np.array([";
    for (int i = 0; i < 3; ++i) {
        const std::string sep = matlab ? " " : ", ";
        std::string row = fmt(m[i][0]);
        row += sep;
        row += fmt(m[i][1]);
        row += sep;
        row += fmt(m[i][2]);
        if (matlab) {
            s += i ? "; " : "";
            s += row;
        } else {
            s += i ? ", [" : "[";
            s += row;
            s += "]";
        }
    }
    return s + (matlab ? "]" : "])");
}

// A string literal in the target language: MATLAB's quoting or JSON's, the latter also a valid
// Python string.
std::string quoted(const std::string &s, bool matlab)
{
    return matlab ? matlabString(s) : jsonString(s);
}

// The LaTeX form of factorName: \mathrm{Rot}(x', 30^\circ), or the line's direction as a triple.
std::string latexName(const TurnStep &t)
{
    std::string arg;
    if (t.axis < 0)
        arg = "(" + shortestText(t.line.x) + ", " + shortestText(t.line.y) + ", " + shortestText(t.line.z) + ")" +
              (t.own ? "'" : "");
    else
        arg = std::string(1, char('x' + t.axis)) + (t.own ? "'" : "");
    return "\\mathrm{Rot}(" + arg + ", " + shortestText(t.degrees) + "^\\circ)";
}

// Rows of an align* that fit an article's text width: the factors joined by sep, at most two on a
// row and a long one (a turn about a line) alone. The first row starts "&= " (equals) or
// "&\quad ", the others "&\quad ", under it.
std::string latexFactorRows(const std::vector<std::string> &factors, const std::string &sep, bool equals)
{
    // A turn about a line writes three numbers in its argument and passes this length; a turn
    // about an axis stays under it.
    constexpr std::size_t kLong = 40; // characters of LaTeX: more is a turn about a line
    std::string s = equals ? "&= " : "&\\quad ";
    int onRow = 0;
    bool longOnRow = false;
    for (std::size_t k = 0; k < factors.size(); ++k) {
        const bool isLong = factors[k].size() > kLong;
        // A new row starts after two factors, before a long factor, and after a long one. Example:
        // short, short, long, short gives the rows "A B", "C", "D". The separator ends the row it
        // follows.
        if (onRow > 0 && (onRow == 2 || isLong || longOnRow)) {
            s += sep + " \\\\\n&\\quad ";
            onRow = 0;
            longOnRow = false;
        } else if (onRow > 0) {
            s += sep + " ";
        }
        s += factors[k];
        ++onRow;
        longOnRow = longOnRow || isLong;
    }
    return s;
}

// The turns in the order their matrices multiply: those about base axes from the last to the
// first, then those about own axes from the first to the last.
std::vector<TurnStep> productOrder(const std::vector<TurnStep> &turns)
{
    // Base-axis turns multiply from the left, so the last of them is the leftmost factor; own-axis
    // turns multiply from the right, so the first of them is the leftmost of the rest.
    std::vector<TurnStep> order;
    for (auto it = turns.rbegin(); it != turns.rend(); ++it)
        if (!it->own)
            order.push_back(*it);
    for (const TurnStep &t : turns)
        if (t.own)
            order.push_back(t);
    return order;
}

} // namespace

// The axis-angle (Rodrigues) matrix of the unit direction. A zero direction gives n = 0 and
// non-finite entries, which the writers' finite check turns into nothing.
Matrix3 rotationMatrix(Vec3 direction, long double degrees)
{
    const long double x0 = direction.x, y0 = direction.y, z0 = direction.z;
    const long double n = std::sqrt(x0 * x0 + y0 * y0 + z0 * z0);
    const long double x = x0 / n, y = y0 / n, z = z0 / n;
    // Whole turns out first, so that 90 and 180 give exact zeros where they can.
    const long double a = std::fmod(degrees, 360.0L) * std::numbers::pi_v<long double> / 180;
    // t = 1 - cos is the weight of the direction's outer product in the formula.
    const long double c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

// The ordinary row-by-column product; the order of a and b decides which turn acts first.
Matrix3 multiply(const Matrix3 &a, const Matrix3 &b)
{
    Matrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

// The frame's rows are its axes, so the transpose has them as columns, as T needs.
Matrix3 cosinesOf(const rotation::Matrix4 &frame)
{
    Matrix3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j] = frame[j][i];
    return t;
}

// The calculator's input form of the turn: axis letter or "line", a prime for own axes, numbers in
// shortest text.
std::string turnName(const TurnStep &turn)
{
    if (turn.axis < 0)
        return std::string(turn.own ? "line' " : "line ") + shortestText(turn.line.x) + " " +
               shortestText(turn.line.y) + " " + shortestText(turn.line.z) + " " + shortestText(turn.degrees);
    return std::string(1, char('X' + turn.axis)) + (turn.own ? "'" : "") + " " + shortestText(turn.degrees);
}

// The same argument as latexName, written in plain text with a degree sign.
std::string factorName(const TurnStep &turn)
{
    std::string arg;
    if (turn.axis < 0)
        arg = "(" + shortestText(turn.line.x) + ", " + shortestText(turn.line.y) + ", " + shortestText(turn.line.z) +
              ")" + (turn.own ? "'" : "");
    else
        arg = std::string(1, char('x' + turn.axis)) + (turn.own ? "'" : "");
    return "Rot(" + arg + ", " + shortestText(turn.degrees) + "°)";
}

// Each turn multiplies the running matrix from the right when own and from the left otherwise, so
// Z 30 then X' -15 gives Rot(z) · Rot(x).
Matrix3 composeTurns(const std::vector<TurnStep> &turns)
{
    Matrix3 m = identity();
    for (const TurnStep &t : turns)
        m = t.own ? multiply(m, matrixOf(t)) : multiply(matrixOf(t), m);
    return m;
}

// Replaying the product's factors from right to left, each about a base axis, multiplies each from
// the left and rebuilds the same product.
std::vector<TurnStep> baseAxesOnly(const std::vector<TurnStep> &turns)
{
    std::vector<TurnStep> order = productOrder(turns);
    std::reverse(order.begin(), order.end());
    for (TurnStep &t : order)
        t.own = false;
    return order;
}

// Replaying the factors from left to right, each about an own axis, multiplies each from the right
// and gives the same product.
std::vector<TurnStep> ownAxesOnly(const std::vector<TurnStep> &turns)
{
    std::vector<TurnStep> order = productOrder(turns);
    for (TurnStep &t : order)
        t.own = true;
    return order;
}

// The same composition as composeTurns, keeping the matrix after each turn; a non-finite value at
// any step returns nothing before any text is built.
std::optional<std::string> writeTurns(const std::vector<TurnStep> &turns, Format format, Language language)
{
    std::vector<Matrix3> after;
    Matrix3 m = identity();
    for (const TurnStep &t : turns) {
        m = t.own ? multiply(m, matrixOf(t)) : multiply(matrixOf(t), m);
        if (!finite(m))
            return std::nullopt;
        after.push_back(m);
    }
    // The product as its factors in multiplication order; with no turns it reads "T =" and the
    // matrix is the identity.
    const std::vector<TurnStep> order = productOrder(turns);
    std::string product = "T =";
    for (std::size_t k = 0; k < order.size(); ++k)
        product += (k ? " · " : " ") + factorName(order[k]);
    const auto names = [](const std::vector<TurnStep> &seq) {
        std::vector<std::string> n;
        n.reserve(seq.size());
        for (const TurnStep &t : seq)
            n.push_back(turnName(t));
        return n;
    };
    const std::vector<std::string> base = names(baseAxesOnly(turns)), own = names(ownAxesOnly(turns));
    // The multiplication side recorded for each turn in JSON.
    const auto side = [](const TurnStep &t) { return t.own ? "right" : "left"; };

    std::ostringstream s;
    switch (format) {
    // Each turn with its side in words and the matrix after it, then the product and the two
    // equivalent sequences as quoted names.
    case Format::Text: {
        const auto seven = [](long double v) { return worked(v, 7); };
        const bool english = language == Language::English;
        for (std::size_t k = 0; k < turns.size(); ++k)
            s << (english ? "turn " : "obrót ") << k + 1 << ": " << turnName(turns[k])
              << (turns[k].own ? (english ? " (the new frame's own axis: multiplies from the right)\n"
                                          : " (oś własna układu nowego: mnoży z prawej)\n")
                               : (english ? " (the base frame's axis: multiplies from the left)\n"
                                          : " (oś układu bazowego: mnoży z lewej)\n"))
              << textMatrix(after[k], seven, "  ");
        s << (english ? "product: " : "iloczyn: ") << product << "\n" << textMatrix(m, seven, "  ");
        const auto list = [](const std::vector<std::string> &n) {
            std::string r;
            for (const std::string &x : n)
                r += " \"" + x + "\"";
            return r;
        };
        s << (english ? "the same about the base axes:" : "to samo wokół osi bazowych:") << list(base) << "\n";
        s << (english ? "the same about the own axes:" : "to samo wokół osi własnych:") << list(own) << "\n";
        break;
    }
    // One object: turns with side and matrix after each, then the product's name, its matrix, and
    // the two sequences as string arrays.
    case Format::Json: {
        s << "{\"turns\": [";
        for (std::size_t k = 0; k < turns.size(); ++k)
            s << (k ? ", " : "") << "{\"turn\": " << jsonString(turnName(turns[k])) << ", \"side\": \""
              << side(turns[k]) << "\", \"after\": " << jsonMatrix(after[k]) << "}";
        s << "], \"product\": " << jsonString(product) << ", \"matrix\": " << jsonMatrix(m) << ", \"base_axes\": [";
        for (std::size_t k = 0; k < base.size(); ++k)
            s << (k ? ", " : "") << jsonString(base[k]);
        s << "], \"own_axes\": [";
        for (std::size_t k = 0; k < own.size(); ++k)
            s << (k ? ", " : "") << jsonString(own[k]);
        s << "]}\n";
        break;
    }
    case Format::Latex: {
        // Each matrix on a row of its own and the products two factors a row: every row fits an
        // article's text width.
        s << "% " << textStyle(language).latexNote << "\n\\begin{align*}\n";
        // T_{k+1} is the turn alone for the first turn; after that it is the previous T with the
        // turn on its right (own axis) or on its left (base axis), followed by its matrix.
        for (std::size_t k = 0; k < turns.size(); ++k) {
            const std::string previous = "T_{" + std::to_string(k) + "}";
            s << "T_{" << k + 1 << "} &= "
              << (k == 0         ? latexName(turns[k])
                  : turns[k].own ? previous + " \\, " + latexName(turns[k])
                                 : latexName(turns[k]) + " \\, " + previous)
              << " \\\\\n&= " << latexMatrix(after[k]) << " \\\\\n";
        }
        const auto latexNames = [](const std::vector<TurnStep> &seq) {
            std::vector<std::string> n;
            n.reserve(seq.size());
            for (const TurnStep &t : seq)
                n.push_back(latexName(t));
            return n;
        };
        const bool english = language == Language::English;
        // The product's factors are broken into rows by latexFactorRows, then its matrix follows
        // on its own row.
        s << "T " << latexFactorRows(latexNames(order), " \\,", true) << " \\\\\n&= " << latexMatrix(m)
          << "\n\\end{align*}\n";
        // The two sequences sit in a second align*, their factors separated by commas.
        s << "\\begin{align*}\n&\\text{" << (english ? "the same about the base axes:" : "to samo wokół osi bazowych:")
          << "} \\\\\n"
          << latexFactorRows(latexNames(baseAxesOnly(turns)), ",", false) << " \\\\\n&\\text{"
          << (english ? "the same about the own axes:" : "to samo wokół osi własnych:") << "} \\\\\n"
          << latexFactorRows(latexNames(ownAxesOnly(turns)), ",", false) << "\n\\end{align*}\n";
        break;
    }
    case Format::Numpy:
    case Format::Matlab: {
        const bool matlab = format == Format::Matlab;
        // Code forms carry the full machine digits, so the matrices can be used in further work.
        const auto machine = [](long double v) { return worked(v, kSignificantDigits); };
        const std::string end = matlab ? ";" : "";
        const std::string comment = matlab ? "  % " : "  # ";
        if (!matlab)
            s << "import numpy as np\n";
        // Variables T1 to Tn hold the matrix after each turn, with the turn named in a comment.
        for (std::size_t k = 0; k < turns.size(); ++k)
            s << "T" << k + 1 << " = " << codeMatrix(after[k], matlab, machine) << end << comment
              << (language == Language::English ? "after turn " : "po obrocie ") << k + 1 << ": " << turnName(turns[k])
              << "\n";
        s << "T = " << codeMatrix(m, matlab, machine) << end << comment
          << (language == Language::English ? "product: " : "iloczyn: ") << product << "\n";
        // MATLAB gets a cell array of strings and Python a list, built from the same names as the
        // text form.
        const auto list = [&](const std::vector<std::string> &n) {
            std::string r = matlab ? "{" : "[";
            for (std::size_t k = 0; k < n.size(); ++k)
                r += (k ? ", " : "") + quoted(n[k], matlab);
            return r + (matlab ? "}" : "]");
        };
        s << "base_axes_only = " << list(base) << end << "\n";
        s << "own_axes_only = " << list(own) << end << "\n";
        break;
    }
    }
    return s.str();
}

// Nothing is written when the product or any factor holds a non-finite value. The product line
// joins the factors' names in the order given.
std::optional<std::string> writeProduct(const std::vector<Factor> &factors, const Matrix3 &product, Format format,
                                        const TextStyle &style, const ProductWords &words)
{
    if (!finite(product) ||
        std::any_of(factors.begin(), factors.end(), [](const Factor &f) { return !finite(f.matrix); }))
        return std::nullopt;
    std::string name = "T =";
    std::vector<std::string> latexFactors;
    for (std::size_t k = 0; k < factors.size(); ++k) {
        name += (k ? " · " : " ") + factors[k].name;
        latexFactors.push_back(factors[k].latex);
    }
    // The stated start keeps its stored values exactly; a turn's are worked out.
    const auto exact = [&](const Factor &f) {
        // The flag is captured by value, so each returned formatter keeps its factor's choice.
        return std::function<std::string(long double)>([stated = f.stated](long double v) {
            return stated ? shortestText(double(v)) : worked(v, kSignificantDigits);
        });
    };
    std::ostringstream s;
    switch (format) {
    case Format::Text: {
        // Plain text uses the caller's number style when it gives one, and seven digits otherwise.
        const auto number = [&](long double v) {
            return style.number ? style.number(double(v), Quantity::Cosine) : sevenDigits(double(v));
        };
        s << name << "\n";
        for (const Factor &f : factors)
            s << f.name << (f.note.empty() ? "" : ": " + f.note) << "\n" << textMatrix(f.matrix, number, "  ");
        s << words.productHeading << ": " << name << "\n" << textMatrix(product, number, "  ");
        break;
    }
    case Format::Json:
        // The product's name, each factor's name, note and matrix, then the product's matrix as
        // the caller gave it.
        s << "{\"product\": " << jsonString(name) << ", \"factors\": [";
        for (std::size_t k = 0; k < factors.size(); ++k)
            s << (k ? ", " : "") << "{\"name\": " << jsonString(factors[k].name)
              << ", \"note\": " << jsonString(factors[k].note) << ", \"matrix\": " << jsonMatrix(factors[k].matrix)
              << "}";
        s << "], \"matrix\": " << jsonMatrix(product) << "}\n";
        break;
    // Each factor's LaTeX name set equal to its matrix, then the product broken into rows of
    // factors.
    case Format::Latex:
        s << "% " << style.latexNote << "\n\\begin{align*}\n";
        for (const Factor &f : factors)
            s << f.latex << " &= " << latexMatrix(f.matrix) << " \\\\\n";
        s << "T " << latexFactorRows(latexFactors, " \\,", true) << " \\\\\n&= " << latexMatrix(product)
          << "\n\\end{align*}\n";
        break;
    case Format::Numpy:
    // A stated factor becomes T0 and each turn becomes R1, R2 and so on; the product is built from
    // these variables with MATLAB's * or NumPy's @, not from the given product matrix.
    case Format::Matlab: {
        const bool matlab = format == Format::Matlab;
        const std::string comment = matlab ? "  % " : "  # ";
        if (!matlab)
            s << "import numpy as np\n";
        s << (matlab ? "% " : "# ") << name << "\n";
        std::string expression;
        int turn = 0;
        for (const Factor &f : factors) {
            const std::string variable = f.stated ? "T0" : "R" + std::to_string(++turn);
            s << variable << " = " << codeMatrix(f.matrix, matlab, exact(f)) << (matlab ? ";" : "") << comment << f.name
              << (f.note.empty() ? "" : ": " + f.note) << "\n";
            expression += (expression.empty() ? "" : matlab ? " * " : " @ ") + variable;
        }
        // The product as the program or MATLAB works it out from the factors; MATLAB shows it.
        s << "T = " << expression << "\n";
        break;
    }
    }
    return s.str();
}

} // namespace calc
