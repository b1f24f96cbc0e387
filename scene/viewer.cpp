// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/viewer.h"
#include "scene/software.h"

#include "platform/accessible.h"
#include "platform/system.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <numbers>
#include <vector>

namespace scene {

using rotation::Vec3;

double Projection::horizontalFieldOfViewDegrees() const
{
    return 2 * std::atan(halfWidth / nearPlane) * 180 / std::numbers::pi;
}

Projection projectionFor(float focalLength, int width, int height, double pixelsPerInch, float depthOfView)
{
    Projection p;
    const double w = std::max(1, width), h = std::max(1, height);
    const double s = std::max(w, h);
    p.nearPlane = 2.0 * focalLength * pixelsPerInch / (25.4 * s);
    p.farPlane = p.nearPlane + depthOfView;
    p.halfWidth = w / (2 * s);
    p.halfHeight = h / (2 * s);
    return p;
}

namespace {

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
void drawScene(QOpenGLFunctions_2_1 *f, const Scene &scene, const Projection &p, int pixelWidth, int pixelHeight)
{
    f->glViewport(0, 0, pixelWidth, pixelHeight);
    f->glClearColor(0, 0, 0, 1);
    f->glClearDepth(1);
    // The stencil goes too (nothing uses it): clearing depth alone would have to keep it.
    f->glClearStencil(0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    f->glMatrixMode(GL_PROJECTION);
    f->glLoadIdentity();
    f->glFrustum(-p.halfWidth, p.halfWidth, -p.halfHeight, p.halfHeight, p.nearPlane, p.farPlane);

    // The camera: eye at its position looking along its direction, with its up vector.
    const Camera &cam = scene.camera;
    const auto norm = [](Vec3 v) {
        const double l = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
        return l > 0 ? Vec3{float(v.x / l), float(v.y / l), float(v.z / l)} : v;
    };
    const Vec3 fwd = norm(cam.direction);
    const Vec3 side = norm(rotation::CrossProduct(fwd, cam.up));
    const Vec3 up = rotation::CrossProduct(side, fwd);
    const GLfloat view[16] = {side.x, up.x, -fwd.x, 0, side.y, up.y, -fwd.y, 0, side.z, up.z, -fwd.z, 0,
                              0,      0,    0,      1};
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

// The off-screen drawing: a context on a surface of its own, made on the first frame, and a
// framebuffer with a depth buffer at the view's size in device pixels. Destroyed in reverse order.
struct Viewer::Gl {
    std::unique_ptr<QOffscreenSurface> surface = std::make_unique<QOffscreenSurface>();
    std::unique_ptr<QOpenGLContext> context = std::make_unique<QOpenGLContext>();
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    QOpenGLFunctions_2_1 *f = nullptr;
    bool tried = false;
};

namespace {

// What is made ahead for the first view: its context and surface, with the driver's first frame
// done.
struct EarlyGl {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
};

std::future<EarlyGl> g_earlyGl;

EarlyGl takeEarlyGl()
{
    return g_earlyGl.valid() ? g_earlyGl.get() : EarlyGl{};
}

EarlyGl makeEarlyGl(QThread *gui, const QSurfaceFormat &format)
{
    EarlyGl e;
    if (!QOpenGLContext::supportsThreadedOpenGL())
        return e;
    e.context = std::make_unique<QOpenGLContext>();
    e.context->setFormat(format);
    if (!e.context->create())
        return {};
    // The driver builds what the scene's drawing needs on the first frame: one small frame of
    // the program's scene now saves that on the view's first one.
    e.surface = std::make_unique<QOffscreenSurface>();
    e.surface->setFormat(e.context->format());
    e.surface->create();
    if (e.surface->isValid() && e.context->makeCurrent(e.surface.get())) {
        auto *f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(e.context.get());
        if (f && f->initializeOpenGLFunctions()) {
            const std::unique_ptr<Scene> scene = buildProgramScene();
            const QSize size(64, 48);
            QOpenGLFramebufferObject fbo(size, QOpenGLFramebufferObject::CombinedDepthStencil);
            if (fbo.isValid() && fbo.bind()) {
                drawScene(f, *scene, projectionFor(78, size.width(), size.height(), 96), size.width(),
                          size.height());
                std::vector<std::uint32_t> pixels(std::size_t(size.width()) * std::size_t(size.height()));
                f->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                                pixels.data()); // drawn only once read
                fbo.release();
            }
        }
        e.context->doneCurrent();
    }
    // Everything made here lives on with the window's thread; the context's group, too, which
    // is deleted later on its own thread, and this one has no event loop.
    e.surface->moveToThread(gui);
    e.context->shareGroup()->moveToThread(gui);
    e.context->moveToThread(gui);
    return e;
}

} // namespace

void prepareOpenGl()
{
    // On X11, where the window system's OpenGL part loads with the first context made; it loads
    // on that thread while this one builds the window (with no native window yet). There an
    // offscreen surface is a pixel buffer of the server, which any thread may make.
    if (g_earlyGl.valid() || !QCoreApplication::instance() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    g_earlyGl = std::async(std::launch::async, makeEarlyGl, QCoreApplication::instance()->thread(),
                           QSurfaceFormat::defaultFormat());
    // Not taken by any view (a run that ends early): it goes with the application, on its thread.
    qAddPostRoutine([] { const EarlyGl leftOver = takeEarlyGl(); });
}

void waitForOpenGl()
{
    if (g_earlyGl.valid())
        g_earlyGl.wait();
}

Viewer::Viewer(QWidget *parent) : QWidget(parent), scene_(buildProgramScene()), gl_(std::make_unique<Gl>())
{
    scene_->setChangeHandler([this] { invalidate(); });
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAutoFillBackground(false);
    // Every frame covers the whole view: nothing below it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The keyboard reaches it by Tab; a click leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    platform::installAccessibleFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (object && object->isWidgetType() && className == QLatin1String("scene::Viewer"))
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
        return nullptr;
    });
}

void Viewer::setSceneDescription(const QString &text)
{
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Viewer::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    int dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: break;
    }
    if ((dx == 0 && dy == 0) || (mods & ~Qt::ShiftModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    emit arrowStep(dx, dy, mods & Qt::ShiftModifier);
}

void Viewer::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void Viewer::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

Viewer::~Viewer()
{
    scene_->setChangeHandler({});
    // The framebuffer goes while its context is current.
    if (gl_->fbo && gl_->context->makeCurrent(gl_->surface.get())) {
        gl_->fbo.reset();
        gl_->context->doneCurrent();
    }
}

void Viewer::setFocalLength(float f)
{
    if (!(f > 0))
        f = 1;
    if (f == scene_->camera.focalLength)
        return;
    scene_->camera.focalLength = f;
    invalidate();
    emit focalLengthChanged(f);
}

Projection Viewer::projection() const
{
    return projectionFor(scene_->camera.focalLength, width(), height(), logicalDpiX(), scene_->camera.depthOfView);
}

void Viewer::invalidate()
{
    stale_ = true;
    update();
}

float Viewer::framesPerSecond() const
{
    if (frames_ < 2)
        return 0;
    const std::uint32_t now = platform::tickCount();
    // Unsigned differences stay right across the counter's wrap. Less than a millisecond counts as one.
    const long double ms =
        std::max<long double>(1, (long double)(std::uint32_t(now - firstFrame_)) +
                                     (long double)(std::uint32_t(secondFrame_ - firstFrame_)));
    return float(frames_ * 1000.0L / ms);
}

bool Viewer::contextLost()
{
    return !gl_->context->isValid();
}

bool Viewer::makeCurrent()
{
    if (gl_->tried && gl_->f) {
        if (!contextLost()) {
            if (gl_->context->makeCurrent(gl_->surface.get()))
                return true;
            if (!contextLost())
                return false; // not this time: the painter draws this frame
        }
        // The context is lost (a driver reset, a device gone): what was made in it goes with it,
        // and this frame is drawn in a new one.
        if (!contextLossReported_) {
            contextLossReported_ = true;
            std::fprintf(stderr, "%s\n", qPrintable(QCoreApplication::translate(
                                              "scene::Viewer", "lumastra: utracono kontekst OpenGL; widok 3-D tworzy nowy")));
        }
        if (gl_->context->makeCurrent(gl_->surface.get())) { // where it still answers, its names are freed
            gl_->fbo.reset();
            gl_->context->doneCurrent();
        }
        gl_->fbo.reset();
        gl_ = std::make_unique<Gl>();
        ++contextsMade_;
    }
    Gl &g = *gl_;
    if (g.tried)
        return false;
    // Made once; without OpenGL the view is drawn by the painter (and still counts its frames).
    g.tried = true;
    if (EarlyGl early = takeEarlyGl(); early.context) {
        g.context = std::move(early.context);
        if (early.surface && early.surface->isValid())
            g.surface = std::move(early.surface);
    } else {
        g.context->setFormat(QSurfaceFormat::defaultFormat());
    }
    if (g.context->isValid() || g.context->create()) {
        if (!g.surface->isValid()) {
            g.surface->setFormat(g.context->format());
            g.surface->create();
        }
        if (g.surface->isValid() && g.context->makeCurrent(g.surface.get())) {
            g.f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(g.context.get());
            if (g.f && !g.f->initializeOpenGLFunctions())
                g.f = nullptr;
        }
    }
    if (!g.f && !withoutOpenGl_ && contextsMade_ == 0) {
        withoutOpenGl_ = true;
        QTimer::singleShot(0, this, [this] { emit openGlMissing(); });
    }
    return g.f != nullptr;
}

void Viewer::render()
{
    const qreal dpr = devicePixelRatioF();
    const QSize size(std::max(1, int(std::lround(width() * dpr))), std::max(1, int(std::lround(height() * dpr))));
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    bool drawn = false;
    if (makeCurrent()) {
        Gl &g = *gl_;
        if (!g.fbo || g.fbo->size() != size) {
            g.fbo.reset();
            g.fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
        }
        if (g.fbo->isValid() && g.fbo->bind()) {
            drawScene(g.f, *scene_, projection(), size.width(), size.height());
            // 0xAARRGGBB words, as the image holds them; every pixel is opaque.
            g.f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
            g.f->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, frame_.bits());
            g.fbo->release();
            drawn = true;
        }
        g.context->doneCurrent();
    }
    if (drawn)
        frame_ = std::move(frame_).mirrored(); // OpenGL's rows run from the bottom up
    else
        drawWithoutOpenGl(*scene_, projection(), frame_);
    frame_.setDevicePixelRatio(dpr);
    stale_ = false;

    const std::uint32_t now = platform::tickCount();
    if (frames_ == 0)
        firstFrame_ = now;
    else if (frames_ == 1)
        secondFrame_ = now;
    ++frames_;
    // Handlers run from the event loop, outside the painting, so that they may ask for more frames.
    QTimer::singleShot(0, this, [this] { emit afterRender(); });
}

QImage Viewer::grabFramebuffer()
{
    render();
    return frame_;
}

QImage Viewer::renderImage(QSize pixels)
{
    pixels = pixels.expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_RGB32);
    bool drawn = false;
    if (makeCurrent()) {
        { // the framebuffer goes while its context is current
            QOpenGLFramebufferObject fbo(pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
            if (fbo.isValid() && fbo.bind()) {
                drawScene(gl_->f, *scene_, projection(), pixels.width(), pixels.height());
                gl_->f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
                gl_->f->glReadPixels(0, 0, pixels.width(), pixels.height(), GL_BGRA,
                                     GL_UNSIGNED_INT_8_8_8_8_REV, image.bits());
                fbo.release();
                drawn = true;
            }
        }
        gl_->context->doneCurrent();
    }
    if (drawn)
        image = std::move(image).mirrored();
    else
        drawWithoutOpenGl(*scene_, projection(), image);
    return image;
}

void Viewer::paintEvent(QPaintEvent *)
{
    // A paint with nothing changed (a panel uncovering the view, an expose) shows the stored frame.
    const qreal dpr = devicePixelRatioF();
    const QSize size(std::max(1, int(std::lround(width() * dpr))), std::max(1, int(std::lround(height() * dpr))));
    if (stale_ || frame_.size() != size || frame_.devicePixelRatio() != dpr)
        render();
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
    if (hasFocus()) {
        // The focus: a yellow frame, two pixels wide, along the view's edge.
        const QColor yellow(255, 255, 0);
        painter.fillRect(0, 0, width(), 2, yellow);
        painter.fillRect(0, height() - 2, width(), 2, yellow);
        painter.fillRect(0, 0, 2, height(), yellow);
        painter.fillRect(width() - 2, 0, 2, height(), yellow);
    }
}

void Viewer::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    emit mousePressed(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void Viewer::mouseDoubleClickEvent(QMouseEvent *e)
{
    mousePressEvent(e);
}

void Viewer::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    emit mouseMoved(e->modifiers(), e->buttons(), p.x(), p.y());
}

} // namespace scene
