// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/written.h"

#include "rotation/nearest_rotation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calc {

std::vector<double> halfUnits(const std::vector<long long> &decimals)
{
    long long fewest = std::numeric_limits<long long>::max();
    for (long long d : decimals)
        if (d > 0)
            fewest = std::min(fewest, d);
    std::vector<double> h;
    for (long long d : decimals) {
        const long long n = d > 0 ? d : fewest;
        // Beyond the doubles' 10^-324 the half unit is 0: such a number is as exact as any double.
        h.push_back(n == std::numeric_limits<long long>::max() ? 0.0
                                                               : 0.5 * std::pow(10.0, -double(std::min(n, 400LL))));
    }
    return h;
}

namespace {

// Today's tolerance for matrices printed by tools that compute in single precision.
constexpr double kLeast = 1e-4;
// The margin over the bounds, for rounding of the bounds' own arithmetic and borderline digits.
constexpr double kMargin = 1.25;

} // namespace

MatrixFit fitRotation(const double t[3][3], const double halfUnit[3][3])
{
    // T = R + E for a rotation R and |E_kj| <= h_kj; then |R_kj| <= |T_kj| + h_kj, and
    //   (T^T T - I)_ij = sum_k R_ki E_kj + E_ki R_kj + E_ki E_kj,
    // each term bounded by the cells' own half units. det T = det(I + F) with F = R^T E, whose
    // Frobenius norm s is that of E: det T - 1 = tr F + e2(F) + det F, with |tr F| <= sum R_kj E_kj,
    // |e2(F)| <= 2 s^2 and |det F| <= s^3.
    MatrixFit fit;
    double trace = 0, s2 = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double d = 0, bound = 0;
            for (int k = 0; k < 3; ++k) {
                d += t[k][i] * t[k][j];
                const double hi = halfUnit[k][i], hj = halfUnit[k][j];
                bound += (std::fabs(t[k][i]) + hi) * hj + hi * (std::fabs(t[k][j]) + hj) + hi * hj;
            }
            fit.worstOrthogonality = std::max(fit.worstOrthogonality, std::fabs(d - (i == j ? 1 : 0)));
            fit.orthogonalityBound = std::max(fit.orthogonalityBound, bound);
            trace += (std::fabs(t[i][j]) + halfUnit[i][j]) * halfUnit[i][j];
            s2 += halfUnit[i][j] * halfUnit[i][j];
        }
    fit.determinant = t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
                      t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                      t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
    fit.determinantBound = trace + 2 * s2 + s2 * std::sqrt(s2);
    fit.orthogonalityBound = std::max(kLeast, kMargin * fit.orthogonalityBound);
    fit.determinantBound = std::max(kLeast, kMargin * fit.determinantBound);
    // Negated for NaN: a cell that is no number is no rotation.
    if (!(fit.worstOrthogonality <= fit.orthogonalityBound) ||
        !(std::fabs(fit.determinant - 1) <= fit.determinantBound))
        return fit;
    if (!rotation::nearestRotation(t, fit.rotation))
        return fit;
    fit.accepted = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            fit.moved = std::max(fit.moved, std::fabs(fit.rotation[i][j] - t[i][j]));
    return fit;
}

} // namespace calc
