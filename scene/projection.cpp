// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/projection.h"

#include "scene/vectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene {

double Projection::horizontalFieldOfViewDegrees() const
{
    // The horizontal field of view is twice the angle whose tangent is halfWidth over nearPlane.
    return 2 * std::atan(halfWidth / nearPlane) * 180 / std::numbers::pi;
}

Projection projectionFor(float focalLength, int width, int height, double pixelsPerInch, float depthOfView)
{
    Projection p;
    const double w = std::max(1, width), h = std::max(1, height);
    const double s = std::max(w, h);
    // Example: a 70 mm focal length at 96 ppi on an 800 x 600 view gives s 800, near about 0.661,
    // half-width 0.5 and half-height 0.375, for roughly 74 degrees horizontally.
    p.nearPlane = 2.0 * focalLength * pixelsPerInch / (25.4 * s);
    p.farPlane = p.nearPlane + depthOfView;
    p.halfWidth = w / (2 * s);
    p.halfHeight = h / (2 * s);
    return p;
}

EyeAxes eyeAxes(const Camera &camera)
{
    EyeAxes e;
    e.forward = unit(camera.direction);
    e.side = unit(crossProduct(e.forward, camera.up));
    // The side vector is already unit and perpendicular to forward.
    e.up = crossProduct(e.side, e.forward);
    return e;
}

} // namespace scene
