// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gimbal of an Euler case: three nested rings. The outer ring turns about an axis fixed in
// the base frame and carries the middle ring, which turns about an axis fixed in the outer ring
// and carries the inner ring, which turns about an axis fixed in the middle ring and holds the
// new frame. Turned by the case's three angles, the inner ring's frame is the new frame.
//
// About the new axes (X'Y'Z') the first step is the outer ring; about the old (base) axes the
// same orientation is the turns in reverse order about the new axes, so the last step is the
// outer ring and the first one the inner ring.
//
// Each ring is pivoted on a diameter along its axis; a ring lies in the plane of that axis and
// one more axis of its own frame (`across`): the next inner ring's axis for the outer and the
// middle ring, and for the inner ring the axis that is neither its own nor the middle ring's. At
// rest the rings of a case with three different axes are thus at right angles to each other.
//
// Gimbal lock: when the middle angle is 0 or 180 degrees (a case whose first and third axes are
// the same) or ±90 degrees (the others), the inner ring's axis lies along the outer ring's. The
// two rings then turn the frame about one line, and of the first and third angles only their sum
// (or difference) is fixed by the orientation.
#include "rotation/obroty.h"
#include "rotation/orientation.h"

namespace rotation {

// Ring indices, from the outside in.
inline constexpr int kOuterRing = 0, kMiddleRing = 1, kInnerRing = 2;

struct GimbalRing {
    KodOsi axis = 0; // the axis it turns about, one of its own frame's (and its carrier's)
    KodOsi across = 0; // the other axis of its frame in the ring's plane
    int step = 1; // the Euler step (1..3) whose angle turns it
    double angle = 0; // degrees
    Matrix4 frame; // the ring's frame in base coordinates (rows: its axes)
    Vec3 direction; // the axis it turns about, in base coordinates (unit)
};

struct GimbalRings {
    GimbalRing ring[3]; // outer, middle, inner
};

// The Euler step (1..3) that turns ring `ring` (kOuterRing ..) in a case.
int gimbalStep(bool wgStarych, int ring);

// The rings of a case turned by its angles alpha, beta, gamma (degrees, as the Euler panel gives
// them for steps 1, 2, 3).
GimbalRings gimbalRings(Tkombinacja k, bool wgStarych, double alpha, double beta, double gamma);

// Where the middle angle stands with respect to gimbal lock.
struct GimbalLock {
    double singular = 0; // the nearest singular value of the middle angle (degrees)
    double distance = 0; // how far the middle angle is from it (degrees, 0..90)
    bool locked = false; // the middle angle is the singular value as the panel shows it
    // +1: the first and third turns add up, only alpha + gamma is fixed; -1: they take each other
    // back, only alpha - gamma is.
    int sense = 1;
};

// The lock state for the middle angle `beta` (degrees) of a case, its panel field showing
// `digits` decimals.
GimbalLock gimbalLock(Tkombinacja k, bool wgStarych, double beta, int digits = 0);

// Within this many degrees of the lock the rings show that they are approaching it.
inline constexpr double kGimbalApproach = 10;

} // namespace rotation
