// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as exact as they are written: how far a written number may be from the value it
// stands for, and a matrix written with a few decimals taken as the rotation it stands for.
#include <vector>

namespace calc {

// Half a unit of the last written decimal of each of a group of numbers, given how many decimals
// each has (0 or fewer for a whole number, "1.5e2" too). A whole number among numbers with
// decimals is taken as written to the fewest of their decimals ("0" beside "0.985" stands for
// -0.0005 to 0.0005); when none has decimals, all are exact (0).
std::vector<double> halfUnits(const std::vector<long long> &decimals);

// A written matrix against the rotations. The cells t may each be off by halfUnit from those of
// a rotation; then the largest |T^T T - I| element and |det T - 1| stay within the bounds below,
// which are what that rounding can make of them (with a small margin, and never below 1e-4 for
// the noise of numbers printed by single-precision tools).
struct MatrixFit {
    double worstOrthogonality = 0; // the largest |T^T T - I| element
    double determinant = 0;
    double orthogonalityBound = 0, determinantBound = 0;
    bool accepted = false; // both within their bounds, and the nearest rotation found
    double rotation[3][3] = {}; // the nearest rotation, when accepted
    double moved = 0; // the largest difference of a cell from the nearest rotation's
};
MatrixFit fitRotation(const double t[3][3], const double halfUnit[3][3]);

} // namespace calc
