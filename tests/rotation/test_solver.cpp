// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The Euler solver and the orientation builders shared by the window and the calculator.
#include "rotation/wartosci_paneli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace rotation;

namespace {

using M3 = std::array<std::array<long double, 3>, 3>;

// Elementary rotation of column vectors by a positive angle (right-hand rule).
M3 elementarna(int os, long double phi)
{
    const long double c = std::cos(phi), s = std::sin(phi);
    switch (os) {
    case 0: return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    case 1: return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    default: return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    }
}

M3 razy(const M3 &a, const M3 &b)
{
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

// The defining product of a case: T = R1 R2 R3 (new axes) or R3 R2 R1 (old axes).
M3 przypadek(int k, bool stare, long double a, long double b, long double c)
{
    const auto &o = osie_kombinacji[k];
    const M3 r1 = elementarna(o[0], a), r2 = elementarna(o[1], b), r3 = elementarna(o[2], c);
    return stare ? razy(razy(r3, r2), r1) : razy(razy(r1, r2), r3);
}

float maxDiff(const M3 &t, const float T[3][3])
{
    float d = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            d = std::max(d, float(std::fabs(t[i][j] - T[i][j])));
    return d;
}

constexpr long double kDeg = 3.14159265358979323846L / 180;

} // namespace

TEST(Budowa, EulerBuilderIsTheDefiningProduct)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ang(-180, 180);
    for (int k = 1; k <= 12; ++k)
        for (bool stare : {false, true})
            for (int i = 0; i < 20; ++i) {
                const float a = ang(rng), b = ang(rng), c = ang(rng);
                const Matrix4 m = orientacja_z_eulera(Tkombinacja(k), stare, a, b, c);
                float T[3][3];
                for (int r = 0; r < 3; ++r)
                    for (int s = 0; s < 3; ++s)
                        T[r][s] = m[s][r];
                EXPECT_LT(maxDiff(przypadek(k, stare, a * kDeg, b * kDeg, c * kDeg), T), 2e-6f)
                    << nazwa_kombinacji(Tkombinacja(k), stare);
            }
}

TEST(Budowa, LineBuilder)
{
    EXPECT_FALSE(orientacja_z_prostej({0, 0, 0}, 30).has_value());
    // 0.5, 0, 0 and 90 degrees: a quarter turn about the base X axis.
    const WartosciPaneli w =
        wartosci_paneli(*orientacja_z_prostej({0.5f, 0, 0}, 90), Tkombinacja(7), true);
    EXPECT_NEAR(w.prosta.x, 1, 1e-6);
    EXPECT_NEAR(w.kat, 90, 1e-4);
    // -30 about +Z comes back as 30 about -Z.
    const WartosciPaneli v =
        wartosci_paneli(*orientacja_z_prostej({0, 0, 1}, -30), Tkombinacja(7), true);
    EXPECT_NEAR(v.prosta.z, -1, 1e-6);
    EXPECT_NEAR(v.kat, 30, 1e-4);
}

TEST(Solver, WorkedExamples)
{
    struct Case {
        int k;
        bool stare;
        float a, b, c;
        float s1[3], s2[3];
    };
    const Case cases[] = {
        {7, true, 30, 20, 10, {30, 20, 10}, {-150, 160, -170}},
        {7, false, 30, 20, 10, {30, 20, 10}, {-150, 160, -170}},
        {1, false, 30, 20, 10, {30, 20, 10}, {-150, -20, -170}},
        {1, true, 30, 20, 10, {-150, -20, -170}, {30, 20, 10}},
        {7, true, 120, 20, 10, {120, 20, 10}, {-60, 160, -170}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(nazwa_kombinacji(Tkombinacja(c.k), c.stare));
        const WartosciPaneli w = wartosci_paneli(
            orientacja_z_eulera(Tkombinacja(c.k), c.stare, c.a, c.b, c.c), Tkombinacja(c.k), c.stare);
        ASSERT_FALSE(w.tozsamosc);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w.euler1[i], c.s1[i], 2e-4);
            EXPECT_NEAR(w.euler2[i], c.s2[i], 2e-4);
        }
    }
}

