// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AnimationTimeline.h"

#include "rotation/orientation.h"

#include <cstdlib>

using namespace rotation;

AnimationTimeline::AnimationTimeline(FrameSession &session, Kind kind) : session_(session), kind_(kind)
{
    // The values as the fields hold them, the angles in whole degrees, as the buttons take them.
    const PanelValues &w = session.panelValues();
    if (kind == Kind::Line) {
        lineAxis_ = w.line;
        angles_ = {FrameSession::wholeDegrees(w.angle)};
    } else {
        const double *set = kind == Kind::EulerFirstSet ? w.euler1 : w.euler2;
        for (int i = 0; i < 3; ++i)
            angles_.push_back(FrameSession::wholeDegrees(set[i]));
    }
    for (int a : angles_)
        duration_ += 2 * kPauseMs + std::uint32_t(std::abs(a)) * kStepMs;
}

AnimationTimeline::AnimationTimeline(FrameSession &session, Vec3 axis, int degrees)
    : session_(session), kind_(Kind::Line), lineAxis_(axis), angles_{degrees},
      duration_(2 * kPauseMs + std::uint32_t(std::abs(degrees)) * kStepMs)
{}

void AnimationTimeline::startTurn(std::size_t turn, std::uint32_t at)
{
    turn_ = turn;
    turnStart_ = at;
    stepsDone_ = 0;
    // An Euler turn's axis is taken when it starts: with new axes, the frame's own axis as the
    // earlier turns left it.
    axis_ = kind_ == Kind::Line ? lineAxis_ : session_.eulerStepAxis(int(turn) + 1);
    if (kind_ != Kind::Line)
        session_.beginEulerStep(int(turn) + 1); // the gimbal's rings follow the step's angle
    session_.showRod(axis_);
}

void AnimationTimeline::advanceTo(std::uint32_t ms)
{
    if (finished_)
        return;
    if (!started_) {
        started_ = true;
        beganSession_ = !session_.animating();
        if (beganSession_)
            session_.beginAnimation();
        startTurn(0, 0);
    }
    at_ = ms;
    for (;;) {
        const int angle = angles_[turn_];
        const int steps = std::abs(angle);
        const double delta = SignOf(double(angle)) * kDegToRad;
        while (stepsDone_ < steps && turnStart_ + kPauseMs + std::uint32_t(stepsDone_) * kStepMs <= ms) {
            session_.animationStep(axis_, delta);
            ++stepsDone_;
        }
        const std::uint32_t end = turnStart_ + 2 * kPauseMs + std::uint32_t(steps) * kStepMs;
        if (stepsDone_ < steps || ms < end)
            return;
        session_.hideRod();
        if (turn_ + 1 < angles_.size()) {
            startTurn(turn_ + 1, end);
            continue;
        }
        if (beganSession_)
            session_.endAnimation();
        finished_ = true;
        return;
    }
}

std::uint32_t AnimationTimeline::nextDue() const
{
    if (!started_)
        return 0;
    if (finished_)
        return duration_;
    const std::uint32_t steps = std::uint32_t(std::abs(angles_[turn_]));
    const std::uint32_t firstStep = turnStart_ + kPauseMs;
    if (std::uint32_t(stepsDone_) < steps)
        return firstStep + std::uint32_t(stepsDone_) * kStepMs;
    const std::uint32_t lastPause = firstStep + steps * kStepMs;
    return lastPause > at_ ? lastPause : lastPause + kPauseMs;
}

void AnimationTimeline::stop()
{
    if (!started_ || finished_)
        return;
    finished_ = true;
    session_.hideRod();
    if (beganSession_)
        session_.endAnimation();
}
