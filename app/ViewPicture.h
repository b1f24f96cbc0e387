// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ViewPicture: the program's 3-D view drawn off screen into pictures of a chosen size, for files
// (an animation as GIF, the tasks of a worksheet). It has a scene of its own and the camera of
// the window's layout at its design size, so a picture looks the same whatever the screen and
// whatever the window shows meanwhile. For paper it draws on white and tells where the letters of
// the axes go, so that a print in grey still tells the axes apart.
#include "rotation/gimbal.h"
#include "rotation/orientation.h"
#include "scene/detail.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class FrameSession;
class Gimbal;
namespace scene {
class GimbalNodes;
class Viewer;
} // namespace scene

// What the view shows of the frames.
struct ViewFrames {
    rotation::Matrix4 base = rotation::IdentityMatrix();
    rotation::Matrix4 newFrame = rotation::IdentityMatrix();
    rotation::Matrix4 endFrame = rotation::IdentityMatrix();
    bool endFrameVisible = false;
    std::optional<rotation::Vec3> rod; // the yellow rod along this axis
    // The gimbal's rings, turned as `rings` says, with the look of `lock`.
    struct Rings {
        rotation::GimbalRings rings;
        rotation::GimbalLock lock;
    };
    std::optional<Rings> gimbal;
    // As the window shows the session now, with the rings where `gimbal` shows them.
    static ViewFrames of(const FrameSession &session, const Gimbal *gimbal = nullptr);
};

// The letter of an axis by its tip, its middle at `at` in the picture's pixels.
struct AxisLabel {
    QString text;
    QPointF at;
};

class ViewPicture {
public:
    // The 3-D view's size in the window's layout at scale 1.
    static constexpr QSize kDesignSize{scene::kDesignViewWidth, scene::kDesignViewHeight};
    // On black as the window's view, or on white for paper.
    enum class Look : std::uint8_t { Screen, Paper };

    // Pictures of `pixels`. The picture holds at least what the view holds at its design size:
    // where its sides are in another ratio, it shows more at the longer side.
    explicit ViewPicture(QSize pixels, Look look = Look::Screen);
    ~ViewPicture();
    ViewPicture(const ViewPicture &) = delete;
    ViewPicture &operator=(const ViewPicture &) = delete;

    QSize size() const { return pixels_; }
    QImage draw(const ViewFrames &frames);
    // Where the letters of the axes go in the picture of `frames`: X, Y, Z beyond the tips of the
    // base frame's axes, and X′, Y′, Z′ beyond those of the frame the user turns to: the dashed
    // end frame where it shows (the frame a task asks to reach), the new frame otherwise. Letters
    // nearer each other than `apart` pixels are moved apart to that distance.
    std::vector<AxisLabel> axisLabels(const ViewFrames &frames, double apart = 0) const;

private:
    QSize pixels_;
    std::unique_ptr<scene::Viewer> viewer_;
    std::unique_ptr<scene::GimbalNodes> gimbal_;
};
