// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The Euler solver and the orientation builders shared by the window and the calculator.
#include "reference.h"
#include "rotation/panel_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace rotation;

namespace {

using namespace reference;

double maxDiff(const M3 &t, const double T[3][3])
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            d = std::max(d, double(std::fabs(t[i][j] - T[i][j])));
    return d;
}

} // namespace

TEST(Budowa, EulerBuilderIsTheDefiningProduct)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> ang(-180, 180);
    for (int k = 1; k <= 12; ++k)
        for (bool oldAxes : {false, true})
            for (int i = 0; i < 20; ++i) {
                const double a = ang(rng), b = ang(rng), c = ang(rng);
                const Matrix4 m = orientationFromEuler(Tkombinacja(k), oldAxes, a, b, c);
                double T[3][3];
                for (int r = 0; r < 3; ++r)
                    for (int s = 0; s < 3; ++s)
                        T[r][s] = m[s][r];
                EXPECT_LT(maxDiff(caseProduct(k, oldAxes, a * kDeg, b * kDeg, c * kDeg), T), 2e-6)
                    << nazwa_kombinacji(Tkombinacja(k), oldAxes);
            }
}

TEST(Budowa, LineBuilder)
{
    EXPECT_FALSE(orientationFromLine({0, 0, 0}, 30).has_value());
    // 0.5, 0, 0 and 90 degrees: a quarter turn about the base X axis.
    const PanelValues w = computePanelValues(*orientationFromLine({0.5, 0, 0}, 90), Tkombinacja(7), true);
    EXPECT_NEAR(w.line.x, 1, 1e-6);
    EXPECT_NEAR(w.angle, 90, 1e-4);
    // -30 about +Z comes back as 30 about -Z.
    const PanelValues v = computePanelValues(*orientationFromLine({0, 0, 1}, -30), Tkombinacja(7), true);
    EXPECT_NEAR(v.line.z, -1, 1e-6);
    EXPECT_NEAR(v.angle, 30, 1e-4);
}

TEST(Solver, WorkedExamples)
{
    struct Case {
        int k;
        bool oldAxes;
        double a, b, c;
        double s1[3], s2[3];
    };
    const Case cases[] = {
        {7, true, 30, 20, 10, {30, 20, 10}, {-150, 160, -170}},
        {7, false, 30, 20, 10, {30, 20, 10}, {-150, 160, -170}},
        {1, false, 30, 20, 10, {30, 20, 10}, {-150, -20, -170}},
        {1, true, 30, 20, 10, {-150, -20, -170}, {30, 20, 10}},
        {7, true, 120, 20, 10, {120, 20, 10}, {-60, 160, -170}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(nazwa_kombinacji(Tkombinacja(c.k), c.oldAxes));
        const PanelValues w = computePanelValues(orientationFromEuler(Tkombinacja(c.k), c.oldAxes, c.a, c.b, c.c),
                                                 Tkombinacja(c.k), c.oldAxes);
        ASSERT_FALSE(w.identity);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w.euler1[i], c.s1[i], 2e-4);
            EXPECT_NEAR(w.euler2[i], c.s2[i], 2e-4);
        }
    }
}

TEST(Solver, StartUpAndSimpleTurns)
{
    const PanelValues id = computePanelValues(IdentityMatrix(), Tkombinacja(7), true);
    EXPECT_TRUE(id.identity);
    EXPECT_EQ(id.angle, 0);
    EXPECT_EQ(id.euler1[0], 0);

    const PanelValues z90 =
        computePanelValues(TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90)), Tkombinacja(7), true);
    EXPECT_NEAR(z90.T[0][0], 0, 1e-7);
    EXPECT_EQ(z90.T[0][1], -1);
    EXPECT_EQ(z90.T[1][0], 1);
    EXPECT_NEAR(z90.T[2][2], 1, 1e-7);
    EXPECT_NEAR(z90.angle, 90, 1e-4);
    EXPECT_NEAR(z90.line.z, 1, 1e-6);

    Matrix4 half = IdentityMatrix();
    half[1][1] = half[2][2] = -1;
    const PanelValues x180 = computePanelValues(half, Tkombinacja(7), true);
    EXPECT_NEAR(x180.angle, 180, 1e-3);
    EXPECT_NEAR(x180.line.x, 1, 1e-6);
}

namespace {

// Both sets of angles the panels show, in degrees, must rebuild the direction cosines shown beside
// them.
void expectBothSetsRebuild(int k, bool oldAxes, const Matrix4 &m, double tol)
{
    const PanelValues w = computePanelValues(m, Tkombinacja(k), oldAxes);
    if (w.identity)
        return;
    for (const double *set : {w.euler1, w.euler2}) {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(std::isfinite(set[i]) && std::fabs(set[i]) <= 180) << set[i];
        ASSERT_LT(maxDiff(caseProduct(k, oldAxes, set[0] * kDeg, set[1] * kDeg, set[2] * kDeg), w.T), tol)
            << nazwa_kombinacji(Tkombinacja(k), oldAxes) << (set == w.euler1 ? " set 1" : " set 2");
    }
}

} // namespace

TEST(Solver, BothSetsRebuildRandomOrientations)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> u(-1, 1), ang(-3.14, 3.14);
    for (int i = 0; i < 3000; ++i) {
        Vec3 a{u(rng), u(rng), u(rng)};
        if (a.x == 0 && a.y == 0 && a.z == 0)
            continue;
        const Matrix4 m = TurnFrame(IdentityMatrix(), a, ang(rng));
        for (int k = 1; k <= 12; ++k)
            for (bool oldAxes : {false, true})
                expectBothSetsRebuild(k, oldAxes, m, 4e-6);
    }
}

