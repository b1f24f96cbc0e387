// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ViewPicture.h"

#include "app/FrameSession.h"
#include "app/Gimbal.h"
#include "scene/gimbal.h"
#include "scene/programscene.h"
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

ViewPicture::ViewPicture(QSize pixels) : pixels_(pixels.expandedTo(QSize(1, 1))), viewer_(new scene::Viewer)
{
    scene::buildProgramScene(viewer_->scene());
    gimbal_ = std::make_unique<scene::GimbalNodes>(viewer_->scene());
    // The projection follows the view's size in pixels of the screen: a view of the design size
    // scaled to the picture, widened at its longer side.
    const double k =
        std::max(double(kDesignSize.width()) / pixels_.width(), double(kDesignSize.height()) / pixels_.height());
    viewer_->resize(std::max(1, int(std::lround(pixels_.width() * k))),
                    std::max(1, int(std::lround(pixels_.height() * k))));
    // The camera as on the 800-pixel-wide display the layout is made for.
    viewer_->setFocalLength(float(78.0L * 96 / viewer_->logicalDpiX()));
}

ViewPicture::~ViewPicture() = default;

QImage ViewPicture::draw(const ViewFrames &frames)
{
    scene::Viewer &v = *viewer_;
    v.node(QStringLiteral("uklad_bazowy"))->setMatrix(frames.base);
    v.node(QStringLiteral("uklad_nowy"))->setMatrix(frames.newFrame);
    v.node(QStringLiteral("uklad_koncowy"))->setMatrix(frames.endFrame);
    for (const char *part : {"oskoncowaX", "oskoncowaY", "oskoncowaZ", "oskoncowaXs", "oskoncowaYs", "oskoncowaZs"})
        v.node(QLatin1String(part))->setVisible(frames.endFrameVisible);
    scene::Node *rod = v.node(QStringLiteral("prosta"));
    if (frames.rod)
        rod->setUpVector(*frames.rod);
    rod->setVisible(frames.rod.has_value());
    if (frames.gimbal)
        gimbal_->show(frames.gimbal->rings, scene::ringLooks(frames.gimbal->lock));
    else
        gimbal_->hide();
    return v.renderImage(pixels_);
}
