// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calc.h"
#include "calc/formats.h"

#include "calc/conventions.h"
#include "calc/exercises.h"
#include "calc/identify.h"
#include "calc/language.h"
#include "calc/turns.h"
#include "calc/written.h"
#include "lumastra_version.h"
#include "rotation/panel_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace calc {
namespace {

using namespace rotation;

struct Case {
    Tkombinacja k{7};
    bool wgStarych = true;
};

// A bad input: the message names the problem.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char *kUsage =
    "Usage:\n"
    "  lumastra-calc euler CASE A B C            orientation from three Euler angles of CASE\n"
    "  lumastra-calc line LX LY LZ ANGLE         orientation turned by ANGLE about the line\n"
    "  lumastra-calc matrix T11 T12 ... T33      the given direction-cosine matrix (row by row)\n"
    "                                            (a rotation to the rounding of its decimals: taken\n"
    "                                            as the nearest rotation, with a note)\n"
    "  lumastra-calc formulas CASE               the derived formulas of CASE\n"
    "  lumastra-calc turns TURN ...              turns composed from the identity: \"Z 30\" about the\n"
    "                                            base axis Z, \"X' -15\" about the new frame's own X,\n"
    "                                            \"line LX LY LZ ANGLE\" about a line (line': the own\n"
    "                                            one); every matrix on the way, the product, and the\n"
    "                                            same as turns about base axes or own axes only\n"
    "  lumastra-calc exercises --seed SEED [--count N]\n"
    "                                            the answer key of the window's exercise set;\n"
    "                                            with --format moodle the set as Moodle XML questions\n"
    "  lumastra-calc conventions euler|line|matrix VALUES\n"
    "                                            the orientation as scipy, MATLAB, the Robotics\n"
    "                                            Toolbox, ROS tf2, Eigen and Blender write it\n"
    "  lumastra-calc identify [A B C] --matrix T11 ... T33\n"
    "  lumastra-calc identify A B C --quaternion Q1 Q2 Q3 Q4\n"
    "  lumastra-calc identify A B C --rotvec X Y Z\n"
    "                                            the conventions (case, degrees or radians, active or\n"
    "                                            passive, quaternion order and sign) that turn the\n"
    "                                            angles, fitted within their rounding, into the\n"
    "                                            values within theirs; a matrix alone: the Euler\n"
    "                                            angles of every case\n"
    "Options:\n"
    "  --case CASE      Euler case of the printed angle sets (default \"X Y Z\"; for euler its CASE)\n"
    "  --format FORMAT  text (default), json (one object per result, on one line), latex, numpy\n"
    "                   or matlab; each puts the matrix first and gives the quaternion (w, x, y, z);\n"
    "                   latex needs the amsmath package (\\usepackage{amsmath}), as its first\n"
    "                   line says; numpy starts with its import\n"
    "                   formulas, exercises, conventions and identify: text or json only;\n"
    "                   exercises also moodle (a Moodle XML question file)\n"
    "  --json           the same as --format json\n"
    "  --matrix, --quaternion, --rotvec\n"
    "                   for identify: the values the angles give (a rotation vector in radians)\n"
    "  -h, --help       this text\n"
    "  --version        the program's version\n"
    "CASE: three axis letters, \"XYZ\" or \"X Y Z\" for the old (base) axes, \"X'Y'Z'\" for the new\n"
    "axes; any of the 12 combinations. Angles in degrees, their whole turns taken out exactly.\n"
    "Numbers are decimal with a point (22.5, -1e-3) in every locale.\n"
    "Give the values as a single \"-\" to read one set of values per line from standard input\n"
    "(separated by blanks, commas or semicolons; empty lines and lines starting with # are\n"
    "skipped). A bad line, or one longer than 64 KiB, is reported on standard error with its\n"
    "number and skipped.\n"
    "Exit code: 0 when every result was printed, 2 on bad input.\n";

const char *kPolishUsage =
    "Użycie:\n"
    "  lumastra-calc euler PRZYPADEK A B C       położenie z trzech kątów Eulera PRZYPADKU\n"
    "  lumastra-calc line LX LY LZ KĄT           położenie po obrocie o KĄT dookoła prostej\n"
    "  lumastra-calc matrix T11 T12 ... T33      podana macierz kosinusów kierunkowych (wierszami)\n"
    "  lumastra-calc formulas PRZYPADEK          wyprowadzone wzory PRZYPADKU\n"
    "  lumastra-calc turns OBRÓT ...             obroty złożone od tożsamości: \"Z 30\" dookoła osi\n"
    "                                            bazowej Z, \"X' -15\" dookoła własnej osi X układu\n"
    "                                            nowego, \"line LX LY LZ KĄT\" dookoła prostej (line':\n"
    "                                            własnej); każda macierz po drodze, iloczyn i to samo\n"
    "                                            jako obroty tylko wokół osi bazowych albo własnych\n"
    "  lumastra-calc exercises --seed ZIARNO [--count N]\n"
    "                                            klucz odpowiedzi zestawu ćwiczeń z okna programu;\n"
    "                                            z --format moodle zestaw jako pytania Moodle XML\n"
    "  lumastra-calc conventions euler|line|matrix WARTOŚCI\n"
    "                                            położenie tak, jak zapisują je scipy, MATLAB,\n"
    "                                            Robotics Toolbox, ROS tf2, Eigen i Blender\n"
    "  lumastra-calc identify [A B C] --matrix T11 ... T33\n"
    "  lumastra-calc identify A B C --quaternion Q1 Q2 Q3 Q4\n"
    "  lumastra-calc identify A B C --rotvec X Y Z\n"
    "                                            konwencje (przypadek, stopnie albo radiany, obrót\n"
    "                                            aktywny albo pasywny, kolejność i znak kwaternionu),\n"
    "                                            które zmieniają kąty w podane wartości; sama macierz:\n"
    "                                            kąty Eulera we wszystkich przypadkach\n"
    "Opcje:\n"
    "  --case PRZYPADEK przypadek wypisywanych kątów Eulera (domyślnie \"X Y Z\"; dla euler jego\n"
    "                   PRZYPADEK)\n"
    "  --format FORMAT  text (domyślnie), json (jeden obiekt na wynik, w jednym wierszu), latex,\n"
    "                   numpy albo matlab; każdy zaczyna od macierzy i podaje kwaternion\n"
    "                   (w, x, y, z); formulas, exercises, conventions i identify: tylko text\n"
    "                   albo json; exercises także moodle (plik pytań Moodle XML)\n"
    "  --json           to samo co --format json\n"
    "  --matrix, --quaternion, --rotvec\n"
    "                   dla identify: wartości, które dają kąty (wektor obrotu w radianach)\n"
    "  -h, --help       ten tekst\n"
    "  --version        wersja programu\n"
    "PRZYPADEK: trzy litery osi, \"XYZ\" albo \"X Y Z\" dla osi starych (bazowych), \"X'Y'Z'\" dla\n"
    "osi nowych; każda z 12 kombinacji. Kąty w stopniach, pełne obroty odejmowane dokładnie.\n"
    "Liczby dziesiętne z kropką (22.5, -1e-3) w każdych ustawieniach regionalnych.\n"
    "Pojedynczy \"-\" zamiast wartości: jeden zestaw wartości w każdym wierszu standardowego wejścia\n"
    "(rozdzielone odstępami, przecinkami albo średnikami; puste wiersze i wiersze od # są\n"
    "pomijane). Zły wiersz albo dłuższy niż 64 KiB jest zgłaszany na standardowym wyjściu błędów\n"
    "z numerem i pomijany.\n"
    "Kod wyjścia: 0, gdy wypisano każdy wynik, 2 przy złych danych.\n";

Case parseCase(const std::string &text)
{
    std::string letters;
    int apostrophes = 0;
    for (char ch : text) {
        if (ch == ' ')
            continue;
        if (ch == '\'') {
            ++apostrophes;
            if (letters.empty() || letters.size() < std::size_t(apostrophes))
                throw BadInput("unknown case \"" + text + "\"");
            continue;
        }
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up != 'X' && up != 'Y' && up != 'Z')
            throw BadInput("unknown case \"" + text + "\"");
        // With apostrophes each letter but the last needs its own.
        if (apostrophes > 0 && std::size_t(apostrophes) != letters.size())
            throw BadInput("unknown case \"" + text + "\"");
        letters += up;
    }
    const bool nowe = apostrophes > 0;
    if (letters.size() != 3 || (nowe && apostrophes < 2))
        throw BadInput("unknown case \"" + text + "\"");
    for (int k = 1; k <= 12; ++k) {
        const auto &o = osie_kombinacji[k];
        if (kLiteryOsi[o[0]] == letters[0] && kLiteryOsi[o[1]] == letters[1] && kLiteryOsi[o[2]] == letters[2])
            return Case{Tkombinacja(k), !nowe};
    }
    throw BadInput("unknown case \"" + text + "\" (not one of the 12 combinations)");
}

