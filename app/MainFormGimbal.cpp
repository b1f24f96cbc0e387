// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the gimbal. The toggle by the Euler panel shows the rings of the selected case around
// the new frame; the view shows them as the gimbal says, with the warning look near and at the
// lock, and the Euler panel says when its first set is locked.
#include "app/MainForm.h"

#include "form/ButtonArt.h"
#include "scene/gimbal.h"

#include <QAccessible>
#include <QKeySequence>

using namespace rotation;

namespace {

// Gives an image button the pictures of another colour, keeping its caption (the layout's scale
// draws them again from the same style).
void setButtonKind(TQimActiveBtn *button, const QString &kind)
{
    buttonart::Style style = buttonart::parseStyle(button->property("ButtonArt").toString());
    if (style.kind == kind)
        return;
    style.kind = kind;
    button->setProperty("ButtonArt", kind + QLatin1Char('|') + style.caption);
    using buttonart::State;
    const qreal dpr = button->devicePixelRatioF();
    button->setImageNormal(buttonart::picture(kind, style.caption, button->size(), State::Normal, dpr));
    button->setImageActive(buttonart::picture(kind, style.caption, button->size(), State::Active, dpr));
    button->setImageDown(buttonart::picture(kind, style.caption, button->size(), State::Down, dpr));
}

// The letters of the axes, for the description.
QString axisName(KodOsi axis)
{
    return QString(QLatin1Char(kLiteryOsi[axis]));
}

} // namespace

void TForm1::prepareGimbal()
{
    const QString key = QKeySequence(Qt::Key_G).toString(QKeySequence::NativeText);
    ui.btnGimbal->setAccessibleName(tr("Pierścienie przegubu"));
    ui.btnGimbal->setProperty("ShortcutText", key);
    ui.btnGimbal->setProperty("Checkable", true);
    ui.btnGimbal->setProperty("Checked", false);
    ui.btnGimbal->setToolTip(tr("Pierścienie przegubu wybranego przypadku w widoku 3-D (klawisz %1)").arg(key));
    gimbal_.setDigits(ui.euler_b1->Digits());
    // The toggle changes what the view's description says too (the session's changes have the
    // panels show it).
    connect(&gimbal_, &Gimbal::changed, this, [this] {
        showGimbal();
        ui.viewer->setSceneDescription(sceneDescription());
    });
}

void TForm1::btnGimbalPress(QObject *, Qt::MouseButton, int)
{
    gimbal_.toggle();
}

void TForm1::showGimbal()
{
    // The toggle: green while the rings are asked for.
    const bool asked = gimbal_.asked();
    if (ui.btnGimbal->property("Checked").toBool() != asked) {
        setButtonKind(ui.btnGimbal, asked ? QStringLiteral("green") : QStringLiteral("blue"));
        ui.btnGimbal->setProperty("Checked", asked);
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(ui.btnGimbal, changed);
            QAccessible::updateAccessibility(&event);
        }
    }

    // The rings: the outer and the inner one show how near the lock their axes are.
    if (gimbal_.visible())
        gimbalNodes_->show(gimbal_.rings(), scene::ringLooks(gimbal_.ringLock()));
    else
        gimbalNodes_->hide();

    // The Euler panel's line: the first set at the lock.
    const bool locked = gimbal_.panelLocked();
    if (locked) {
        const bool sum = gimbal_.panelLock().sense > 0;
        //: One line under the first set's animation button, at most 134 pixels wide: at gimbal lock
        //: only the sum (or the difference, %1) of the first and third angles is fixed.
        ui.lblGimbalLock->setCaption(
            tr("blokada przegubu: %1").arg(sum ? QStringLiteral("α₁+γ₁") : QStringLiteral("α₁−γ₁")));
        const QString full =
            (sum ? tr("Blokada przegubu: osie pierścieni zewnętrznego i wewnętrznego leżą na jednej prostej, więc "
                      "położenie ustala tylko sumę α₁ + γ₁, a nie każdy z tych kątów z osobna.")
                 : tr("Blokada przegubu: osie pierścieni zewnętrznego i wewnętrznego leżą na jednej prostej, więc "
                      "położenie ustala tylko różnicę α₁ − γ₁, a nie każdy z tych kątów z osobna.")) +
            QLatin1Char(' ') +
            tr("Kąt α₁ zostaje taki, jak go podano (albo jaki był), a resztę bierze γ₁; gdy nie podano żadnego, "
               "γ₁ = 0.");
        ui.lblGimbalLock->setToolTip(full);
        ui.lblGimbalLock->setAccessibleDescription(full);
    }
    ui.lblGimbalLock->setVisible(locked);
}

QString TForm1::gimbalDescription() const
{
    if (!gimbal_.visible())
        return {};
    const GimbalRings rings = gimbal_.rings();
    QString text = tr("Widoczne są pierścienie przegubu: zewnętrzny obraca się wokół osi %1, środkowy wokół %2, "
                      "wewnętrzny wokół %3.")
                       .arg(axisName(rings.ring[kOuterRing].axis), axisName(rings.ring[kMiddleRing].axis),
                            axisName(rings.ring[kInnerRing].axis));
    // As the panels state it: an animation passing the lock says nothing.
    const GimbalLock lock = gimbal_.panelLock();
    if (lock.locked)
        text += QLatin1Char(' ') + tr("Przegub jest zablokowany: osie pierścieni zewnętrznego i wewnętrznego "
                                      "leżą na jednej prostej.");
    else if (lock.distance < kGimbalApproach)
        text += QLatin1Char(' ') + tr("Przegub zbliża się do blokady.");
    return text;
}
