// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text form of a formula, for reading aloud: what a screen reader says for an equation
// control. "eq( symb(a), text( = arctg2 ), fraq( eq(down(text(o),text(z))), eq(...) ) )" reads
// "alfa równa się arctg2 z o z i a z" ("alpha equals atan2 of o z and a z" in English).
//
// Symbols are named (a: alfa, b: beta, g: gamma, q: theta, ...), subscripts follow their base,
// a fraction reads "X przez Y", a root "pierwiastek z X", a superscript "X do potęgi Y", a matrix
// row by row. The words are translatable in the context "equations". Malformed text gives what
// was read before the fault.
#include <QString>
#include <QStringList>

namespace equations {

QString SpokenText(const QStringList &descriptionLines);

// Registers with Qt what assistive technologies read of an equation control (TDrawEquation):
// static text named by the text form of its formula (once; later calls do nothing).
void installAccessibility();

} // namespace equations