// A number as the calculator reads it, the same in every locale: decimal digits with an optional
// sign, decimal point and exponent ("-22.5", "1e-3"; blanks before it are skipped). Nothing else
// is a number: no hexadecimal ("0x10"), no decimal comma, no "inf" or "nan".
struct Decimal {
    bool negative = false;
    std::string digits; // the digits of the mantissa, without the point
    long long pointAfter = 0; // the point stands after this many of them, the exponent applied
    double value = 0; // the nearest double (0 below the doubles, infinite above them)
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<Decimal> readDecimal(const std::string &tok)
{
    const std::size_t n = tok.size();
    std::size_t i = 0;
    while (i < n && std::string_view(" \t\n\v\f\r").find(tok[i]) != std::string_view::npos)
        ++i;
    Decimal d;
    if (i < n && (tok[i] == '+' || tok[i] == '-'))
        d.negative = tok[i++] == '-';
    const std::size_t start = i;
    long long whole = 0;
    for (; i < n && isDigit(tok[i]); ++i, ++whole)
        d.digits += tok[i];
    if (i < n && tok[i] == '.')
        for (++i; i < n && isDigit(tok[i]); ++i)
            d.digits += tok[i];
    if (d.digits.empty())
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (tok[i] == 'e' || tok[i] == 'E')) {
        bool below = false;
        if (++i < n && (tok[i] == '+' || tok[i] == '-'))
            below = tok[i++] == '-';
        if (i == n || !isDigit(tok[i]))
            return std::nullopt;
        for (; i < n && isDigit(tok[i]); ++i)
            exponent = std::min(exponent * 10 + (tok[i] - '0'), 1'000'000'000'000LL); // far past any double
        if (below)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    d.pointAfter = whole + exponent;
    // std::from_chars reads exactly this form (its sign aside) and never looks at the locale.
    double v = 0;
    const auto [end, error] = std::from_chars(tok.data() + start, tok.data() + n, v);
    if (error == std::errc::result_out_of_range) {
        const auto first = static_cast<long long>(d.digits.find_first_not_of('0'));
        v = d.pointAfter > first ? HUGE_VAL : 0.0; // above the doubles, or below them
    } else if (error != std::errc() || end != tok.data() + n) {
        return std::nullopt;
    }
    d.value = d.negative ? -v : v;
    return d;
}

Decimal parseDecimal(const std::string &tok)
{
    const std::optional<Decimal> d = readDecimal(tok);
    if (!d) {
        // Infinity and not-a-number are spelt out by the C library's readers; they are no results.
        double v = 0;
        const char *b = tok.data() + (tok.rfind('+', 0) == 0 ? 1 : 0), *e = tok.data() + tok.size();
        const auto [end, error] = std::from_chars(b, e, v);
        if (b != e && error == std::errc() && end == e && !std::isfinite(v))
            throw BadInput("\"" + tok + "\" is not a finite number");
        // A decimal comma, as a Polish desktop writes one: say how to write the number.
        std::string point = tok;
        std::replace(point.begin(), point.end(), ',', '.');
        if (point != tok && readDecimal(point))
            throw BadInput("\"" + tok + "\" is not a number (decimals take a point: " + point + ")");
        throw BadInput("\"" + tok + "\" is not a number");
    }
    if (!std::isfinite(d->value) || !std::isfinite(static_cast<double>(d->value)))
        throw BadInput("\"" + tok + "\" is not a finite number");
    return *d;
}

// How many decimals a number is written with: 0 or fewer for a whole number ("30", "1.5e2").
long long decimalsOf(const Decimal &d)
{
    return static_cast<long long>(d.digits.size()) - d.pointAfter;
}

double parseNumber(const std::string &tok)
{
    return static_cast<double>(parseDecimal(tok).value);
}

// An angle in degrees without its whole turns, taken out of the written decimal exactly: no
// binary number holds 1e30 or 10000000.3, but turning by them is turning by 280 and 280.3, which
// doubles hold. Angles below a whole turn are read as any number.
long double degreesWithoutTurns(const Decimal &d)
{
    if (std::fabs(d.value) < 360)
        return d.value;
    // The digits before the point, then the zeros the exponent adds: at most 309 of them, since
    // the number is a finite double.
    const auto count = static_cast<long long>(d.digits.size());
    unsigned turns = 0;
    for (long long k = 0; k < std::min(d.pointAfter, count); ++k)
        turns = (turns * 10 + unsigned(d.digits[std::size_t(k)] - '0')) % 360;
    for (long long k = count; k < d.pointAfter; ++k)
        turns = turns * 10 % 360;
    long double rest = turns;
    if (d.pointAfter < count) {
        const std::string fraction = "0." + d.digits.substr(std::size_t(d.pointAfter));
        long double f = 0;
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), f);
        rest += f;
    }
    return d.negative ? -rest : rest;
}

