// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/orientation.h"

#include <algorithm>
#include <cmath>

namespace rotation {

using ld = long double;

float DegToRad(float degrees)
{
    return static_cast<float>(ld(degrees) * ld(kDegToRad));
}
float RadToDeg(float radians)
{
    return static_cast<float>(ld(radians) * ld(kRadToDeg));
}

Matrix4 IdentityMatrix()
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        r[i][i] = 1;
    return r;
}

Matrix4 RotationOperator(Vec3 axis, float phi)
{
    // Normalised copy of the axis: reciprocal of the length first, then each component.
    const ld inv = 1.0L / std::sqrt(ld(axis.x) * axis.x + ld(axis.y) * axis.y + ld(axis.z) * axis.z);
    const ld x = static_cast<float>(axis.x * inv);
    const ld y = static_cast<float>(axis.y * inv);
    const ld z = static_cast<float>(axis.z * inv);
    const ld c = static_cast<float>(std::cos(ld(phi)));
    const ld s = static_cast<float>(std::sin(ld(phi)));
    const ld t = static_cast<float>(1.0L - c);

    Matrix4 r;
    r[0][0] = static_cast<float>(t * x * x + c);
    r[0][1] = static_cast<float>(t * x * y - z * s);
    r[0][2] = static_cast<float>(t * z * x + y * s);
    r[1][0] = static_cast<float>(t * x * y + z * s);
    r[1][1] = static_cast<float>(t * y * y + c);
    r[1][2] = static_cast<float>(t * y * z - x * s);
    r[2][0] = static_cast<float>(t * z * x - y * s);
    r[2][1] = static_cast<float>(t * y * z + x * s);
    r[2][2] = static_cast<float>(t * z * z + c);
    r[3][3] = 1;
    return r;
}

Matrix4 MatrixMultiply(const Matrix4 &a, const Matrix4 &b)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = static_cast<float>(ld(a[i][0]) * b[0][j] + ld(a[i][1]) * b[1][j] + ld(a[i][2]) * b[2][j] +
                                         ld(a[i][3]) * b[3][j]);
    return r;
}

Matrix4 TurnFrame(const Matrix4 &m, Vec3 axis, float phi)
{
    return MatrixMultiply(m, RotationOperator(axis, phi));
}

Vec3 TransformDirection(Vec3 v, const Matrix4 &m)
{
    return {static_cast<float>(ld(v.x) * m[0][0] + ld(v.y) * m[1][0] + ld(v.z) * m[2][0]),
            static_cast<float>(ld(v.x) * m[0][1] + ld(v.y) * m[1][1] + ld(v.z) * m[2][1]),
            static_cast<float>(ld(v.x) * m[0][2] + ld(v.y) * m[1][2] + ld(v.z) * m[2][2])};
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
    const float detf = static_cast<float>(det);
    if (std::fabs(detf) < 1e-40f)
        return IdentityMatrix();
    const ld inv = static_cast<float>(1.0L / ld(detf));
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Adjugate: transposed cofactors.
            const ld cof = (((i + j) % 2) ? -1.0L : 1.0L) * minor3(m, j, i);
            r[i][j] = static_cast<float>(cof * inv);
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
            r[i][j] = static_cast<float>(m[i][j] * k);
    }
    return r;
}

float ClampUnit(float x)
{
    if (!(x >= -1.0f))
        return -1.0f;
    if (x > 1.0f)
        return 1.0f;
    if (std::fabs(ld(x)) < 1e-20L)
        return 0.0f;
    return x;
}

float SignOf(float x)
{
    return x >= 0 ? 1.0f : -1.0f;
}

