// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest rotation of an almost-rotation: the polar decomposition's orthogonal factor.
#include "rotation/nearest_rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using M = double[3][3];

double frobenius(const M a, const M b)
{
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s += (a[i][j] - b[i][j]) * (a[i][j] - b[i][j]);
    return std::sqrt(s);
}

// The rotation by angle about the unit axis u (Rodrigues).
void turn(const double u[3], double angle, M r)
{
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double x = u[0], y = u[1], z = u[2];
    const double m[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    std::copy(&m[0][0], &m[0][0] + 9, &r[0][0]);
}

void product(const M a, const M b, M r)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = 0;
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
        }
}

} // namespace

TEST(NearestRotation, IsTheOrthogonalPolarFactorAndNoRotationIsNearer)
{
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int trial = 0; trial < 500; ++trial) {
        // A random rotation, every cell moved by up to a tenth, a hundredth, ...
        double u[3] = {unit(rng), unit(rng), unit(rng)};
        const double n = std::hypot(u[0], std::hypot(u[1], u[2]));
        for (double &x : u)
            x /= n;
        M r0, t, r;
        turn(u, 3.14159 * unit(rng), r0);
        const double size = std::pow(10.0, -1 - trial % 8);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                t[i][j] = r0[i][j] + size * unit(rng);
        ASSERT_TRUE(rotation::nearestRotation(t, r));
        // Orthonormal with determinant 1, and R^T T symmetric positive definite (T = R P).
        M rt, p;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rt[i][j] = r[j][i];
        product(rt, r, p);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(p[i][j], i == j ? 1 : 0, 1e-14);
        product(rt, t, p);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < i; ++j)
                EXPECT_NEAR(p[i][j], p[j][i], 1e-14);
        const double minor2 = p[0][0] * p[1][1] - p[0][1] * p[1][0];
        const double det3 = p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                            p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                            p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
        EXPECT_GT(p[0][0], 0);
        EXPECT_GT(minor2, 0);
        EXPECT_GT(det3, 0);
        // No small turn of it is nearer to t.
        const double d = frobenius(t, r);
        for (int k = 0; k < 6; ++k) {
            double v[3] = {unit(rng), unit(rng), unit(rng)};
            const double m = std::hypot(v[0], std::hypot(v[1], v[2]));
            for (double &x : v)
                x /= m;
            M q, turned;
            turn(v, 1e-4, q);
            product(q, r, turned);
            EXPECT_GE(frobenius(t, turned), d);
        }
    }
}

TEST(NearestRotation, ExactRotationsStayAndReflectionsHaveNone)
{
    const M quarter = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    M r;
    ASSERT_TRUE(rotation::nearestRotation(quarter, r));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(r[i][j], quarter[i][j]);
    const M mirror = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, flat = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    EXPECT_FALSE(rotation::nearestRotation(mirror, r));
    EXPECT_FALSE(rotation::nearestRotation(flat, r));
}
