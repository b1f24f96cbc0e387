// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/gimbal.h"

#include "rotation/panel_values.h"

#include <cmath>

namespace rotation {

namespace {

// The frame m turned by `degrees` about its own axis `axis` (without the angle's whole turns).
Matrix4 turnedAboutOwnAxis(const Matrix4 &m, KodOsi axis, double degrees)
{
    const double reduced = static_cast<double>(std::fmod(static_cast<long double>(degrees), 360.0L));
    return turnFrameDegrees(m, TransformDirection(axisVector(axis), m), -reduced);
}

// The axis that is neither a nor b (which differ).
KodOsi third(KodOsi a, KodOsi b)
{
    return static_cast<KodOsi>(3 - a - b);
}

bool repeatedAxis(Tkombinacja k)
{
    return os_kroku(k, 1) == os_kroku(k, 3);
}

} // namespace

int gimbalStep(bool wgStarych, int ring)
{
    return wgStarych ? 3 - ring : ring + 1;
}

GimbalRings gimbalRings(Tkombinacja k, bool wgStarych, double alpha, double beta, double gamma)
{
    const double angles[3] = {alpha, beta, gamma};
    GimbalRings g;
    Matrix4 carrier = IdentityMatrix();
    for (int r = kOuterRing; r <= kInnerRing; ++r) {
        GimbalRing &ring = g.ring[r];
        ring.step = gimbalStep(wgStarych, r);
        ring.axis = os_kroku(k, ring.step);
        ring.angle = angles[ring.step - 1];
        ring.direction = TransformDirection(axisVector(ring.axis), carrier);
        ring.frame = turnedAboutOwnAxis(carrier, ring.axis, ring.angle);
        carrier = ring.frame;
    }
    g.ring[kOuterRing].across = g.ring[kMiddleRing].axis;
    g.ring[kMiddleRing].across = g.ring[kInnerRing].axis;
    g.ring[kInnerRing].across = third(g.ring[kInnerRing].axis, g.ring[kMiddleRing].axis);
    return g;
}

GimbalLock gimbalLock(Tkombinacja k, bool wgStarych, double beta, int digits)
{
    GimbalLock lock;
    const long double b = beta;
    const long double shown = fieldValue(beta, digits);
    if (repeatedAxis(k)) {
        // 0, or the half turn (180 and -180 are one orientation of the middle ring).
        const bool nearZero = std::fabs(b) <= 90;
        lock.singular = nearZero ? 0.0 : (b < 0 ? -180.0 : 180.0);
        lock.distance = static_cast<double>(nearZero ? std::fabs(b) : 180 - std::fabs(b));
        lock.locked = nearZero ? shown == 0 : std::fabs(shown) == 180;
    } else {
        lock.singular = b < 0 ? -90.0 : 90.0;
        lock.distance = static_cast<double>(std::fabs(std::fabs(b) - 90));
        lock.locked = shown == lock.singular;
    }
    // At the singular middle angle the inner ring's axis lies along the outer ring's, one way or
    // the other: the inner turn then adds to the outer one or takes it back.
    const GimbalRings at = gimbalRings(k, wgStarych, 0, lock.singular, 0);
    const Vec3 outer = at.ring[kOuterRing].direction, inner = at.ring[kInnerRing].direction;
    const long double along = static_cast<long double>(outer.x) * inner.x +
                              static_cast<long double>(outer.y) * inner.y + static_cast<long double>(outer.z) * inner.z;
    lock.sense = along < 0 ? -1 : 1;
    return lock;
}

} // namespace rotation
