// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/viewer.h"

#include "scene/earlygl.h"
#include "scene/gldraw.h"
#include "scene/software.h"

#include "platform/accessible.h"
#include "platform/system.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace scene {

Viewer::Viewer(QWidget *parent) : QWidget(parent), scene_(std::make_unique<Scene>()), gl_(std::make_unique<GlTarget>())
{
    scene_->setChangeHandler([this] { invalidate(); });
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAutoFillBackground(false);
    // Every frame covers the whole view: nothing below it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Tab and a click give it the keyboard (its arrow keys turn the frames).
    setFocusPolicy(Qt::StrongFocus);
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
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        break;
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
    const long double ms = std::max<long double>(1, (long double)(std::uint32_t(now - firstFrame_)) +
                                                        (long double)(std::uint32_t(secondFrame_ - firstFrame_)));
    return float(frames_ * 1000.0L / ms);
}

bool Viewer::contextLost()
{
    return !gl_->contextValid();
}

bool Viewer::makeCurrent()
{
    if (gl_->ready()) {
        if (!contextLost()) {
            if (gl_->makeCurrent())
                return true;
            if (!contextLost())
                return false; // not this time: the painter draws this frame
        }
        // The context is lost (a driver reset, a device gone): what was made in it goes with it,
        // and this frame is drawn in a new one.
        if (!contextLossReported_) {
            contextLossReported_ = true;
            std::fprintf(stderr, "%s\n",
                         qPrintable(QCoreApplication::translate(
                             "scene::Viewer", "lumastra: utracono kontekst OpenGL; widok 3-D tworzy nowy")));
        }
        gl_ = std::make_unique<GlTarget>();
        ++contextsMade_;
    }
    if (gl_->tried())
        return false;
    // Made once; without OpenGL the view is drawn by the painter (and still counts its frames).
    const bool made = gl_->create(takeOpenGlMadeAhead());
    if (!made && !withoutOpenGl_ && contextsMade_ == 0) {
        withoutOpenGl_ = true;
        QTimer::singleShot(0, this, [this] { emit openGlMissing(); });
    }
    return made;
}

void Viewer::draw(QImage &image, bool ownFramebuffer)
{
    bool drawn = false;
    if (makeCurrent()) {
        std::unique_ptr<QOpenGLFramebufferObject> once;
        drawn = drawScene(gl_->functions(), ownFramebuffer ? gl_->framebuffer() : once, *scene_, projection(), image);
        once.reset(); // while its context is current
        gl_->doneCurrent();
    }
    if (!drawn)
        drawWithoutOpenGl(*scene_, projection(), image);
}

QSize Viewer::pixelSize() const
{
    const qreal dpr = devicePixelRatioF();
    return {std::max(1, int(std::lround(width() * dpr))), std::max(1, int(std::lround(height() * dpr)))};
}

void Viewer::render()
{
    const qreal dpr = devicePixelRatioF();
    const QSize size = pixelSize();
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    draw(frame_, true);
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
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    draw(image, false);
    return image;
}

void Viewer::paintEvent(QPaintEvent *)
{
    // A paint with nothing changed (a panel uncovering the view, an expose) shows the stored frame.
    if (stale_ || frame_.size() != pixelSize() || frame_.devicePixelRatio() != devicePixelRatioF())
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
