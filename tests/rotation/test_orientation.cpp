// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Frame matrices and the rotation operators.
#include "rotation/orientation.h"
#include "rotation/panel_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace rotation;

namespace {

constexpr double kEps = 2e-7;
constexpr double kPi = std::numbers::pi;

Matrix4 randomRotation(std::mt19937 &rng)
{
    std::uniform_real_distribution<double> u(-1, 1), ang(-3.1, 3.1);
    Vec3 a{u(rng), u(rng), u(rng)};
    return TurnFrame(IdentityMatrix(), a, ang(rng));
}

void expectRow(const Matrix4 &m, int r, Vec3 v, double eps = kEps)
{
    EXPECT_NEAR(m[r][0], v.x, eps) << "row " << r;
    EXPECT_NEAR(m[r][1], v.y, eps) << "row " << r;
    EXPECT_NEAR(m[r][2], v.z, eps) << "row " << r;
}

} // namespace

TEST(Orientation, TurnByZeroLeavesFrameUnchanged)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        const Matrix4 m = randomRotation(rng);
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0.3, -2, 5}, Vec3{-1e-3, 0, 1e-3}})
            EXPECT_EQ(TurnFrame(m, axis, 0.0), m);
    }
}

TEST(Orientation, PositiveTurnAboutParentZFollowsRightHandRule)
{
    const Matrix4 m = TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90));
    expectRow(m, 0, {0, 1, 0});
    expectRow(m, 1, {-1, 0, 0});
    expectRow(m, 2, {0, 0, 1});
    EXPECT_EQ(m[3][3], 1.0);
    // Turning about an own axis uses that axis' row: own X after the turn is the base Y.
    const Matrix4 m2 = TurnFrame(m, TransformDirection({1, 0, 0}, m), -DegToRad(90));
    expectRow(m2, 0, {0, 1, 0});
    expectRow(m2, 2, {1, 0, 0}, 1e-6);
}

TEST(Orientation, ZeroAxisGivesNotANumber)
{
    const Matrix4 r = RotationOperator({0, 0, 0}, 0.5);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(std::isnan(r[i][j]));
}

TEST(Orientation, ClampUnitAndSignOf)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double in, out;
    };
    for (auto c : {Case{1.0000001, 1}, Case{-1.5, -1}, Case{5e-21, 0}, Case{-5e-21, 0}, Case{4e-16, 0}, Case{-4e-16, 0},
                   Case{1e-15, 1e-15}, Case{nan, -1}, Case{0.25, 0.25}, Case{-1, -1}, Case{1, 1}})
        EXPECT_EQ(ClampUnit(c.in), c.out) << c.in;
    EXPECT_FALSE(std::signbit(ClampUnit(-0.0)));
    EXPECT_EQ(SignOf(0), 1);
    EXPECT_EQ(SignOf(-0.0), 1);
    EXPECT_EQ(SignOf(-0.0001), -1);
    EXPECT_EQ(SignOf(nan), -1);
}

TEST(Orientation, InverseMatrix)
{
    EXPECT_EQ(InverseMatrix(Matrix4{}), IdentityMatrix());
    std::mt19937 rng(3);
    for (int i = 0; i < 20; ++i) {
        const Matrix4 m = randomRotation(rng);
        const Matrix4 inv = InverseMatrix(m);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(inv[r][c], m[c][r], 1e-6);
        expectRow(inv, 3, {0, 0, 0});
        EXPECT_NEAR(inv[3][3], 1.0, 3e-7);
    }
    // A non-orthogonal but regular matrix really is inverted.
    Matrix4 s = IdentityMatrix();
    s[0][0] = 2;
    s[1][0] = 1;
    const Matrix4 p = MatrixMultiply(s, InverseMatrix(s));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(p[r][c], r == c ? 1 : 0, 1e-7);
}

