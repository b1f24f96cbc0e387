// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline a recording steps the session's animation by: the window's calls at the window's
// moments, without a window and without a clock.
#include "app/AnimationTimeline.h"

#include "rotation/panel_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace rotation;

namespace {

double apart(const Matrix4 &a, const Matrix4 &b)
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            d = std::max(d, std::fabs(a[i][j] - b[i][j]));
    return d;
}

} // namespace

// An Euler animation about the new axes: each turn about the axis the frame has when the turn
// starts, one degree every 25 ms after a pause of a second, the rod along the turn's axis, and at
// the end the frame drawn where the panels are.
TEST(AnimationTimeline, StepsTheSessionAsTheWindowsAnimationDoes)
{
    FrameSession s;
    s.setCase(1, false); // Z'Y'Z'
    s.apply(Turn::eulerSet(30, 20, 10));
    AnimationTimeline t(s, AnimationTimeline::Kind::EulerFirstSet);
    const std::uint32_t turn1 = 2000 + 30 * 25, turn2 = 2000 + 20 * 25;
    ASSERT_EQ(t.duration(), turn1 + turn2 + 2000 + 10 * 25);

    t.advanceTo(0);
    EXPECT_TRUE(s.animating());
    EXPECT_TRUE(s.endFrameVisible());
    EXPECT_EQ(s.shownNewFrame(), IdentityMatrix());
    ASSERT_TRUE(s.rodVisible());
    EXPECT_LT(std::fabs(s.rodAxis().z - 1), 1e-6f); // the frame's own Z is the base's yet
    t.advanceTo(999);
    EXPECT_EQ(s.shownNewFrame(), IdentityMatrix()); // the pause
    t.advanceTo(1000 + 14 * 25);
    EXPECT_LT(apart(s.shownNewFrame(), orientationFromEuler(Tkombinacja(1), false, 15, 0, 0)), 1e-5f);
    t.advanceTo(turn1 - 1);
    EXPECT_LT(apart(s.shownNewFrame(), orientationFromEuler(Tkombinacja(1), false, 30, 0, 0)), 1e-5f);
    // The second turn: about the frame's own Y as the first turn left it.
    t.advanceTo(turn1);
    const Matrix4 m = s.shownNewFrame();
    EXPECT_LT(std::fabs(s.rodAxis().x - m[1][0]) + std::fabs(s.rodAxis().y - m[1][1]) +
                  std::fabs(s.rodAxis().z - m[1][2]),
              1e-5f);
    // The step's progress, which the gimbal's rings show, as the window's animation keeps it.
    EXPECT_EQ(s.eulerProgress().step, 2);
    EXPECT_NEAR(s.eulerProgress().turned[0], 30, 1e-3);
    t.advanceTo(turn1 + 1000 + 4 * 25);
    EXPECT_NEAR(s.eulerProgress().turned[1], 5, 1e-3);
    t.advanceTo(t.duration() - 1);
    EXPECT_FALSE(t.finished());
    EXPECT_LT(apart(s.shownNewFrame(), orientationFromEuler(Tkombinacja(1), false, 30, 20, 10)), 1e-5f);
    t.advanceTo(t.duration());
    EXPECT_TRUE(t.finished());
    EXPECT_FALSE(s.animating());
    EXPECT_FALSE(s.rodVisible());
    EXPECT_FALSE(s.endFrameVisible());
    EXPECT_EQ(s.shownNewFrame(), s.newFrame());
}

