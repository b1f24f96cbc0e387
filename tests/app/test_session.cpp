// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The session without a window: the turns through its one function, and a whole exercise set
// from a seed (answers, checks, the score, what is hidden, the state given back at the end).
#include "app/FrameSession.h"

#include "rotation/tasks.h"
#include "rotation/panel_values.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rotation;
using Panel = FrameSession::Panel;
using PanelState = FrameSession::PanelState;

namespace {

// Records every change the session tells.
struct Log {
    explicit Log(FrameSession &s)
    {
        QObject::connect(&s, &FrameSession::changed, &s, [this](FrameSession::Changes c) { changes.push_back(c); });
    }
    std::vector<FrameSession::Changes> changes;
    std::size_t take()
    {
        const std::size_t n = changes.size();
        changes.clear();
        return n;
    }
};

// The answer a task asks for, as the panels show it once revealed (the first Euler set).
FrameSession::Answer rightAnswer(const Task &z)
{
    const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
    FrameSession::Answer a;
    a.line = w.line;
    a.lineAngle = w.angle;
    for (int k = 0; k < 3; ++k)
        a.euler[k] = w.euler1[k];
    a.digits = {5, 5, 5};
    return a;
}

} // namespace

TEST(Session, EachTurnIsAppliedAndToldOnce)
{
    FrameSession s;
    Log log(s);
    EXPECT_EQ(s.baseFrame(), FrameSession::startBaseFrame());
    EXPECT_TRUE(s.onBase());

    // Each from somewhere else, so that every turn changes the frame.
    const Matrix4 start = *orientationFromLine({1, 1, 1}, 100);
    struct Case {
        const char *what;
        Turn turn;
        Matrix4 expected;
    };
    const Case cases[] = {
        {"step about base Z", Turn::step(2, true, 90), NormalizeRows(TurnFrame(start, {0, 0, 1}, -DegToRad(90)))},
        {"step about own X", Turn::step(0, false, -5),
         NormalizeRows(TurnFrame(start, {start[0][0], start[0][1], start[0][2]}, DegToRad(5)))},
        {"line", Turn::line({1, 0, 0}, 30), *orientationFromLine({1, 0, 0}, 30)},
        {"Euler", Turn::eulerSet(30, 20, 10), orientationFromEuler(Tkombinacja(7), true, 30, 20, 10)},
        {"stated", Turn::stated(*orientationFromLine({0, 1, 0}, 45)), *orientationFromLine({0, 1, 0}, 45)},
        {"reset", Turn::resetNew(), IdentityMatrix()},
    };
    for (const Case &c : cases) {
        s.apply(Turn::stated(start));
        log.take();
        EXPECT_TRUE(s.apply(c.turn)) << c.what;
        ASSERT_EQ(log.changes.size(), 1u) << c.what;
        EXPECT_TRUE(log.changes[0].testFlags(FrameSession::Frames | FrameSession::Panels)) << c.what;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(s.newFrame()[r][k], c.expected[r][k], 2e-6) << c.what;
        // The line entered stays as entered; every other turn shows the frame's own.
        const PanelValues w = computePanelValues(s.newFrame(), Tkombinacja(7), true);
        EXPECT_EQ(s.panelValues().angle, c.turn.kind == Turn::Kind::Line ? c.turn.angle : w.angle) << c.what;
        log.take();
    }

    // The whole scene turns the base frame and leaves the new frame's values as they were.
    const Matrix4 before = s.newFrame();
    EXPECT_TRUE(s.apply(Turn::trackball({0, 0, 1}, {0.5f, 0, 0.8660254f}, true)));
    EXPECT_EQ(s.newFrame(), before);
    EXPECT_NE(s.baseFrame(), FrameSession::startBaseFrame());
    EXPECT_TRUE(s.apply(Turn::resetBase()));
    EXPECT_EQ(s.baseFrame(), FrameSession::startBaseFrame());
    // A move to the same point turns nothing and tells nothing.
    log.take();
    EXPECT_FALSE(s.apply(Turn::trackball({0, 0, 1}, {0, 0, 1}, false)));
    EXPECT_EQ(log.take(), 0u);
}

