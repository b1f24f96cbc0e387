// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: exercises. A set of tasks drawn from a seed; each task shows an orientation and hides
// what the student is to find, the strip over the view checks the answer, reveals the hidden
// values and counts the score.
#include "app/MainForm.h"

#include "platform/system.h"

#include <QRandomGenerator>

namespace {

using namespace rotation;

const QColor kRight(0, 224, 0);
const QColor kWrong(255, 64, 64);
const QColor kNeutral(192, 192, 192);

QString degrees(double value)
{
    return platform::decimalText(value, 1) + QChar(0x00B0);
}

} // namespace

void TForm1::btnCwiczeniaPress(QObject *, Qt::MouseButton, int)
{
    if (session_.exercises())
        session_.endExercises();
    else
        session_.startExercises(QRandomGenerator::global()->bounded(1000000u), kDefaultTaskCount);
}

void TForm1::btnKoniecCwPress(QObject *, Qt::MouseButton, int)
{
    session_.endExercises();
}

void TForm1::btnSprawdzPress(QObject *, Qt::MouseButton, int)
{
    // A value answer is judged as precisely as its fields show it.
    FrameSession::Answer a;
    a.line = {fields_.line[0]->Value(), fields_.line[1]->Value(), fields_.line[2]->Value()};
    a.lineAngle = fields_.lineAngle->Value();
    a.eulerBlank = true;
    for (int k = 0; k < 3; ++k) {
        a.euler[k] = fields_.euler[0][k]->Value();
        a.eulerBlank = a.eulerBlank && fields_.euler[0][k]->Blank();
    }
    a.digits.direction = fields_.line[0]->Digits();
    a.digits.lineAngle = fields_.lineAngle->Digits();
    a.digits.euler = fields_.euler[0][0]->Digits();
    session_.checkAnswer(a);
}

void TForm1::btnDalejPress(QObject *, Qt::MouseButton, int)
{
    session_.nextTask();
}

// The strip's texts and which controls can be used, for the state of the set.
void TForm1::showExercise()
{
    using Panel = FrameSession::Panel;
    using PanelState = FrameSession::PanelState;
    const FrameSession::Exercises *c = session_.exercises();
    const bool fixed = session_.newFrameFixed();

    // Where the task fixes the new frame, nothing may turn it or write its matrix: the step
    // buttons and the reset go away meanwhile (a disabled button would look the same). The
    // animations would replay the values a task hides: no set shows them.
    for (QWidget *w : {static_cast<QWidget *>(ui.Panel2), static_cast<QWidget *>(ui.Panel6),
                       static_cast<QWidget *>(ui.btnWyzerujNowy)})
        w->setVisible(!fixed);
    for (QWidget *w : {ui.btnAnimacjaProsta, ui.btnAnimacjaEuler1, ui.btnAnimacjaEuler2})
        w->setVisible(session_.animationsAllowed());
    for (TQimSpin *cell : fields_.of(Panel::Matrix))
        cell->setEnabled(!fixed);
    // An Euler task fixes its case, and its answer is entered as the first set. The fields of a
    // hidden panel take nothing either (an entry would show in them).
    ui.kombinacje->setEnabled(!session_.caseFixed());
    const bool lineHidden = session_.panelState(Panel::Line) == PanelState::Hidden;
    const bool eulerHidden = session_.panelState(Panel::Euler) == PanelState::Hidden;
    for (TQimSpin *s : fields_.of(Panel::Line))
        s->setEnabled(!lineHidden);
    for (int set = 0; set < 2; ++set)
        for (TQimSpin *s : fields_.euler[set])
            s->setEnabled(!eulerHidden && !(set == 1 && session_.caseFixed()));
    // The panel that would give the answer away stays hidden until the check.
    ui.Panel3->setVisible(!lineHidden);
    ui.Panel5->setVisible(!eulerHidden);

    if (!c) {
        ui.panCwiczenia->hide();
        return;
    }
    if (ui.panCwiczenia->isHidden()) {
        ui.panCwiczenia->show();
        ui.panCwiczenia->raise();
    }
    ui.lblCwWynik->setCaption(tr("Ziarno %1 · wynik %2/%3").arg(c->seed).arg(c->right).arg(c->checked));
    if (c->over) {
        ui.lblCwZadanie->setCaption(tr("Koniec zestawu: %1 z %2 dobrze").arg(c->right).arg(c->tasks.size()));
        showExerciseButtons(false, false);
        ui.lblCwOcena->setFontColor(kNeutral);
        ui.lblCwOcena->setCaption(tr("Ten sam zestaw: ziarno %1").arg(c->seed));
        return;
    }
    const Task &z = c->task();
    QString task;
    switch (z.kind) {
    case TaskKind::Reach:
        task = tr("Ustaw układ");
        break;
    case TaskKind::Euler:
        task = tr("Podaj kąty Eulera");
        break;
    case TaskKind::Line:
        task = tr("Podaj prostą i kąt");
        break;
    }
    ui.lblCwZadanie->setCaption(tr("%1/%2: %3").arg(c->current + 1).arg(c->tasks.size()).arg(task));
    showExerciseButtons(!c->currentChecked, c->currentChecked);
    if (!c->currentChecked) {
        ui.lblCwOcena->setFontColor(kNeutral);
        ui.lblCwOcena->setCaption(z.kind == TaskKind::Reach   ? tr("na układ końcowy (kreskowy)")
                                  : z.kind == TaskKind::Euler ? tr("wpisz α₁, β₁, γ₁")
                                                              : tr("wpisz prostą i kąt θ"));
        return;
    }
    // The verdict, and for a reaching task missed, the turns that reach it.
    const bool right = c->verdict.right;
    QString verdict = right ? tr("Dobrze") : tr("Źle");
    verdict += c->verdict.error            ? tr(", błąd %1").arg(degrees(*c->verdict.error))
               : z.kind == TaskKind::Euler ? tr(": brak kątów")
                                           : tr(": brak prostej");
    if (z.kind == TaskKind::Reach && !right) {
        QStringList steps;
        for (const ElementaryTurn &o : z.steps)
            steps << QStringLiteral("%1%2 %3%4")
                         .arg(QLatin1Char(kLiteryOsi[o.axis]))
                         .arg(o.oldAxes ? QString() : QStringLiteral("'"))
                         .arg(o.degrees > 0 ? QStringLiteral("+") : QString())
                         .arg(o.degrees);
        verdict += QStringLiteral(": ") + steps.join(QStringLiteral(", "));
    }
    ui.lblCwOcena->setFontColor(right ? kRight : kWrong);
    ui.lblCwOcena->setCaption(verdict);
}

void TForm1::showExerciseButtons(bool check, bool next)
{
    // The two buttons take each other's place. The one that comes is shown before the other goes,
    // and the focus moves from the one to the other: passed on along the chain it would land on
    // "Zakończ", where a second press ends the set. With neither left (the set is over) the window
    // keeps the focus, so that no key ends the set with its score by chance.
    TQimActiveBtn *const buttons[] = {ui.btnSprawdz, ui.btnDalej};
    const bool shown[] = {check, next};
    QWidget *const focus = focusWidget();
    for (int i = 0; i < 2; ++i)
        if (shown[i])
            buttons[i]->show();
    for (int i = 0; i < 2; ++i)
        if (!shown[i] && buttons[i] == focus) {
            QWidget *instead = shown[1 - i] ? static_cast<QWidget *>(buttons[1 - i]) : this;
            instead->setFocus(Qt::OtherFocusReason);
        }
    for (int i = 0; i < 2; ++i)
        if (!shown[i])
            buttons[i]->hide();
}
