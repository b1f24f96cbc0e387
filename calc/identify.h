// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumastra-calc identify: which conventions turn three angles into a given matrix, quaternion or
// rotation vector. A convention is one of the 24 Euler cases with the angles in degrees or
// radians, the result active (it turns points, as the panels' matrix T) or passive (its
// transpose), and for a quaternion the order of its parts and its sign.
#include "calc/language.h"
#include "rotation/obroty.h"

#include <array>
#include <string>
#include <vector>

namespace calc {

// A number as it was written: its value, and half a unit of its last written decimal (0.7071
// stands for 0.70705 to 0.70715; a whole number among numbers with decimals is taken as written
// to the fewest of their decimals, alone as exact). An angle also keeps its value in degrees
// without its whole turns, taken from the written decimal exactly (1e39 degrees turn by 280).
struct Given {
    long double value = 0;
    long double halfUnit = 0;
    long double degrees = 0; // for angles: the value without whole turns, for turning by degrees
};

enum class GivenForm { Matrix, Quaternion, RotationVector };

struct Convention {
    rotation::Tkombinacja kombinacja{7};
    bool wgStarych = true;
    bool radians = false;
    bool passive = false;
    bool scalarLast = false; // quaternions: the parts given as (x, y, z, w)
    bool negated = false; // quaternions: the given one is -q, q the product of the steps' quaternions
};

struct Match {
    Convention convention;
    long double error = 0; // degrees: the angle of the turn between the given rotation and the convention's
    // The fit: the angles within their rounding (in the convention's units) that bring the
    // convention's values nearest to the given ones, and the largest difference there in units
    // of each value's own rounding (half a unit of its last decimal, and 1e-6 for the rounding
    // of the tool that printed it): at most 1 when every value is within its rounding.
    std::array<long double, 3> fitted{};
    long double residual = 0;
    bool fits = false; // residual at most 1
};

struct Identification {
    std::vector<Match> hits; // every convention that fits, in the order of the cases
    Match nearest; // the convention of the smallest error
};

// The angles are α, β, γ of a case; values are the nine cells of the matrix row by row, the four
// parts of the quaternion, or the three components of the rotation vector (radians).
Identification identify(const std::array<Given, 3> &angles, GivenForm form, const std::vector<Given> &values);

// The tools that read these angles, or write these values, by this convention's name.
std::vector<std::string> toolsNaming(const Convention &c, GivenForm form);

// The result as text in the language or as one JSON object on one line.
std::string writeIdentification(const Identification &result, GivenForm form, bool json,
                                Language language = Language::Polish);

} // namespace calc
