// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rotation nearest to a matrix that is almost one: the orthogonal factor of its polar
// decomposition, in double precision. A matrix written with a few decimals is a rotation only
// to its rounding; this is the rotation it stands for.

namespace rotation {

// The rotation r nearest to t (in the sum of the squared differences of the cells), for a t
// with a positive determinant. Returns false, leaving r untouched, when t is singular or has a
// negative determinant (no rotation is nearest to it as the polar factor).
bool nearestRotation(const double t[3][3], double r[3][3]);

} // namespace rotation