double parseAngle(const std::string &tok)
{
    return static_cast<double>(degreesWithoutTurns(parseDecimal(tok)));
}

// The values, of which those from `firstAngle` on are angles.
std::vector<double> parseValues(const std::vector<std::string> &toks, std::size_t want, std::size_t firstAngle)
{
    if (toks.size() != want)
        throw BadInput("expected " + std::to_string(want) + " values, got " + std::to_string(toks.size()));
    std::vector<double> v;
    for (std::size_t i = 0; i < toks.size(); ++i)
        v.push_back(i >= firstAngle ? parseAngle(toks[i]) : parseNumber(toks[i]));
    return v;
}

std::string jsonMatrix(const double t[3][3])
{
    std::string s = "[";
    for (int i = 0; i < 3; ++i)
        s += std::string(i ? ", [" : "[") + jsonNumber(t[i][0]) + ", " + jsonNumber(t[i][1]) + ", " +
             jsonNumber(t[i][2]) + "]";
    return s + "]";
}

std::string axisLetters(Tkombinacja k)
{
    std::string s;
    for (KodOsi os : osie_kombinacji[k])
        s += kLiteryOsi[os];
    return s;
}

// The orientation as other tools write it, their Euler rows in the axis letters of case c.
void printConventions(const Matrix4 &m, const Case &c, bool json, Language language, std::ostream &out)
{
    const auto rows = toolRows(m, c.k);
    const PanelValues w = computePanelValues(m, c.k, c.wgStarych);
    const auto matrix =
        write(Output{w, outputCaseName(c.k, c.wgStarych), true, false, false}, Format::Text, textStyle(language));
    if (!rows || !matrix)
        throw BadInput("the result is not a finite number");
    if (json) {
        out << "{\"matrix\": " << jsonMatrix(w.T) << ", \"axes\": \"" << axisLetters(c.k) << "\", \"tools\": [";
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const ToolRow &r = (*rows)[i];
            out << (i ? ", " : "") << "{\"tool\": " << jsonString(r.tool) << ", \"form\": " << jsonString(r.form)
                << ", \"code\": " << jsonString(r.code) << "}";
        }
        out << "]}\n";
        return;
    }
    out << *matrix << (language == Language::English ? "in other programs (axes " : "w innych programach (osie ")
        << axisLetters(c.k) << "):\n";
    for (const ToolRow &r : *rows)
        out << "  " << r.tool << ", " << r.form << ":\n    " << r.code << "\n";
}

