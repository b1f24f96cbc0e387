// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the animations from the base frame to the new frame's orientation, about the line or
// as three Euler turns, and their waits, which keep the window alive without using the
// processor and end early when the program is asked to end.
#include "app/MainForm.h"

#include "platform/system.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

using namespace rotation;

namespace {

constexpr const char *kEndFrame[] = {"oskoncowaX",  "oskoncowaY",  "oskoncowaZ",
                                     "oskoncowaXs", "oskoncowaYs", "oskoncowaZs"};

} // namespace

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
    // ends it says why in koniecCzekania_.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    koniecCzekania_ = KoniecCzekania::Trwa;
    connect(&deadline, &QTimer::timeout, &loop, [this, &loop] {
        if (koniecCzekania_ == KoniecCzekania::Trwa)
            koniecCzekania_ = KoniecCzekania::CzasMinal;
        loop.quit();
    });
    deadline.start(int(std::min<std::uint32_t>(ms, 0x7fffffff)));
    petlaCzekania_ = &loop;
    loop.exec();
    petlaCzekania_ = nullptr;
    // Neither the deadline nor closeEvent: the application's event loops were told to end
    // (QCoreApplication::exit).
    if (koniecCzekania_ != KoniecCzekania::CzasMinal)
        zakonczenie_ = true;
    koniecCzekania_ = KoniecCzekania::Trwa;
}

void TForm1::WaitWithMessages(std::uint32_t ms)
{
    const std::uint32_t start = platform::tickCount();
    for (;;) {
        // The elapsed time in unsigned arithmetic stays right across the counter's wrap.
        const std::uint32_t elapsed = platform::tickCount() - start;
        waitInEventLoop(elapsed > ms ? 0 : ms - elapsed + 1);
        if (zakonczenie_)
            throw AnimationAbort{};
        if (std::uint32_t(platform::tickCount() - start) > ms)
            return;
    }
}

void TForm1::closeEvent(QCloseEvent *e)
{
    if (!animacja_) {
        QWidget::closeEvent(e);
        return;
    }
    // Closing (also the one a quit request starts) waits for the animation to wind up: the next
    // wait ends it, and its press handler then closes the window.
    e->ignore();
    zakonczenie_ = true;
    if (petlaCzekania_) {
        koniecCzekania_ = KoniecCzekania::Zakonczenie;
        petlaCzekania_->quit();
    }
}

void TForm1::BeginAnimation()
{
    setEnabled(false);
    przeciaganie_ = false; // a drag in the view ends here
    wezel("uklad_koncowy").setMatrix(wezel("uklad_nowy").matrix());
    wezel("uklad_nowy").setMatrix(IdentityMatrix());
    for (const char *n : kEndFrame)
        wezel(n).setVisible(true);
}

void TForm1::EndAnimation()
{
    setEnabled(true);
    for (const char *n : kEndFrame)
        wezel(n).setVisible(false);
    // The whole-degree steps end near the end frame, not on it: the frame takes the end frame's
    // orientation, which the panels still show.
    wezel("uklad_nowy").setMatrix(wezel("uklad_koncowy").matrix());
}

void TForm1::AnimateRotation(Vec3 axis, int angle)
{
    scene::Node &rod = wezel("prosta");
    rod.setUpVector(axis);
    rod.setVisible(true);
    struct Hide {
        scene::Node &rod;
        ~Hide() { rod.setVisible(false); }
    } hide{rod};

    WaitWithMessages(1000);
    const float delta = SignOf(float(angle)) * kDegToRad;
    scene::Node &nowy = wezel("uklad_nowy");
    for (int n = std::abs(angle); n > 0; --n) {
        nowy.setMatrix(NormalizeRows(TurnFrame(nowy.matrix(), axis, -delta)));
        WaitWithMessages(25);
    }
    WaitWithMessages(1000);
}

template <class Animation> void TForm1::animuj(Animation &&animation)
{
    if (animacja_)
        return;
    animacja_ = true;
    zakonczenie_ = false;
    BeginAnimation();
    try {
        struct End {
            TForm1 &form;
            ~End()
            {
                form.EndAnimation();
                form.animacja_ = false;
            }
        } end{*this};
        animation();
    } catch (const AnimationAbort &) {
        // Asked to end: the animation is wound up, nothing is shown.
    }
    // The highlight follows the pointer again.
    pokazPodswietlenie();
    // Nothing is refreshed: the panels keep the values shown before the animation.
    if (zakonczenie_) {
        zakonczenie_ = false;
        close();
    }
}

void TForm1::btnAnimacjaProstaPress(QObject *, Qt::MouseButton, int)
{
    // The stored values, not their two-decimal display; the angle in whole degrees.
    const Vec3 u{ui.prosta_x->Value(), ui.prosta_y->Value(), ui.prosta_z->Value()};
    const int angle = ui.prosta_kat->IntValue();
    animuj([&] { AnimateRotation(u, angle); });
}

void TForm1::btnAnimacjaEulerPress(QObject *Sender, Qt::MouseButton, int)
{
    const bool first = Sender == ui.btnAnimacjaEuler1;
    const int angles[3] = {(first ? ui.euler_a1 : ui.euler_a2)->IntValue(),
                           (first ? ui.euler_b1 : ui.euler_b2)->IntValue(),
                           (first ? ui.euler_c1 : ui.euler_c2)->IntValue()};
    animuj([&] {
        // Each axis is taken when its turn starts: with new axes, the frame's own axis as the
        // earlier turns left it.
        for (int i = 1; i <= 3; ++i)
            AnimateRotation(osKrokuEulera(i), angles[i - 1]);
    });
}
