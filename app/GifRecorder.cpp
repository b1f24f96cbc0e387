// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GifRecorder.h"

#include "app/WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

int GifRecording::frameCount(std::uint32_t durationMs, int fps)
{
    // Ticks at k * 1000 / fps ms before the end: k * 1000 < duration * fps.
    const std::uint64_t scaled = std::uint64_t(durationMs) * std::uint64_t(fps);
    return int((scaled + 999) / 1000) + 1;
}

GifRecorder::GifRecorder(FrameSession &session, AnimationTimeline::Kind kind, const GifRecording &recording,
                         const QString &file, const Gimbal *gimbal)
    : session_(session), gimbal_(gimbal), file_(file), out_(file), timeline_(session, kind)
{
    // Whether the file can be written is known before anything is drawn.
    opened_ = out_.open();
    if (!opened_) {
        error_ = out_.errorString();
        return;
    }
    fps_ = std::uint64_t(std::clamp(recording.fps, 1, GifRecording::kMaxFps));
    total_ = GifRecording::frameCount(timeline_.duration(), int(fps_));
    picture_ = std::make_unique<ViewPicture>(recording.size);
    gif_ = std::make_unique<GifEncoder>(picture_->size());
}

GifRecorder::~GifRecorder()
{
    // Stopped before its end: the animation ends at once, so that the session is where it was.
    if (opened_ && drawn_ > 0 && !timeline_.finished())
        timeline_.advanceTo(timeline_.duration());
}

void GifRecorder::drawFrame()
{
    if (!opened_ || allDrawn())
        return;
    // The moment of tick k in hundredths of a second, rounded, so that the frames' times add up.
    const auto centiseconds = [fps = fps_](std::uint64_t k) { return int((k * 200 + fps) / (2 * fps)); };
    // Frame k shows the animation at tick k; the last tick is the first at or after its end.
    const auto k = std::uint64_t(drawn_);
    timeline_.advanceTo(std::uint32_t(k * 1000 / fps_));
    gif_->addFrame(picture_->draw(ViewFrames::of(session_, gimbal_)),
                   std::max(1, centiseconds(k + 1) - centiseconds(k)));
    ++drawn_;
}

std::optional<GifResult> GifRecorder::finish()
{
    if (!opened_ || !allDrawn())
        return std::nullopt;
    if (!gif_->write(out_.device())) {
        error_ = QCoreApplication::translate("GifRecording", "nie udało się złożyć animacji GIF");
        return std::nullopt;
    }
    if (!out_.commit()) {
        error_ = out_.errorString();
        return std::nullopt;
    }
    GifResult result;
    result.frames = gif_->frameCount();
    result.bytes = QFileInfo(file_).size();
    result.largestError = gif_->largestError();
    return result;
}

std::optional<GifResult> recordAnimation(FrameSession &session, AnimationTimeline::Kind kind,
                                         const GifRecording &recording, const QString &file, const Gimbal *gimbal,
                                         QString *error)
{
    GifRecorder recorder(session, kind, recording, file, gimbal);
    while (recorder.opened() && !recorder.allDrawn())
        recorder.drawFrame();
    std::optional<GifResult> result = recorder.finish();
    if (!result && error)
        *error = recorder.error();
    return result;
}