TEST(AnimationTimeline, AtGimbalLockTheEulerAnimationTurnsByTheAnglesEntered)
{
    // X'Y'Z' 10 90 20: only alpha + gamma is fixed; the sets keep the entered first angle, so the
    // animation (and a recording of it) turns by 10, 90 and 20 degrees, every time.
    FrameSession s;
    s.setCase(7, false); // X'Y'Z'
    s.apply(Turn::eulerSet(10, 90, 20));
    const PanelValues &w = s.panelValues();
    EXPECT_EQ(w.euler1[0], 10);
    EXPECT_EQ(w.euler1[1], 90);
    EXPECT_NEAR(w.euler1[2], 20, 1e-12);
    EXPECT_EQ(w.euler2[0], -170);
    EXPECT_EQ(w.euler2[1], 90);
    EXPECT_NEAR(w.euler2[2], -160, 1e-12);
    AnimationTimeline t(s, AnimationTimeline::Kind::EulerFirstSet);
    EXPECT_EQ(t.duration(), 3 * 2000 + (10 + 90 + 20) * 25);
    t.advanceTo(t.duration() - 1);
    EXPECT_NEAR(s.eulerProgress().turned[0], 10, 1e-9);
    EXPECT_NEAR(s.eulerProgress().turned[1], 90, 1e-9);
    t.advanceTo(t.duration());
    // A later turn into the same orientation keeps the first angle shown before.
    s.apply(Turn::stated(orientationFromEuler(Tkombinacja(7), false, 10, 90, 20)));
    EXPECT_EQ(s.panelValues().euler1[0], 10);
    EXPECT_NEAR(s.panelValues().euler1[2], 20, 1e-12);
}

// What the window waits for: every moment at which something changes, in order, and nothing in
// between; an animation the window began is joined and left for it to end; stopping takes the
// rod away where the frame is.
TEST(AnimationTimeline, NextDueNamesEveryMomentAndStopEndsWhereItIs)
{
    const std::uint32_t P = AnimationTimeline::kPauseMs, S = AnimationTimeline::kStepMs;
    struct Case {
        int degrees;
        std::vector<std::uint32_t> moments; // after the start at 0
    };
    for (const Case &c :
         {Case{2, {P, P + S, P + 2 * S, 2 * P + 2 * S}}, Case{-1, {P, P + S, 2 * P + S}}, Case{0, {P, 2 * P}}}) {
        SCOPED_TRACE(c.degrees);
        FrameSession s;
        AnimationTimeline t(s, {0, 0, 1}, c.degrees);
        EXPECT_EQ(t.nextDue(), 0u);
        t.advanceTo(0);
        std::vector<std::uint32_t> moments;
        for (Matrix4 before = s.shownNewFrame(); !t.finished();) {
            const std::uint32_t due = t.nextDue();
            t.advanceTo(due - 1);
            EXPECT_EQ(s.shownNewFrame(), before) << "before " << due; // nothing happens early
            t.advanceTo(due);
            moments.push_back(due);
            before = s.shownNewFrame();
        }
        EXPECT_EQ(moments, c.moments);
        EXPECT_EQ(t.nextDue(), t.duration());
        EXPECT_FALSE(s.animating());
    }

    FrameSession s;
    s.beginAnimation(); // as the window does, before the timeline
    AnimationTimeline t(s, {0, 0, 1}, 90);
    t.advanceTo(P + 9 * S);
    const Matrix4 tenDegrees = s.shownNewFrame();
    EXPECT_NE(tenDegrees, IdentityMatrix());
    t.stop();
    EXPECT_TRUE(t.finished());
    EXPECT_FALSE(s.rodVisible());
    EXPECT_TRUE(s.animating()); // the window ends what it began
    t.advanceTo(t.duration());
    EXPECT_EQ(s.shownNewFrame(), tenDegrees);
    AnimationTimeline whole(s, {0, 0, 1}, 90);
    whole.advanceTo(whole.duration());
    EXPECT_TRUE(s.animating());
    s.endAnimation();

    FrameSession alone; // a recording: the timeline begins the animation and ends it
    AnimationTimeline own(alone, {0, 0, 1}, 90);
    own.advanceTo(P);
    own.stop();
    EXPECT_FALSE(alone.animating());
    EXPECT_FALSE(alone.rodVisible());
}
