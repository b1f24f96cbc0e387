// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameSession.h"

#include "rotation/obroty.h"

#include <algorithm>
#include <cmath>

using namespace rotation;

namespace {

// Turns a frame by theta about one of its own axes (a row of its current matrix).
Matrix4 turnAboutOwnAxis(const Matrix4 &m, int row, double thetaDegrees)
{
    return turnFrameDegrees(m, Vec3{m[row][0], m[row][1], m[row][2]}, -thetaDegrees);
}

// A value as a field of the panels holds it: limited to its range, or wrapped into it by one
// period (the fields' own rule).
double asField(double v, double min, double max, bool wrap)
{
    if (v > max)
        v = wrap ? static_cast<double>(static_cast<long double>(v) - max + min) : max;
    if (v < min)
        v = wrap ? static_cast<double>(static_cast<long double>(max) - (static_cast<long double>(min) - v)) : min;
    return v;
}

// The ranges of the panels' fields: the line's direction, its angle, the Euler angles.
constexpr double kDirectionRange = 1;
constexpr double kAngleRange = 180;

// Two Euler sets within this of each other are the same to well below what the fields show.
constexpr double kSameSetDegrees = 0.005;

} // namespace

FrameSession::FrameSession(QObject *parent)
    : QObject(parent), base_(startBaseFrame()), new_(IdentityMatrix()), end_(IdentityMatrix()),
      animated_(IdentityMatrix())
{
    computePanels();
}

Matrix4 FrameSession::startBaseFrame()
{
    Matrix4 m = IdentityMatrix();
    m = turnAboutOwnAxis(m, 0, -90);
    m = turnAboutOwnAxis(m, 2, -90);
    m = turnAboutOwnAxis(m, 1, 20);
    m = turnAboutOwnAxis(m, 2, -20);
    const Vec3 y = unitVector(Vec3{m[1][0], m[1][1], m[1][2]});
    const Vec3 z = unitVector(Vec3{m[2][0], m[2][1], m[2][2]});
    const Vec3 x = CrossProduct(y, z);
    const Vec3 rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        m[r][0] = rows[r].x;
        m[r][1] = rows[r].y;
        m[r][2] = rows[r].z;
    }
    return m;
}

void FrameSession::tell(Changes what)
{
    if (what)
        emit changed(what);
}

void FrameSession::computePanels(std::optional<double> enteredFirstAngle)
{
    // At gimbal lock the sets keep the first angle entered, or else the one shown before.
    std::optional<double> firstAngle = enteredFirstAngle;
    if (!firstAngle && !values_.identity)
        firstAngle = values_.euler1[0];
    PanelValues w = computePanelValues(new_, Tkombinacja(case_), oldAxes_, firstAngle);
    // The matrix element behind a cell whose shown value changes takes the value shown (clamped).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (w.T[i][j] != shownCells_[i][j]) {
                shownCells_[i][j] = w.T[i][j];
                new_[j][i] = w.T[i][j];
            }
    w.line = {asField(w.line.x, -kDirectionRange, kDirectionRange, false),
              asField(w.line.y, -kDirectionRange, kDirectionRange, false),
              asField(w.line.z, -kDirectionRange, kDirectionRange, false)};
    w.angle = asField(w.angle, -kAngleRange, kAngleRange, false);
    for (double *set : {w.euler1, w.euler2})
        for (int k = 0; k < 3; ++k)
            set[k] = asField(set[k], -kAngleRange, kAngleRange, true);
    // What the user entered stays as entered.
    const double *v = enteredValues_;
    switch (entered_) {
    case Entered::None:
        break;
    case Entered::Line:
        w.line = {v[0], v[1], v[2]};
        w.angle = v[3];
        break;
    case Entered::FirstSet:
    case Entered::SecondSet: {
        auto *set = entered_ == Entered::FirstSet ? w.euler1 : w.euler2;
        auto *other = entered_ == Entered::FirstSet ? w.euler2 : w.euler1;
        // The other set shows the other description: where the solution in its place is the set
        // entered, the one in the entered set's place.
        if (rotation::sameEulerSet(other, v, kSameSetDegrees))
            std::copy(set, set + 3, other);
        std::copy(v, v + 3, set);
        break;
    }
    }
    values_ = w;
}

