// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unit MainForm: TForm1, the program's one window. Its controls, their properties and the
// names of the handlers their events go to are stored in the window layout
// (resources/MainForm.ui); the handlers are the public slots below.
#include "form/FormParts.h"
#include "form/FormSupport.h"
#include "ui_MainForm.h"

#include "app/FrameSession.h"
#include "app/Gimbal.h"
#include "app/StepButtons.h"
#include "calc/calc.h"
#include "calc/formats.h"
#include "rotation/orientation.h"
#include "scene/programscene.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class OtherToolsPanel;
class QAction;
class QEventLoop;
class QMenu;

// The silent abort of an animation: a wait raises it when the program is asked to end, it unwinds
// the animation, and the animation's press handler discards it without a word.
struct AnimationAbort final {};

class AnimationTimeline;

namespace platform {
class DisplayModes;
}
namespace scene {
class GimbalNodes;
}

// The value panels' fields by role.
struct PanelFields {
    TQimSpin *cells[3][3] = {}; // cells[i][j] shows T(i+1)(j+1)
    TQimSpin *line[3] = {};
    TQimSpin *lineAngle = nullptr;
    TQimSpin *euler[2][3] = {}; // the first and the second set
    // Every field of a panel, in reading order.
    std::vector<TQimSpin *> of(FrameSession::Panel panel) const
    {
        switch (panel) {
        case FrameSession::Panel::Matrix:
            return {cells[0][0], cells[0][1], cells[0][2], cells[1][0], cells[1][1],
                    cells[1][2], cells[2][0], cells[2][1], cells[2][2]};
        case FrameSession::Panel::Line:
            return {line[0], line[1], line[2], lineAngle};
        case FrameSession::Panel::Euler:
            return {euler[0][0], euler[0][1], euler[0][2], euler[1][0], euler[1][1], euler[1][2]};
        }
        return {};
    }
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name; `displayModes` the
    // service that switches the display (none: the display is left alone). `scale`: how many
    // times its stored size the layout is drawn (at most what the window holds); kFitScale fits
    // it to the window wherever the display is not switched to the layout's size (see
    // designScale).
    static constexpr double kFitScale = 0;
    explicit TForm1(const QStringList &arguments = {}, platform::DisplayModes *displayModes = nullptr,
                    double scale = kFitScale, QWidget *parent = nullptr);
    ~TForm1() override;

    // The 3-D view.
    scene::Viewer *viewer() const { return ui.viewer; }

    // Handlers the layout names that this window does not have (yet): "widget.Event=handler".
    const QStringList &unconnectedEvents() const { return unconnected_; }

    // Whether this instance holds a switched display: it switched the display for its run and
    // gives the earlier mode back at its end. False with --keep-display, on Wayland, where the
    // display already fits or cannot switch, and when another instance holds the switch: the
    // window then fills the screen as it is.
    bool holdsSwitchedDisplay() const { return switched_; }
    // The scale the layout is drawn at now: the one asked for, as far as the window holds it
    // (at most min(width / 800, height / 600) of the window); else 1 on a switched display and
    // otherwise min(width / 800, height / 600).
    double designScale() const { return zoom_ ? zoom_->scale() : 1; }

public slots:
    void FormCreate();
    void FormResize();
    void btnWyjsciePress(QObject *Sender, Qt::MouseButton Button, int Count);
    void viewerAfterRender();
    // The view could make no OpenGL context and draws a simpler picture: it says so, and so does
    // one line on the standard error.
    void viewerOpenGlMissing();

    // ---- Turning the frames: the panels, manual rotation, direct entry, animations ----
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
    // An arrow key in the 3-D view: a small trackball step from the view's middle (x to the right,
    // y down), of the new frame or, with Shift, of the whole scene.
    void viewerArrowStep(int dx, int dy, bool wholeScene);
    void TxxChange(QObject *Sender);
    void prostaChange(QObject *Sender);
    void eulerChange(QObject *Sender);
    void btnAnimacjaProstaPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnAnimacjaEulerPress(QObject *Sender, Qt::MouseButton Button, int Count);

public:
    // The state the window shows, and its rules. Every input goes to it; the window shows what
    // it says.
    FrameSession &session() { return session_; }
    const FrameSession &session() const { return session_; }

    // Shows the session's panel values (the matrix cells, the line and angle, both Euler sets of
    // the selected case) as the running task lets each panel show them, and enables the
    // animation buttons when there is a turn to animate. Does nothing when called from within
    // the showing of the session (a control's change event).
    void showPanels();
    // The window is writing the session's state into its controls: their change events are its
    // own, not input.
    bool isShowing() const { return showing_; }

    // The animations. BeginAnimation disables the window and puts the end frame on the current
    // orientation and the new frame on the base frame; AnimateRotation plays a timeline in real
    // time (the one a recording steps): the given one, or one turn of `angle` whole degrees about
    // `axis` (base coordinates) with the yellow rod along it and a pause before and after;
    // EndAnimation enables the window and hides the end frame.
    void BeginAnimation();
    void EndAnimation();
    void AnimateRotation(rotation::Vec3 axis, int angle);
    void AnimateRotation(AnimationTimeline &timeline);
    // Keeps the window alive for `ms` milliseconds, measured with platform::tickCount(). A
    // request to end the program (closing the window, a quit signal), or undo, redo or a click on a
    // history entry, ends it at once with the silent abort (AnimationAbort), which the animation's
    // press handler discards (and then does what was asked).
    void WaitWithMessages(std::uint32_t ms);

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

