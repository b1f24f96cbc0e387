// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the camera sees the scene: the axes of its eye and the perspective projection of a view.
#include "scene/node.h"

namespace scene {

// The perspective projection for focal length F (mm), a view of W x H pixels and a display of D
// pixels per inch, with S = max(W, H): near plane 2 F D / (25.4 S), far plane near + depth of view,
// symmetric, half-width W / (2 S) and half-height H / (2 S) at the near plane.
struct Projection {
    double nearPlane = 1, farPlane = 101, halfWidth = 0.5, halfHeight = 0.5;
    double horizontalFieldOfViewDegrees() const;
};
Projection projectionFor(float focalLength, int width, int height, double pixelsPerInch, float depthOfView = 100);

// The eye of a camera in world coordinates: `forward` along its direction, `side` to the right of
// the picture (forward x the camera's up, made unit) and `up` to its top (side x forward).
struct EyeAxes {
    Vec3 forward, side, up;
};
EyeAxes eyeAxes(const Camera &camera);

} // namespace scene