void FrameSession::enter(Entered fields, std::initializer_list<double> values)
{
    entered_ = fields;
    std::copy(values.begin(), values.end(), enteredValues_);
}

void FrameSession::setCase(int combination, bool oldAxes)
{
    if (combination == case_ && oldAxes == oldAxes_)
        return;
    if (caseFixed()) {
        tell(Case);
        return;
    }
    case_ = combination;
    oldAxes_ = oldAxes;
    // A set entered for another case describes another orientation in this one.
    if (entered_ != Entered::Line)
        enter(Entered::None);
    computePanels();
    tell(Case | Panels);
}

Vec3 FrameSession::eulerStepAxis(int step) const
{
    return rotation::eulerStepAxis(Tkombinacja(case_), oldAxes_, step, shownNewFrame());
}

bool FrameSession::apply(const Turn &turn)
{
    Changes what;
    const bool applied = applyTurn(turn, what);
    tell(what);
    return applied;
}

bool FrameSession::applyTurn(const Turn &turn, Changes &what)
{
    // An entry in a value panel: the answer being entered turns nothing; where the task fixes the
    // frame, the panels show the fixed frame again.
    const auto entry = [&](Panel panel) {
        if (panelState(panel) == PanelState::Answer)
            return false;
        if (newFrameFixed()) {
            what |= Panels;
            return false;
        }
        return true;
    };
    Matrix4 &frame = turn.kind == Turn::Kind::Trackball && turn.base ? base_ : new_;
    const Matrix4 before = new_;
    switch (turn.kind) {
    case Turn::Kind::ResetBase:
        base_ = startBaseFrame();
        break;
    case Turn::Kind::ResetNew:
        if (newFrameFixed())
            return false;
        new_ = IdentityMatrix();
        break;
    case Turn::Kind::Step: {
        if (newFrameFixed())
            return false;
        Vec3 axis{};
        (turn.axis == 0 ? axis.x : turn.axis == 1 ? axis.y : axis.z) = 1;
        if (!turn.base)
            axis = TransformDirection(axis, new_);
        new_ = NormalizeRows(turnFrameDegrees(new_, axis, -turn.angle));
        break;
    }
    case Turn::Kind::Trackball: {
        // A task that fixes the new frame leaves only the view to turn.
        if (!turn.base && newFrameFixed())
            return false;
        // The left drag turns the new frame inside the base frame: the vectors in base coordinates.
        const auto inFrame = [&](Vec3 v) { return turn.base ? v : TransformDirection(v, InverseMatrix(base_)); };
        const Vec3 u = inFrame(turn.from), w = inFrame(turn.to);
        Vec3 axis = CrossProduct(u, w);
        const double c = double(AngleCosine(u, w));
        const double theta = double(ArcCos(c));
        // The same direction (a move to the same pixel): nothing to turn.
        if ((axis == Vec3{} && !(c < 0)) || !std::isfinite(theta))
            return false;
        // Exactly opposite, both on the screen plane outside the ball: the half turn about the line
        // of sight, which is what the neighbouring moves tend to.
        if (axis == Vec3{})
            axis = inFrame(Vec3{0, 0, 1});
        frame = NormalizeRows(TurnFrame(frame, axis, -theta));
        break;
    }
    case Turn::Kind::Matrix:
        if (!entry(Panel::Matrix))
            return false;
        new_ = turn.matrix;
        break;
    case Turn::Kind::Line: {
        if (!entry(Panel::Line))
            return false;
        const std::optional<Matrix4> m = orientationFromLine(turn.from, turn.angle);
        if (!m) {
            // No line, no turn: the orientation stays. On the base orientation (shown as the line
            // 0, 0, 0) the entered angle stays on the panel, so that a direction can follow it;
            // otherwise the panel shows the orientation again.
            if (!onBase())
                what |= Panels;
            return false;
        }
        new_ = *m;
        enter(Entered::Line, {turn.from.x, turn.from.y, turn.from.z, turn.angle});
        break;
    }
    case Turn::Kind::Euler:
        if (!entry(Panel::Euler))
            return false;
        new_ = orientationFromEuler(Tkombinacja(case_), oldAxes_, turn.euler[0], turn.euler[1], turn.euler[2]);
        enter(turn.set == 1 ? Entered::SecondSet : Entered::FirstSet, {turn.euler[0], turn.euler[1], turn.euler[2]});
        break;
    case Turn::Kind::History:
        // Back or forth to where the entries left the new frame, exactly as it was then. The
        // animation draws the frame from elsewhere, and a task that fixes the frame has no entries.
        if (animating_ || newFrameFixed() || turn.position > history_.size() || turn.position == history_.position())
            return false;
        new_ = history_.frameAt(turn.position);
        history_.moveTo(turn.position);
        enter(Entered::None);
        computePanels();
        what |= Frames | Panels | History;
        return true;
    }
    // Any other turn of the new frame: the panels show it in their usual form. The base frame's
    // turns leave the new frame as it stands in it.
    const bool baseOnly = turn.kind == Turn::Kind::ResetBase || (turn.kind == Turn::Kind::Trackball && turn.base);
    if (!baseOnly && turn.kind != Turn::Kind::Line && turn.kind != Turn::Kind::Euler)
        enter(Entered::None);
    // At gimbal lock the sets keep the first angle just entered.
    computePanels(turn.kind == Turn::Kind::Euler ? std::optional<double>(turn.euler[0]) : std::nullopt);
    what |= Frames | Panels;
    // Every change of the new frame is an entry of the history (the base frame is the view's).
    if (new_ != before) {
        history_.record(turn, before, new_);
        what |= History;
    }
    return true;
}

