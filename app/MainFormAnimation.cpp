// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the animations from the base frame to the new frame's orientation, about the line or
// as three Euler turns, played in real time by the timeline a recording steps, and their waits,
// which keep the window alive without using the processor and end early when the program is asked
// to end.
#include "app/MainForm.h"

#include "app/AnimationTimeline.h"

#include "platform/system.h"

#include <QScopeGuard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace rotation;

void TForm1::setEventLoopWait(EventLoopWait wait)
{
    eventLoopWait_ = std::move(wait);
}

void TForm1::waitInEventLoop(std::uint32_t ms)
{
    if (eventLoopWait_) {
        eventLoopWait_(ms);
        return;
    }
    // A nested event loop sleeps until something happens: paint, timers and the window
    // system's events are handled as they come, and the processor is idle in between. Whoever
    // ends it says why in waitEnd_.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    waitEnd_ = WaitEnd::Running;
    connect(&deadline, &QTimer::timeout, &loop, [this, &loop] {
        if (waitEnd_ == WaitEnd::Running)
            waitEnd_ = WaitEnd::TimeUp;
        loop.quit();
    });
    deadline.start(int(std::min<std::uint32_t>(ms, 0x7fffffff)));
    waitLoop_ = &loop;
    loop.exec();
    waitLoop_ = nullptr;
    // Neither the deadline nor closeEvent: the application's event loops were told to end
    // (QCoreApplication::exit).
    if (waitEnd_ != WaitEnd::TimeUp && waitEnd_ != WaitEnd::Stop)
        quitRequested_ = true;
    waitEnd_ = WaitEnd::Running;
}

void TForm1::WaitWithMessages(std::uint32_t ms)
{
    const std::uint32_t start = platform::tickCount();
    for (;;) {
        // The elapsed time in unsigned arithmetic stays right across the counter's wrap.
        const std::uint32_t elapsed = platform::tickCount() - start;
        waitInEventLoop(elapsed > ms ? 0 : ms - elapsed + 1);
        if (quitRequested_ || afterAnimation_)
            throw AnimationAbort{};
        if (std::uint32_t(platform::tickCount() - start) > ms)
            return;
    }
}

void TForm1::closeEvent(QCloseEvent *e)
{
    if (!session_.animating()) {
        QWidget::closeEvent(e);
        return;
    }
    // Closing (also the one a quit request starts) waits for the animation to wind up: the next
    // wait ends it, and its press handler then closes the window.
    e->ignore();
    quitRequested_ = true;
    if (waitLoop_) {
        waitEnd_ = WaitEnd::Quit;
        waitLoop_->quit();
    }
}

void TForm1::BeginAnimation()
{
    setEnabled(false);
    dragging_ = false; // a drag in the view ends here
    session_.beginAnimation();
}

void TForm1::EndAnimation()
{
    setEnabled(true);
    session_.endAnimation();
}

void TForm1::AnimateRotation(Vec3 axis, int angle)
{
    AnimationTimeline timeline(session_, axis, angle);
    AnimateRotation(timeline);
}

void TForm1::AnimateRotation(AnimationTimeline &timeline)
{
    // An abort leaves the frame where it is and takes the rod away.
    const auto stop = qScopeGuard([&timeline] { timeline.stop(); });
    // Each wait runs until the timeline's next moment, counted from the start: a wait that ends
    // late shortens the next one, so the window keeps the timeline's pace.
    const std::uint32_t start = platform::tickCount();
    timeline.advanceTo(0);
    while (!timeline.finished()) {
        // The elapsed time in unsigned arithmetic stays right across the counter's wrap.
        const std::uint32_t elapsed = platform::tickCount() - start, due = timeline.nextDue();
        if (due > elapsed)
            WaitWithMessages(due - elapsed);
        timeline.advanceTo(std::max<std::uint32_t>(std::uint32_t(platform::tickCount() - start), due));
    }
}

void TForm1::stopAnimationThen(std::function<void()> action)
{
    if (!session_.animating() || !action)
        return;
    afterAnimation_ = std::move(action);
    if (waitLoop_ && waitEnd_ == WaitEnd::Running) {
        waitEnd_ = WaitEnd::Stop;
        waitLoop_->quit();
    }
}

template <class Animation> void TForm1::animate(Animation &&animation)
{
    if (session_.animating())
        return;
    quitRequested_ = false;
    afterAnimation_ = {};
    BeginAnimation();
    try {
        const auto end = qScopeGuard([this] { EndAnimation(); });
        animation();
    } catch (const AnimationAbort &) {
        // Asked to end: the animation is wound up, nothing is shown.
    }
    // The highlight follows the pointer again.
    showHighlight();
    // Nothing is refreshed: the panels keep the values shown before the animation.
    if (quitRequested_) {
        quitRequested_ = false;
        afterAnimation_ = {};
        close();
        return;
    }
    // What was asked for meanwhile, now that the frame is where the panels show it.
    if (const std::function<void()> action = std::exchange(afterAnimation_, {}))
        action();
}

void TForm1::btnAnimacjaProstaPress(QObject *, Qt::MouseButton, int)
{
    // The timeline takes the panels' values now, the angles in whole degrees.
    AnimationTimeline timeline(session_, AnimationTimeline::Kind::Line);
    animate([&] { AnimateRotation(timeline); });
}

void TForm1::btnAnimacjaEulerPress(QObject *Sender, Qt::MouseButton, int)
{
    const auto kind = Sender == ui.btnAnimacjaEuler1 ? AnimationTimeline::Kind::EulerFirstSet
                                                     : AnimationTimeline::Kind::EulerSecondSet;
    AnimationTimeline timeline(session_, kind);
    animate([&] { AnimateRotation(timeline); });
}
