// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns composed into one orientation, and products of rotation matrices written out.
//
// A turn about an axis (or a line) of the base frame multiplies the direction-cosine matrix T from
// the left; a turn about the same axis of the new frame's own from the right:
//     Z 30, then X' -15, then Y 40:   T = Rot(y, 40°) · Rot(z, 30°) · Rot(x, -15°)
// Read from the left, the product is the same orientation as turns about the own axes only in that
// order (Y' 40, Z' 30, X' -15); read from the right, as turns about the base axes only (X -15,
// Z 30, Y 40).
#include "calc/formats.h"
#include "calc/language.h"
#include "rotation/orientation.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// A direction-cosine matrix T: element [i][j] is T(i+1)(j+1); its columns are the new frame's axes.
using Matrix3 = std::array<std::array<long double, 3>, 3>;

// The turn by `degrees` about the line `direction` (any non-zero length), counter-clockwise seen
// from its tip: the base frame so turned, as T.
Matrix3 rotationMatrix(rotation::Vec3 direction, long double degrees);
Matrix3 multiply(const Matrix3 &a, const Matrix3 &b);
// T of a frame matrix (whose rows are the frame's axes): its transpose.
Matrix3 cosinesOf(const rotation::Matrix4 &frame);

// One turn of a sequence: about the base frame's axis X, Y, Z (0, 1, 2), or about a line
// (`axis` < 0); of the own frame when `own`.
struct TurnStep {
    int axis = 0;
    bool own = false;
    rotation::Vec3 line{};
    double degrees = 0;
};
// The turn as the calculator reads it: "Z 30", "X' -15", "line 0 0 1 45", "line' 1 1 0 90".
std::string turnName(const TurnStep &turn);
// The turn as a factor of the product: "Rot(z, 30°)", "Rot(x', -15°)", "Rot((0, 0, 1), 45°)".
std::string factorName(const TurnStep &turn);

// The turns composed from the identity, in every format: each turn with the matrix after it, the
// product as its factors and its matrix, and the same orientation as turns about the base axes
// only and about the own axes only. Nothing when a value is not finite.
std::optional<std::string> writeTurns(const std::vector<TurnStep> &turns, Format format,
                                      Language language = Language::Polish);
// The orientation the turns give, and the two sequences of one kind of axes.
Matrix3 composeTurns(const std::vector<TurnStep> &turns);
std::vector<TurnStep> baseAxesOnly(const std::vector<TurnStep> &turns);
std::vector<TurnStep> ownAxesOnly(const std::vector<TurnStep> &turns);

// A factor of a product as it is written: its name in the text and in LaTeX, what it is in words,
// and its matrix. A stated matrix (`stated`) is written with the stored values exactly; a turn's
// is worked out.
struct Factor {
    std::string name;
    std::string latex;
    std::string note;
    Matrix3 matrix{};
    bool stated = false;
};
// The words of the text form of a product.
struct ProductWords {
    std::string productHeading = "iloczyn";
};
// The factors in the order they multiply, each with its matrix, and their product, which the
// caller gives as it holds it (the panel's matrix). NumPy and MATLAB compute the product from
// the factors as they stand. Plain text writes numbers with style.number.
std::optional<std::string> writeProduct(const std::vector<Factor> &factors, const Matrix3 &product, Format format,
                                        const TextStyle &style = {}, const ProductWords &words = {});

} // namespace calc