TEST(Session, ACellWhoseShownValueChangesStoresItAsShown)
{
    FrameSession s;
    Matrix4 m = TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90));
    m[1][0] = -1.0000002f; // T12, shown as -1
    m[2][0] = 0.5f; // T13
    s.apply(Turn::stated(m));
    EXPECT_EQ(s.newFrame()[1][0], -1.0f);
    // The tiny element shows as 0, a change from 0.5: stored as 0.
    m[2][0] = 5e-21f;
    s.apply(Turn::stated(m));
    EXPECT_EQ(s.panelValues().T[0][2], 0.0f);
    EXPECT_EQ(s.newFrame()[2][0], 0.0f);
    // Shown as 0 again: no change of the cell, the element stays as given.
    s.apply(Turn::stated(m));
    EXPECT_EQ(s.newFrame()[2][0], 5e-21f);
}

TEST(Session, AnimationMovesOnlyTheDrawnFrame)
{
    FrameSession s;
    s.apply(Turn::line({0, 0, 1}, 90));
    const Matrix4 target = s.newFrame();
    const PanelValues shown = s.panelValues();
    s.beginAnimation();
    EXPECT_EQ(s.shownNewFrame(), IdentityMatrix());
    EXPECT_EQ(s.endFrame(), target);
    EXPECT_TRUE(s.endFrameVisible());
    s.startExercises(1, 2); // nothing starts during an animation
    EXPECT_EQ(s.exercises(), nullptr);
    for (int n = 0; n < 90; ++n)
        s.animationStep({0, 0, 1}, kDegToRad);
    EXPECT_NEAR(s.eulerStepAxis(3).z, 1, 1e-6);
    s.endAnimation();
    EXPECT_FALSE(s.endFrameVisible());
    EXPECT_EQ(s.shownNewFrame(), target);
    EXPECT_EQ(s.panelValues().angle, shown.angle);
}

