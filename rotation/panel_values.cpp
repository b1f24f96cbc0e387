// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/panel_values.h"

#include "rotation/gimbal.h"

#include <algorithm>
#include <cmath>

namespace rotation {

namespace {

// The angle (degrees) without its whole turns, exactly: the remainder of a double by 360 is a
// double. Turning by 1e7 degrees is turning by 280; converted to radians whole, its turns would
// take the rounding of the conversion factor with them (80.19 degrees there).
double withoutWholeTurns(double degrees)
{
    return static_cast<double>(std::fmod(static_cast<long double>(degrees), 360.0L));
}

} // namespace

Vec3 axisVector(KodOsi axis)
{
    switch (axis) {
    case 0:
        return {1, 0, 0};
    case 1:
        return {0, 1, 0};
    default:
        return {0, 0, 1};
    }
}

Vec3 eulerStepAxis(Tkombinacja k, bool wgStarych, int step, const Matrix4 &m)
{
    const Vec3 axis = axisVector(os_kroku(k, step));
    return wgStarych ? axis : TransformDirection(axis, m);
}

Matrix4 orientationFromEuler(Tkombinacja k, bool wgStarych, double a, double b, double c)
{
    const double angles[3] = {a, b, c};
    Matrix4 m = IdentityMatrix();
    for (int step = 1; step <= 3; ++step) {
        m = turnFrameDegrees(m, eulerStepAxis(k, wgStarych, step, m), -withoutWholeTurns(angles[step - 1]));
    }
    return m;
}

std::optional<Matrix4> orientationFromLine(Vec3 l, double degrees)
{
    if (l.x == 0 && l.y == 0 && l.z == 0)
        return std::nullopt;
    return turnFrameDegrees(IdentityMatrix(), l, -withoutWholeTurns(degrees));
}

namespace {

// Degrees in -180..180 (180 itself stays, -180 becomes 180), exactly for the sums of two angles.
double halfTurnRange(long double degrees)
{
    long double r = std::fmod(degrees, 360.0L);
    if (r > 180)
        r -= 360;
    if (r <= -180)
        r += 360;
    return static_cast<double>(r) + 0.0; // no -0
}

// An angle worked out from the cells within their rounding of 0 is 0.
constexpr double kAngleNoise = 4 * kCellNoise; // radians

double angleDegrees(double radians)
{
    return std::fabs(radians) <= kAngleNoise ? 0.0 : RadToDeg(radians);
}

// The sets at gimbal lock by the rule of computePanelValues.
void splitAtLock(PanelValues &w, Tkombinacja k, bool wgStarych, std::optional<double> firstAngle)
{
    const bool repeated = os_kroku(k, 1) == os_kroku(k, 3);
    const double b = std::fabs(w.euler1[1]);
    if (!(DegToRad(repeated ? std::min(b, 180 - b) : std::fabs(b - 90)) <= kLockZone))
        return;
    const GimbalLock lock = gimbalLock(k, wgStarych, w.euler1[1]);
    // What the orientation fixes: alpha + gamma, or alpha - gamma.
    const long double fixed =
        static_cast<long double>(w.euler1[0]) + lock.sense * static_cast<long double>(w.euler1[2]);
    const long double alpha = firstAngle ? static_cast<long double>(*firstAngle) : fixed;
    const double beta = halfTurnRange(lock.singular);
    w.euler1[0] = halfTurnRange(alpha);
    w.euler1[1] = beta;
    w.euler1[2] = halfTurnRange(lock.sense * (fixed - static_cast<long double>(w.euler1[0])));
    w.euler2[0] = halfTurnRange(w.euler1[0] + 180.0L);
    w.euler2[1] = repeated ? beta : halfTurnRange(180.0L - beta);
    w.euler2[2] = halfTurnRange(w.euler1[2] + 180.0L);
}

} // namespace

PanelValues computePanelValues(const Matrix4 &m, Tkombinacja k, bool wgStarych, std::optional<double> firstAngle)
{
    PanelValues w;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            w.T[i][j] = ClampUnit(m[j][i]);

    w.identity = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            w.identity = w.identity && w.T[i][j] == (i == j ? 1 : 0);
    if (w.identity)
        return w;

    const LineAngle la = LineAndAngle(w.T);
    w.line = la.line;
    w.angle = RadToDeg(la.angle);

    double r[6];
    rozklad_eulera(k, wgStarych, w.T[0][0], w.T[1][0], w.T[2][0], w.T[0][1], w.T[1][1], w.T[2][1], w.T[0][2], w.T[1][2],
                   w.T[2][2], r[0], r[1], r[2], r[3], r[4], r[5]);
    for (int i = 0; i < 3; ++i) {
        w.euler1[i] = angleDegrees(r[i]);
        w.euler2[i] = angleDegrees(r[3 + i]);
    }
    splitAtLock(w, k, wgStarych, firstAngle);
    return w;
}

long double fieldValue(double v, int digits)
{
    long double x = v;
    if (x == 0 || !std::isfinite(x))
        return x;
    digits = std::clamp(digits, 0, 5);
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    const long double scale = std::pow(10.0L, static_cast<long double>(std::min(digits, 7 - wholeDigits)));
    return std::round(x * scale) / scale;
}

bool sameEulerSet(const double a[3], const double b[3], double toleranceDegrees)
{
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(std::remainder(static_cast<long double>(a[k]) - b[k], 360.0L)) <= toleranceDegrees))
            return false;
    return true;
}

} // namespace rotation
