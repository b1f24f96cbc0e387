// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FrameSession: the state the window shows and the rules that change it, without any widget.
// It owns the base, new and end frames, the selected Euler case, the animation's frames, the
// exercise set, and the panel values worked out from the new frame. Every turn of a frame goes
// through apply(), which changes the state and tells the views once (changed()).
#include "app/TurnHistory.h"
#include "calc/formats.h"
#include "rotation/tasks.h"
#include "rotation/orientation.h"
#include "rotation/panel_values.h"

#include <QFlags>
#include <QObject>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

// What was done to the frames: one value per user action that turns a frame.
struct Turn {
    enum class Kind : std::uint8_t {
        ResetBase, // the base frame back to its start-up orientation
        ResetNew, // the new frame back onto the base frame
        Step, // a step of `angle` degrees about axis `axis` of the base frame (`base`) or the new frame's own
        Trackball, // the drag from `from` to `to` (trackball vectors in scene coordinates): the new frame, or
                   // with `base` the base frame (the whole scene)
        Matrix, // the new frame stated as `matrix`
        Line, // the new frame as the base turned by `angle` degrees about the line `from`
        Euler, // the new frame as the base turned by the Euler angles `euler` of the selected case, entered
               // in the panel's set `set` (0: the first, 1: the second)
        History, // the new frame back where the history's entries up to `position` left it (undo, redo)
    };
    Kind kind = Kind::ResetNew;
    int axis = 0; // 0, 1, 2 for X, Y, Z
    bool base = false;
    double angle = 0;
    rotation::Vec3 from{}, to{};
    double euler[3] = {};
    int set = 0;
    rotation::Matrix4 matrix{};
    // The moves of one drag carry the same non-zero number: the history keeps them as one entry.
    // A trackball turn without one is a key's.
    std::uint32_t gesture = 0;
    std::size_t position = 0;

    static Turn resetBase() { return {.kind = Kind::ResetBase}; }
    static Turn resetNew() { return {.kind = Kind::ResetNew}; }
    static Turn step(int axis, bool aboutBaseAxis, double degrees)
    {
        return {.kind = Kind::Step, .axis = axis, .base = aboutBaseAxis, .angle = degrees};
    }
    static Turn trackball(rotation::Vec3 from, rotation::Vec3 to, bool wholeScene, std::uint32_t gesture = 0)
    {
        return {.kind = Kind::Trackball, .base = wholeScene, .from = from, .to = to, .gesture = gesture};
    }
    static Turn stated(const rotation::Matrix4 &m) { return {.kind = Kind::Matrix, .matrix = m}; }
    static Turn line(rotation::Vec3 direction, double degrees)
    {
        return {.kind = Kind::Line, .angle = degrees, .from = direction};
    }
    static Turn eulerSet(double alpha, double beta, double gamma, int set = 0)
    {
        return {.kind = Kind::Euler, .euler = {alpha, beta, gamma}, .set = set};
    }
    static Turn historyTo(std::size_t position) { return {.kind = Kind::History, .position = position}; }
};

class FrameSession : public QObject {
    Q_OBJECT
public:
    // The three value panels, and what the running task makes of each.
    enum class Panel : std::uint8_t { Matrix, Line, Euler };
    enum class PanelState : std::uint8_t {
        Values, // shows the new frame's values
        Answer, // takes the answer: its fields start blank and keep what is entered
        Hidden, // out of sight: its fields are blank and hold nothing
    };

    // What a change touched.
    enum Change : unsigned {
        Frames = 1, // a frame matrix or the end frame
        Panels = 2, // the panel values (also when they are to be shown again unchanged)
        Case = 4, // the selected Euler case
        Exercise = 8, // the exercise set: its task, score, answer or end
        TaskStarted = 16, // a task has just been put up: its answer fields start blank
        Animation = 32, // an animation began or ended
        Rod = 64, // the rod came or went
        History = 128, // the history of the new frame's turns: an entry, the position, a new start
    };
    Q_DECLARE_FLAGS(Changes, Change)

    // The exercise set under way.
    struct Exercises {
        std::uint64_t seed = 0;
        std::vector<rotation::Task> tasks;
        std::size_t current = 0;
        int right = 0, checked = 0;
        bool currentChecked = false; // the current task's answer was checked
        bool over = false; // the set is over, the score is shown
        rotation::Verdict verdict; // on the current task's answer, once checked
        const rotation::Task &task() const { return tasks[current]; }
    };

    // An answer as entered, and the decimals its fields show.
    struct Answer {
        rotation::Vec3 line{};
        double lineAngle = 0;
        double euler[3] = {};
        bool eulerBlank = false; // none of the Euler answer's fields was filled in: no answer
        rotation::FieldDigits digits;
    };

    explicit FrameSession(QObject *parent = nullptr);

    // ---- the frames ----
    // The start-up orientation of the base frame: Z up on the screen, Y to the right, X towards
    // the viewer.
    static rotation::Matrix4 startBaseFrame();
    const rotation::Matrix4 &baseFrame() const { return base_; }
    // The new frame's orientation in the base frame.
    const rotation::Matrix4 &newFrame() const { return new_; }
    // Where the new frame is drawn: during an animation, where the animation has taken it.
    const rotation::Matrix4 &shownNewFrame() const { return animating_ ? animated_ : new_; }
    // The dashed end frame: the target of an animation or of a task.
    const rotation::Matrix4 &endFrame() const { return end_; }
    bool endFrameVisible() const { return endVisible_; }
    // The yellow rod along the axis of the animation's turn under way.
    bool rodVisible() const { return rodVisible_; }
    rotation::Vec3 rodAxis() const { return rodAxis_; }

