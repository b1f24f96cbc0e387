// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history's product written out: the factors in the order they multiply, each entry as the
// program's equation language draws it and in words for assistive technologies, e.g.
//     T = Rot(z, 30°) · Rot(x, −15°) · T₀ · Rot(y', 40°)
// Numbers take the desktop's decimal separator, as the panels do; with a decimal comma the
// arguments are separated by a semicolon.
#include "app/TurnHistory.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class HistoryText {
    Q_DECLARE_TR_FUNCTIONS(HistoryText)
public:
    // One factor of the product at the history's position, in the order of multiplication: an
    // entry's turn (`entry`), or T₀ (`entry` < 0). The entries ahead of the position (undone, to
    // be redone) stand where they will multiply.
    struct Item {
        int entry = -1;
        bool ahead = false;
    };
    static std::vector<Item> productOrder(const TurnHistory &history);
    // The history's position after the item: where a click on it goes.
    static std::size_t positionAfter(const TurnHistory &history, const Item &item);
    // The item the frame stands at: the entry undo takes back (the last one applied), if it is in
    // the product, or T₀ where the frame stands on it (nothing applied since it).
    static bool marked(const TurnHistory &history, const Item &item);

    explicit HistoryText(QChar decimalSeparator = QLatin1Char('.')) : decimal_(decimalSeparator) {}

    // "Rot(z, 30°)", "Rot(y', −40°)", "Rot(l, 12.5°)" with the line's components; "T₀".
    QString factor(const TurnHistory &history, const Item &item) const;
    // The same in LaTeX, its numbers with a point: "\mathrm{Rot}(z, 30^\circ)", "T_0".
    QString factorLatex(const TurnHistory &history, const Item &item) const;
    // The same in the equation language, for a row of the product.
    QString factorEquation(const TurnHistory &history, const Item &item) const;
    // The whole product at the position (the entries ahead left out): "T = … · T₀ · …".
    QString product(const TurnHistory &history) const;
    // What an entry is, in words: "oś bazowa z, z lewej", "przeciągnięcie", "wpisana macierz", ...
    QString describe(const HistoryEntry &entry) const;
    // What T₀ is: the entry that stated it, or where the history began (in words).
    QString describeStart(const TurnHistory &history) const;

    // A number as the strip writes it: at most `decimals` decimals (trailing zeros dropped unless
    // `fixed`), the minus sign, the desktop's separator.
    QString number(double v, int decimals, bool fixed = false) const;

private:
    QString separator() const;
    QChar decimal_;
};