// The Euler angles entered for the case c, where they were: the sets keep the first at gimbal lock,
// and the set that is the entered one up to rounding is printed as entered, as the window shows it.
using Angles = std::array<double, 3>;
void printResult(const Matrix4 &m, const Case &c, Format format, bool conventions, Language language, std::ostream &out,
                 const std::optional<Angles> &entered = std::nullopt)
{
    if (conventions) {
        printConventions(m, c, format == Format::Json, language, out);
        return;
    }
    PanelValues w =
        computePanelValues(m, c.k, c.wgStarych, entered ? std::optional<double>((*entered)[0]) : std::nullopt);
    if (entered)
        for (double *set : {w.euler1, w.euler2}) {
            if (sameEulerSet(set, entered->data(), 1e-9)) {
                for (int k = 0; k < 3; ++k) {
                    const double a = std::remainder((*entered)[k], 360.0); // exact
                    set[k] = a == -180 && set[k] > 0 ? 180 : a;
                }
                break;
            }
        }
    const auto text = write(Output{w, outputCaseName(c.k, c.wgStarych)}, format, textStyle(language));
    if (!text)
        throw BadInput("the result is not a finite number");
    out << *text;
}

// The rotation a written matrix stands for (T11 ... T33, row by row): the matrix itself when it is
// one, else the nearest rotation when the rounding of its decimals explains the difference, with
// a note on how far it moved in note; otherwise a bad input.
Matrix4 takeMatrix(const std::vector<std::string> &toks, std::string &note)
{
    if (toks.size() != 9)
        throw BadInput("expected 9 values, got " + std::to_string(toks.size()));
    double t[3][3];
    std::vector<long long> decimals;
    for (std::size_t c = 0; c < 9; ++c) {
        const Decimal d = parseDecimal(toks[c]);
        t[c / 3][c % 3] = d.value;
        decimals.push_back(decimalsOf(d));
    }
    const std::vector<double> h = halfUnits(decimals);
    double halfUnit[3][3];
    long long fewest = 0;
    for (std::size_t c = 0; c < 9; ++c) {
        halfUnit[c / 3][c % 3] = h[c];
        if (decimals[c] > 0 && (fewest == 0 || decimals[c] < fewest))
            fewest = decimals[c];
    }
    const MatrixFit fit = fitRotation(t, halfUnit);
    if (!std::isfinite(fit.worstOrthogonality) || !std::isfinite(fit.determinant))
        throw BadInput("not a rotation matrix: cells far beyond 1");
    const std::string found = "largest |T^T T - I| element " + significant(fit.worstOrthogonality, 3) +
                              ", determinant " + significant(fit.determinant, 6);
    const std::string allowed =
        "allowed: " + significant(fit.orthogonalityBound, 3) + " and " + significant(fit.determinantBound, 3) +
        (fewest > 0 ? " for cells rounded to " + std::to_string(fewest) + (fewest == 1 ? " decimal" : " decimals")
                    : "");
    if (!fit.accepted)
        throw BadInput("not a rotation matrix: " + found + " (" + allowed + ")");
    // A difference below the model's own accuracy is no news.
    if (fit.moved > 1e-9)
        note = "the matrix is taken as the nearest rotation, which differs from it by up to " +
               significant(fit.moved, 3) + " in a cell (" + found + "; " + allowed + ")";
    Matrix4 m = IdentityMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[j][i] = fit.rotation[i][j]; // Tij is element (j, i) of the frame matrix
    return m;
}

