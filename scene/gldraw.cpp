// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/gldraw.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

namespace scene {

namespace {

constexpr GLenum kPackInvertMesa = 0x8758; // GL_MESA_pack_invert

void material(QOpenGLFunctions_2_1 *f, GLenum face, const Material &m)
{
    f->glMaterialfv(face, GL_AMBIENT, &m.ambient.r);
    f->glMaterialfv(face, GL_DIFFUSE, &m.diffuse.r);
    f->glMaterialfv(face, GL_EMISSION, &m.emission.r);
    f->glMaterialfv(face, GL_SPECULAR, &m.specular.r);
    f->glMaterialf(face, GL_SHININESS, 0);
}

void drawNode(QOpenGLFunctions_2_1 *f, const Node &n)
{
    if (!n.isVisible())
        return;
    f->glPushMatrix();
    f->glMultMatrixf(&n.matrix().m[0][0]);
    if (n.kind() != ShapeKind::Group) {
        material(f, GL_FRONT, n.front());
        material(f, GL_BACK, n.back());
        if (n.blended()) {
            f->glEnable(GL_BLEND);
            f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (n.wireframe())
            f->glPolygonMode(GL_FRONT, GL_LINE);
        for (const Polygon &p : n.polygons()) {
            f->glBegin(p.corners == 4 ? GL_QUADS : GL_TRIANGLES);
            for (int i = 0; i < p.corners; ++i) {
                f->glNormal3f(p.normal[i].x, p.normal[i].y, p.normal[i].z);
                f->glVertex3f(p.position[i].x, p.position[i].y, p.position[i].z);
            }
            f->glEnd();
        }
        if (n.wireframe())
            f->glPolygonMode(GL_FRONT, GL_FILL);
        if (n.blended())
            f->glDisable(GL_BLEND);
    }
    for (const auto &c : n.children())
        drawNode(f, *c);
    f->glPopMatrix();
}

// The scene through its camera with the projection p, into the bound framebuffer.
void drawInto(QOpenGLFunctions_2_1 *f, const Scene &scene, const Projection &p, int pixelWidth, int pixelHeight)
{
    f->glViewport(0, 0, pixelWidth, pixelHeight);
    f->glClearColor(scene.background.r, scene.background.g, scene.background.b, 1);
    f->glClearDepth(1);
    // The stencil goes too (nothing uses it): clearing depth alone would have to keep it.
    f->glClearStencil(0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    f->glMatrixMode(GL_PROJECTION);
    f->glLoadIdentity();
    f->glFrustum(-p.halfWidth, p.halfWidth, -p.halfHeight, p.halfHeight, p.nearPlane, p.farPlane);

    // The camera: eye at its position looking along its direction, with its up vector.
    const Camera &cam = scene.camera;
    const EyeAxes eye = eyeAxes(cam);
    const Vec3 fwd = eye.forward, side = eye.side, up = eye.up;
    const GLfloat view[16] = {side.x, up.x, -fwd.x, 0, side.y, up.y, -fwd.y, 0, side.z, up.z, -fwd.z, 0, 0, 0, 0, 1};
    f->glMatrixMode(GL_MODELVIEW);
    f->glLoadMatrixf(view);
    f->glTranslatef(-cam.position.x, -cam.position.y, -cam.position.z);

    f->glEnable(GL_DEPTH_TEST);
    f->glDepthFunc(GL_LESS);
    f->glEnable(GL_CULL_FACE);
    f->glCullFace(GL_BACK);
    f->glFrontFace(GL_CCW);
    f->glDisable(GL_FOG);
    f->glDisable(GL_TEXTURE_2D);
    f->glEnable(GL_NORMALIZE);
    f->glShadeModel(GL_SMOOTH);
    f->glEnable(GL_LIGHTING);
    f->glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    for (int i = 0; i < 8; ++i)
        f->glDisable(GLenum(GL_LIGHT0 + i));
    for (std::size_t i = 0; i < scene.lights.size() && i < 8; ++i) {
        const Light &l = scene.lights[i];
        const GLenum id = GLenum(GL_LIGHT0 + i);
        const GLfloat pos[4] = {l.position.x, l.position.y, l.position.z, 1};
        f->glLightfv(id, GL_POSITION, pos);
        f->glLightfv(id, GL_AMBIENT, &l.ambient.r);
        f->glLightfv(id, GL_DIFFUSE, &l.diffuse.r);
        f->glLightfv(id, GL_SPECULAR, &l.specular.r);
        f->glLightf(id, GL_SPOT_CUTOFF, 180);
        f->glLightf(id, GL_CONSTANT_ATTENUATION, 1);
        f->glLightf(id, GL_LINEAR_ATTENUATION, 0);
        f->glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
        f->glEnable(id);
    }
    drawNode(f, scene.root());
}

} // namespace

bool drawScene(QOpenGLFunctions_2_1 *f, std::unique_ptr<QOpenGLFramebufferObject> &fbo, const Scene &scene,
               const Projection &p, QImage &image)
{
    const QSize size = image.size();
    if (!fbo || fbo->size() != size) {
        fbo.reset();
        fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    }
    if (!fbo->isValid() || !fbo->bind())
        return false;
    drawInto(f, scene, p, size.width(), size.height());
    // 0xAARRGGBB words, as an RGB32 image holds them; every pixel is opaque. OpenGL's rows run
    // from the bottom up: Mesa turns them over as it reads them, elsewhere the image is turned.
    const bool readsTopDown = QOpenGLContext::currentContext()->hasExtension(QByteArrayLiteral("GL_MESA_pack_invert"));
    f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (readsTopDown)
        f->glPixelStorei(kPackInvertMesa, GL_TRUE);
    f->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.bits());
    if (readsTopDown)
        f->glPixelStorei(kPackInvertMesa, GL_FALSE);
    fbo->release();
    if (!readsTopDown)
        image = std::move(image).mirrored();
    return true;
}

GlSurface::GlSurface() = default;
GlSurface::GlSurface(GlSurface &&) noexcept = default;
GlSurface &GlSurface::operator=(GlSurface &&) noexcept = default;
GlSurface::~GlSurface() = default;

GlTarget::GlTarget() = default;

GlTarget::~GlTarget()
{
    // Where the context still answers, the framebuffer's names are freed in it.
    if (fbo_ && makeCurrent()) {
        fbo_.reset();
        doneCurrent();
    }
    fbo_.reset();
}

bool GlTarget::create(GlSurface made)
{
    if (tried_)
        return ready();
    tried_ = true;
    if (made.context) {
        gl_.context = std::move(made.context);
        if (made.surface && made.surface->isValid())
            gl_.surface = std::move(made.surface);
    } else {
        gl_.context = std::make_unique<QOpenGLContext>();
        gl_.context->setFormat(QSurfaceFormat::defaultFormat());
    }
    if (!gl_.surface)
        gl_.surface = std::make_unique<QOffscreenSurface>();
    if (gl_.context->isValid() || gl_.context->create()) {
        if (!gl_.surface->isValid()) {
            gl_.surface->setFormat(gl_.context->format());
            gl_.surface->create();
        }
        if (gl_.surface->isValid() && gl_.context->makeCurrent(gl_.surface.get())) {
            f_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(gl_.context.get());
            if (f_ && !f_->initializeOpenGLFunctions())
                f_ = nullptr;
        }
    }
    return ready();
}

bool GlTarget::makeCurrent()
{
    return gl_.context && gl_.surface && gl_.context->makeCurrent(gl_.surface.get());
}

void GlTarget::doneCurrent()
{
    if (gl_.context)
        gl_.context->doneCurrent();
}

bool GlTarget::contextValid() const
{
    return gl_.context && gl_.context->isValid();
}

} // namespace scene
