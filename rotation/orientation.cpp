// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/orientation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rotation {

using ld = long double;

double DegToRad(double degrees)
{
    return static_cast<double>(ld(degrees) * std::numbers::pi_v<ld> / 180);
}
double RadToDeg(double radians)
{
    return static_cast<double>(ld(radians) * 180 / std::numbers::pi_v<ld>);
}

Matrix4 IdentityMatrix()
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        r[i][i] = 1;
    return r;
}

namespace {

// The upper 3x3 of the rotation operator about the axis (any non-zero length) for the cosine c
// and sine s of its angle, in long double.
struct Operator {
    ld r[3][3];
};

Operator rotationOperator(Vec3 axis, ld c, ld s)
{
    const ld len = std::sqrt(ld(axis.x) * axis.x + ld(axis.y) * axis.y + ld(axis.z) * axis.z);
    const ld x = axis.x / len, y = axis.y / len, z = axis.z / len;
    const ld t = 1.0L - c;
    return {{{t * x * x + c, t * x * y - z * s, t * z * x + y * s},
             {t * x * y + z * s, t * y * y + c, t * y * z - x * s},
             {t * z * x - y * s, t * y * z + x * s, t * z * z + c}}};
}

Matrix4 asMatrix(const Operator &o)
{
    Matrix4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = static_cast<double>(o.r[i][j]);
    r[3][3] = 1;
    return r;
}

// M x the operator, each cell rounded once; a cell within the rounding of 0 (kCellNoise) is 0.
Matrix4 turned(const Matrix4 &m, const Operator &o)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            const ld x = ld(m[i][0]) * o.r[0][j] + ld(m[i][1]) * o.r[1][j] + ld(m[i][2]) * o.r[2][j];
            r[i][j] = std::fabs(x) <= kCellNoise ? 0.0 : static_cast<double>(x);
        }
        r[i][3] = m[i][3];
    }
    return r;
}

} // namespace

void sinCosDegrees(long double degrees, long double &sine, long double &cosine)
{
    // The nearest whole quarter turn is taken out exactly; the rest, at most 45 degrees, is turned
    // into radians. So whole quarter turns give exactly 0 and 1, and the multiples of 15 degrees
    // their sines and cosines to the last bit of a double.
    const ld reduced = std::fmod(degrees, 360.0L);
    const ld quarters = std::nearbyint(reduced / 90);
    const ld rest = (reduced - 90 * quarters) * std::numbers::pi_v<ld> / 180;
    const ld s = rest == 0 ? 0.0L : std::sin(rest), c = rest == 0 ? 1.0L : std::cos(rest);
    switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
    case 0:
        sine = s, cosine = c;
        break;
    case 1:
        sine = c, cosine = -s;
        break;
    case 2:
        sine = -s, cosine = -c;
        break;
    default:
        sine = -c, cosine = s;
        break;
    }
}

Matrix4 RotationOperator(Vec3 axis, double phi)
{
    return asMatrix(rotationOperator(axis, std::cos(ld(phi)), std::sin(ld(phi))));
}

Matrix4 MatrixMultiply(const Matrix4 &a, const Matrix4 &b)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = static_cast<double>(ld(a[i][0]) * b[0][j] + ld(a[i][1]) * b[1][j] + ld(a[i][2]) * b[2][j] +
                                          ld(a[i][3]) * b[3][j]);
    return r;
}

Matrix4 TurnFrame(const Matrix4 &m, Vec3 axis, double phi)
{
    return turned(m, rotationOperator(axis, std::cos(ld(phi)), std::sin(ld(phi))));
}

Matrix4 turnFrameDegrees(const Matrix4 &m, Vec3 axis, double degrees)
{
    ld s, c;
    sinCosDegrees(degrees, s, c);
    return turned(m, rotationOperator(axis, c, s));
}

Vec3 TransformDirection(Vec3 v, const Matrix4 &m)
{
    return {static_cast<double>(ld(v.x) * m[0][0] + ld(v.y) * m[1][0] + ld(v.z) * m[2][0]),
            static_cast<double>(ld(v.x) * m[0][1] + ld(v.y) * m[1][1] + ld(v.z) * m[2][1]),
            static_cast<double>(ld(v.x) * m[0][2] + ld(v.y) * m[1][2] + ld(v.z) * m[2][2])};
}

namespace {

// Determinant of the 3x3 left when row `row` and column `col` are struck out.
ld minor3(const Matrix4 &m, int row, int col)
{
    int r[3], c[3];
    for (int i = 0, k = 0; i < 4; ++i)
        if (i != row)
            r[k++] = i;
    for (int j = 0, k = 0; j < 4; ++j)
        if (j != col)
            c[k++] = j;
    auto e = [&](int i, int j) { return ld(m[r[i]][c[j]]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

} // namespace

Matrix4 InverseMatrix(const Matrix4 &m)
{
    ld det = 0;
    for (int j = 0; j < 4; ++j)
        det += ((j % 2) ? -1.0L : 1.0L) * ld(m[0][j]) * minor3(m, 0, j);
    const double detf = static_cast<double>(det);
    if (std::fabs(detf) < 1e-300)
        return IdentityMatrix();
    const ld inv = static_cast<double>(1.0L / ld(detf));
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Adjugate: transposed cofactors.
            const ld cof = (((i + j) % 2) ? -1.0L : 1.0L) * minor3(m, j, i);
            r[i][j] = static_cast<double>(cof * inv);
        }
    return r;
}

Matrix4 NormalizeRows(const Matrix4 &m)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        const ld k = 1.0L / std::sqrt(ld(m[i][0]) * m[i][0] + ld(m[i][1]) * m[i][1] + ld(m[i][2]) * m[i][2] +
                                      ld(m[i][3]) * m[i][3]);
        for (int j = 0; j < 4; ++j)
            r[i][j] = static_cast<double>(m[i][j] * k);
    }
    return r;
}