enum class Command { Euler, Line, Matrix };

// The Euler angles entered, where the printed sets are of the entered case.
std::optional<Angles> enteredAngles(Command cmd, const Case &eulerCase, const Case &shown,
                                    const std::vector<std::string> &toks)
{
    if (cmd != Command::Euler || eulerCase.k != shown.k || eulerCase.wgStarych != shown.wgStarych)
        return std::nullopt;
    const auto v = parseValues(toks, 3, 0);
    return Angles{v[0], v[1], v[2]};
}

// The orientation of one set of values; what the calculator says of the values, without stopping,
// in note.
Matrix4 orientationOf(Command cmd, const Case &eulerCase, const std::vector<std::string> &toks, std::string &note)
{
    switch (cmd) {
    case Command::Euler: {
        const auto v = parseValues(toks, 3, 0);
        return orientationFromEuler(eulerCase.k, eulerCase.wgStarych, v[0], v[1], v[2]);
    }
    case Command::Line: {
        const auto v = parseValues(toks, 4, 3);
        const auto m = orientationFromLine({v[0], v[1], v[2]}, v[3]);
        if (!m)
            throw BadInput("the line direction is zero");
        return *m;
    }
    case Command::Matrix:
        return takeMatrix(toks, note);
    }
    return IdentityMatrix();
}

std::string sumText(const Tsuma &s)
{
    auto term = [](const Twyraz &w) {
        std::string t(w.nazwa_sv());
        if (w.funkcja == kSinus)
            t += " sin α";
        else if (w.funkcja == kKosinus)
            t += " cos α";
        return t;
    };
    if (s.pierwszy.wspolczynnik == 0)
        return "0";
    std::string r = (s.pierwszy.wspolczynnik < 0 ? "-" : "") + term(s.pierwszy);
    if (s.drugi.wspolczynnik != 0)
        r += (s.drugi.wspolczynnik < 0 ? " - " : " + ") + term(s.drugi);
    return r;
}

std::string negated(const Tsuma &s)
{
    Tsuma n = s;
    n.pierwszy.wspolczynnik = static_cast<std::int8_t>(-n.pierwszy.wspolczynnik);
    n.drugi.wspolczynnik = static_cast<std::int8_t>(-n.drugi.wspolczynnik);
    return sumText(n);
}

void printFormulas(const Case &c, bool json, Language language, std::ostream &out)
{
    const Twzory_przypadku &w = wzory_eulera(c.k, c.wgStarych);
    const std::string f[4] = {
        "atan2(" + sumText(w.alfa.pierwszy) + ", " + sumText(w.alfa.drugi) + ")",
        "atan2(" + negated(w.alfa.pierwszy) + ", " + negated(w.alfa.drugi) + ")",
        "atan2(" + sumText(w.beta.pierwszy) + ", " + sumText(w.beta.drugi) + ")",
        "atan2(" + sumText(w.gamma.pierwszy) + ", " + sumText(w.gamma.drugi) + ")",
    };
    const std::string name = outputCaseName(c.k, c.wgStarych);
    if (json) {
        out << "{\"case\": " << jsonString(name) << ", \"alpha1\": " << jsonString(f[0])
            << ", \"alpha2\": " << jsonString(f[1]) << ", \"beta\": " << jsonString(f[2])
            << ", \"gamma\": " << jsonString(f[3]) << "}\n";
        return;
    }
    const bool english = language == Language::English;
    out << (english ? "Euler formulas " : "wzory Eulera ") << name
        << (english ? " (β and γ for α of the set):\n" : " (β i γ dla α z zestawu):\n")
        << (english ? "  α (set 1) = " : "  α (zestaw 1) = ") << f[0] << "\n"
        << (english ? "  α (set 2) = " : "  α (zestaw 2) = ") << f[1] << "\n"
        << "  β = " << f[2] << "\n"
        << "  γ = " << f[3] << "\n";
}

// Reads standard input line by line, never holding more than one line of at most kMaxLine
// characters: a longer line is read past and reported, so memory stays flat whatever comes in.
class LineReader {
public:
    static constexpr std::size_t kMaxLine = 64 * 1024;
    enum Result { Line, TooLong, End };

    explicit LineReader(std::istream &in) : in_(in), buf_(kMaxLine + 1) {}

