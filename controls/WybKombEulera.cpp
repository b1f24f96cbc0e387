// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/WybKombEulera.h"

#include "platform/fontheight.h"

#include "rotation/obroty.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TWyborKombinacjiEulera::TWyborKombinacjiEulera(QWidget *parent) : QWidget(parent) {}

void TWyborKombinacjiEulera::setKombinacja(int k)
{
    if (k < 1 || k > 12 || k == kombinacja_)
        return;
    kombinacja_ = k;
    update();
    emit OnChange(this);
}

void TWyborKombinacjiEulera::setWgStarych(bool s)
{
    if (s == wgStarych_)
        return;
    wgStarych_ = s;
    update();
    emit OnChange(this);
}

QRect TWyborKombinacjiEulera::CellRect(int kombinacja, bool wgStarych) const
{
    const int cw = width() / 2;
    const int ch = height() / 12;
    return QRect(wgStarych ? 0 : cw, (kombinacja - 1) * ch, cw, ch);
}

void TWyborKombinacjiEulera::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(p.font());
    // New-axes column first, then the old-axes column; rows 1 to 12.
    for (const bool starych : {false, true}) {
        for (int k = 1; k <= 12; ++k) {
            const QRect cell = CellRect(k, starych);
            if (cell.isEmpty())
                continue;
            const bool selected = starych == wgStarych_ && k == kombinacja_;
            const QColor fill = selected ? QColor(0, 0, 255) : QColor(0, 0, 0);
            const QColor text = selected ? QColor(255, 255, 0) : QColor(255, 255, 255);
            const QString name =
                QString::fromStdString(rotation::nazwa_kombinacji(rotation::Tkombinacja(k), starych));
            // Centred across (the trailing blank of an old-axes name counts), top-aligned.
            const int left = cell.left();
            const int right = cell.left() + cell.width();
            const int x = (left + right - fm.horizontalAdvance(name)) / 2;
            p.save();
            p.setClipRect(cell);
            p.fillRect(cell, fill);
            p.setPen(text);
            p.drawText(x, cell.top() + platform::cellMetrics(font()).ascent, name);
            p.restore();
        }
    }
}

void TWyborKombinacjiEulera::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    const int ch = height() / 12;
    if (ch <= 0 || pos.y() < 0)
        return;
    const int row = pos.y() / ch + 1;
    if (row > 12)
        return; // below the grid: not a combination
    setWgStarych(pos.x() < width() / 2);
    setKombinacja(row);
}