    // ---- Exercises ----
    // "Ćwiczenia" starts a set with a random seed, or ends the running one; the strip's buttons
    // check the answer, move on to the next task and end the set.
    void btnCwiczeniaPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnSprawdzPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnDalejPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnKoniecCwPress(QObject *Sender, Qt::MouseButton Button, int Count);

public:
    // ---- The keyboard and assistive technologies ----
    // The button a shortcut key presses (the key with Shift and Control as given), or nullptr.
    // X, Y, Z turn the new frame about its own axes, plus; with Shift, minus. With Alt the same
    // about the base frame's axes. R resets the new frame, Ctrl+R the base frame; G shows or hides the gimbal.
    TQimActiveBtn *shortcutButton(int key, Qt::KeyboardModifiers modifiers) const;
    // The description of the 3-D view that assistive technologies read: the new frame's
    // orientation as the panels state it.
    QString sceneDescription() const;

public:
    // ---- Copy and export ----
    // The session's state as the clipboard gets it in a format; plain text is in the program's
    // language with the numbers as the panels show them.
    QString copyText(calc::Format format) const;
    // The quaternion alone, scalar part first.
    QString quaternionText() const;
    // Put these texts on the clipboard. Ctrl+C copies the plain text (a control that edits text
    // keeps its own Ctrl+C); a right click on a value panel offers every form.
    void copy(calc::Format format);
    void copyQuaternion();
    QMenu *copyMenu() const { return copyMenu_; }

    // The 3-D view as it is drawn now, at twice the view's device pixels.
    QImage viewImage() const;
    // Saves it as PNG, whole (see WholeFile); false when the file cannot be written, with the
    // reason in `why`; an earlier file is then kept.
    bool saveView(const QString &file, QString *why = nullptr) const;
    // Ctrl+S: asks for the file with the standard dialog and saves the view there.
    void saveViewAs();

    // Puts the new frame into a given orientation (for euler, with its case in the selector).
    void setOrientation(const calc::GivenOrientation &orientation);

    // ---- Other tools ----
    // The panel over the view that writes the current rotation as other tools write it (made when
    // first opened), and the Euler panel's menu entry that opens it (Ctrl+T opens or closes it).
    OtherToolsPanel *otherToolsPanel() const { return toolsPanel_; }
    QAction *otherToolsAction() const { return toolsAction_; }
    // Opens it over the view with the focus on its first line; not while a task hides the values
    // or the description is open.
    void openOtherTools();
    void closeOtherTools();
    // ---- The history of the turns ----
    // Ctrl+Z takes back the last entry, Ctrl+Shift+Z and Ctrl+Y apply the next one again. During
    // an animation (the window is disabled, its shortcuts with it) the keys and a click on an
    // entry end the animation first.
    void undo();
    void redo();
    void goToHistory(std::size_t position);
    // The history written out as the panels' copies are, in a format: each factor's matrix in
    // the order they multiply, and their product.
    QString historyText(calc::Format format) const;
    void copyHistory(calc::Format format);

public slots:
    // "Historia" shows the strip with the product of the turns over the view, or hides it.
    void btnHistoriaPress(QObject *Sender, Qt::MouseButton Button, int Count);

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    // While the description is open Tab and Shift+Tab pass over the controls it covers.
    bool focusNextPrevChild(bool next) override;

private:
    // Whether the open description's cover hides the widget (the title row stays in sight).
    bool underDescription(const QWidget *w) const;
    // Covers the switched output, or else the screen's available area; follows later changes.
    void placeOnScreen();
    // Asks the window manager to keep the window above the others exactly while this instance
    // holds a switched display (once the window manager has given the window the focus).
    void keepAboveWhileSwitched();
    // The copy and save keys and the value panels' menu.
    void createCopying();
    QMenu *copyMenu_ = nullptr;
    // The menu entry and the key of the other tools' panel; the panel follows the session.
    void createOtherTools();
    void showOtherTools(FrameSession::Changes what);
    void fillOtherTools();
    void placeOtherTools();
    OtherToolsPanel *toolsPanel_ = nullptr;
    QAction *toolsAction_ = nullptr;
    QPointer<QWidget> focusBeforeTools_; // where the focus goes back to when the panel closes
    // The undo and redo keys, the strip's clicks and copies.
    void createHistory();
    void showHistory();
    // Undo and redo by their keys, and a click on the strip, while an animation runs (true: taken).
    bool historyKeyDuringAnimation(QEvent *e);
    bool historyClickDuringAnimation(QObject *watched, QEvent *e);

    QStringList arguments_;
    platform::DisplayModes *displayModes_;
    // Scales the layout for the window's current size (and the screen's pixel ratio), then
    // places it (unless `apply` is false: the caller places it next). A scale asked for that the
    // window cannot hold is lowered to the largest that fits.
    void layOut(bool apply = true);
    // One line on the standard error when the layout is drawn at a lower scale than asked for.
    void noteLoweredScale();
    double notedScale_ = 0;

