// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene drawn without OpenGL, for where there is none (the offscreen platform has no display
// to draw with), as the fixed-function pipeline draws it: each corner lit as its lighting lights
// it and the colours run smoothly across the faces, back faces culled, a depth test, blended
// shapes mixed by their alpha, wireframes as lines. Close to the OpenGL picture (which is not
// antialiased either), not the same to the pixel.
#include "scene/node.h"
#include "scene/projection.h"

#include <QImage>

namespace scene {

// Fills the image with the scene seen through its camera with the projection p.
void drawWithoutOpenGl(const Scene &scene, const Projection &p, QImage &image);

} // namespace scene