TEST(Orientation, NormalizeRowsScalesAllFourElements)
{
    Matrix4 m = IdentityMatrix();
    m[0][0] = 3;
    m[0][1] = 4;
    m[1][1] = -2;
    const Matrix4 n = NormalizeRows(m);
    expectRow(n, 0, {0.6, 0.8, 0});
    expectRow(n, 1, {0, -1, 0});
    EXPECT_EQ(n[3][3], 1.0);
}

TEST(Orientation, CrossProductAndAngles)
{
    EXPECT_EQ(CrossProduct({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
    EXPECT_NEAR(double(AngleCosine({2, 0, 0}, {1, 1, 0})), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(double(ArcCos(-1)), kPi, 1e-12);
    EXPECT_EQ(ArcCos(1), 0.0L);
    EXPECT_TRUE(std::isnan(ArcCos(1.01L)));
    EXPECT_NEAR(DegToRad(90), kPi / 2, 1e-7);
    EXPECT_NEAR(RadToDeg(DegToRad(30)), 30.0, 1e-5);
}

TEST(Orientation, UnitVector)
{
    EXPECT_EQ(unitVector({3, 0, -4}), (Vec3{0.6, 0, -0.8}));
    EXPECT_EQ(unitVector({0, -2.5, 0}), (Vec3{0, -1, 0}));
    // Squares beyond double's range either way still give the direction.
    const double r = std::sqrt(0.5);
    for (const double size : {1e300, 1e-300, 4e-320}) {
        const Vec3 u = unitVector({size, -size, 0});
        EXPECT_NEAR(u.x, r, 1e-16) << size;
        EXPECT_NEAR(u.y, -r, 1e-16) << size;
        EXPECT_EQ(u.z, 0.0) << size;
    }
    // Each component rounded once: the length comes out 1 within a unit in the last place.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> any(-5, 5);
    for (int i = 0; i < 1000; ++i) {
        const Vec3 u = unitVector({any(rng), any(rng), any(rng)});
        EXPECT_NEAR(std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z), 1.0, 2.3e-16);
    }
    EXPECT_EQ(unitVector({0, 0, 0}), (Vec3{0, 0, 0}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(unitVector({nan, 1, 0}).x));
    EXPECT_EQ(unitVector({nan, 1, 0}).y, 1.0);
}

namespace {

LineAngle lineOf(const Matrix4 &m)
{
    double t[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j] = ClampUnit(m[j][i]);
    return LineAndAngle(t);
}

} // namespace

TEST(Orientation, LineAndAngle)
{
    const LineAngle z90 = lineOf(TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90)));
    EXPECT_NEAR(z90.angle, kPi / 2, 1e-6);
    EXPECT_NEAR(z90.line.x, 0, 1e-3);
    EXPECT_NEAR(z90.line.y, 0, 1e-3);
    EXPECT_NEAR(z90.line.z, 1, 1e-6);

    const double half[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const LineAngle x180 = LineAndAngle(half);
    EXPECT_NEAR(x180.angle, kPi, 1e-6);
    EXPECT_NEAR(x180.line.x, 1, 1e-6);
    EXPECT_NEAR(x180.line.y, 0, 1e-3);
    EXPECT_NEAR(x180.line.z, 0, 1e-3);

    // An exact half turn is symmetric, so the antisymmetric part gives no signs: the line is the
    // one that reproduces the matrix, with its first component that is not zero positive.
    const double h = 0.5;
    const double diag[3][3] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}; // about (1, -1, 0)/sqrt 2
    const LineAngle d = LineAndAngle(diag);
    EXPECT_NEAR(d.angle, kPi, 1e-6);
    EXPECT_NEAR(d.line.x, std::sqrt(h), 1e-6);
    EXPECT_NEAR(d.line.y, -std::sqrt(h), 1e-6);
    EXPECT_NEAR(d.line.z, 0, 1e-6);
    // Also where a later component is the larger one: about (0.5, -0.866, 0), not its opposite.
    const double r3 = std::sqrt(3.0) / 2;
    const double lower[3][3] = {{-0.5, -r3, 0}, {-r3, 0.5, 0}, {0, 0, -1}};
    const LineAngle e = LineAndAngle(lower);
    EXPECT_NEAR(e.angle, kPi, 1e-6);
    EXPECT_NEAR(e.line.x, 0.5, 1e-6);
    EXPECT_NEAR(e.line.y, -r3, 1e-6);
    EXPECT_NEAR(e.line.z, 0, 1e-6);

    // A random turn is reproduced by turning the base frame by +angle about the line.
    std::mt19937 rng(11);
    for (int i = 0; i < 200; ++i) {
        const Matrix4 m = randomRotation(rng);
        const LineAngle la = lineOf(m);
        const Matrix4 back = TurnFrame(IdentityMatrix(), la.line, -la.angle);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(back[r][c], m[r][c], 2e-3) << i;
    }
}

TEST(Orientation, LineAndAngleNearHalfTurns)
{
    // Base axes, diagonals and seeded random directions, each turned by half turns and near half
    // turns either way: the line is finite and unit, the angle in 0..180 degrees, and turning the
    // base frame by the angle about the line gives the matrix back.
    std::vector<Vec3> dirs = {{1, 0, 0}, {0, 1, 0},  {0, 0, 1},  {1, 1, 0},   {1, -1, 0}, {0, 1, -1},  {1, 0, 1},
                              {1, 1, 1}, {1, -1, 1}, {-1, 1, 1}, {-1, -1, 1}, {0, -1, 0}, {-1, 0, -1}, {0.3, 1, 0.2}};
    std::mt19937 rng(1805);
    std::normal_distribution<double> g;
    for (int i = 0; i < 300; ++i)
        dirs.push_back({g(rng), g(rng), g(rng)});

    double worst = 0;
    for (double deg : {180.0, -180.0, 179.999, -179.999, 179.99, 179.9, -179.9}) {
        for (const Vec3 dir : dirs) {
            SCOPED_TRACE(testing::Message() << deg << " about " << dir.x << ", " << dir.y << ", " << dir.z);
            const Matrix4 m = TurnFrame(IdentityMatrix(), dir, -DegToRad(deg));
            const LineAngle la = lineOf(m);
            const Vec3 l = la.line;
            ASSERT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.z));
            ASSERT_TRUE(std::isfinite(la.angle));
            EXPECT_NEAR(std::sqrt(double(l.x) * l.x + double(l.y) * l.y + double(l.z) * l.z), 1, 1e-6);
            EXPECT_GE(la.angle, 0);
            EXPECT_LE(RadToDeg(la.angle), 180.0);
            const Matrix4 back = TurnFrame(IdentityMatrix(), l, -la.angle);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    worst = std::max(worst, double(std::fabs(back[r][c] - m[r][c])));
                    ASSERT_NEAR(back[r][c], m[r][c], 1e-3) << r << ", " << c;
                }
            if (std::fabs(deg) == 180) {
                // l and -l are the same half turn: the first component that is not zero is positive.
                const double first = std::fabs(l.x) > 1e-4 ? l.x : std::fabs(l.y) > 1e-4 ? l.y : l.z;
                EXPECT_GT(first, 0) << l.x << ", " << l.y << ", " << l.z;
            }
        }
    }
    // In fact the rebuild is as good as single precision allows, the angle included.
    EXPECT_LT(worst, 1e-5);
    RecordProperty("worst_rebuild_error", (testing::Message() << worst).GetString());
}