Vec3 CrossProduct(Vec3 a, Vec3 b)
{
    return {static_cast<float>(ld(a.y) * b.z - ld(a.z) * b.y), static_cast<float>(ld(a.z) * b.x - ld(a.x) * b.z),
            static_cast<float>(ld(a.x) * b.y - ld(a.y) * b.x)};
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

Vec3 AntisymmetricPart(const float t[3][3])
{
    return {static_cast<float>(ld(t[2][1]) - t[1][2]), static_cast<float>(ld(t[0][2]) - t[2][0]),
            static_cast<float>(ld(t[1][0]) - t[0][1])};
}

namespace {

// Near a half turn the antisymmetric part of T (2 sin theta times the line) sinks into the
// rounding noise of the single-precision cells, and the sign of each component taken from it is
// a guess. Below this length of (T32 - T23, T13 - T31, T21 - T12), i.e. within about 0.6 degree
// of a half turn, the line comes from the symmetric part instead.
constexpr long double kHalfTurnZone = 0.02L;

// A component of a half turn's line no larger than this is 0 up to the rounding of the cells (it
// is some 1e-7 there) when the sign of the first component that is not zero is chosen.
constexpr long double kHalfTurnZeroComponent = 1e-4L;

// Above this cosine (turns below about 8 degrees) (T_ii - c) / (1 - c) divides rounding noise by
// a small number: the components lose their size (a turn of 0.03 degree can give a line off by
// 45 degrees, or one that is not unit), and so does the arccos of the trace. The antisymmetric
// part is 2 sin theta times the line, and well conditioned there.
constexpr long double kSmallTurnCos = 0.99L;

// T_ii and the cosine recomputed from the angle each carry a rounding of a few units in the last
// place of 1 (up to 3 measured over random lines with a zero component). Where their difference
// is no more than this, the square of the component is rounding noise and the component is 0: its
// root would turn the noise into a component of a few ten-thousandths.
constexpr long double kSquareNoise = 0x1p-21L; // 8 units in the last place of 1 in float

// The line and angle of a small turn, from the antisymmetric part: its length is 2 sin theta,
// and together with the trace's cosine it gives the angle to the last bit, where the cosine alone
// is lost in the rounding of the diagonal (a turn of 3e-5 degree would read 0.014 degree). A
// matrix without an antisymmetric part is the identity up to rounding and shows what the identity
// shows: no line and the angle 0 (its cells alone would give a line such as (1, 1, 1)).
LineAngle smallTurn(ld cosTheta, ld vx, ld vy, ld vz)
{
    LineAngle r;
    const ld twoSin = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (!(twoSin > 0) || !std::isfinite(twoSin))
        return r;
    r.line = {static_cast<float>(vx / twoSin), static_cast<float>(vy / twoSin), static_cast<float>(vz / twoSin)};
    r.angle = static_cast<float>(std::atan2(twoSin / 2.0L, cosTheta));
    return r;
}

// The line and angle of a turn close to a half turn. The symmetric part (T + T^T)/2 - c I
// equals (1 - c) l l^T, so each of its rows is l scaled by one component; the row of the largest
// diagonal element is the best conditioned one and carries the largest component, positive.
// The angle from the arccos of the trace alone is poorly conditioned here (a hundredth of a
// degree off for a half turn entered exactly); with sin theta = l . v / 2 it is not.
LineAngle halfTurn(const float t[3][3], ld cosTheta, ld c, ld vx, ld vy, ld vz)
{
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (ld(t[i][i]) > ld(t[k][k]))
            k = i;
    ld row[3];
    for (int j = 0; j < 3; ++j)
        row[j] = j == k ? ld(t[k][k]) - c : (ld(t[k][j]) + t[j][k]) / 2.0L;
    const ld len = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    ld l[3] = {row[0] / len, row[1] / len, row[2] / len};
    // Which way round: the antisymmetric part still tells, unless the turn is a half turn, where
    // l and -l give the same turn; then the line's first component that is not zero is positive
    // (the largest one would be a choice among equals for (1, -1, 0), made by the rounding).
    ld twoSin = l[0] * vx + l[1] * vy + l[2] * vz;
    bool opposite = twoSin < -kHalfTurnSenseNoise;
    if (std::fabs(twoSin) <= kHalfTurnSenseNoise)
        for (const ld x : l)
            if (std::fabs(x) > kHalfTurnZeroComponent) {
                opposite = x < 0;
                break;
            }
    if (opposite) {
        for (ld &x : l)
            x = -x;
        twoSin = -twoSin;
    }
    LineAngle r;
    r.line = {static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2])};
    r.angle = static_cast<float>(std::atan2(twoSin > 0 ? twoSin / 2.0L : 0.0L, cosTheta)); // never -0: -pi
    return r;
}

} // namespace

LineAngle LineAndAngle(const float t[3][3])
{
    LineAngle r;
    // Rounding can put the cosine a hair outside -1..1 (a half turn in single precision often
    // lands just below -1); limited, it gives exactly pi or 0 there.
    const ld cosTheta = std::clamp((ld(t[0][0]) + t[1][1] + t[2][2] - 1.0L) / 2.0L, -1.0L, 1.0L);
    r.angle = static_cast<float>(ArcCos(cosTheta));
    const ld c = static_cast<float>(std::cos(ld(r.angle)));
    const ld oneMinusC = 1.0L - c;
    const Vec3 v = AntisymmetricPart(t);
    const float vx = v.x, vy = v.y, vz = v.z;
    // A cosine of exactly 1 (a matrix off the identity by rounding only) is a small turn too: the
    // formulas below would divide zero by zero there.
    if (c > kSmallTurnCos)
        return smallTurn(cosTheta, vx, vy, vz);
    if (c < 0 && std::sqrt(ld(vx) * vx + ld(vy) * vy + ld(vz) * vz) < kHalfTurnZone)
        return halfTurn(t, cosTheta, c, vx, vy, vz);
    auto component = [&](float diff, float tii) {
        const ld excess = ld(tii) - c; // (1 - c) times the square of the component
        if (std::fabs(excess) <= kSquareNoise)
            return 0.0f;
        return static_cast<float>(SignOf(diff) * std::sqrt(std::fabs(excess / oneMinusC)));
    };
    r.line.x = component(vx, t[0][0]);
    r.line.y = component(vy, t[1][1]);
    r.line.z = component(vz, t[2][2]);
    return r;
}

} // namespace rotation
