// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ViewPicture.h"

#include "app/FrameSession.h"
#include "app/Gimbal.h"
#include "scene/detail.h"
#include "scene/gimbal.h"
#include "scene/programscene.h"
#include "scene/projection.h"
#include "scene/viewer.h"

#include <algorithm>
#include <cmath>

ViewFrames ViewFrames::of(const FrameSession &session, const Gimbal *gimbal)
{
    ViewFrames f;
    f.base = session.baseFrame();
    f.newFrame = session.shownNewFrame();
    f.endFrame = session.endFrame();
    f.endFrameVisible = session.endFrameVisible();
    if (session.rodVisible())
        f.rod = session.rodAxis();
    if (gimbal && gimbal->visible())
        f.gimbal = Rings{gimbal->rings(), gimbal->ringLock()};
    return f;
}

ViewPicture::ViewPicture(QSize pixels, Look look) : pixels_(pixels.expandedTo(QSize(1, 1))), viewer_(new scene::Viewer)
{
    scene::buildProgramScene(viewer_->scene());
    if (look == Look::Paper)
        viewer_->scene().background = {1, 1, 1, 1};
    gimbal_ = std::make_unique<scene::GimbalNodes>(viewer_->scene());
    // The projection follows the view's size in pixels of the screen: a view of the design size
    // scaled to the picture, widened at its longer side.
    const double k =
        std::max(double(kDesignSize.width()) / pixels_.width(), double(kDesignSize.height()) / pixels_.height());
    viewer_->resize(std::max(1, int(std::lround(pixels_.width() * k))),
                    std::max(1, int(std::lround(pixels_.height() * k))));
    // The camera as on the 800-pixel-wide display the layout is made for.
    viewer_->setFocalLength(scene::designFocalLength(viewer_->logicalDpiX()));
}

ViewPicture::~ViewPicture() = default;

QImage ViewPicture::draw(const ViewFrames &frames)
{
    scene::Viewer &v = *viewer_;
    const scene::FrameNodes nodes = scene::frameNodes(v.scene());
    nodes.base->setMatrix(frames.base);
    nodes.newFrame->setMatrix(frames.newFrame);
    nodes.endFrame->setMatrix(frames.endFrame);
    for (scene::Node *part : nodes.endFrameAxes)
        part->setVisible(frames.endFrameVisible);
    scene::Node *rod = nodes.rod;
    if (frames.rod)
        rod->setUpVector(*frames.rod);
    rod->setVisible(frames.rod.has_value());
    if (frames.gimbal)
        gimbal_->show(frames.gimbal->rings, scene::ringLooks(frames.gimbal->lock));
    else
        gimbal_->hide();
    return v.renderImage(pixels_);
}

namespace {

// A point given in a frame that lies in the base frame, and the base frame in the scene (row
// vectors, as the nodes hold their matrices).
rotation::Vec3 inScene(rotation::Vec3 p, const rotation::Matrix4 &frame, const rotation::Matrix4 &base)
{
    const auto apply = [](rotation::Vec3 v, const rotation::Matrix4 &m) {
        return rotation::Vec3{v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0],
                              v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1],
                              v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2]};
    };
    return apply(apply(p, frame), base);
}

// The tips of the axes in their frames (the scene's arrows: the base frame's reach 1.6, the
// others' 1.2), and how far beyond them a letter's middle sits.
constexpr float kBaseTip = 1.6f, kFrameTip = 1.2f, kBeyond = 0.22f;

} // namespace

std::vector<AxisLabel> ViewPicture::axisLabels(const ViewFrames &frames, double apart) const
{
    const scene::Scene &s = viewer_->scene();
    const scene::Projection p = viewer_->projection();
    const scene::EyeAxes eye = scene::eyeAxes(s.camera);
    const auto pixel = [&](rotation::Vec3 w) {
        const double ex = w.x - s.camera.position.x, ey = w.y - s.camera.position.y, ez = w.z - s.camera.position.z;
        const double along = ex * eye.forward.x + ey * eye.forward.y + ez * eye.forward.z;
        const double x = p.nearPlane * (ex * eye.side.x + ey * eye.side.y + ez * eye.side.z) / along / p.halfWidth;
        const double y = p.nearPlane * (ex * eye.up.x + ey * eye.up.y + ez * eye.up.z) / along / p.halfHeight;
        return QPointF((x + 1) / 2 * pixels_.width(), (1 - y) / 2 * pixels_.height());
    };
    // Beyond the tip; where that is off the picture, beside the tip (to its right).
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(pixels_)).adjusted(apart / 2, apart / 2, -apart / 2, -apart / 2);
    const auto place = [&](rotation::Vec3 tip, rotation::Vec3 beyond) {
        const QPointF t = pixel(tip), b = pixel(beyond);
        if (inside.contains(b))
            return b;
        const QPointF d = b - t;
        const double length = std::max(1e-9, std::hypot(d.x(), d.y()));
        QPointF across(-d.y() / length, d.x() / length);
        if (across.x() < 0)
            across = -across;
        return t + across * std::max(apart, length);
    };
    std::vector<AxisLabel> labels;
    const rotation::Matrix4 &turned = frames.endFrameVisible ? frames.endFrame : frames.newFrame;
    for (int axis = 0; axis < 3; ++axis) {
        const QString letter(QLatin1Char("XYZ"[axis]));
        rotation::Vec3 unit{};
        (axis == 0 ? unit.x : axis == 1 ? unit.y : unit.z) = 1;
        const auto along = [&](float reach) { return rotation::Vec3{unit.x * reach, unit.y * reach, unit.z * reach}; };
        const rotation::Matrix4 identity = rotation::IdentityMatrix();
        labels.push_back({letter, place(inScene(along(kBaseTip), identity, frames.base),
                                        inScene(along(kBaseTip + kBeyond), identity, frames.base))});
        labels.push_back({letter + QChar(0x2032), place(inScene(along(kFrameTip), turned, frames.base),
                                                        inScene(along(kFrameTip + kBeyond), turned, frames.base))});
    }
    // Two letters too near each other (axes that point nearly the same way on the picture) each
    // move half the way apart; a few rounds settle those that a move brings near another.
    for (int round = 0; round < 8; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                QPointF d = labels[j].at - labels[i].at;
                double length = std::hypot(d.x(), d.y());
                if (length >= apart)
                    continue;
                if (length < 1e-9) {
                    d = {0, 1};
                    length = 1;
                }
                const QPointF shift = d * ((apart - length) / 2 / length);
                labels[i].at -= shift;
                labels[j].at += shift;
                moved = true;
            }
        if (!moved)
            break;
    }
    return labels;
}
