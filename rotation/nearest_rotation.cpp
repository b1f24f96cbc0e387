// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/nearest_rotation.h"

#include <algorithm>
#include <cmath>

namespace rotation {

namespace {

double determinant(const double x[3][3])
{
    return x[0][0] * (x[1][1] * x[2][2] - x[1][2] * x[2][1]) - x[0][1] * (x[1][0] * x[2][2] - x[1][2] * x[2][0]) +
           x[0][2] * (x[1][0] * x[2][1] - x[1][1] * x[2][0]);
}

} // namespace

bool nearestRotation(const double t[3][3], double r[3][3])
{
    double x[3][3];
    std::copy(&t[0][0], &t[0][0] + 9, &x[0][0]);
    // Newton's iteration for the polar factor, X <- (X + X^-T) / 2: it keeps the sign of the
    // determinant and converges quadratically once X is near orthogonal. X^-T is the cofactor
    // matrix over the determinant.
    for (int step = 0; step < 60; ++step) {
        const double det = determinant(x);
        if (!(det > 0) || !std::isfinite(det))
            return false;
        double next[3][3], change = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                const double cofactor = x[i1][j1] * x[i2][j2] - x[i1][j2] * x[i2][j1];
                next[i][j] = (x[i][j] + cofactor / det) / 2;
                change = std::max(change, std::fabs(next[i][j] - x[i][j]));
            }
        std::copy(&next[0][0], &next[0][0] + 9, &x[0][0]);
        if (change <= 1e-15)
            break;
    }
    std::copy(&x[0][0], &x[0][0] + 9, &r[0][0]);
    return true;
}

} // namespace rotation