    Result next(std::string &line)
    {
        line.clear();
        if (!in_.good())
            return End;
        // Stores at most kMaxLine characters; fails (without taking it) on the character after.
        in_.getline(buf_.data(), std::streamsize(buf_.size()));
        const auto taken = std::size_t(in_.gcount());
        if (in_.bad())
            return End;
        if (in_.fail() && !in_.eof()) {
            in_.clear();
            in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return TooLong;
        }
        if (in_.eof() && taken == 0)
            return End;
        line.assign(buf_.data(), in_.eof() ? taken : taken - 1); // without the newline
        return Line;
    }

private:
    std::istream &in_;
    std::vector<char> buf_;
};

std::vector<std::string> splitLine(const std::string &line)
{
    std::string s = line;
    for (char &ch : s)
        if (ch == ',' || ch == ';' || ch == '\t' || ch == '\r')
            ch = ' ';
    std::istringstream in(s);
    std::vector<std::string> toks;
    std::string t;
    while (in >> t)
        toks.push_back(t);
    return toks;
}

// The format of the option --format NAME or --format=NAME at args[i]; i moves past its value.
Format formatOption(const std::vector<std::string> &args, std::size_t &i)
{
    std::string name;
    if (args[i] == "--format") {
        if (i + 1 >= args.size())
            throw BadInput("--format needs a format name (text, json, latex, numpy, matlab)");
        name = args[++i];
    } else {
        name = args[i].substr(9);
    }
    const auto f = formatNamed(name);
    if (!f)
        throw BadInput("unknown format \"" + name + "\" (text, json, latex, numpy, matlab)");
    return *f;
}

// Values to compare with, and how precisely each was written: whole numbers among ones with
// decimals as written to the fewest of them.
std::vector<Given> parseGiven(const std::vector<std::string> &toks)
{
    std::vector<Given> given;
    std::vector<long long> decimals;
    for (const std::string &tok : toks) {
        const Decimal d = parseDecimal(tok);
        given.push_back(Given{d.value, 0, degreesWithoutTurns(d)});
        decimals.push_back(decimalsOf(d));
    }
    const std::vector<double> h = halfUnits(decimals);
    for (std::size_t i = 0; i < given.size(); ++i)
        given[i].halfUnit = h[i];
    return given;
}

// What the panel shows for the matrix in each of the 24 cases.
void printAllCases(const Matrix4 &m, bool json, Language language, std::ostream &out)
{
    // A rotation matrix (the matrix subcommand's check) has finite Euler angles in every case.
    const PanelValues any = computePanelValues(m, Tkombinacja(7), true);
    if (json)
        out << "{\"matrix\": " << jsonMatrix(any.T) << ", \"cases\": [";
    else
        out << write(Output{any, "", true, false, false}, Format::Text, textStyle(language)).value_or("");
    for (int k = 1; k <= 12; ++k)
        for (bool wgStarych : {true, false}) {
            const PanelValues w = computePanelValues(m, Tkombinacja(k), wgStarych);
            const std::string name = outputCaseName(Tkombinacja(k), wgStarych);
            if (json) {
                out << (k == 1 && wgStarych ? "" : ", ") << "{\"case\": " << jsonString(name) << ", \"euler1\": ["
                    << jsonNumber(w.euler1[0]) << ", " << jsonNumber(w.euler1[1]) << ", " << jsonNumber(w.euler1[2])
                    << "], \"euler2\": [" << jsonNumber(w.euler2[0]) << ", " << jsonNumber(w.euler2[1]) << ", "
                    << jsonNumber(w.euler2[2]) << "]}";
            } else {
                out << write(Output{w, name, false, false, true}, Format::Text, textStyle(language)).value_or("");
            }
        }
    if (json)
        out << "]}\n";
}

// The turns of lumastra-calc turns, from the words of its arguments: each "Z 30" or "X' -15" (an
// axis, primed for the new frame's own, and its angle) or "line LX LY LZ ANGLE" (line' for the
// own frame's), quoted or not.
std::vector<TurnStep> parseTurns(const std::vector<std::string> &args)
{
    std::vector<std::string> words;
    for (const std::string &a : args)
        for (const std::string &w : splitLine(a))
            words.push_back(w);
    if (words.empty())
        throw BadInput("turns needs at least one turn, e.g. \"Z 30\" \"X' -15\"");
    std::vector<TurnStep> turns;
    for (std::size_t i = 0; i < words.size();) {
        const std::string &w = words[i];
        TurnStep t;
        std::string name = w;
        t.own = !name.empty() && name.back() == '\'';
        if (t.own)
            name.pop_back();
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t values = name == "line" ? 4 : 1;
        if (name == "line") {
            t.axis = -1;
        } else if (name.size() == 1 && name[0] >= 'x' && name[0] <= 'z') {
            t.axis = name[0] - 'x';
        } else {
            throw BadInput("unknown turn \"" + w +
                           "\" (an axis X, Y or Z, primed for the new frame's own, or line LX LY LZ ANGLE)");
        }
        if (i + values >= words.size())
            throw BadInput("the turn \"" + w + "\" needs " + (values == 1 ? "an angle" : "a direction and an angle"));
        if (t.axis < 0) {
            t.line = {parseNumber(words[i + 1]), parseNumber(words[i + 2]), parseNumber(words[i + 3])};
            if (t.line == rotation::Vec3{})
                throw BadInput("the line direction is zero");
        }
        t.degrees = parseAngle(words[i + values]);
        turns.push_back(t);
        i += values + 1;
    }
    return turns;
}