TEST(Solver, BothSetsRebuildAtGimbalLock)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> ang(-180, 180);
    for (int k = 1; k <= 12; ++k) {
        // Same first and third axis: beta 0 or 180 is singular; three axes: beta +-90.
        const double singular[] = {k <= 6 ? 0.0 : 90.0, k <= 6 ? 180.0 : -90.0};
        for (bool oldAxes : {false, true})
            for (double b : singular)
                for (int i = 0; i < 50; ++i)
                    expectBothSetsRebuild(k, oldAxes,
                                          orientationFromEuler(Tkombinacja(k), oldAxes, ang(rng), b, ang(rng)), 4e-6);
    }
}

TEST(Solver, AtGimbalLockTheFirstSetKeepsTheFirstAngle)
{
    // Only alpha + gamma (or alpha - gamma) is fixed there: the first set keeps the first angle
    // entered and the third takes the rest; with none entered the third is 0. The second set is
    // the first one's other form. Not the rounding: the same every time, also where the cells are
    // off the lock by a unit in their last place.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> whole(-11, 11);
    for (int k = 1; k <= 12; ++k)
        for (bool oldAxes : {false, true})
            for (double b : {k <= 6 ? 0.0 : 90.0, k <= 6 ? 180.0 : -90.0})
                for (int i = 0; i < 20; ++i) {
                    const double a = 15 * whole(rng) + 0.5, c = 15 * whole(rng);
                    SCOPED_TRACE(testing::Message() << k << (oldAxes ? " old " : " new ") << a << " " << b << " " << c);
                    const Matrix4 m = orientationFromEuler(Tkombinacja(k), oldAxes, a, b, c);
                    const PanelValues w = computePanelValues(m, Tkombinacja(k), oldAxes, a);
                    if (w.identity)
                        continue;
                    EXPECT_EQ(w.euler1[0], a);
                    EXPECT_EQ(w.euler1[1], b);
                    EXPECT_NEAR(w.euler1[2], c, 1e-9);
                    const double other = k <= 6 ? w.euler1[1] : (b > 0 ? 90 : -90);
                    EXPECT_NEAR(w.euler2[0], a > 0 ? a - 180 : a + 180, 1e-12);
                    EXPECT_EQ(w.euler2[1], other);
                    expectBothSetsRebuild(k, oldAxes, m, 1e-12);
                    // No first angle: the third is 0 and the first takes it all.
                    const PanelValues none = computePanelValues(m, Tkombinacja(k), oldAxes);
                    EXPECT_EQ(none.euler1[2], 0);
                    const Matrix4 again =
                        orientationFromEuler(Tkombinacja(k), oldAxes, none.euler1[0], none.euler1[1], 0);
                    for (int r = 0; r < 3; ++r)
                        for (int j = 0; j < 3; ++j)
                            EXPECT_NEAR(again[r][j], m[r][j], 1e-12);
                }
    // As the calculator was asked: X'Y'Z' 10 90 20 and X Y Z 40 90 10 give the angles entered.
    const PanelValues xyz =
        computePanelValues(orientationFromEuler(Tkombinacja(7), false, 10, 90, 20), Tkombinacja(7), false, 10.0);
    EXPECT_EQ(xyz.euler1[0], 10);
    EXPECT_EQ(xyz.euler1[1], 90);
    EXPECT_NEAR(xyz.euler1[2], 20, 1e-12);
    const PanelValues old =
        computePanelValues(orientationFromEuler(Tkombinacja(7), true, 40, 90, 10), Tkombinacja(7), true, 40.0);
    EXPECT_EQ(old.euler1[0], 40);
    EXPECT_EQ(old.euler1[1], 90);
    EXPECT_NEAR(old.euler1[2], 10, 1e-12);
}

TEST(Solver, AnglesAsAnExtendedPrecisionReferenceGivesThem)
{
    // The same formulas worked out in long double from the same double cosines; away from the
    // singular orientations the solver's double angles are within a few units of the last place.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<long double> ang(-3.1, 3.1);
    long double worst = 0;
    for (int k = 1; k <= 12; ++k)
        for (bool oldAxes : {false, true})
            for (int i = 0; i < 200; ++i) {
                const M3 exact = caseProduct(k, oldAxes, ang(rng), ang(rng), ang(rng));
                double f[3][3];
                M3 T;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        T[r][c] = f[r][c] = double(exact[r][c]);
                const AngleSets ref = angleSets(wzory_eulera(Tkombinacja(k), oldAxes), T);
                // Near the singular orientations the angles hang on the last bits of the input.
                const long double b = ref.k[0][1];
                if (std::fabs(k <= 6 ? std::sin(b) : std::cos(b)) < 0.05L)
                    continue;
                double got[6];
                rozklad_eulera(Tkombinacja(k), oldAxes, f[0][0], f[1][0], f[2][0], f[0][1], f[1][1], f[2][1], f[0][2],
                               f[1][2], f[2][2], got[0], got[1], got[2], got[3], got[4], got[5]);
                for (int set = 0; set < 2; ++set)
                    for (int j = 0; j < 3; ++j) {
                        // Compared round the circle: -pi and pi are one angle.
                        const long double d =
                            std::remainder(got[3 * set + j] - ref.k[set][j], 2 * 3.14159265358979323846L);
                        worst = std::max(worst, std::fabs(d));
                        ASSERT_LT(std::fabs(d), 1e-6L)
                            << nazwa_kombinacji(Tkombinacja(k), oldAxes) << " set " << set + 1 << " angle " << j;
                    }
            }
    RecordProperty("worst_difference_radians", ::testing::PrintToString(double(worst)));
}
