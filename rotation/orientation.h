// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Orientation matrices and the rotation operators.
//
// A frame matrix is 4x4 floats, M[r][c], stored row by row. Rows 0..2 are the frame's X, Y, Z
// axes in its parent's coordinates (fourth element 0), row 3 its origin (always 0, 0, 0, 1 here).
// Vectors are row vectors: a direction d in the frame's own coordinates is d x M in the parent's.
// This is also exactly OpenGL's column-major memory layout of the same transform.
//
// The direction-cosine matrix T shown to the user is the transpose of the upper 3x3:
// Tij = M[j-1][i-1], its columns n, o, a are the frame's axes in base coordinates.
//
// Angles are radians here. Every formula is evaluated in long double (x86-64's 64-bit mantissa
// extended type) and rounded to float where a value is stored.
#include <cstdint>

namespace rotation {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3 &, const Vec3 &) = default;
};

struct Matrix4 {
    float m[4][4] = {};
    float *operator[](int r) { return m[r]; }
    const float *operator[](int r) const { return m[r]; }
    friend bool operator==(const Matrix4 &, const Matrix4 &) = default;
};

// Degrees -> radians and radians -> degrees, as single-precision constants (not the exact ratios).
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// deg * kDegToRad and rad * kRadToDeg, the product rounded to float.
float DegToRad(float degrees);
float RadToDeg(float radians);

Matrix4 IdentityMatrix();

// Rotation matrix for axis a (any non-zero length) and angle phi. A row vector multiplied by it
// is turned by -phi about a (right-hand rule). The zero axis gives NaN elements.
Matrix4 RotationOperator(Vec3 axis, float phi);

// M x RotationOperator(axis, phi). Turning a frame by +theta about a parent axis is
// TurnFrame(M, axis, -theta).
Matrix4 TurnFrame(const Matrix4 &m, Vec3 axis, float phi);

// (A x B)[i][j] = sum_k A[i][k] * B[k][j].
Matrix4 MatrixMultiply(const Matrix4 &a, const Matrix4 &b);

// v x (upper 3x3 of M).
Vec3 TransformDirection(Vec3 v, const Matrix4 &m);

// Inverse by the adjugate; the identity when |det| (rounded to float) is below 1e-40.
Matrix4 InverseMatrix(const Matrix4 &m);

// Each row (all four elements) scaled to unit length.
Matrix4 NormalizeRows(const Matrix4 &m);

// -1 for anything not >= -1 (NaN too), 1 above 1, 0 for magnitudes below 1e-20, else x.
float ClampUnit(float x);

// +1 for x >= 0, otherwise -1 (NaN too).
float SignOf(float x);

Vec3 CrossProduct(Vec3 a, Vec3 b);

// (a . b) / sqrt(|a|^2 |b|^2), no guard against zero length.
long double AngleCosine(Vec3 a, Vec3 b);

// atan2(sqrt(1 - x^2), x): 0..pi, NaN outside -1..1.
long double ArcCos(long double x);

// The antisymmetric part of T, (T32 - T23, T13 - T31, T21 - T12), each difference rounded to
// float: 2 sin(angle) times the line.
Vec3 AntisymmetricPart(const float t[3][3]);

// Where the antisymmetric part along the line of a turn of more than 90 degrees,
// l . AntisymmetricPart(T) = 2 sin(angle), lies no more than this below zero, the turn is a half
// turn up to rounding, either way round: LineAndAngle keeps the line it took from the symmetric
// part with the angle pi, and the quaternion of the turn is the half turn about that line.
inline constexpr long double kHalfTurnSenseNoise = 1e-5L;

struct LineAngle {
    Vec3 line;
    float angle = 0; // radians, 0..pi
};

// The single rotation carrying the base frame into the frame of the direction cosines
// t[i][j] = T(i+1)(j+1): a finite unit line and an angle in 0..pi such that turning the base
// frame by +angle about the line gives T again. Within about 0.6 degree of a half turn the line
// comes from the symmetric part of T (the antisymmetric part is then too small to give the
// signs); a turn that is a half turn up to rounding is given with the line's first component that
// is not zero positive. Below about 8 degrees the line comes from the antisymmetric part, and the angle from
// its length (2 sin angle) together with the trace; a matrix there without an antisymmetric part
// is the identity up to rounding and gives the line (0, 0, 0) and the angle 0, as the identity
// shows. Elsewhere a component whose square, (T_ii - cos angle) / (1 - cos angle), is rounding
// noise is exactly 0. The caller recognises the exact identity first.
LineAngle LineAndAngle(const float t[3][3]);

} // namespace rotation
