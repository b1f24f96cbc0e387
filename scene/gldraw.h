// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene drawn with OpenGL's fixed-function pipeline (lighting, depth test, back faces culled,
// the scene's background) into a framebuffer off screen and read back into an image, and the off-screen
// OpenGL a view draws with.
#include "scene/node.h"
#include "scene/projection.h"

#include <QImage>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QOpenGLFunctions_2_1;

namespace scene {

// Draws the scene through its camera with the projection p into `image` (its size in device
// pixels, rows from the top down) by way of the framebuffer `fbo`, which is made anew unless it
// has the image's size. Needs the context of f current. False, with the image as it was, when the
// framebuffer cannot be made or bound.
bool drawScene(QOpenGLFunctions_2_1 *f, std::unique_ptr<QOpenGLFramebufferObject> &fbo, const Scene &scene,
               const Projection &p, QImage &image);

// A context with a surface of its own to make it current on (a pixel buffer of the window
// system, or an offscreen window), no window needed.
struct GlSurface {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;

    GlSurface();
    GlSurface(GlSurface &&) noexcept;
    GlSurface &operator=(GlSurface &&) noexcept;
    ~GlSurface();
};

// A view's OpenGL off screen: a context on a surface of its own, made once, and the framebuffer
// the view's frames are drawn in. The framebuffer goes first, while its context is current.
class GlTarget {
public:
    GlTarget();
    ~GlTarget();
    GlTarget(const GlTarget &) = delete;
    GlTarget &operator=(const GlTarget &) = delete;

    // Makes the context and its surface, or takes `made` where it holds a context (one made
    // ahead), and leaves the context current. Only the first call tries; it succeeds when the
    // context is current and offers the functions of OpenGL 2.1.
    bool create(GlSurface made);
    // Whether create() was called, and whether it succeeded.
    bool tried() const { return tried_; }
    bool ready() const { return f_ != nullptr; }

    bool makeCurrent();
    void doneCurrent();
    // Whether the context is valid; a driver reset leaves it invalid.
    bool contextValid() const;

    QOpenGLFunctions_2_1 *functions() const { return f_; }
    std::unique_ptr<QOpenGLFramebufferObject> &framebuffer() { return fbo_; }

private:
    GlSurface gl_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    QOpenGLFunctions_2_1 *f_ = nullptr;
    bool tried_ = false;
};

} // namespace scene