TEST(Orientation, LineAndAngleOfSmallTurns)
{
    // A turn of a few hundredths of a degree moves the cells by little more than their rounding:
    // the line still points the right way and is unit, and the angle is the one turned.
    std::mt19937 rng(44);
    std::normal_distribution<double> g;
    for (double deg : {0.03, -0.1, 1.0, -5.0, 7.5}) {
        for (int i = 0; i < 50; ++i) {
            const Vec3 dir{g(rng), g(rng), g(rng)};
            SCOPED_TRACE(testing::Message() << deg << " about " << dir.x << ", " << dir.y << ", " << dir.z);
            const LineAngle la = lineOf(TurnFrame(IdentityMatrix(), dir, -DegToRad(deg)));
            const double len = std::sqrt(double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z);
            const double sense = deg < 0 ? -1 : 1;
            EXPECT_NEAR(la.line.x, sense * dir.x / len, 5e-4);
            EXPECT_NEAR(la.line.y, sense * dir.y / len, 5e-4);
            EXPECT_NEAR(la.line.z, sense * dir.z / len, 5e-4);
            const Vec3 l = la.line;
            EXPECT_NEAR(std::sqrt(double(l.x) * l.x + double(l.y) * l.y + double(l.z) * l.z), 1, 1e-6);
            EXPECT_NEAR(RadToDeg(la.angle), std::fabs(deg), 1e-4);
        }
    }
}

