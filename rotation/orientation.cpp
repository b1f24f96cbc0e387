#include "rotation/orientation.h"

#include <cmath>

namespace rotation {

using ld = long double;

float DegToRad(float degrees) { return static_cast<float>(ld(degrees) * ld(kDegToRad)); }
float RadToDeg(float radians) { return static_cast<float>(ld(radians) * ld(kRadToDeg)); }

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
            r[i][j] = static_cast<float>(ld(a[i][0]) * b[0][j] + ld(a[i][1]) * b[1][j] +
                                         ld(a[i][2]) * b[2][j] + ld(a[i][3]) * b[3][j]);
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
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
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
        const ld k = 1.0L / std::sqrt(ld(m[i][0]) * m[i][0] + ld(m[i][1]) * m[i][1] +
                                      ld(m[i][2]) * m[i][2] + ld(m[i][3]) * m[i][3]);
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

float SignOf(float x) { return x >= 0 ? 1.0f : -1.0f; }

Vec3 CrossProduct(Vec3 a, Vec3 b)
{
    return {static_cast<float>(ld(a.y) * b.z - ld(a.z) * b.y),
            static_cast<float>(ld(a.z) * b.x - ld(a.x) * b.z),
            static_cast<float>(ld(a.x) * b.y - ld(a.y) * b.x)};
}

long double AngleCosine(Vec3 a, Vec3 b)
{
    const ld dot = ld(a.x) * b.x + ld(a.y) * b.y + ld(a.z) * b.z;
    const ld aa = ld(a.x) * a.x + ld(a.y) * a.y + ld(a.z) * a.z;
    const ld bb = ld(b.x) * b.x + ld(b.y) * b.y + ld(b.z) * b.z;
    return dot / std::sqrt(aa * bb);
}

long double ArcCos(long double x) { return std::atan2(std::sqrt(1.0L - x * x), x); }

LineAngle LineAndAngle(const float t[3][3])
{
    LineAngle r;
    r.angle = static_cast<float>(ArcCos((ld(t[0][0]) + t[1][1] + t[2][2] - 1.0L) / 2.0L));
    const ld c = static_cast<float>(std::cos(ld(r.angle)));
    const ld oneMinusC = 1.0L - c;
    if (oneMinusC == 0) {
        // A matrix off the identity by rounding only: the angle is 0 and the formulas below
        // would divide by zero. Show the direction of the antisymmetric part, or no line.
        const ld vx = ld(t[2][1]) - t[1][2], vy = ld(t[0][2]) - t[2][0], vz = ld(t[1][0]) - t[0][1];
        const ld len = std::sqrt(vx * vx + vy * vy + vz * vz);
        if (len > 0 && std::isfinite(len))
            r.line = {static_cast<float>(vx / len), static_cast<float>(vy / len),
                      static_cast<float>(vz / len)};
        else
            r.line = {0, 0, 0};
        return r;
    }
    auto component = [&](float diff, float tii) {
        return static_cast<float>(SignOf(diff) * std::sqrt(std::fabs((ld(tii) - c) / oneMinusC)));
    };
    r.line.x = component(static_cast<float>(ld(t[2][1]) - t[1][2]), t[0][0]);
    r.line.y = component(static_cast<float>(ld(t[0][2]) - t[2][0]), t[1][1]);
    r.line.z = component(static_cast<float>(ld(t[1][0]) - t[0][1]), t[2][2]);
    return r;
}

} // namespace rotation
