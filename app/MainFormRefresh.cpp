// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the window follows the session (the scene's frames, the panels, the selected case), and
// the entry of values into the panels (matrix cells, line and angle, Euler angles, the Euler
// case) goes to it.
#include "app/MainForm.h"

#include <QScopedValueRollback>

#include <algorithm>

using namespace rotation;
using Panel = FrameSession::Panel;
using PanelState = FrameSession::PanelState;

namespace {

// What a field holds, as the decimal it shows: its value is single precision, the number entered
// (typed, stepped or dragged to) is the one with the field's decimals.
double entered(const TQimSpin *field)
{
    return static_cast<double>(fieldValue(field->Value(), field->Digits()));
}

} // namespace

void TForm1::showSession(FrameSession::Changes what)
{
    showFrames(what);
    if (what & FrameSession::Case)
        showCase();
    if (what & FrameSession::TaskStarted)
        blankTaskFields();
    if (what & FrameSession::Exercise)
        showExercise();
    if (what & FrameSession::Panels)
        showPanels();
    showGimbal();
    if (what & FrameSession::History)
        showHistory();
}

void TForm1::showFrames(FrameSession::Changes what)
{
    if (what & FrameSession::Frames) {
        nodes_.base->setMatrix(session_.baseFrame());
        nodes_.newFrame->setMatrix(session_.shownNewFrame());
        nodes_.endFrame->setMatrix(session_.endFrame());
        for (scene::Node *part : nodes_.endFrameAxes)
            part->setVisible(session_.endFrameVisible());
    }
    if (what & FrameSession::Rod) {
        if (session_.rodVisible())
            nodes_.rod->setUpVector(session_.rodAxis());
        nodes_.rod->setVisible(session_.rodVisible());
    }
}

void TForm1::showCase()
{
    {
        const QScopedValueRollback<bool> showing(showing_, true);
        ui.kombinacje->setKombinacja(session_.eulerCase());
        ui.kombinacje->setWgStarych(session_.oldAxes());
    }
    describeExplanations();
}

void TForm1::blankTaskFields()
{
    const QScopedValueRollback<bool> showing(showing_, true);
    for (const Panel panel : {Panel::Line, Panel::Euler}) {
        const bool hidden = session_.valuesHidden(panel);
        for (TQimSpin *s : fields_.of(panel)) {
            if (hidden)
                s->setValue(0);
            s->setBlank(hidden);
        }
    }
}

void TForm1::showPanels()
{
    if (showing_)
        return;
    const QScopedValueRollback<bool> showing(showing_, true);
    const PanelValues &w = session_.panelValues();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            fields_.cells[i][j]->setValue(w.T[i][j]);

    const bool turned = !session_.onBase() && session_.animationsAllowed();
    for (QWidget *b : {ui.btnAnimacjaProsta, ui.btnAnimacjaEuler1, ui.btnAnimacjaEuler2})
        b->setEnabled(turned);

    // A panel that takes an exercise's answer keeps what the student entered; a hidden one shows
    // and holds nothing.
    const auto show = [this](Panel panel, std::initializer_list<double> values) {
        const PanelState state = session_.panelState(panel);
        if (state == PanelState::Answer)
            return;
        const std::vector<TQimSpin *> fields = fields_.of(panel);
        auto value = values.begin();
        for (TQimSpin *field : fields) {
            field->setValue(state == PanelState::Values ? *value++ : 0.0);
            field->setBlank(state == PanelState::Hidden);
        }
    };
    show(Panel::Line, {w.line.x, w.line.y, w.line.z, w.angle});
    show(Panel::Euler, {w.euler1[0], w.euler1[1], w.euler1[2], w.euler2[0], w.euler2[1], w.euler2[2]});

    ui.viewer->setSceneDescription(sceneDescription());
}

void TForm1::kombinacjeChange(QObject *)
{
    if (showing_)
        return;
    session_.setCase(ui.kombinacje->Kombinacja(), ui.kombinacje->WgStarych());
}

void TForm1::TxxChange(QObject *Sender)
{
    // Cell Tij is element M[j-1][i-1]: the matrix cells' columns are the frame matrix's rows.
    if (showing_)
        return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Sender == fields_.cells[i][j]) {
                Matrix4 m = session_.newFrame();
                m[j][i] = entered(fields_.cells[i][j]);
                session_.apply(Turn::stated(m));
                return;
            }
}

void TForm1::prostaChange(QObject *)
{
    if (showing_)
        return;
    session_.apply(Turn::line({entered(fields_.line[0]), entered(fields_.line[1]), entered(fields_.line[2])},
                              entered(fields_.lineAngle)));
}

void TForm1::eulerChange(QObject *Sender)
{
    if (showing_)
        return;
    // The set the changed field belongs to; the other one is not read.
    const TQimSpin *const *second = fields_.euler[1];
    const int k = std::find(second, second + 3, Sender) != second + 3 ? 1 : 0;
    TQimSpin *const *set = fields_.euler[k];
    session_.apply(Turn::eulerSet(entered(set[0]), entered(set[1]), entered(set[2]), k));
}

void TForm1::setOrientation(const calc::GivenOrientation &orientation)
{
    if (orientation.kombinacja)
        session_.setCase(int(*orientation.kombinacja), orientation.wgStarych);
    // Angles entered: the panels keep the first one at gimbal lock, as after an entry in the panel.
    if (orientation.euler && orientation.kombinacja)
        session_.apply(Turn::eulerSet((*orientation.euler)[0], (*orientation.euler)[1], (*orientation.euler)[2]));
    else
        session_.apply(Turn::stated(orientation.matrix));
}
