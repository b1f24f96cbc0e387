// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene layer's vectors and frame matrices, and small helpers for any vector type with
// members x, y, z.
//
// The view draws in single precision: its Vec3 and Matrix4 are the layout of rotation's (see
// rotation/orientation.h) in floats. The model's double values become them where they are handed
// to the view (a node's matrix, an up vector), rounded once there; nothing goes back the other
// way but exactly.
#include "rotation/orientation.h"

#include <cmath>

namespace scene {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
    // The model's vector, rounded to float.
    constexpr Vec3(const rotation::Vec3 &v) // NOLINT(google-explicit-constructor): the view takes the model's values
        : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z))
    {}
    constexpr operator rotation::Vec3() const { return {x, y, z}; } // NOLINT(google-explicit-constructor): exact
    friend bool operator==(const Vec3 &, const Vec3 &) = default;
};

struct Matrix4 {
    float m[4][4] = {};
    constexpr Matrix4() = default;
    // The model's frame matrix, rounded to float.
    constexpr Matrix4(
        const rotation::Matrix4 &r) // NOLINT(google-explicit-constructor): the view takes the model's values
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m[i][j] = static_cast<float>(r[i][j]);
    }
    // Exactly the same matrix in the model's type.
    operator rotation::Matrix4() const // NOLINT(google-explicit-constructor): exact
    {
        rotation::Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r[i][j] = m[i][j];
        return r;
    }
    float *operator[](int r) { return m[r]; }
    const float *operator[](int r) const { return m[r]; }
    friend bool operator==(const Matrix4 &, const Matrix4 &) = default;
};

inline Matrix4 identityMatrix()
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        r[i][i] = 1;
    return r;
}

// a x b, worked out in long double and rounded to float.
inline Vec3 crossProduct(Vec3 a, Vec3 b)
{
    using ld = long double;
    return {static_cast<float>(ld(a.y) * b.z - ld(a.z) * b.y), static_cast<float>(ld(a.z) * b.x - ld(a.x) * b.z),
            static_cast<float>(ld(a.x) * b.y - ld(a.y) * b.x)};
}

// v scaled to length 1, worked out in long double and rounded to v's own type; a vector of
// length 0 stays as it is.
template <class V> V unit(const V &v)
{
    using T = decltype(v.x);
    const long double length = std::sqrt((long double)v.x * v.x + (long double)v.y * v.y + (long double)v.z * v.z);
    if (!(length > 0))
        return v;
    const long double k = 1.0L / length;
    return V{T(v.x * k), T(v.y * k), T(v.z * k)};
}

} // namespace scene
