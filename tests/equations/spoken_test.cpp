// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of formulas that screen readers read.
#include "equations/SpokenEquation.h"

#include <gtest/gtest.h>

namespace {

TEST(SpokenEquation, FormulasReadAsWords)
{
    struct Case {
        QStringList lines;
        const char *spoken;
    } const cases[] = {
        // An Euler formula as the program writes it: atan2 with its two arguments.
        {{"eq( scale(0.7, symb(a)), scale(0.5, text( = arctg2 )), fraq(eq(down(text(o),text(z))),"
          "eq(down(text(a),text(z))) ))"},
         "alfa równa się arctg2 z o z i a z"},
        {{"eq(", " down(symb(b), text(1)),", " text(=)", ")"}, "beta 1 równa się"},
        {{"eq( text(Rot\\(x,), symb(q), text(\\) = ) )"}, "Rot x theta równa się"},
        {{"eq( fraq(text(1), text(2)), root(text(x)), up(text(e), text(2)) )"},
         "1 przez 2 pierwiastek z x e do potęgi 2"},
        {{"matrix(2,2, text(1), eq(text( -sin), symb(q)), text(0), text(1))"},
         "macierz 2 na 2: wiersz 1: 1, minus sin theta; wiersz 2: 0, 1"},
        // Malformed text: what was read before the fault.
        {{"eq( text(a), bogus(b) )"}, "a"},
        {{"eq( text(a)"}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(equations::SpokenText(c.lines).toStdString(), c.spoken) << c.lines.join(QString()).toStdString();
}

} // namespace
