// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AnimationTimeline: an animation of the session as a timeline in milliseconds, stepped by
// whoever holds the clock: the rod shows, a pause of kPauseMs, a turn of one degree every kStepMs,
// a pause of kPauseMs, for each turn; the Euler turns each about the axis its step has when it
// starts. The window plays it in real time, waiting until nextDue(); a recording steps it at the
// recording's frame rate, without waiting. Both go by this one timeline.
#include "app/FrameSession.h"

#include <cstdint>
#include <vector>

class AnimationTimeline {
public:
    // The animation of the line panel, or the Euler animation of the first or the second set.
    enum class Kind : std::uint8_t { Line, EulerFirstSet, EulerSecondSet };
    static constexpr std::uint32_t kPauseMs = 1000, kStepMs = 25;

    // The angles are taken from the session's panel values now, in whole degrees.
    AnimationTimeline(FrameSession &session, Kind kind);
    // One turn of `degrees` whole degrees about `axis` (base coordinates).
    AnimationTimeline(FrameSession &session, rotation::Vec3 axis, int degrees);

    // How long the whole animation lasts, in milliseconds.
    std::uint32_t duration() const { return duration_; }
    // Applies everything due up to and including millisecond `ms` of the animation (the first
    // call begins it; time never runs back). At duration() the animation ends and the session
    // shows its frames as before. An animation the session already runs (the window begins its
    // own, to disable itself first) is joined: its end is then left to whoever began it.
    void advanceTo(std::uint32_t ms);
    // The next millisecond at which something happens: a step, a pause beginning or ending; 0
    // before the start, duration() once finished.
    std::uint32_t nextDue() const;
    // Ends the animation where it is: the rod goes, and the session's animation ends if this
    // timeline began it.
    void stop();
    bool finished() const { return finished_; }

private:
    void startTurn(std::size_t turn, std::uint32_t at);

    FrameSession &session_;
    Kind kind_;
    rotation::Vec3 lineAxis_{};
    std::vector<int> angles_; // one turn about the line, or three Euler turns
    std::uint32_t duration_ = 0;

    bool started_ = false, finished_ = false, beganSession_ = false;
    std::uint32_t at_ = 0; // the last millisecond applied
    std::size_t turn_ = 0;
    std::uint32_t turnStart_ = 0;
    int stepsDone_ = 0;
    rotation::Vec3 axis_{};
};