    // ---- the Euler case ----
    int eulerCase() const { return case_; }
    bool oldAxes() const { return oldAxes_; }
    // A case is selected (1..12; a selector may have none yet).
    bool caseSelected() const { return case_ >= 1 && case_ <= 12; }
    // Selects the case, unless the running task fixes it (the views are then told the case
    // again).
    void setCase(int combination, bool oldAxes);
    // Axis of Euler step i (1..3) of the selected case in base coordinates; for new axes the
    // shown new frame's current own axis.
    rotation::Vec3 eulerStepAxis(int step) const;

    // ---- turns ----
    // Applies the turn and tells the views once; false when the rules refuse it. A task that
    // fixes the new frame refuses every turn of it (an entry in a value panel then has the
    // panels shown again), and an entry into the panel that takes the answer turns nothing.
    bool apply(const Turn &turn);

    // ---- the history ----
    // Every change of the new frame, as entries. A set of exercises has a history of its own, which
    // starts anew with each task; the one before comes back when the set ends.
    const TurnHistory &history() const { return history_; }
    // Takes back the last entry, or applies the next one again; false when there is none (or
    // nothing may turn the new frame).
    bool undo() { return history_.canUndo() && apply(Turn::historyTo(history_.position() - 1)); }
    bool redo() { return history_.canRedo() && apply(Turn::historyTo(history_.position() + 1)); }

    // ---- the panels ----
    // Everything the panels show for the new frame and the case, as their fields hold it. The
    // line and angle, or the Euler set, that the user entered last keep the values entered (they
    // describe the frame they made as well as the usual form does) until something else turns
    // the new frame or, for a set, the case changes: entered one field after another, each field
    // goes with the others as entered. The other set follows the frame.
    const rotation::PanelValues &panelValues() const { return values_; }
    // Which values the panels hold as entered.
    enum class Entered : std::uint8_t { None, Line, FirstSet, SecondSet };
    Entered entered() const { return entered_; }
    // The new frame lies on the base frame (its diagonal is exactly 1): nothing to animate.
    bool onBase() const { return values_.identity; }
    PanelState panelState(Panel panel) const;
    // The values the panel holds are not shown: nothing may copy or read them out either.
    bool valuesHidden(Panel panel) const { return panelState(panel) != PanelState::Values; }
    // The state that leaves the window by copying; every copy is written from it.
    calc::Output output() const;

    // ---- animations ----
    // Animations replay the values a task hides: none while a set runs.
    bool animationsAllowed() const { return !exercises_; }
    bool animating() const { return animating_; }
    // An angle of the panels in the whole degrees an animation turns by: rounded to the nearest,
    // ties to even, as the fields round it.
    static int wholeDegrees(double degrees);
    // The end frame goes onto the new frame's orientation, and the new frame is drawn from the
    // base frame until endAnimation.
    void beginAnimation();
    // Turns the drawn new frame by `radians` about `axis` (base coordinates).
    void animationStep(rotation::Vec3 axis, double radians);
    // The Euler animation's progress: the step under way (1..3; 0: no Euler animation) and the
    // degrees each step has turned the drawn frame so far.
    struct EulerProgress {
        int step = 0;
        double turned[3] = {};
    };
    const EulerProgress &eulerProgress() const { return eulerProgress_; }
    // The Euler animation begins its step `step` (1..3): the animation's turns are that step's.
    void beginEulerStep(int step);
    void showRod(rotation::Vec3 axis);
    void hideRod();
    // The new frame is drawn where it is again; the panels never changed.
    void endAnimation();

    // ---- exercises ----
    const Exercises *exercises() const { return exercises_ ? &*exercises_ : nullptr; }
    // Starts a set of `count` tasks drawn from `seed` (ending a running one first); what the
    // frames and the case were comes back when the set ends. Nothing during an animation.
    void startExercises(std::uint64_t seed, int count);
    void endExercises();
    // Judges the answer (a reaching task: the new frame) and reveals the task's values.
    void checkAnswer(const Answer &answer);
    // The next task, or the score once the last one is checked.
    void nextTask();
    // The task fixes the new frame (a reaching task once its answer is checked, until the next
    // task: the verdict is on the frame as it stands): no input may turn it.
    bool newFrameFixed() const;
    // An Euler task fixes its case, and its answer is entered as the first set: the second set
    // takes nothing.
    bool caseFixed() const;

signals:
    void changed(FrameSession::Changes what);

private:
    // Works out the panel values for the new frame; each matrix element whose shown (clamped)
    // value changed is stored as shown.
    // enteredFirstAngle: the first Euler angle just entered, which the sets keep at gimbal lock.
    void computePanels(std::optional<double> enteredFirstAngle = std::nullopt);
    // The values the panels keep as entered (none: all show the new frame in their usual form).
    void enter(Entered fields, std::initializer_list<double> values = {});
    void tell(Changes what);
    bool applyTurn(const Turn &turn, Changes &what);
    void putUpTask();

    rotation::Matrix4 base_, new_, end_, animated_;
    bool endVisible_ = false;
    bool rodVisible_ = false;
    rotation::Vec3 rodAxis_{};
    bool animating_ = false;
    EulerProgress eulerProgress_;
    int case_ = 7;
    bool oldAxes_ = true;
    rotation::PanelValues values_;
    Entered entered_ = Entered::None;
    double enteredValues_[4] = {}; // the line's direction and angle, or a set's three angles
    double shownCells_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    struct Saved {
        rotation::Matrix4 base, newFrame;
        int eulerCase = 7;
        bool oldAxes = true;
        TurnHistory history;
    };
    TurnHistory history_;
    std::optional<Exercises> exercises_;
    Saved saved_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FrameSession::Changes)