double ClampUnit(double x)
{
    if (!(x >= -1.0))
        return -1.0;
    if (x > 1.0)
        return 1.0;
    if (std::fabs(x) <= kCellNoise)
        return 0.0;
    return x;
}

double SignOf(double x)
{
    return x >= 0 ? 1.0 : -1.0;
}

Vec3 CrossProduct(Vec3 a, Vec3 b)
{
    return {static_cast<double>(ld(a.y) * b.z - ld(a.z) * b.y), static_cast<double>(ld(a.z) * b.x - ld(a.x) * b.z),
            static_cast<double>(ld(a.x) * b.y - ld(a.y) * b.x)};
}

Vec3 unitVector(Vec3 v)
{
    const ld length = std::sqrt(ld(v.x) * v.x + ld(v.y) * v.y + ld(v.z) * v.z);
    if (!(length > 0))
        return v;
    const ld k = 1.0L / length;
    return {static_cast<double>(v.x * k), static_cast<double>(v.y * k), static_cast<double>(v.z * k)};
}

long double AngleCosine(Vec3 a, Vec3 b)
{
    const ld dot = ld(a.x) * b.x + ld(a.y) * b.y + ld(a.z) * b.z;
    const ld aa = ld(a.x) * a.x + ld(a.y) * a.y + ld(a.z) * a.z;
    const ld bb = ld(b.x) * b.x + ld(b.y) * b.y + ld(b.z) * b.z;
    return dot / std::sqrt(aa * bb);
}

long double ArcCos(long double x)
{
    return std::atan2(std::sqrt(1.0L - x * x), x);
}

Vec3 AntisymmetricPart(const double t[3][3])
{
    return {static_cast<double>(ld(t[2][1]) - t[1][2]), static_cast<double>(ld(t[0][2]) - t[2][0]),
            static_cast<double>(ld(t[1][0]) - t[0][1])};
}

namespace {

// (w, x, y, z) of the turn, unnormalised (4 times the quaternion times a common factor): the
// largest of 4w^2, 4x^2, 4y^2, 4z^2 is taken from the diagonal and the rest from sums and
// differences of cells, so that nothing is divided by a small root (Shepperd's choice).
void quaternionParts(const double t[3][3], ld (&q)[4])
{
    auto e = [&](int i, int j) { return ld(t[i][j]); };
    const ld trace = e(0, 0) + e(1, 1) + e(2, 2);
    if (trace >= e(0, 0) && trace >= e(1, 1) && trace >= e(2, 2)) {
        q[0] = 1 + trace;
        q[1] = e(2, 1) - e(1, 2);
        q[2] = e(0, 2) - e(2, 0);
        q[3] = e(1, 0) - e(0, 1);
    } else if (e(0, 0) >= e(1, 1) && e(0, 0) >= e(2, 2)) {
        q[0] = e(2, 1) - e(1, 2);
        q[1] = 1 + e(0, 0) - e(1, 1) - e(2, 2);
        q[2] = e(0, 1) + e(1, 0);
        q[3] = e(0, 2) + e(2, 0);
    } else if (e(1, 1) >= e(2, 2)) {
        q[0] = e(0, 2) - e(2, 0);
        q[1] = e(0, 1) + e(1, 0);
        q[2] = 1 + e(1, 1) - e(0, 0) - e(2, 2);
        q[3] = e(1, 2) + e(2, 1);
    } else {
        q[0] = e(1, 0) - e(0, 1);
        q[1] = e(0, 2) + e(2, 0);
        q[2] = e(1, 2) + e(2, 1);
        q[3] = 1 + e(2, 2) - e(0, 0) - e(1, 1);
    }
}

// The unit quaternion of quaternionOfCells, not yet rounded; false for no rotation.
bool unitQuaternion(const double t[3][3], ld (&q)[4])
{
    quaternionParts(t, q);
    const ld n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(n > 0) || !std::isfinite(n))
        return false;
    for (ld &x : q)
        x /= n;
    if (q[0] < 0)
        for (ld &x : q)
            x = -x;
    // Parts within the cells' rounding of 0 are 0.
    for (ld &x : q)
        if (std::fabs(x) <= kQuaternionNoise)
            x = 0;
    // A half turn: either sense is the same turn; the line's first part that is not 0 is positive
    // (the largest one would be a choice among equals for (1, -1, 0), made by the rounding).
    if (q[0] == 0) {
        int k = 1;
        while (k < 3 && q[k] == 0)
            ++k;
        if (q[k] < 0)
            for (ld &x : q)
                x = -x;
    }
    return true;
}

} // namespace

UnitQuaternion quaternionOfCells(const double t[3][3])
{
    ld q[4];
    if (!unitQuaternion(t, q))
        return {};
    UnitQuaternion r;
    r.w = static_cast<double>(q[0]) + 0.0; // no -0
    r.x = static_cast<double>(q[1]) + 0.0;
    r.y = static_cast<double>(q[2]) + 0.0;
    r.z = static_cast<double>(q[3]) + 0.0;
    return r;
}

LineAngle LineAndAngle(const double t[3][3])
{
    LineAngle r;
    ld q[4];
    if (!unitQuaternion(t, q))
        return r;
    const ld v = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(v > 0))
        return r;
    r.line = {static_cast<double>(q[1] / v) + 0.0, static_cast<double>(q[2] / v) + 0.0,
              static_cast<double>(q[3] / v) + 0.0};
    r.angle = static_cast<double>(2 * std::atan2(v, q[0]));
    return r;
}

} // namespace rotation
