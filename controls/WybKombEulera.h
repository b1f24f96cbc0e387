// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unit WybKombEulera: TWyborKombinacjiEulera, the selector of the Euler case.
//
// How the control maps onto Qt (the same in every control of this folder):
// - Kombinacja (1..12) and WgStarych are Q_PROPERTYs under these names, set by name from a
//   Designer form (stdset="0"); the font is QWidget's font (its colour is not used).
// - OnChange(Sender) is a signal, fired after either property has changed, by a click or by code.
//   Setters compare first and do nothing on an unchanged value.
// - The grid: two columns (left: old axes, WgStarych true; right: new axes) of twelve rows, one
//   per combination in the order of rotation::osie_kombinacji; cell width W div 2, height H div 12.
//   The selector paints on its parent's background: anything right of or below the grid is left
//   to the parent.
// - A new selector has no combination selected (Kombinacja reads 0, no cell lit) and WgStarych
//   false. Kombinacja values outside 1..12 are ignored. A left press below the twelfth row is
//   ignored altogether; other mouse buttons do nothing.
#include <QObject>
#include <QWidget>

class TWyborKombinacjiEulera : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Kombinacja READ Kombinacja WRITE setKombinacja)
    Q_PROPERTY(bool WgStarych READ WgStarych WRITE setWgStarych)

public:
    explicit TWyborKombinacjiEulera(QWidget *parent = nullptr);

    int Kombinacja() const { return kombinacja_; }
    void setKombinacja(int k);
    bool WgStarych() const { return wgStarych_; }
    void setWgStarych(bool s);

    // The cell of a case in client pixels, from the current size.
    QRect CellRect(int kombinacja, bool wgStarych) const;

signals:
    void OnChange(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    int kombinacja_ = 0; // 0: nothing selected yet
    bool wgStarych_ = false;
};