TEST(Orientation, ComponentsOfTheLineThatAreZeroStayZero)
{
    // Turns about lines with zero components, entered as the line and angle panel enters them and
    // read back as the panels read them: a zero component is exactly 0, where the root of the
    // cells' rounding used to give up to 5e-4 (1, 1, 0 and 45 degrees gave z = 0.00046).
    struct Case {
        Vec3 dir;
        double deg;
    };
    std::vector<Case> cases = {{{1, 1, 0}, 45},  {{1, 0, 1}, 100}, {{0, 2, 1}, -60},  {{3, 0, -4}, 170},
                               {{0, 0, 1}, 1e7}, {{0, 1, 0}, 9},   {{1, 1, 0}, 179.3}};
    std::mt19937 rng(908);
    std::uniform_real_distribution<double> u(-1, 1), angle(8.5, 179.3);
    for (int i = 0; i < 3000; ++i) {
        Vec3 dir{u(rng), u(rng), u(rng)};
        (i % 3 == 0 ? dir.x : i % 3 == 1 ? dir.y : dir.z) = 0;
        if (i % 5 == 0)
            dir = i % 2 ? Vec3{0, u(rng), 0} : Vec3{u(rng), 0, 0};
        cases.push_back({dir, i % 4 ? angle(rng) : -std::round(angle(rng))});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.deg << " about " << c.dir.x << ", " << c.dir.y << ", " << c.dir.z);
        const PanelValues w = computePanelValues(*orientationFromLine(c.dir, c.deg), Tkombinacja(7), true);
        const double in[3] = {c.dir.x, c.dir.y, c.dir.z}, out[3] = {w.line.x, w.line.y, w.line.z};
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(in[k] != 0 || out[k] == 0) << "component " << k << ": " << out[k];
    }
    // A small component that is no rounding stays: 0.01 of the line at 90 degrees.
    const PanelValues small = computePanelValues(*orientationFromLine({1, 0.01, 0}, 90), Tkombinacja(7), true);
    EXPECT_NEAR(small.line.y, 0.01 / std::sqrt(1.0001), 2e-5);

    // One Euler angle of any case turns about one axis: the other two components are 0.
    for (int k = 1; k <= 12; ++k)
        for (bool old : {true, false})
            for (int step = 0; step < 3; ++step)
                for (double deg : {30.0, -75.0, 120.0}) {
                    double a[3] = {0, 0, 0};
                    a[step] = deg;
                    const PanelValues w = computePanelValues(
                        orientationFromEuler(Tkombinacja(k), old, a[0], a[1], a[2]), Tkombinacja(k), old);
                    const int axis = os_kroku(Tkombinacja(k), step + 1);
                    const double l[3] = {w.line.x, w.line.y, w.line.z};
                    for (int j = 0; j < 3; ++j)
                        EXPECT_TRUE(j == axis || l[j] == 0) << nazwa_kombinacji(Tkombinacja(k), old) << " step "
                                                            << step + 1 << " by " << deg << ": " << l[j];
                }
}

