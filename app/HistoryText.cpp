// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HistoryText.h"

#include "rotation/numbertext.h"

#include <cmath>

namespace {

// Numbers show the Unicode minus sign U+2212 instead of a hyphen.
const QChar kMinus(0x2212);
const QString kStart = QStringLiteral("T₀");

QString axisName(const HistoryEntry &e)
{
    // The axis index counts from x, so 0, 1, 2 give x, y, z; an own (non-base) axis gets a prime,
    // e.g. axis 1 not base gives y'.
    return QString(QChar(u'x' + e.axis)) + (e.base ? QString() : QStringLiteral("'"));
}

// Parentheses and commas are the equation language's structure: inside a text they are escaped.
QString escaped(const QString &s)
{
    QString r;
    for (QChar c : s) {
        // A backslash is escaped too, so one already in the text is not read as an escape: a(b
        // becomes a\(b.
        if (c == u'(' || c == u')' || c == u'\\')
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

bool turnsAboutLine(const HistoryEntry &e)
{
    // Only drags and arrow-key turns are about a line; factor and factorEquation write every other
    // kind with an axis name.
    return e.kind == HistoryEntry::Kind::Drag || e.kind == HistoryEntry::Kind::KeyTurn;
}

} // namespace

std::vector<HistoryText::Item> HistoryText::productOrder(const TurnHistory &history)
{
    const std::size_t s = history.segmentStart(), p = history.position(), e = history.segmentEnd();
    // Items cover the segment from segmentStart up to segmentEnd; an item is ahead when its index
    // is at or past position. Example: entries 0 and 2 from the left, 1 from the right, s=0, e=3,
    // p=2 give 2 (ahead), 0, T₀, 1.
    std::vector<Item> items;
    // The left factors: the latest turn stands leftmost, and those to be redone further left.
    for (std::size_t i = e; i > s; --i)
        if (history.entry(i - 1).fromLeft())
            items.push_back({int(i - 1), i - 1 >= p});
    items.push_back({-1, false});
    for (std::size_t i = s; i < e; ++i)
        if (!history.entry(i).fromLeft())
            items.push_back({int(i), i >= p});
    return items;
}

std::size_t HistoryText::positionAfter(const TurnHistory &history, const Item &item)
{
    // T₀ maps to the segment's start, entry k to k + 1, the position right after it.
    return item.entry < 0 ? history.segmentStart() : std::size_t(item.entry) + 1;
}

bool HistoryText::marked(const TurnHistory &history, const Item &item)
{
    // T₀ is marked where the frame stands on it: at the start, or when the entry that stated it is
    // the last one.
    return positionAfter(history, item) == history.position();
}

QString HistoryText::separator() const
{
    return QString::fromUtf8(rotation::listSeparator(QString(decimal_).toStdString()));
}

QString HistoryText::number(double v, int decimals, bool fixed) const
{
    // The zeros trimmed off never leave a "−0": decimalText writes zero without a sign.
    QString s = QString::fromStdString(rotation::decimalText(v, decimals, QString(decimal_).toStdString()));
    // Trimming happens only when the decimal separator is present, so 100 keeps its zeros; with a
    // point, 12.50 becomes 12.5 and 3.00 becomes 3.
    if (!fixed && s.contains(decimal_)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(decimal_))
            s.chop(1);
    }
    if (s.startsWith(QLatin1Char('-')))
        s[0] = kMinus;
    return s;
}

QString HistoryText::factor(const TurnHistory &history, const Item &item) const
{
    if (item.entry < 0)
        return kStart;
    const HistoryEntry &e = history.entry(std::size_t(item.entry));
    if (turnsAboutLine(e)) {
        const QString l = number(e.line.x, 2, true) + separator() + number(e.line.y, 2, true) + separator() +
                          number(e.line.z, 2, true);
        // A line's components always keep two decimals and its angle up to one; an axis angle
        // below keeps up to two.
        return QStringLiteral("Rot((%1)%2%3°)").arg(l, separator(), number(e.degrees, 1));
    }
    return QStringLiteral("Rot(%1%2%3°)").arg(axisName(e), separator(), number(e.degrees, 2));
}

QString HistoryText::factorLatex(const TurnHistory &history, const Item &item) const
{
    if (item.entry < 0)
        return QStringLiteral("T_0");
    // Built with a default-constructed HistoryText rather than this one's separator, then turned
    // into LaTeX by replacing the minus sign, Rot( and the degree sign.
    const HistoryText point;
    QString f = point.factor(history, item);
    f.replace(kMinus, QLatin1Char('-'));
    f.replace(QStringLiteral("Rot("), QStringLiteral("\\mathrm{Rot}("));
    f.replace(QStringLiteral("°"), QStringLiteral("^\\circ"));
    return f;
}

QString HistoryText::factorEquation(const TurnHistory &history, const Item &item) const
{
    if (item.entry < 0)
        return QStringLiteral("scale(0.5, down(text(T),text(0)))");
    const HistoryEntry &e = history.entry(std::size_t(item.entry));
    // The separator and the axis factor are escaped because they sit inside text(...), whose
    // parentheses are the language's structure.
    if (turnsAboutLine(e)) {
        // The line as a column beside the words, at the height of the row.
        return QStringLiteral("eq(scale(0.5,text(Rot\\()), matrix(3,1,text(%1),text(%2),text(%3)), "
                              "scale(0.5,text(%4%5°\\))))")
            .arg(number(e.line.x, 2, true), number(e.line.y, 2, true), number(e.line.z, 2, true), escaped(separator()),
                 number(e.degrees, 1));
    }
    return QStringLiteral("scale(0.5,text(%1))").arg(escaped(factor(history, item)));
}

QString HistoryText::product(const TurnHistory &history) const
{
    QStringList factors;
    // Ahead items are left out, so the product holds only the entries applied up to the current
    // position.
    for (const Item &item : productOrder(history))
        if (!item.ahead)
            factors << factor(history, item);
    return QStringLiteral("T = ") + factors.join(QStringLiteral(" · "));
}

QString HistoryText::describe(const HistoryEntry &entry) const
{
    switch (entry.kind) {
    case HistoryEntry::Kind::Steps:
        return entry.base ? tr("obrót wokół osi bazowej %1, mnoży z lewej").arg(axisName(entry))
                          : tr("obrót wokół własnej osi %1, mnoży z prawej").arg(axisName(entry));
    case HistoryEntry::Kind::Drag:
        return tr("przeciągnięcie myszą: obrót wokół prostej, mnoży z lewej");
    case HistoryEntry::Kind::KeyTurn:
        return tr("obrót strzałkami: obrót wokół prostej, mnoży z lewej");
    case HistoryEntry::Kind::Matrix:
        return tr("wpisana macierz");
    case HistoryEntry::Kind::Line:
        return tr("wpisana prosta i kąt");
    case HistoryEntry::Kind::Euler:
        return tr("wpisane kąty Eulera");
    case HistoryEntry::Kind::Reset:
        return tr("wyzerowanie układu nowego");
    }
    // Reached only for a kind value outside the cases above, giving an empty text.
    return {};
}

QString HistoryText::describeStart(const TurnHistory &history) const
{
    // When the history has a start entry, T₀ is described as that entry; otherwise by the fixed
    // phrase.
    if (const HistoryEntry *e = history.startEntry())
        return describe(*e);
    return tr("położenie na początku historii");
}