// lumastra-calc identify: args are what follows the subcommand.
int runIdentify(const std::vector<std::string> &args, Format format, Language language, std::ostream &out,
                std::ostream &err)
{
    std::vector<std::string> angleToks, valueToks;
    std::optional<GivenForm> form;
    std::string formName;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--json") {
            format = Format::Json;
        } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
            format = formatOption(args, i);
        } else if (a == "--matrix" || a == "--quaternion" || a == "--rotvec") {
            if (form)
                throw BadInput("identify takes one of --matrix, --quaternion and --rotvec");
            form = a == "--matrix"       ? GivenForm::Matrix
                   : a == "--quaternion" ? GivenForm::Quaternion
                                         : GivenForm::RotationVector;
            formName = a;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            throw BadInput("unknown option " + a);
        } else {
            (form ? valueToks : angleToks).push_back(a);
        }
    }
    if (format != Format::Text && format != Format::Json)
        throw BadInput("identify is printed as text or JSON only");
    if (!form)
        throw BadInput("identify needs --matrix, --quaternion or --rotvec with the values the angles give");
    const std::size_t want = *form == GivenForm::Matrix ? 9 : *form == GivenForm::Quaternion ? 4 : 3;
    if (valueToks.size() != want)
        throw BadInput(formName + " takes " + std::to_string(want) + " values, got " +
                       std::to_string(valueToks.size()));
    if (angleToks.empty() && *form == GivenForm::Matrix) {
        std::string note;
        const Matrix4 m = orientationOf(Command::Matrix, Case{}, valueToks, note);
        if (!note.empty())
            err << "lumastra-calc: " << message(note, language) << "\n";
        printAllCases(m, format == Format::Json, language, out);
        return 0;
    }
    if (angleToks.size() != 3)
        throw BadInput("identify takes three angles A B C before " + formName + ", got " +
                       std::to_string(angleToks.size()));
    const std::vector<Given> a = parseGiven(angleToks), values = parseGiven(valueToks);
    const std::array<Given, 3> angles = {a[0], a[1], a[2]};
    out << writeIdentification(identify(angles, *form, values), *form, format == Format::Json, language);
    return 0;
}

} // namespace

std::optional<std::string> formatResult(const PanelValues &w, const std::string &name, bool json)
{
    return write(Output{w, name}, json ? Format::Json : Format::Text);
}

std::optional<GivenOrientation> readOrientation(const std::string &subcommand, const std::vector<std::string> &values,
                                                std::string &error)
{
    try {
        GivenOrientation g;
        std::vector<std::string> rest = values;
        Case eulerCase;
        Command cmd = Command::Line;
        if (subcommand == "euler") {
            cmd = Command::Euler;
            if (rest.empty())
                throw BadInput("euler needs a case name and three angles");
            eulerCase = parseCase(rest[0]);
            rest.erase(rest.begin());
            g.kombinacja = eulerCase.k;
            g.wgStarych = eulerCase.wgStarych;
        } else if (subcommand == "matrix") {
            cmd = Command::Matrix;
        } else if (subcommand != "line") {
            throw BadInput("unknown subcommand \"" + subcommand + "\"");
        }
        g.matrix = orientationOf(cmd, eulerCase, rest, g.note);
        if (cmd == Command::Euler) {
            const auto v = parseValues(rest, 3, 0);
            g.euler = std::array<double, 3>{v[0], v[1], v[2]};
        }
        return g;
    } catch (const BadInput &e) {
        error = e.what();
        return std::nullopt;
    }
}