TEST(Orientation, WholeTurnsAreTakenOutOfEnteredAnglesExactly)
{
    // Turning by an angle is turning by its remainder by 360 degrees, exactly: converted whole to
    // radians, 1e7 degrees took the rounding of the conversion factor along and turned by 80.19
    // degrees about -z, not 80 (1e7 = 27777 * 360 + 280).
    struct Case {
        double angle, remainder;
    };
    for (const Case c : {Case{1e7, 280}, Case{-1e7, -280}, Case{9999640, 280}, Case{720.5, 0.5}, Case{-3600.25, -0.25},
                         Case{1e30, 16}, Case{16777216, 136}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(*orientationFromLine({1, 2, 3}, c.angle), *orientationFromLine({1, 2, 3}, c.remainder));
        EXPECT_EQ(orientationFromEuler(Tkombinacja(1), false, c.angle, 20, c.angle),
                  orientationFromEuler(Tkombinacja(1), false, c.remainder, 20, c.remainder));
    }
    // 1e7 degrees about z: 80 degrees about -z, by hand.
    const PanelValues w = computePanelValues(*orientationFromLine({0, 0, 1}, 1e7), Tkombinacja(7), true);
    EXPECT_EQ(w.line, (Vec3{0, 0, -1}));
    EXPECT_NEAR(w.angle, 80, 1e-4);
    EXPECT_NEAR(w.T[0][0], std::cos(80 * kPi / 180), 1e-6);
    EXPECT_NEAR(w.T[1][0], -std::sin(80 * kPi / 180), 1e-6);
}

TEST(Orientation, LineOfNearIdentityIsFinite)
{
    // Diagonal just below 1 by rounding only: the angle is 0 and the line stays finite.
    const double t[3][3] = {{0.99999994, -1e-4, 0}, {1e-4, 1, 0}, {0, 0, 1}};
    const LineAngle la = LineAndAngle(t);
    EXPECT_TRUE(std::isfinite(la.line.x) && std::isfinite(la.line.y) && std::isfinite(la.line.z));
    EXPECT_NEAR(la.line.z, 1, 1e-6);
    const double t2[3][3] = {{0.99999994, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const LineAngle lb = LineAndAngle(t2);
    EXPECT_TRUE(std::isfinite(lb.line.x) && std::isfinite(lb.line.y) && std::isfinite(lb.line.z));
}

TEST(Orientation, LineAndAngleAtTheIdentityUpToRounding)
{
    // The identity up to a few rounding steps shows what the identity shows (no line, angle 0);
    // a tiny turn shows its own line and angle, however close to the identity its cells are.
    // Neither ever shows a direction cosine above 1.
    struct Case {
        std::string name;
        double t[3][3];
        Vec3 line; // expected, (0, 0, 0) for no line
        double degrees; // expected angle
    };
    std::vector<Case> cases;
    auto identity = [](Case &c) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                c.t[i][j] = i == j ? 1.0 : 0.0;
    };

    // One diagonal cell one to three double steps off 1, either way; and all three one step below.
    for (int k = 0; k < 3; ++k)
        for (int steps : {-3, -2, -1, 1, 2, 3}) {
            Case c{"T" + std::to_string(k + 1) + std::to_string(k + 1) + " " + std::to_string(steps) + " steps",
                   {},
                   {},
                   0};
            identity(c);
            for (int s = 0; s < std::abs(steps); ++s)
                c.t[k][k] = std::nextafter(c.t[k][k], steps < 0 ? 0.0 : 2.0);
            cases.push_back(c);
        }
    {
        Case c{"all three one step below", {}, {}, 0};
        identity(c);
        for (int k = 0; k < 3; ++k)
            c.t[k][k] = std::nextafter(1.0, 0.0);
        cases.push_back(c);
    }
    // A turn of 3.1e-5 degree about -Z: the trace's cosine alone would read 0.014 degree.
    cases.push_back(Case{
        "5.48e-7 about -Z", {{1, 5.48e-7, 0}, {-5.48e-7, 1, 0}, {0, 0, 0.99999994}}, {0, 0, -1}, RadToDeg(5.48e-7)});
    // Turns of 1e-5 to 8 degrees about random lines, either way, as entered and as a stored step
    // leaves them (rows normalised).
    std::mt19937 rng(2222);
    std::normal_distribution<double> g;
    std::uniform_real_distribution<double> exponent(-5, std::log10(8.0));
    for (int i = 0; i < 400; ++i) {
        const Vec3 dir{g(rng), g(rng), g(rng)};
        double deg = std::pow(10.0, exponent(rng));
        if (i % 2)
            deg = -deg;
        Matrix4 m = TurnFrame(IdentityMatrix(), dir, -DegToRad(deg));
        if (i % 4 >= 2)
            m = NormalizeRows(m);
        const double len = std::sqrt(double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z);
        const double sense = deg < 0 ? -1 : 1;
        Case c{(testing::Message() << deg << " deg about " << dir.x << ", " << dir.y << ", " << dir.z
                                   << (i % 4 >= 2 ? ", rows normalised" : ""))
                   .GetString(),
               {},
               {double(sense * dir.x / len), double(sense * dir.y / len), double(sense * dir.z / len)},
               std::fabs(deg)};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                c.t[r][col] = ClampUnit(m[col][r]);
        cases.push_back(c);
    }

    auto length = [](Vec3 l) { return std::sqrt(double(l.x) * l.x + double(l.y) * l.y + double(l.z) * l.z); };
    auto noLine = [](Vec3 l) { return l.x == 0 && l.y == 0 && l.z == 0; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LineAngle la = LineAndAngle(c.t);
        const Vec3 l = la.line;
        ASSERT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.z) && std::isfinite(la.angle));
        EXPECT_LE(std::max({std::fabs(l.x), std::fabs(l.y), std::fabs(l.z)}), 1.0);
        if (noLine(c.line)) {
            EXPECT_TRUE(noLine(l)) << l.x << ", " << l.y << ", " << l.z;
            EXPECT_EQ(la.angle, 0);
        } else {
            EXPECT_NEAR(length(l), 1, 1e-6);
            EXPECT_NEAR(l.x, c.line.x, 1e-4);
            EXPECT_NEAR(l.y, c.line.y, 1e-4);
            EXPECT_NEAR(l.z, c.line.z, 1e-4);
            EXPECT_NEAR(RadToDeg(la.angle), c.degrees, 1e-4);
            EXPECT_NEAR(RadToDeg(la.angle), c.degrees, 1e-3 * c.degrees + 1e-9);
        }

        // What the panels show for the frame of these cells (clamped; the exact identity test
        // first): no line or a unit one, never a component above 1.
        Matrix4 m = IdentityMatrix();
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                m[col][r] = c.t[r][col];
        const PanelValues w = computePanelValues(m, Tkombinacja(7), true);
        EXPECT_LE(std::max({std::fabs(w.line.x), std::fabs(w.line.y), std::fabs(w.line.z)}), 1.0);
        if (!noLine(w.line))
            EXPECT_NEAR(length(w.line), 1, 1e-6);
        else
            EXPECT_EQ(w.angle, 0);
    }
}

