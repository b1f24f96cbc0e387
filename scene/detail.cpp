// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/detail.h"

#include "scene/gimbal.h"
#include "scene/viewer.h"

#include <algorithm>
#include <array>

namespace scene {

float focalLengthForView(int width, int height, double pixelsPerInch)
{
    const long double k = std::min((long double)std::max(1, width) / kDesignViewWidth,
                                   (long double)std::max(1, height) / kDesignViewHeight);
    return float(kDesignFocalLength * k * kDesignPixelsPerInch / (long double)pixelsPerInch);
}

float designFocalLength(double pixelsPerInch)
{
    return focalLengthForView(kDesignViewWidth, kDesignViewHeight, pixelsPerInch);
}

void adjustFocalLength(Viewer &viewer)
{
    // Logical pixels and logical resolution together, so scaled screens give the same picture.
    viewer.setFocalLength(focalLengthForView(viewer.width(), viewer.height(), viewer.logicalDpiX()));
}

namespace {

void addSlices(Viewer &v, const char *name, int delta)
{
    if (Node *n = v.node(QString::fromLatin1(name)))
        n->setSlices(n->slices() + delta);
}

void slicesAfter(Viewer &v, const char *head, const char *shaft)
{
    Node *h = v.node(QString::fromLatin1(head));
    const Node *s = v.node(QString::fromLatin1(shaft));
    if (h && s)
        h->setSlices(s->slices() + 1);
}

} // namespace

void viewerAfterRender(Viewer &viewer, float fps, const std::function<void(const QString &)> &setFpsCaption)
{
    if (fps == 0) {
        viewer.invalidate();
        return;
    }
    if (setFpsCaption)
        setFpsCaption(QString::asprintf("%3.0f fps", double(fps)));
    if (viewer.detailSteps() >= kMaxDetailSteps || !(fps > 100))
        return;
    static constexpr std::array<const char *, 3> kBase{"osbazowaX", "osbazowaY", "osbazowaZ"};
    static constexpr std::array<const char *, 3> kBaseHeads{"osbazowaXs", "osbazowaYs", "osbazowaZs"};
    static constexpr std::array<const char *, 3> kNew{"osnowaX", "osnowaY", "osnowaZ"};
    static constexpr std::array<const char *, 3> kNewHeads{"osnowaXs", "osnowaYs", "osnowaZs"};
    for (const char *n : kBase)
        addSlices(viewer, n, 1);
    for (std::size_t i = 0; i < 3; ++i)
        slicesAfter(viewer, kBaseHeads[i], kBase[i]);
    for (const char *n : kNew)
        addSlices(viewer, n, 1);
    for (std::size_t i = 0; i < 3; ++i)
        slicesAfter(viewer, kNewHeads[i], kNew[i]);
    if (Node *ball = viewer.node(QStringLiteral("kula"))) {
        ball->setSlices(ball->slices() + 1);
        ball->setStacks(ball->stacks() + 1);
    }
    // The gimbal's rings: a slice more along the ring at every step, and around their thin tube one
    // more at every tenth (their pins, thinner still, keep theirs).
    for (const char *n : kRingNodes)
        if (Node *ring = viewer.node(QString::fromLatin1(n))) {
            ring->setSlices(ring->slices() + 1);
            if ((viewer.detailSteps() + 1) % 10 == 0)
                ring->setStacks(ring->stacks() + 1);
        }
    viewer.invalidate();
    viewer.countDetailStep();
}

void viewerAfterRender(Viewer &viewer, const std::function<void(const QString &)> &setFpsCaption)
{
    viewerAfterRender(viewer, viewer.framesPerSecond(), setFpsCaption);
}

} // namespace scene