    double askedScale_;
    std::unique_ptr<formsupport::FormZoom> zoom_;
    // The panels the layout builds when first shown (the explanations, the description, the
    // exercise strip), or in the idle time after the first frame, and what the window does once
    // one is built.
    formsupport::FormParts *parts_ = nullptr;
    void partBuilt(QWidget *container, const QStringList &unconnected);
    QStringList unconnected_;
    bool created_ = false;
    bool switched_ = false;
    bool screenFollowed_ = false;
    bool aboveWatched_ = false;
    Ui::TForm1 ui;

    // ---- Showing the session ----
    FrameSession session_;
    bool showing_ = false; // the window writes the session's state into its controls
    // Shows what changed: the one place the scene and the controls follow the session.
    void showSession(FrameSession::Changes what);
    // The scene's frames, end frame and rod.
    void showFrames(FrameSession::Changes what);
    // The selected case in the selector.
    void showCase();
    // The fields of the answer and of the hidden panel start blank (and hold nothing that
    // would tell).
    void blankTaskFields();
    // The scene nodes the session moves, found once.
    scene::FrameNodes nodes_;
    PanelFields fields_;

    // ---- Turning the frames ----
    // The step buttons in the order of kStepButtons, and the entry of a sender among them.
    TQimActiveBtn *stepButtons_[std::size(kStepButtons)] = {};
    const StepButton *stepOf(const QObject *sender) const;
    rotation::Vec3 trackballVector(int px, int py, bool rightButton) const;
    // One trackball step from one view position to another: the new frame, or (right button) the
    // whole scene; `gesture`: the drag it belongs to (0: a key's step).
    void trackballStep(int x0, int y0, int x1, int y1, bool rightButton, std::uint32_t gesture);
    // Names, descriptions, tooltips and shortcuts for the keyboard and assistive technologies.
    void prepareAccessibility();
    // The names of the controls inside the parts, as far as they are built (again after each).
    void namePartControls();
    static void installAccessibility();
    void describeExplanations();
    void waitInEventLoop(std::uint32_t ms);
    template <class Animation> void animate(Animation &&animation);

    // The axes' own colours (as the scene was built) and the highlight of the step button
    // under the pointer, set again at the end of an animation.
    void rememberAxisColours();
    void restoreAxisColours();
    void showHighlight();

    int lastX_ = 0, lastY_ = 0; // last mouse position in the viewer
    bool dragging_ = false; // a drag started by a press in the viewer that this window took
    std::uint32_t drag_ = 0; // the number of the drag under way
    // The axes' rods and tips by frame (base: 1), axis and part (tip: 1), and their own colours.
    scene::Node *axisNodes_[2][3][2] = {};
    scene::Color axisColours_[2][3][2] = {};
    bool quitRequested_ = false; // the program was asked to end during an animation
    // Undo, redo or a history entry asked for during an animation: the animation ends at once
    // (the frame comes to rest where the panels show it), then the action is done.
    void stopAnimationThen(std::function<void()> action);
    std::function<void()> afterAnimation_;
    // Why the nested loop of the wait under way ended: its time was up, the program was asked to
    // end, or the animation is to stop (set by whoever ends it; none of them: the application's
    // loops were told to exit).
    enum class WaitEnd { Running, TimeUp, Quit, Stop };
    WaitEnd waitEnd_ = WaitEnd::Running;
    QEventLoop *waitLoop_ = nullptr;
    EventLoopWait eventLoopWait_;

    // ---- Exercises ----
    // The strip's texts and which controls can be used, for the state of the set.
    void showExercise();
    // Which of the strip's buttons "Sprawdź" and "Dalej" are shown; the focus follows.
    void showExerciseButtons(bool check, bool next);
    TQimActiveBtn *heldShortcut_ = nullptr; // the button held by a shortcut key
    int shortcutKey_ = 0;
    // Lets go of the button a shortcut key holds, as the key's release would. The window also
    // does it when it loses the focus or is hidden: the release then goes to another window or
    // to none, and the button would go on repeating.
    void releaseShortcut();

public slots:
    // ---- The gimbal ----
    // "Przeguby" (and the key G) shows or hides the gimbal rings of the selected case.
    void btnGimbalPress(QObject *Sender, Qt::MouseButton Button, int Count);

public:
    // Whether the rings are asked for and where they stand.
    Gimbal &gimbal() { return gimbal_; }
    const Gimbal &gimbal() const { return gimbal_; }

private:
    // The rings in the view, the toggle's look and the Euler panel's lock line, as the session and
    // the gimbal say.
    void showGimbal();
    // The toggle's names and shortcut, and the gimbal's rounding and changes.
    void prepareGimbal();
    // What the view's description says of the rings: whether they are shown and whether the
    // panel's first set is at the lock (or near it).
    QString gimbalDescription() const;
    Gimbal gimbal_{session_};
    std::unique_ptr<scene::GimbalNodes> gimbalNodes_;
};
