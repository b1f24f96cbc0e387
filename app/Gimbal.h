// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gimbal: the rings of the selected Euler case that the 3-D view may show around the new frame,
// without any widget. Whether they are asked for is kept while the program runs; where they stand
// and whether they are locked follow the session: the first Euler set of the panel, and during the
// Euler animation the angles its steps have turned so far.
#include "app/FrameSession.h"
#include "rotation/gimbal.h"

#include <QObject>

#include <array>

class Gimbal : public QObject {
    Q_OBJECT
public:
    explicit Gimbal(const FrameSession &session, QObject *parent = nullptr);

    // The rings are asked for (the toggle).
    bool asked() const { return asked_; }
    void setAsked(bool asked);
    void toggle() { setAsked(!asked_); }

    // How many decimals the Euler panel shows its angles with: the lock is where the panel shows
    // the singular middle angle.
    void setDigits(int digits);
    int digits() const { return digits_; }

    // The rings are in the view: asked for, a case is selected, and the Euler panel shows its
    // values (an exercise that hides them, or takes them as its answer, hides the rings until the
    // check: they would tell them).
    bool visible() const;

    // The angles of the Euler steps 1..3 the rings stand at: the panel's first set; during the
    // Euler animation the angles turned so far; during another animation the first set of the
    // frame as drawn.
    std::array<double, 3> angles() const;
    rotation::GimbalRings rings() const;
    // The lock of the rings as they stand.
    rotation::GimbalLock ringLock() const;

    // The Euler panel's first set is at the lock, as the panel shows it (false where the panel
    // shows no values, or no case is selected).
    bool panelLocked() const;
    // The lock of the panel's first set.
    rotation::GimbalLock panelLock() const;

signals:
    // The toggle or the digits changed (the session tells its own changes).
    void changed();

private:
    const FrameSession &session_;
    bool asked_ = false;
    int digits_ = 0;
};
