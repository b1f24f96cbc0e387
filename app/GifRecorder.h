// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recording an animation as GIF: the session's animation stepped at the recording's frame rate
// (no waiting, no clock: frame k shows the animation at k / fps seconds), each frame drawn off
// screen and the frames written by GifEncoder. The first frame shows the animation's start, one
// frame follows at every tick of the frame rate, and the first tick at or after the animation's
// end shows its end: the last frame, where the GIF stays. With the gimbal's rings shown, every
// frame shows them as the window does: during an Euler animation each ring turns with its step.
#include "app/AnimationTimeline.h"
#include "app/GifEncoder.h"
#include "app/ViewPicture.h"

#include "app/WholeFile.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class Gimbal;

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

// A recording made frame by frame, so that a window can show how far it is and stop it between
// two frames. The session plays the animation meanwhile, and ends where it was once all frames
// are drawn, or when the recorder goes before that (the file is then left as it was).
class GifRecorder {
public:
    // Opens `file` for writing (written whole or not at all, see WholeFile); where that fails, the recorder draws
    // nothing and error() says why. `gimbal`, where given, shows the rings of the session.
    GifRecorder(FrameSession &session, AnimationTimeline::Kind kind, const GifRecording &recording, const QString &file,
                const Gimbal *gimbal = nullptr);
    ~GifRecorder();
    GifRecorder(const GifRecorder &) = delete;
    GifRecorder &operator=(const GifRecorder &) = delete;

    bool opened() const { return opened_; }
    // The frames of the whole animation, and those drawn so far.
    int frameCount() const { return total_; }
    int framesDrawn() const { return drawn_; }
    bool allDrawn() const { return drawn_ >= total_; }
    // Draws the next frame (nothing once all are drawn, or when the file did not open).
    void drawFrame();
    // Once all frames are drawn: writes the GIF into the file. Nothing (and the file as it was)
    // when it cannot be written; error() then says why.
    std::optional<GifResult> finish();
    // Why the file could not be opened or written, as the system says it.
    QString error() const { return error_; }

private:
    FrameSession &session_;
    const Gimbal *gimbal_;
    QString file_;
    WholeFile out_;
    bool opened_ = false;
    AnimationTimeline timeline_;
    std::uint64_t fps_ = GifRecording::kDefaultFps;
    int total_ = 0, drawn_ = 0;
    std::unique_ptr<ViewPicture> picture_;
    std::unique_ptr<GifEncoder> gif_;
    QString error_;
};

// Plays the session's animation of `kind` into a GIF in `file`, all at once. The session ends
// where it was. Nothing (and no file) when the file cannot be written; `error`, where given, then
// says why.
std::optional<GifResult> recordAnimation(FrameSession &session, AnimationTimeline::Kind kind,
                                         const GifRecording &recording, const QString &file,
                                         const Gimbal *gimbal = nullptr, QString *error = nullptr);