int run(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err, Language language)
{
    try {
        Format format = Format::Text;
        std::optional<std::string> caseOption;
        bool moodle = false;
        std::vector<std::string> pos;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string &a = args[i];
            if (a == "--help" || a == "-h") {
                out << (language == Language::English ? kUsage : kPolishUsage);
                return 0;
            } else if (a == "--version") {
                out << "lumastra-calc " LUMASTRA_VERSION "\n";
                return 0;
            } else if (a == "--json") {
                format = Format::Json;
            } else if ((a == "--format" && i + 1 < args.size() && args[i + 1] == "moodle") || a == "--format=moodle") {
                // The exercises' own format.
                moodle = true;
                i += a == "--format" ? 1 : 0;
            } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
                format = formatOption(args, i);
            } else if (a == "--case") {
                if (i + 1 >= args.size())
                    throw BadInput("--case needs a case name");
                caseOption = args[++i];
            } else if (a.rfind("--case=", 0) == 0) {
                caseOption = a.substr(7);
            } else if (pos.empty() && a == "identify") {
                return runIdentify(std::vector<std::string>(args.begin() + std::ptrdiff_t(i) + 1, args.end()), format,
                                   language, out, err);
            } else if (pos.empty() && a == "exercises") {
                if (format != Format::Text && format != Format::Json)
                    throw BadInput("exercises are printed as text, JSON or Moodle XML only");
                return runExercises(std::vector<std::string>(args.begin() + std::ptrdiff_t(i) + 1, args.end()),
                                    moodle                   ? KeyFormat::Moodle
                                    : format == Format::Json ? KeyFormat::Json
                                                             : KeyFormat::Text,
                                    language, out, err);
            } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
                throw BadInput("unknown option " + a);
            } else {
                pos.push_back(a);
            }
        }
        if (pos.empty())
            throw BadInput("no subcommand (try --help)");
        if (moodle)
            throw BadInput("the moodle format is for exercises only");
        std::string sub = pos[0];
        pos.erase(pos.begin());

        if (sub == "formulas") {
            if (pos.size() != 1)
                throw BadInput("formulas takes one case name");
            if (format != Format::Text && format != Format::Json)
                throw BadInput("formulas are printed as text or JSON only");
            printFormulas(parseCase(pos[0]), format == Format::Json, language, out);
            return 0;
        }

        if (sub == "turns") {
            const auto text = writeTurns(parseTurns(pos), format, language);
            if (!text)
                throw BadInput("the result is not a finite number");
            out << *text;
            return 0;
        }

        // conventions takes an orientation as the other subcommands do: its subcommand and values.
        const bool conventions = sub == "conventions";
        if (conventions) {
            if (format != Format::Text && format != Format::Json)
                throw BadInput("conventions are printed as text or JSON only");
            if (pos.empty())
                throw BadInput("conventions needs an orientation: euler CASE A B C, line LX LY LZ ANGLE or matrix "
                               "T11 ... T33");
            sub = pos[0];
            pos.erase(pos.begin());
        }

        Command cmd;
        Case shown = caseOption ? parseCase(*caseOption) : Case{};
        Case eulerCase;
        if (sub == "euler") {
            cmd = Command::Euler;
            if (pos.empty())
                throw BadInput("euler needs a case name and three angles");
            eulerCase = parseCase(pos[0]);
            pos.erase(pos.begin());
            if (!caseOption)
                shown = eulerCase;
        } else if (sub == "line") {
            cmd = Command::Line;
        } else if (sub == "matrix") {
            cmd = Command::Matrix;
        } else {
            throw BadInput("unknown subcommand \"" + sub + "\" (try --help)");
        }

        if (!(pos.size() == 1 && pos[0] == "-")) {
            std::string note;
            const Matrix4 m = orientationOf(cmd, eulerCase, pos, note);
            if (!note.empty())
                err << "lumastra-calc: " << message(note, language) << "\n";
            printResult(m, shown, format, conventions, language, out, enteredAngles(cmd, eulerCase, shown, pos));
            return 0;
        }

        // Batch: one set of values per line; bad lines are reported and skipped.
        bool bad = false;
        LineReader reader(in);
        std::string line;
        for (long long n = 1;; ++n) {
            const LineReader::Result got = reader.next(line);
            if (got == LineReader::End)
                break;
            if (got == LineReader::TooLong) {
                err << "lumastra-calc: " << message("line " + std::to_string(n), language) << ": "
                    << message("too long", language) << "\n";
                bad = true;
                continue;
            }
            const auto toks = splitLine(line);
            if (toks.empty() || toks[0][0] == '#')
                continue;
            try {
                std::string note;
                const Matrix4 m = orientationOf(cmd, eulerCase, toks, note);
                if (!note.empty())
                    err << "lumastra-calc: " << message("line " + std::to_string(n), language) << ": "
                        << message(note, language) << "\n";
                printResult(m, shown, format, conventions, language, out, enteredAngles(cmd, eulerCase, shown, toks));
            } catch (const BadInput &e) {
                err << "lumastra-calc: " << message("line " + std::to_string(n), language) << ": "
                    << escapedForTerminal(message(e.what(), language)) << "\n";
                bad = true;
            }
        }
        return bad ? 2 : 0;
    } catch (const BadInput &e) {
        err << "lumastra-calc: " << escapedForTerminal(message(e.what(), language)) << "\n";
        return 2;
    }
}

} // namespace calc
