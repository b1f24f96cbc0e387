// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recording an animation as GIF: the session's animation stepped at the recording's frame rate
// (no waiting, no clock: frame k shows the animation at k / fps seconds), each frame drawn off
// screen and the frames written by GifEncoder. The first frame shows the animation's start, one
// frame follows at every tick of the frame rate, and the first tick at or after the animation's
// end shows its end: the last frame, where the GIF stays.
#include "app/AnimationTimeline.h"
#include "app/ViewPicture.h"

#include <QSize>
#include <QString>

#include <optional>

struct GifRecording {
    // The 3-D view's design size at scale 2.
    static constexpr QSize kDefaultSize{2 * ViewPicture::kDesignSize.width(), 2 * ViewPicture::kDesignSize.height()};
    static constexpr int kDefaultFps = 25;
    // Faster than 50 frames a second, a frame would last less than the 2/100 s that players keep.
    static constexpr int kMaxFps = 50;
    static constexpr int kMinSide = 16, kMaxSide = 4096;
    QSize size = kDefaultSize;
    int fps = kDefaultFps;

    // The number of frames of an animation of `durationMs` at `fps`: one at each tick before its
    // end, and the end.
    static int frameCount(std::uint32_t durationMs, int fps);
};

struct GifResult {
    int frames = 0;
    qint64 bytes = 0;
    int largestError = 0; // of the palette, in a colour channel
};

// Plays the session's animation of `kind` into a GIF in `file`, whole (see WholeFile). The
// session ends where it was. Nothing when the file cannot be written, with the reason in `why`;
// an earlier file is then kept.
std::optional<GifResult> recordAnimation(FrameSession &session, AnimationTimeline::Kind kind,
                                         const GifRecording &recording, const QString &file, QString *why = nullptr);
