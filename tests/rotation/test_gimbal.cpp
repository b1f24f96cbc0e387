// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The gimbal of every Euler case: its rings compose to the frame, and its lock.
#include "rotation/gimbal.h"
#include "rotation/panel_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace rotation;

namespace {

struct Case {
    int k;
    bool old;
    std::string name() const { return nazwa_kombinacji(Tkombinacja(k), old); }
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (int k = 1; k <= 12; ++k)
        for (bool old : {false, true})
            cases.push_back({k, old});
    return cases;
}

long double dot(Vec3 a, Vec3 b)
{
    return (long double)a.x * b.x + (long double)a.y * b.y + (long double)a.z * b.z;
}

// The sine of the angle between two unit lines, either way round.
long double lineGap(Vec3 a, Vec3 b)
{
    const Vec3 c = CrossProduct(a, b);
    return std::sqrt(dot(c, c));
}

bool repeated(int k)
{
    return os_kroku(Tkombinacja(k), 1) == os_kroku(Tkombinacja(k), 3);
}

} // namespace

TEST(Gimbal, RingsComposeToTheFrameOfEveryCase)
{
    std::mt19937 rng(32);
    std::uniform_real_distribution<double> angle(-180, 180);
    for (const Case &c : allCases()) {
        const Tkombinacja k(c.k);
        for (int n = 0; n < 40; ++n) {
            const double a = angle(rng), b = angle(rng), g = angle(rng);
            const GimbalRings rings = gimbalRings(k, c.old, a, b, g);
            const Matrix4 frame = orientationFromEuler(k, c.old, a, b, g);
            const Matrix4 &inner = rings.ring[kInnerRing].frame;
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col)
                    ASSERT_NEAR(inner[r][col], frame[r][col], 2e-6) << c.name() << " " << a << " " << b << " " << g;
            const double angles[3] = {a, b, g};
            Matrix4 carrier = IdentityMatrix();
            for (const GimbalRing &ring : rings.ring) {
                // Each ring shows the panel's angle of its step and turns about the axis its carrier
                // holds, which its own turn leaves where it is; its plane is its own.
                EXPECT_EQ(ring.angle, angles[ring.step - 1]) << c.name();
                const Vec3 held = TransformDirection(axisVector(ring.axis), carrier);
                const Vec3 own = TransformDirection(axisVector(ring.axis), ring.frame);
                EXPECT_NEAR(dot(ring.direction, held), 1, 1e-6) << c.name();
                EXPECT_NEAR(dot(ring.direction, own), 1, 1e-6) << c.name();
                EXPECT_NE(ring.axis, ring.across) << c.name();
                carrier = ring.frame;
            }
        }
    }
}

TEST(Gimbal, TheNestingFollowsTheOwnAxesOrder)
{
    // "Z Y X " about the base axes: the last turn, about X, is the outer ring, the first, about Z, the
    // inner one; "Z'Y'X'" nests as it turns.
    const GimbalRings old = gimbalRings(Tkombinacja(11), true, 10, 20, 30);
    EXPECT_EQ(old.ring[kOuterRing].axis, 0);
    EXPECT_EQ(old.ring[kOuterRing].angle, 30);
    EXPECT_EQ(old.ring[kInnerRing].axis, 2);
    EXPECT_EQ(old.ring[kInnerRing].angle, 10);
    const GimbalRings own = gimbalRings(Tkombinacja(11), false, 10, 20, 30);
    EXPECT_EQ(own.ring[kOuterRing].axis, 2);
    EXPECT_EQ(own.ring[kOuterRing].angle, 10);
    // At rest the rings of three different axes stand at right angles to each other: each plane's
    // normal is another ring's axis.
    for (bool wgStarych : {false, true}) {
        const GimbalRings rest = gimbalRings(Tkombinacja(7), wgStarych, 0, 0, 0);
        unsigned normals = 0;
        for (const GimbalRing &r : rest.ring)
            normals |= 1u << (3 - r.axis - r.across);
        EXPECT_EQ(normals, 7u);
    }
}

TEST(Gimbal, OuterAndInnerAxesLineUpExactlyAtTheSingularMiddleAngle)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> angle(-180, 180);
    for (const Case &c : allCases()) {
        const Tkombinacja k(c.k);
        const std::vector<double> singular =
            repeated(c.k) ? std::vector<double>{0, 180, -180} : std::vector<double>{90, -90};
        for (const double s : singular)
            for (int n = 0; n < 10; ++n) {
                const double a = angle(rng), g = angle(rng);
                const auto gap = [&](double beta) {
                    const GimbalRings rings = gimbalRings(k, c.old, a, beta, g);
                    return lineGap(rings.ring[kOuterRing].direction, rings.ring[kInnerRing].direction);
                };
                EXPECT_LT(gap(s), 1e-6) << c.name() << " at " << s;
                // One degree away they part by that degree.
                for (const double off : {s - 1, s + 1})
                    EXPECT_NEAR(gap(off), std::sin(kDegToRad), 1e-5) << c.name() << " at " << off;

                // Locked, the frame keeps only alpha + sense * gamma: moving both the other way round
                // changes nothing, moving one alone does.
                const GimbalLock lock = gimbalLock(k, c.old, s);
                ASSERT_TRUE(lock.locked) << c.name() << " at " << s;
                const Matrix4 m = orientationFromEuler(k, c.old, a, s, g);
                const Matrix4 same = orientationFromEuler(k, c.old, a + 25, s, g - lock.sense * 25.0);
                const Matrix4 other = orientationFromEuler(k, c.old, a + 25, s, g + lock.sense * 25.0);
                double sameGap = 0, otherGap = 0;
                for (int r = 0; r < 3; ++r)
                    for (int col = 0; col < 3; ++col) {
                        sameGap = std::max(sameGap, std::fabs(m[r][col] - same[r][col]));
                        otherGap = std::max(otherGap, std::fabs(m[r][col] - other[r][col]));
                    }
                EXPECT_LT(sameGap, 1e-5) << c.name() << " at " << s;
                EXPECT_GT(otherGap, 0.1) << c.name() << " at " << s;
            }
    }
}

TEST(Gimbal, LockedExactlyWhereThePanelShowsTheSingularValue)
{
    struct Row {
        int k;
        double beta;
        int digits;
        bool locked;
        double distance;
    };
    // "Z Y Z " (1) has its first and third axes the same; "X Y Z " (7) does not.
    const Row rows[] = {
        {7, 90, 0, true, 0},      {7, 89.5, 0, true, 0.5},  {7, 89.4, 0, false, 0.6},  {7, 90.49, 0, true, 0.49},
        {7, 90.5, 0, false, 0.5}, {7, -90.2, 0, true, 0.2}, {7, 89.5, 2, false, 0.5},  {7, 89.996, 2, true, 0.004},
        {7, 80, 0, false, 10},    {7, 0, 0, false, 90},     {1, 0, 0, true, 0},        {1, -0.4, 0, true, 0.4},
        {1, 0.5, 0, false, 0.5},  {1, 179.6, 0, true, 0.4}, {1, -179.5, 0, true, 0.5}, {1, 90, 0, false, 90},
        {1, 170, 0, false, 10},
    };
    for (const Row &r : rows)
        for (bool old : {false, true}) {
            const GimbalLock lock = gimbalLock(Tkombinacja(r.k), old, r.beta, r.digits);
            EXPECT_EQ(lock.locked, r.locked) << r.k << " " << r.beta << " digits " << r.digits;
            EXPECT_NEAR(lock.distance, r.distance, 1e-4) << r.k << " " << r.beta;
        }
}