FrameSession::PanelState FrameSession::panelState(Panel panel) const
{
    if (!exercises_ || exercises_->currentChecked || exercises_->over || panel == Panel::Matrix)
        return PanelState::Values;
    // An Euler or line task takes its answer in its own panel and hides the other one: the line,
    // the quaternion (which goes with it) and the Euler angles each tell the orientation.
    switch (exercises_->task().kind) {
    case TaskKind::Reach:
        return PanelState::Values;
    case TaskKind::Euler:
        return panel == Panel::Euler ? PanelState::Answer : PanelState::Hidden;
    case TaskKind::Line:
        return panel == Panel::Line ? PanelState::Answer : PanelState::Hidden;
    }
    return PanelState::Values;
}

calc::Output FrameSession::output() const
{
    calc::Output o;
    o.values = values_;
    // A line entered at any length leaves as its unit vector, which is what the forms take.
    if (entered_ == Entered::Line)
        o.values.line = unitVector(values_.line);
    o.caseName = calc::outputCaseName(Tkombinacja(case_), oldAxes_);
    // What an exercise hides until its check never leaves the window.
    o.line = !valuesHidden(Panel::Line);
    o.euler = !valuesHidden(Panel::Euler);
    return o;
}

// ---- animations ----

int FrameSession::wholeDegrees(double degrees)
{
    // The default rounding mode rounds ties to even.
    const long double r = std::nearbyint(static_cast<long double>(degrees));
    return std::isnan(r) ? 0 : int(r);
}

void FrameSession::beginAnimation()
{
    animating_ = true;
    eulerProgress_ = {};
    end_ = new_;
    animated_ = IdentityMatrix();
    endVisible_ = true;
    tell(Frames | Animation);
}

void FrameSession::animationStep(Vec3 axis, double radians)
{
    animated_ = NormalizeRows(TurnFrame(animated_, axis, -radians));
    if (eulerProgress_.step > 0)
        eulerProgress_.turned[eulerProgress_.step - 1] += RadToDeg(radians);
    tell(Frames);
}

void FrameSession::beginEulerStep(int step)
{
    if (animating_ && step >= 1 && step <= 3)
        eulerProgress_.step = step;
}

void FrameSession::showRod(Vec3 axis)
{
    rodAxis_ = axis;
    rodVisible_ = true;
    tell(Rod);
}

void FrameSession::hideRod()
{
    rodVisible_ = false;
    tell(Rod);
}

