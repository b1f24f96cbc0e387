// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Orientation matrices and the rotation operators.
//
// A frame matrix is 4x4 doubles, M[r][c], stored row by row. Rows 0..2 are the frame's X, Y, Z
// axes in its parent's coordinates (fourth element 0), row 3 its origin (always 0, 0, 0, 1 here).
// Vectors are row vectors: a direction d in the frame's own coordinates is d x M in the parent's.
// This is also exactly OpenGL's column-major memory layout of the same transform.
//
// The direction-cosine matrix T shown to the user is the transpose of the upper 3x3:
// Tij = M[j-1][i-1], its columns n, o, a are the frame's axes in base coordinates.
//
// Angles are radians here. Every formula is evaluated in long double (x86-64's 64-bit mantissa
// extended type) and rounded to double where a value is stored.
#include <cstdint>

namespace rotation {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3 &, const Vec3 &) = default;
};

struct Matrix4 {
    double m[4][4] = {};
    double *operator[](int r) { return m[r]; }
    const double *operator[](int r) const { return m[r]; }
    friend bool operator==(const Matrix4 &, const Matrix4 &) = default;
};

// Degrees -> radians and radians -> degrees: pi / 180 and 180 / pi, rounded to double.
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;

// degrees * pi / 180 and radians * 180 / pi, worked out in long double and rounded once.
double DegToRad(double degrees);
double RadToDeg(double radians);

Matrix4 IdentityMatrix();

// Rotation matrix for axis a (any non-zero length) and angle phi. A row vector multiplied by it
// is turned by -phi about a (right-hand rule). The zero axis gives NaN elements.
Matrix4 RotationOperator(Vec3 axis, double phi);

// M x RotationOperator(axis, phi), the operator's cells not rounded before the product. Turning a
// frame by +theta about a parent axis is TurnFrame(M, axis, -theta).
Matrix4 TurnFrame(const Matrix4 &m, Vec3 axis, double phi);

// The same with the angle in degrees, its sine and cosine from sinCosDegrees: turns by whole
// multiples of 15 degrees give cells as exact as a double holds them.
Matrix4 turnFrameDegrees(const Matrix4 &m, Vec3 axis, double degrees);

// Sine and cosine of an angle in degrees: exactly 0 and +-1 at whole quarter turns, and the rest
// reduced to at most 45 degrees before it becomes radians.
void sinCosDegrees(long double degrees, long double &sine, long double &cosine);

// (A x B)[i][j] = sum_k A[i][k] * B[k][j].
Matrix4 MatrixMultiply(const Matrix4 &a, const Matrix4 &b);

// v x (upper 3x3 of M).
Vec3 TransformDirection(Vec3 v, const Matrix4 &m);

// Inverse by the adjugate; the identity when |det| is below 1e-300.
Matrix4 InverseMatrix(const Matrix4 &m);

// Each row (all four elements) scaled to unit length.
Matrix4 NormalizeRows(const Matrix4 &m);

// A matrix cell (a cosine, at most 1) worked out from turns carries a rounding of a few units in
// the last place of 1: no more than this from 0, it is 0.
inline constexpr double kCellNoise = 0x1p-51;

// -1 for anything not >= -1 (NaN too), 1 above 1, 0 for magnitudes up to kCellNoise, else x.
double ClampUnit(double x);

// +1 for x >= 0, otherwise -1 (NaN too).
double SignOf(double x);

Vec3 CrossProduct(Vec3 a, Vec3 b);

// v scaled to length 1 (a unit vector, wersor): its length worked out in long double, so that
// components whose squares leave double's range still give it, and each component rounded once.
// A vector of length 0 (or not a number) stays as it is.
Vec3 unitVector(Vec3 v);

// (a . b) / sqrt(|a|^2 |b|^2), no guard against zero length.
long double AngleCosine(Vec3 a, Vec3 b);

// atan2(sqrt(1 - x^2), x): 0..pi, NaN outside -1..1.
long double ArcCos(long double x);

// The antisymmetric part of T, (T32 - T23, T13 - T31, T21 - T12), each difference rounded to
// double: 2 sin(angle) times the line.
Vec3 AntisymmetricPart(const double t[3][3]);

// A part of a unit quaternion taken from cells within a few units in the last place of 1 of their
// values is no more precise than this: at most this far from 0, it is 0.
inline constexpr double kQuaternionNoise = 0x1p-51;

// A unit quaternion, scalar part first.
struct UnitQuaternion {
    double w = 1, x = 0, y = 0, z = 0;
};

// The quaternion of the turn that carries the base frame into the frame of the direction cosines
// t[i][j] = T(i+1)(j+1) (q v q* gives T v), worked out from the largest of its four squares so
// that it is as precise near the identity and near half turns as anywhere, and made unit. w >= 0;
// a part within kQuaternionNoise of 0 is 0, and a half turn (w = 0) has the first part of its
// vector that is not zero positive. No rotation (a matrix of zeros, or not finite) gives the identity's (1, 0, 0, 0).
UnitQuaternion quaternionOfCells(const double t[3][3]);

struct LineAngle {
    Vec3 line;
    double angle = 0; // radians, 0..pi
};

// The single rotation carrying the base frame into the frame of the direction cosines t: a unit
// line and an angle in 0..pi such that turning the base frame by +angle about the line gives T,
// from the quaternion: the line is its vector part made unit, the angle 2 atan2(|v|, w), precise
// for turns of any size, the smallest too. A half turn has the line's first component that is not
// zero positive.
// A matrix without a turn (the identity up to rounding) gives the line (0, 0, 0) and the angle 0,
// as the identity shows. The caller recognises the exact identity first.
LineAngle LineAndAngle(const double t[3][3]);

} // namespace rotation
