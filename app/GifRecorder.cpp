// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GifRecorder.h"

#include "app/GifEncoder.h"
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

std::optional<GifResult> recordAnimation(FrameSession &session, AnimationTimeline::Kind kind,
                                         const GifRecording &recording, const QString &file, QString *why)
{
    // Whether the file can be written is known before anything is drawn.
    WholeFile out(file);
    const auto failed = [&](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (!out.open())
        return failed(out.errorString());

    AnimationTimeline timeline(session, kind);
    const std::uint32_t duration = timeline.duration();
    const std::uint64_t fps = std::uint64_t(std::clamp(recording.fps, 1, GifRecording::kMaxFps));
    ViewPicture picture(recording.size);
    GifEncoder gif(picture.size());
    // The moment of tick k in hundredths of a second, rounded, so that the frames' times add up.
    const auto centiseconds = [fps](std::uint64_t k) { return int((k * 200 + fps) / (2 * fps)); };
    // Frame k shows the animation at tick k; the last tick is the first at or after its end.
    const int total = GifRecording::frameCount(duration, int(fps));
    for (std::uint64_t k = 0; k < std::uint64_t(total); ++k) {
        timeline.advanceTo(std::uint32_t(k * 1000 / fps));
        gif.addFrame(picture.draw(ViewFrames::of(session)), std::max(1, centiseconds(k + 1) - centiseconds(k)));
    }

    if (!gif.write(out.device()))
        return failed(QCoreApplication::translate("GifRecording", "nie udało się złożyć animacji GIF"));
    if (!out.commit())
        return failed(out.errorString());
    GifResult result;
    result.frames = gif.frameCount();
    result.bytes = QFileInfo(file).size();
    result.largestError = gif.largestError();
    return result;
}
