// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of the panels, both ways: orientations built from entered values (Euler angles,
// line and angle), and everything the panels show for an orientation. The main window and the
// calculator share these, so there is one implementation.
#include "rotation/obroty.h"
#include "rotation/orientation.h"

#include <optional>

namespace rotation {

// The unit vector of an axis: (1, 0, 0) for X, (0, 1, 0) for Y, (0, 0, 1) for Z.
Vec3 axisVector(KodOsi axis);

// Unit axis of Euler step i (1..3) in base coordinates: the base axis for old axes, the
// current own axis of the frame m for new axes.
Vec3 eulerStepAxis(Tkombinacja k, bool wgStarych, int step, const Matrix4 &m);

// The identity turned by the three Euler angles (degrees) of a case, step by step:
// turnFrameDegrees with the negated angle about the step axis as the earlier steps left it. Whole
// turns are taken out of each angle exactly first (so for the line too).
Matrix4 orientationFromEuler(Tkombinacja k, bool wgStarych, double a, double b, double c);

// The identity turned by the angle (degrees) about the line through the origin with
// direction l (any length). No orientation for a zero direction.
std::optional<Matrix4> orientationFromLine(Vec3 l, double degrees);

// Everything the panels show for the frame matrix m of the new frame and a Euler case.
struct PanelValues {
    double T[3][3] = {}; // T[i][j] = T(i+1)(j+1), each clamped to -1..1
    bool identity = true; // exactly the identity: no rotation, everything below is 0
    Vec3 line; // line direction
    double angle = 0; // degrees
    double euler1[3] = {}; // alpha, beta, gamma of the first set, degrees
    double euler2[3] = {}; // second set
};

// Within this many radians of its singular value the middle angle is at gimbal lock: the first
// and third angles are then split by the rule of computePanelValues, not by the rounding.
inline constexpr double kLockZone = 1e-10;

// The values for the frame matrix m. At gimbal lock the middle angle is its singular value and
// only the sum (or difference) of the first and third angles is fixed: the first set keeps the
// first angle `firstAngle` (the one entered, or the one shown before), the third takes the rest;
// with no first angle, the third angle is 0. The second set is the first one's other form,
// (alpha + 180, 180 - beta, gamma + 180) or (alpha + 180, -beta, gamma + 180) for a case whose
// first and third axes are the same, in -180..180. Away from the lock firstAngle changes nothing.
PanelValues computePanelValues(const Matrix4 &m, Tkombinacja k, bool wgStarych,
                               std::optional<double> firstAngle = std::nullopt);

// A finite value as a panel's field with `digits` decimals (0..5) shows it: rounded once, at the
// digits-th decimal or at the 7th significant digit, whichever comes first, halves away from zero.
long double fieldValue(double v, int digits);

// Two sets of Euler angles (degrees) are the same, each angle up to whole turns, within
// `toleranceDegrees`.
bool sameEulerSet(const double a[3], const double b[3], double toleranceDegrees);

} // namespace rotation