TEST(Orientation, IncrementalTurnsWithNormalizeRowsOnlyRandomWalk)
{
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> u(-1, 1);
    Matrix4 m = IdentityMatrix();
    const double step = DegToRad(1);
    for (int i = 0; i < 100000; ++i) {
        Vec3 a{u(rng), u(rng), u(rng)};
        if (a.x == 0 && a.y == 0 && a.z == 0)
            a.z = 1;
        m = NormalizeRows(TurnFrame(m, a, (i % 3 == 0) ? step : -step));
    }
    double worst = 0;
    for (int r = 0; r < 3; ++r) {
        const double len = std::sqrt(double(m[r][0]) * m[r][0] + double(m[r][1]) * m[r][1] + double(m[r][2]) * m[r][2]);
        EXPECT_NEAR(len, 1.0, 1e-6) << "row " << r;
        for (int c = 0; c < 3; ++c) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += double(m[k][r]) * m[k][c];
            worst = std::max(worst, std::fabs(dot - (r == c ? 1 : 0)));
        }
    }
    EXPECT_LT(worst, 5e-4);
    RecordProperty("orthogonality_error", std::to_string(worst));
}

TEST(Orientation, TurnsByWholeMultiplesOf15DegreesAreExact)
{
    // Whole quarter turns are taken out exactly: cos 90 is 0, not 6e-17, and the sines and
    // cosines of multiples of 15 degrees are the doubles nearest to them.
    for (int d = -720; d <= 720; d += 15) {
        long double s, c;
        sinCosDegrees(d, s, c);
        if (d % 90 == 0) {
            EXPECT_EQ(std::fabs(s) + std::fabs(c), 1) << d;
            EXPECT_TRUE(s == 0 || c == 0) << d;
            continue;
        }
        const long double r = d * 3.14159265358979323846264338327950288L / 180;
        EXPECT_EQ(double(s), double(std::sin(r))) << d;
        EXPECT_EQ(double(c), double(std::cos(r))) << d;
        if (d % 30 == 0) {
            EXPECT_TRUE(std::fabs(double(s)) == 0.5 || std::fabs(double(c)) == 0.5) << d;
        }
    }
    const Matrix4 m = orientationFromEuler(Tkombinacja(7), true, 90, -90, 180);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(m[i][j] == 0 || std::fabs(m[i][j]) == 1) << i << j << " " << m[i][j];
}