TEST(Solver, StartUpAndSimpleTurns)
{
    const WartosciPaneli id = wartosci_paneli(IdentityMatrix(), Tkombinacja(7), true);
    EXPECT_TRUE(id.tozsamosc);
    EXPECT_EQ(id.kat, 0);
    EXPECT_EQ(id.euler1[0], 0);

    const WartosciPaneli z90 =
        wartosci_paneli(TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90)), Tkombinacja(7), true);
    EXPECT_NEAR(z90.T[0][0], 0, 1e-7);
    EXPECT_EQ(z90.T[0][1], -1);
    EXPECT_EQ(z90.T[1][0], 1);
    EXPECT_NEAR(z90.T[2][2], 1, 1e-7);
    EXPECT_NEAR(z90.kat, 90, 1e-4);
    EXPECT_NEAR(z90.prosta.z, 1, 1e-6);

    Matrix4 half = IdentityMatrix();
    half[1][1] = half[2][2] = -1;
    const WartosciPaneli x180 = wartosci_paneli(half, Tkombinacja(7), true);
    EXPECT_NEAR(x180.kat, 180, 1e-3);
    EXPECT_NEAR(x180.prosta.x, 1, 1e-6);
}

namespace {

// Every set the solver gives must rebuild the direction cosines it was given.
void expectBothSetsRebuild(int k, bool stare, const Matrix4 &m, float tol)
{
    const WartosciPaneli w = wartosci_paneli(m, Tkombinacja(k), stare);
    if (w.tozsamosc)
        return;
    float r[6];
    rozklad_eulera(Tkombinacja(k), stare, w.T[0][0], w.T[1][0], w.T[2][0], w.T[0][1], w.T[1][1],
                   w.T[2][1], w.T[0][2], w.T[1][2], w.T[2][2], r[0], r[1], r[2], r[3], r[4], r[5]);
    for (float x : r)
        ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 3.1415927f);
    ASSERT_LT(maxDiff(przypadek(k, stare, r[0], r[1], r[2]), w.T), tol)
        << nazwa_kombinacji(Tkombinacja(k), stare) << " set 1";
    ASSERT_LT(maxDiff(przypadek(k, stare, r[3], r[4], r[5]), w.T), tol)
        << nazwa_kombinacji(Tkombinacja(k), stare) << " set 2";
}

} // namespace

TEST(Solver, BothSetsRebuildRandomOrientations)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-1, 1), ang(-3.14f, 3.14f);
    for (int i = 0; i < 3000; ++i) {
        Vec3 a{u(rng), u(rng), u(rng)};
        if (a.x == 0 && a.y == 0 && a.z == 0)
            continue;
        const Matrix4 m = TurnFrame(IdentityMatrix(), a, ang(rng));
        for (int k = 1; k <= 12; ++k)
            for (bool stare : {false, true})
                expectBothSetsRebuild(k, stare, m, 4e-6f);
    }
}

TEST(Solver, BothSetsRebuildAtGimbalLock)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> ang(-180, 180);
    for (int k = 1; k <= 12; ++k) {
        // Same first and third axis: beta 0 or 180 is singular; three axes: beta +-90.
        const float singular[] = {k <= 6 ? 0.0f : 90.0f, k <= 6 ? 180.0f : -90.0f};
        for (bool stare : {false, true})
            for (float b : singular)
                for (int i = 0; i < 50; ++i)
                    expectBothSetsRebuild(
                        k, stare, orientacja_z_eulera(Tkombinacja(k), stare, ang(rng), b, ang(rng)),
                        4e-6f);
    }
}

TEST(Solver, DoubleSineAndCosineRoundLikeExtended)
{
    // The solver takes sin and cos of its float angles in double precision; rounded to float
    // they must be the extended-precision results.
    long mismatches = 0;
    for (float a = -3.1415927f; a <= 3.1415927f; a += 3.3e-6f) {
        mismatches += static_cast<float>(std::sin(double(a))) != static_cast<float>(std::sin((long double)a));
        mismatches += static_cast<float>(std::cos(double(a))) != static_cast<float>(std::cos((long double)a));
    }
    EXPECT_EQ(mismatches, 0);
}
