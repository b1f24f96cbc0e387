// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OpenGL context of the first view, made ahead on another thread while the window is built.
#include "scene/gldraw.h"
#include "scene/node.h"

#include <functional>

namespace scene {

// Starts making the OpenGL context of the first view on another thread, where the platform
// allows contexts there, so that loading the driver overlaps with building the window. Call it
// once the application object exists; the first view to draw takes the context, or makes its own
// as usual when there is none. There the driver also draws one small frame of the scene that
// `buildScene` builds (on that thread, into an empty scene), so that the work of its first frame
// is done by then too.
void prepareOpenGl(std::function<void(Scene &)> buildScene = {});
// Waits until the context made ahead is ready (at once when none is on its way).
void waitForOpenGl();
// Waits until the window system's OpenGL part is loaded on the thread that makes the context
// ahead (at once when none is on its way); the context may still be on its way, and the first
// view to draw waits for it (takeOpenGlMadeAhead). Call it (or waitForOpenGl) before the first
// window is shown: that part must not load on two threads at once. The window's widgets are then
// painted while the context is made.
void waitForOpenGlPart();

// The context made ahead, for the view that draws first (waiting for it while it is on its way);
// empty when none was made or it is taken.
GlSurface takeOpenGlMadeAhead();

// In a sanitizer build, keeps the OpenGL driver loaded now (Mesa's *_dri.so) in memory until the
// process ends; elsewhere it does nothing. Mesa unloads its driver when the application closes
// its display, before the leak check looks at the heap, and the driver's own allocations would
// then show with an unknown module that no suppression of a system library matches. Call it
// before the application object goes.
void keepGlDriverForLeakCheck();

} // namespace scene
