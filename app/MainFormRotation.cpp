// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: turning the frames by hand: the reset buttons, the twelve rotation buttons with the
// highlight of their axis, and the trackball drag in the 3-D view.
#include "app/MainForm.h"

#include <cmath>

namespace {

using namespace rotation;

constexpr scene::Color kHighlight{1, 1, 0, 1};

// The scene nodes of an axis: its rod and its tip.
QString axisNode(bool base, int axis, bool tip)
{
    return QLatin1String(base ? "osbazowa" : "osnowa") + QLatin1Char("XYZ"[axis]) +
           (tip ? QStringLiteral("s") : QString());
}

// The shift state is exactly one mouse button: no key, no other button.
bool exactly(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, Qt::MouseButton button)
{
    return modifiers == Qt::NoModifier && buttons == Qt::MouseButtons(button);
}

} // namespace

const StepButton *TForm1::stepOf(const QObject *sender) const
{
    for (std::size_t i = 0; i < std::size(kStepButtons); ++i)
        if (sender && sender == stepButtons_[i])
            return &kStepButtons[i];
    return nullptr;
}

void TForm1::btnWyzerujBazowyPress(QObject *, Qt::MouseButton, int)
{
    session_.apply(Turn::resetBase());
}

void TForm1::btnWyzerujNowyPress(QObject *, Qt::MouseButton, int)
{
    session_.apply(Turn::resetNew());
}

void TForm1::rotPress(QObject *Sender, Qt::MouseButton Button, int Count)
{
    auto *btn = qobject_cast<TQimActiveBtn *>(Sender);
    const StepButton *step = stepOf(Sender);
    if (!btn || !step || session_.newFrameFixed())
        return;
    // One step at once, one after 200 ms, then 20 a second while held.
    if (Count == 2)
        btn->setInterval(50);
    session_.apply(Turn::step(step->axis, step->base, double(step->sign) * (Button == Qt::LeftButton ? 1.0 : 5.0)));
}

void TForm1::rotRelease(QObject *Sender)
{
    if (auto *btn = qobject_cast<TQimActiveBtn *>(Sender))
        btn->setInterval(200);
}

void TForm1::rotDeactivate(QObject *)
{
    // Nothing changes colour during an animation: its end sets the highlight (showHighlight).
    if (session_.animating())
        return;
    restoreAxisColours();
}

void TForm1::rotActivate(QObject *Sender)
{
    if (session_.animating())
        return;
    restoreAxisColours();
    if (const StepButton *step = stepOf(Sender))
        for (scene::Node *n : axisNodes_[step->base][step->axis])
            n->setFrontDiffuse(kHighlight);
}

void TForm1::rememberAxisColours()
{
    // The scene as built holds the axes' own colours.
    for (int base = 0; base < 2; ++base)
        for (int axis = 0; axis < 3; ++axis)
            for (int tip = 0; tip < 2; ++tip) {
                scene::Node *n = ui.viewer->node(axisNode(base, axis, tip));
                Q_ASSERT(n);
                axisNodes_[base][axis][tip] = n;
                axisColours_[base][axis][tip] = n->frontDiffuse();
            }
}

void TForm1::restoreAxisColours()
{
    for (int base = 0; base < 2; ++base)
        for (int axis = 0; axis < 3; ++axis)
            for (int tip = 0; tip < 2; ++tip)
                axisNodes_[base][axis][tip]->setFrontDiffuse(axisColours_[base][axis][tip]);
}

void TForm1::showHighlight()
{
    // The step button under the pointer, if any, as its enter and leave events left it.
    for (TQimActiveBtn *btn : stepButtons_)
        if (btn->underMouse()) {
            rotActivate(btn);
            return;
        }
    rotDeactivate(nullptr);
}

void TForm1::viewerMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons, int X, int Y)
{
    lastX_ = X;
    lastY_ = Y;
    dragging_ = true;
    // Its moves make one entry of the history (a key's step has no number).
    if (++drag_ == 0)
        ++drag_;
}

Vec3 TForm1::trackballVector(int px, int py, bool rightButton) const
{
    // A ball of radius r around the middle of the view (in the layout's pixels, so it grows
    // with the layout); a point outside it lies flat on the screen plane. In scene coordinates,
    // which are the screen's.
    const long double r = (rightButton ? 230 : 150) * (long double)designScale();
    // The middle in whole pixels (the halves rounded towards zero).
    const int cx = ui.viewer->width() / 2, cy = ui.viewer->height() / 2;
    Vec3 v;
    v.x = double((px - cx) / r);
    v.y = double((cy - py) / r);
    const double d = v.x * v.x + v.y * v.y;
    v.z = d < 1 ? double(std::sqrt(1.0L - d)) : 0.0;
    return v;
}

void TForm1::viewerMouseMove(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons, int X, int Y)
{
    // One step per move event, from the last handled position to this one: moves that the
    // window system merged still turn the whole way the pointer went.
    // Only a press that this window took starts a drag: a button held since a press that went
    // elsewhere (or was dropped during an animation) turns nothing.
    if (Buttons == Qt::NoButton)
        dragging_ = false;
    const bool left = exactly(Modifiers, Buttons, Qt::LeftButton);
    const bool right = exactly(Modifiers, Buttons, Qt::RightButton);
    if (dragging_ && (left || right))
        trackballStep(lastX_, lastY_, X, Y, right, drag_);
    lastX_ = X;
    lastY_ = Y;
}

void TForm1::trackballStep(int x0, int y0, int x1, int y1, bool rightButton, std::uint32_t gesture)
{
    session_.apply(Turn::trackball(trackballVector(x0, y0, rightButton), trackballVector(x1, y1, rightButton),
                                   rightButton, gesture));
}

void TForm1::viewerArrowStep(int dx, int dy, bool wholeScene)
{
    // Eight pixels from the middle of the ball: about 3 degrees for the new frame, 2 for the scene.
    constexpr int kStep = 8;
    const int cx = ui.viewer->width() / 2, cy = ui.viewer->height() / 2;
    trackballStep(cx, cy, cx + dx * kStep, cy + dy * kStep, wholeScene, 0);
}