TEST(Orientation, LineAndAngleOfTinyTurnsAndSmallComponents)
{
    // From the quaternion: as precise for a turn of a millionth of a degree as for any, with
    // components of the line that are thousandths or less.
    struct Case {
        Vec3 dir;
        double deg;
    };
    for (const Case c : {Case{{0, 1, 0}, 0.01}, Case{{0, 0, 1}, 1e-6}, Case{{1, 2, 3}, 1e-5},
                         Case{{0.566075926, -0.824352931, -0.000539418}, 130.123618}, Case{{1, 1, 171}, 9.99},
                         Case{{1, 1, 0}, 45}, Case{{1e-7, 0, 1}, 20}, Case{{0.3, -0.4, 0.5}, 179.9999}}) {
        SCOPED_TRACE(testing::Message() << c.dir.x << " " << c.dir.y << " " << c.dir.z << " " << c.deg);
        const PanelValues w = computePanelValues(*orientationFromLine(c.dir, c.deg), Tkombinacja(7), true);
        const double len = std::sqrt(c.dir.x * c.dir.x + c.dir.y * c.dir.y + c.dir.z * c.dir.z);
        EXPECT_NEAR(w.angle, c.deg, 1e-9 * c.deg + 1e-12);
        EXPECT_NEAR(w.line.x, c.dir.x / len, 1e-12);
        EXPECT_NEAR(w.line.y, c.dir.y / len, 1e-12);
        EXPECT_NEAR(w.line.z, c.dir.z / len, 1e-12);
    }
    // A zero component stays exactly 0.
    const PanelValues y =
        computePanelValues(orientationFromEuler(Tkombinacja(7), true, 0, 0.01, 0), Tkombinacja(7), true);
    EXPECT_EQ(y.line, (Vec3{0, 1, 0}));
    EXPECT_EQ(y.angle, 0.01);
}

// Euler sets are compared angle by angle up to whole turns, across the ±180° seam too.
TEST(Orientation, EulerSetsAreTheSameUpToWholeTurns)
{
    struct Case {
        double a[3], b[3];
        double tolerance;
        bool same;
    };
    const Case cases[] = {
        {{10, 20, 30}, {370, 20, -330}, 1e-9, true},   {{179.999, 0, 0}, {-179.999, 0, 0}, 0.005, true},
        {{10, 20, 30}, {10, 20, 30.01}, 0.005, false}, {{10, 20, 30}, {190, 20, 30}, 0.005, false},
        {{0, 90, 0}, {0, 90, 1e-12}, 1e-9, true},      {{0, 0, 0}, {0, 0, std::nan("")}, 1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rotation::sameEulerSet(c.a, c.b, c.tolerance), c.same) << c.a[2] << " " << c.b[2];
}
