// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GifMenu: the menu of the three ANIMACJA buttons. A right click (or the menu key) on one offers
// "Nagraj jako GIF…", which asks for a file with the standard dialog and records that button's
// animation of the session there, off screen, with the gimbal's rings where the window shows them:
// the window shows the same as before. A progress dialog shows how far the recording is and can
// stop it; a note says when the file is written, and a message box why it could not be. A right
// click never starts the animation itself.
#include "app/AnimationTimeline.h"

#include <QObject>
#include <QString>

class Gimbal;
class QMenu;
class QWidget;

class GifMenu : public QObject {
    Q_OBJECT
public:
    // The buttons of the line's animation and of the first and second Euler set's.
    GifMenu(QWidget *window, FrameSession &session, const Gimbal &gimbal, QWidget *lineButton, QWidget *firstSetButton,
            QWidget *secondSetButton);

    QMenu *menu() const { return menu_; }
    // Records the animation into `file`, a frame at a time from the event loop, with a window-modal
    // progress dialog meanwhile (its button stops the recording and leaves the file as it was); a
    // note (non-modal, "gifSavedNote") says when it is written. False when it is not: stopped, or
    // (with a message box naming the file and the reason) when the file cannot be written.
    bool record(AnimationTimeline::Kind kind, const QString &file);
    // Asks for the file, then records.
    void recordAs(AnimationTimeline::Kind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The button whose menu closed shows the pointer's leaving it, where the pointer went while the
    // menu held it.
    void settleButton();

    QWidget *window_;
    FrameSession &session_;
    const Gimbal &gimbal_;
    QWidget *buttons_[3];
    QMenu *menu_;
    AnimationTimeline::Kind chosen_ = AnimationTimeline::Kind::Line;
};
