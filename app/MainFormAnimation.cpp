// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the animations from the base frame to the new frame's orientation, about the line or
// as three Euler turns, and their waits, which keep the window alive without using the
// processor and end early when the program is asked to end.
#include "app/MainForm.h"

#include "platform/system.h"

#include <QScopeGuard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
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
    session_.showRod(axis);
    const auto hideRod = qScopeGuard([this] { session_.hideRod(); });

    WaitWithMessages(1000);
    const double delta = SignOf(double(angle)) * kDegToRad;
    for (int n = std::abs(angle); n > 0; --n) {
        session_.animationStep(axis, delta);
        WaitWithMessages(25);
    }
    WaitWithMessages(1000);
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
    // The values as the fields hold them, not their two-decimal display; the angle in whole
    // degrees.
    const PanelValues &w = session_.panelValues();
    animate([axis = w.line, angle = FrameSession::wholeDegrees(w.angle), this] { AnimateRotation(axis, angle); });
}

void TForm1::btnAnimacjaEulerPress(QObject *Sender, Qt::MouseButton, int)
{
    const PanelValues &w = session_.panelValues();
    const double *set = Sender == ui.btnAnimacjaEuler1 ? w.euler1 : w.euler2;
    const int angles[3] = {FrameSession::wholeDegrees(set[0]), FrameSession::wholeDegrees(set[1]),
                           FrameSession::wholeDegrees(set[2])};
    animate([&] {
        // Each axis is taken when its turn starts: with new axes, the frame's own axis as the
        // earlier turns left it.
        for (int i = 1; i <= 3; ++i) {
            session_.beginEulerStep(i);
            AnimateRotation(session_.eulerStepAxis(i), angles[i - 1]);
        }
    });
}
