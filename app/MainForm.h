// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unit MainForm: TForm1, the program's one window. Its controls, their properties and the
// names of the handlers their events go to are stored in the window layout
// (resources/MainForm.ui); the handlers are the public slots below.
#include "form/FormSupport.h"
#include "ui_MainForm.h"

#include "rotation/orientation.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QEventLoop;

namespace platform {
class DisplayModes;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name; `displayModes` the
    // service that switches the display (none: the display is left alone). `scale`: how many
    // times its stored size the layout is drawn; kFitScale fits it to the window wherever the
    // display is not switched to the layout's size (see designScale).
    static constexpr double kFitScale = 0;
    explicit TForm1(const QStringList &arguments = {}, platform::DisplayModes *displayModes = nullptr,
                    double scale = kFitScale, QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 ui;

    // Handlers the layout names that this window does not have (yet): "widget.Event=handler".
    const QStringList &unconnectedEvents() const { return unconnected_; }

    // Whether this window switched the display to the mode that fits the layout.
    bool switchedDisplay() const { return switched_; }
    // The scale the layout is drawn at now: the one asked for; else 1 on a switched display and
    // otherwise min(width / 800, height / 600) of the window.
    double designScale() const { return zoom_ ? zoom_->scale() : 1; }

public slots:
    void FormCreate();
    void FormResize();
    void btnWyjsciePress(QObject *Sender, Qt::MouseButton Button, int Count);
    void viewerAfterRender();

    // ---- Turning the frames: the panels' refresh, manual rotation, direct entry, animations ----
public slots:
    void kombinacjeChange(QObject *Sender);
    void btnWyzerujBazowyPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnWyzerujNowyPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void rotPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void rotRelease(QObject *Sender);
    void rotActivate(QObject *Sender);
    void rotDeactivate(QObject *Sender);
    // The viewer's events carry no sender; the shift state is the modifier keys plus the mouse
    // buttons held.
    void viewerMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons, int X,
                         int Y);
    void viewerMouseMove(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons, int X, int Y);
    void TxxChange(QObject *Sender);
    void prostaChange(QObject *Sender);
    void eulerChange(QObject *Sender);
    void btnAnimacjaProstaPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnAnimacjaEulerPress(QObject *Sender, Qt::MouseButton Button, int Count);

public:
    // Shows everything the panels say about the new frame's orientation (the matrix cells, the
    // line and angle, both Euler sets of the selected case) and enables the animation buttons
    // when there is a turn to animate. Does nothing when called from within itself.
    void OdswiezPanele();
    bool OdswiezanieTrwa() const { return odswiezanie_ != 0; }

    // Axis of Euler step i (1..3) of the selected case in base coordinates; for new axes the
    // new frame's current own axis.
    rotation::Vec3 osKrokuEulera(int i) const;

    // The animations. BeginAnimation disables the window and puts the end frame on the current
    // orientation and the new frame on the base frame; AnimateRotation turns the new frame by
    // `angle` whole degrees about `axis` (base coordinates) with the yellow rod along it and a
    // pause before and after; EndAnimation enables the window and hides the end frame.
    void BeginAnimation();
    void EndAnimation();
    void AnimateRotation(rotation::Vec3 axis, int angle);
    // Keeps the window alive for `ms` milliseconds, measured with platform::tickCount(). A
    // request to end the program (closing the window, a quit signal) ends it at once with the
    // silent abort (equations::SilentAbort), which the animation's press handler discards.
    void WaitWithMessages(std::uint32_t ms);
    bool AnimacjaTrwa() const { return animacja_; }

    // How the waits block: run the event loop until `ms` milliseconds have passed or the
    // program is asked to end. Tests put a function here that advances a fake clock.
    using EventLoopWait = std::function<void(std::uint32_t ms)>;
    void setEventLoopWait(EventLoopWait wait);

public slots:
    // ---- Explanation panels and the description ----
    // The information buttons show their panel over the 3-D view while held.
    void btnInfoKosinusyPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnInfoKosinusyRelease(QObject *Sender);
    void btnInfoProstaPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnInfoProstaRelease(QObject *Sender);
    // Writes the Euler formulas of the selected case at the first press event of a press.
    void btnInfoEulerPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnInfoEulerRelease(QObject *Sender);
    // Shows the description with its cover, or hides both.
    void btnOpisPress(QObject *Sender, Qt::MouseButton Button, int Count);

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Covers the switched output, or else the screen's available area; follows later changes.
    void placeOnScreen();

    QStringList arguments_;
    platform::DisplayModes *displayModes_;
    // Scales the layout for the window's current size (and the screen's pixel ratio), then
    // places it.
    void layOut();

    double askedScale_;
    std::unique_ptr<formsupport::FormZoom> zoom_;
    QStringList unconnected_;
    bool created_ = false;
    bool switched_ = false;
    bool screenFollowed_ = false;

    // ---- Turning the frames ----
    // The scene node of that name (the layout's scene has every node this window asks for).
    scene::Node &wezel(const QString &name) const;
    scene::Node &wezel(const char *name) const { return wezel(QString::fromLatin1(name)); }
    rotation::Vec3 wektorKuli(int px, int py, bool prawyPrzycisk) const;
    void waitInEventLoop(std::uint32_t ms);
    template <class Animation> void animuj(Animation &&animation);

    std::uint8_t odswiezanie_ = 0; // the refresh is running
    int ostatnieX_ = 0, ostatnieY_ = 0; // last mouse position in the viewer
    bool animacja_ = false;
    bool zakonczenie_ = false; // the program was asked to end during an animation
    QEventLoop *petlaCzekania_ = nullptr;
    EventLoopWait eventLoopWait_;
};
