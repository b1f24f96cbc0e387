// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways an orientation leaves the program: the panels' values written as plain text, JSON,
// LaTeX, NumPy or MATLAB, each with the matrix first and the quaternion of the orientation.
// lumastra-calc prints with these writers and the window copies with them.
#include "rotation/panel_values.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

enum class Format { Text, Json, Latex, Numpy, Matlab };

// The format of that name ("text", "json", "latex", "numpy", "matlab"), or nothing.
std::optional<Format> formatNamed(std::string_view name);

// A unit quaternion, scalar part first.
struct Quaternion {
    double w = 1, x = 0, y = 0, z = 0;
};

// The name of an Euler case as every output writes it: "X Y Z" for the old axes, "X'Y'Z'" for the
// new ones (nazwa_kombinacji without the trailing blank of the old-axes form, which only the
// selector's centring counts).
std::string outputCaseName(rotation::Tkombinacja k, bool wgStarych);

// What leaves the program about one orientation: the panels' values, the name of the case of the
// Euler sets (as outputCaseName gives it), and which groups of values may be given away. A group
// that is not shown is left out of every format; the quaternion tells the whole orientation, so it
// goes only with all three.
struct Output {
    rotation::PanelValues values;
    std::string caseName;
    bool matrix = true, line = true, euler = true;
    bool quaternion() const { return matrix && line && euler; }
};

// The quaternion of the orientation the values show: it turns the base frame into the new one
// (q v q* gives T v), w >= 0: rotation::quaternionOfCells, the one the shown line and
// angle come from, so that for a half turn (w = 0) its vector part points along the shown line.
Quaternion quaternionOf(const rotation::PanelValues &values);

// Numbers and texts as the calculator writes them: shortestText for JSON, 7 significant digits
// for plain text, never "-0"; a JSON string in quotes; a MATLAB character vector in single
// quotes, quotes inside doubled. Every number this file writes has a decimal point, in every
// locale (as printf's "%g" in the "C" locale).
std::string significant(double v, int digits);
std::string jsonNumber(double v);
std::string sevenDigits(double v);
std::string jsonString(const std::string &s);
std::string matlabString(const std::string &s);

// The values are doubles worked out from the written numbers, each carrying a rounding of a unit
// or two in its last place: 15 significant digits are what they hold (every 15-digit decimal
// survives a double, and the 16th and 17th digits are that rounding).
inline constexpr int kSignificantDigits = 15;

// The shortest decimal text that reads back (as a double) as v rounded to kSignificantDigits: a
// value carries no more digits than it holds (30, not 29.999999999999996; 0.866025403784439 for
// the sine of 60 degrees); never "-0", never an exponent for values from 1e-4 up to 1e9.
std::string shortestText(double v);

// What each number is, for the writer of numbers in plain text.
enum class Quantity { Cosine, Direction, Angle, QuaternionPart };

// The words of the plain text and of the note on the quaternion (the calculator's Polish ones
// unless the program gives its translated ones), the separator of listed numbers in the plain
// text, and how the plain text writes a number (empty: 7 significant digits, never "-0").
struct TextStyle {
    std::string matrixHeading = "macierz kosinusów kierunkowych:";
    std::string lineHeading = "obrót dookoła prostej: kierunek";
    std::string angleWord = "kąt";
    std::string eulerHeading = "kąty Eulera";
    std::string quaternionHeading = "kwaternion (w, x, y, z), część skalarna pierwsza:";
    std::string quaternionNote = "kwaternion (w, x, y, z), część skalarna pierwsza";
    std::string listSeparator = ", ";
    // The first line of every LaTeX text, a comment: what a document needs to typeset it.
    std::string latexNote = "wymaga pakietu amsmath: \\usepackage{amsmath}";
    std::function<std::string(double, Quantity)> number;
};

// The output in a format. Plain text takes its words and numbers from style; the other formats
// take only the note on the quaternion from it. Nothing when a value to be written is not a
// finite number: such values are never written as a result.
std::optional<std::string> write(const Output &output, Format format, const TextStyle &style = {});

// The quaternion alone, to be pasted into a program: its four numbers in the order w, x, y, z,
// written shortest with a decimal point, as a bracketed list ("[0.9254166, -0.0301537, ...]", a
// list in Python, a row vector in MATLAB, an array in JSON); no words, no line end. Nothing when
// it may not be shown or is not finite.
std::optional<std::string> writeQuaternion(const Output &output);

} // namespace calc