void FrameSession::endAnimation()
{
    // The whole-degree steps end near the end frame, not on it: the frame is drawn where it is,
    // on the end frame, which the panels still show.
    animating_ = false;
    eulerProgress_ = {};
    endVisible_ = false;
    tell(Frames | Animation);
}

// ---- exercises ----

bool FrameSession::newFrameFixed() const
{
    // A reaching task's frame stays as it was judged while its verdict is shown.
    return exercises_ && !exercises_->over &&
           (exercises_->task().kind != TaskKind::Reach || exercises_->currentChecked);
}

bool FrameSession::caseFixed() const
{
    return exercises_ && !exercises_->over && exercises_->task().kind == TaskKind::Euler;
}

void FrameSession::startExercises(std::uint64_t seed, int count)
{
    if (animating_)
        return;
    endExercises();
    saved_ = {base_, new_, case_, oldAxes_, history_};
    Exercises e;
    e.seed = seed;
    e.tasks = drawTaskSet(seed, count);
    exercises_ = std::move(e);
    putUpTask();
}

// Puts the current task up: the frames and the case it needs.
void FrameSession::putUpTask()
{
    Exercises &e = *exercises_;
    const Task &z = e.task();
    e.currentChecked = false;
    e.verdict = {};
    const bool reach = z.kind == TaskKind::Reach;
    new_ = reach ? IdentityMatrix() : z.matrix;
    enter(Entered::None);
    end_ = z.matrix;
    endVisible_ = reach;
    Changes what = Frames | Panels | Exercise | TaskStarted | History;
    if (z.kind == TaskKind::Euler && (case_ != int(z.kombinacja) || oldAxes_ != z.wgStarych)) {
        case_ = int(z.kombinacja);
        oldAxes_ = z.wgStarych;
        what |= Case;
    }
    computePanels();
    // Undo never goes back past the task: what came before it would tell its answer.
    history_.restart(new_);
    tell(what);
}

void FrameSession::checkAnswer(const Answer &answer)
{
    if (!exercises_ || exercises_->over || exercises_->currentChecked)
        return;
    Exercises &e = *exercises_;
    const Task &z = e.task();
    switch (z.kind) {
    case TaskKind::Reach:
        e.verdict = judgeReach(z, new_);
        break;
    case TaskKind::Euler:
        // Fields left blank are no angles, as blank direction fields are no line.
        e.verdict = answer.eulerBlank ? Verdict{}
                                      : judgeEuler(z, answer.euler[0], answer.euler[1], answer.euler[2], answer.digits);
        break;
    case TaskKind::Line:
        e.verdict = judgeLine(z, answer.line, answer.lineAngle, answer.digits);
        break;
    }
    e.right += e.verdict.right ? 1 : 0;
    ++e.checked;
    e.currentChecked = true;
    // The answer: the hidden values come back, now showing the task's orientation.
    Changes what = Frames | Panels | Exercise;
    const bool revealed = z.kind != TaskKind::Reach && new_ != z.matrix;
    if (revealed) {
        new_ = z.matrix;
        enter(Entered::None);
    }
    computePanels();
    if (revealed) {
        history_.restart(new_);
        what |= History;
    }
    tell(what);
}

void FrameSession::nextTask()
{
    if (!exercises_ || !exercises_->currentChecked || exercises_->over)
        return;
    Exercises &e = *exercises_;
    if (e.current + 1 < e.tasks.size()) {
        ++e.current;
        putUpTask();
        return;
    }
    e.over = true;
    tell(Exercise);
}

void FrameSession::endExercises()
{
    if (!exercises_)
        return;
    exercises_.reset();
    endVisible_ = false;
    base_ = saved_.base;
    new_ = saved_.newFrame;
    enter(Entered::None);
    const bool caseChanged = case_ != saved_.eulerCase || oldAxes_ != saved_.oldAxes;
    case_ = saved_.eulerCase;
    oldAxes_ = saved_.oldAxes;
    // The history before the set comes back with the frame it ended on.
    history_ = std::move(saved_.history);
    saved_.history.restart(IdentityMatrix());
    computePanels();
    tell(Frames | Panels | Exercise | History | (caseChanged ? Changes(Case) : Changes()));
}
