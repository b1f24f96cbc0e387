// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Gimbal.h"

#include "rotation/panel_values.h"

using namespace rotation;

Gimbal::Gimbal(const FrameSession &session, QObject *parent) : QObject(parent), session_(session) {}

void Gimbal::setAsked(bool asked)
{
    // Returns early when nothing changes, so changed() is emitted only on a real change of the
    // toggle; setDigits does the same with the digits.
    if (asked == asked_)
        return;
    asked_ = asked;
    emit changed();
}

void Gimbal::setDigits(int digits)
{
    if (digits == digits_)
        return;
    digits_ = digits;
    emit changed();
}

bool Gimbal::visible() const
{
    // Unlike panelLocked, this also needs the toggle on; the other two conditions are the same.
    return asked_ && session_.caseSelected() && !session_.valuesHidden(FrameSession::Panel::Euler);
}

std::array<double, 3> Gimbal::angles() const
{
    if (session_.animating()) {
        const FrameSession::EulerProgress &p = session_.eulerProgress();
        // A step above zero takes the angles the Euler animation has turned so far; any other
        // animation state derives them from the frame now shown, through the selected case and the
        // old axes.
        if (p.step > 0)
            return {p.turned[0], p.turned[1], p.turned[2]};
        // Another animation: the frame as drawn, as the panel would give it.
        const PanelValues w =
            computePanelValues(session_.shownNewFrame(), Tkombinacja(session_.eulerCase()), session_.oldAxes());
        return {w.euler1[0], w.euler1[1], w.euler1[2]};
    }
    const double *set = session_.panelValues().euler1;
    return {set[0], set[1], set[2]};
}

GimbalRings Gimbal::rings() const
{
    const std::array<double, 3> a = angles();
    return gimbalRings(Tkombinacja(session_.eulerCase()), session_.oldAxes(), a[0], a[1], a[2]);
}

GimbalLock Gimbal::ringLock() const
{
    // Tests only the middle angle, at the panel's number of decimals; panelLock does the same with
    // the panel's first set, which does not follow an animation.
    return gimbalLock(Tkombinacja(session_.eulerCase()), session_.oldAxes(), angles()[1], digits_);
}

GimbalLock Gimbal::panelLock() const
{
    return gimbalLock(Tkombinacja(session_.eulerCase()), session_.oldAxes(), session_.panelValues().euler1[1], digits_);
}

bool Gimbal::panelLocked() const
{
    return session_.caseSelected() && !session_.valuesHidden(FrameSession::Panel::Euler) && panelLock().locked;
}