TEST(Session, AnExerciseSetFromASeed)
{
    FrameSession s;
    s.setCase(3, false);
    s.apply(Turn::line({1, 2, 2}, 40));
    const Matrix4 before = s.newFrame();
    Log log(s);

    const std::uint64_t seed = 7;
    const int count = 6;
    const std::vector<Task> set = drawTaskSet(seed, count);
    s.startExercises(seed, count);
    ASSERT_NE(s.exercises(), nullptr);
    EXPECT_EQ(s.exercises()->seed, seed);
    EXPECT_FALSE(s.animationsAllowed());

    int right = 0, eulerTasks = 0;
    for (int t = 0; t < count; ++t) {
        SCOPED_TRACE(t + 1);
        const Task &z = set[std::size_t(t)];
        const FrameSession::Exercises &e = *s.exercises();
        ASSERT_EQ(e.current, std::size_t(t));
        EXPECT_EQ(e.task().matrix, z.matrix);
        EXPECT_TRUE(log.changes.back().testFlag(FrameSession::TaskStarted));
        const bool reach = z.kind == TaskKind::Reach;
        // Reach tasks start on the base frame with the target as the end frame; the others show
        // the task's orientation and fix it.
        EXPECT_EQ(s.endFrameVisible(), reach);
        EXPECT_EQ(s.newFrame(), reach ? IdentityMatrix() : z.matrix);
        EXPECT_EQ(s.newFrameFixed(), !reach);
        // What the task hides: an Euler or line task takes its answer in its own panel and hides
        // the other; neither leaves by a copy.
        const PanelState line = z.kind == TaskKind::Line    ? PanelState::Answer
                                : z.kind == TaskKind::Euler ? PanelState::Hidden
                                                            : PanelState::Values;
        const PanelState euler = z.kind == TaskKind::Euler  ? PanelState::Answer
                                 : z.kind == TaskKind::Line ? PanelState::Hidden
                                                            : PanelState::Values;
        EXPECT_EQ(s.panelState(Panel::Line), line);
        EXPECT_EQ(s.panelState(Panel::Euler), euler);
        EXPECT_EQ(s.panelState(Panel::Matrix), PanelState::Values);
        EXPECT_EQ(s.output().line, reach);
        EXPECT_EQ(s.output().euler, reach);
        EXPECT_EQ(s.caseFixed(), z.kind == TaskKind::Euler);
        if (z.kind == TaskKind::Euler) {
            ++eulerTasks;
            EXPECT_EQ(s.eulerCase(), int(z.kombinacja));
            EXPECT_EQ(s.oldAxes(), z.wgStarych);
            // Its case stays.
            s.setCase(int(z.kombinacja) % 12 + 1, !z.wgStarych);
            EXPECT_EQ(s.eulerCase(), int(z.kombinacja));
            EXPECT_EQ(s.oldAxes(), z.wgStarych);
        }

        if (!reach) {
            // Nothing turns a fixed frame; an entry into the answer's panel is only an answer,
            // one into another panel has the panels shown again.
            log.take();
            EXPECT_FALSE(s.apply(Turn::step(0, true, 5)));
            EXPECT_FALSE(s.apply(Turn::resetNew()));
            EXPECT_FALSE(s.apply(Turn::trackball({0, 0, 1}, {0.5f, 0, 0.8660254f}, false)));
            EXPECT_EQ(log.take(), 0u);
            const bool lineAnswer = z.kind == TaskKind::Line;
            EXPECT_FALSE(s.apply(lineAnswer ? Turn::line({1, 0, 0}, 10) : Turn::eulerSet(10, 0, 0)));
            EXPECT_EQ(log.take(), 0u);
            EXPECT_FALSE(s.apply(Turn::stated(IdentityMatrix())));
            ASSERT_EQ(log.changes.size(), 1u);
            EXPECT_EQ(log.take(), 1u);
            EXPECT_EQ(s.newFrame(), z.matrix);
            // The view still turns.
            EXPECT_TRUE(s.apply(Turn::trackball({0, 0, 1}, {0.5f, 0, 0.8660254f}, true)));
        }

        // Odd tasks get the right answer, even ones a wrong one.
        const bool answerRight = t % 2 == 1;
        FrameSession::Answer a = rightAnswer(z);
        if (reach)
            s.apply(Turn::stated(answerRight ? z.matrix : *orientationFromLine({1, 0, 0}, 90)));
        if (!answerRight)
            a = {};
        s.checkAnswer(a);
        right += answerRight;
        EXPECT_TRUE(e.currentChecked);
        EXPECT_EQ(e.verdict.right, answerRight);
        EXPECT_EQ(e.right, right);
        EXPECT_EQ(e.checked, t + 1);
        // A second check counts nothing.
        s.checkAnswer(rightAnswer(z));
        EXPECT_EQ(e.checked, t + 1);
        // The check reveals the task's values.
        EXPECT_EQ(s.panelState(Panel::Line), PanelState::Values);
        EXPECT_EQ(s.panelState(Panel::Euler), PanelState::Values);
        if (!reach) {
            EXPECT_EQ(s.newFrame(), z.matrix);
        }
        s.nextTask();
    }
    ASSERT_NE(s.exercises(), nullptr);
    EXPECT_GT(eulerTasks, 0);
    EXPECT_TRUE(s.exercises()->over);
    EXPECT_EQ(s.exercises()->right, count / 2);
    EXPECT_FALSE(s.newFrameFixed());

    // The end of the set gives back the frames and the case.
    s.endExercises();
    EXPECT_EQ(s.exercises(), nullptr);
    EXPECT_EQ(s.newFrame(), before);
    EXPECT_EQ(s.baseFrame(), FrameSession::startBaseFrame());
    EXPECT_EQ(s.eulerCase(), 3);
    EXPECT_FALSE(s.oldAxes());
    EXPECT_FALSE(s.endFrameVisible());
    EXPECT_TRUE(s.animationsAllowed());
    EXPECT_TRUE(log.changes.back().testFlags(FrameSession::Frames | FrameSession::Panels | FrameSession::Exercise));
}
