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
// - The keyboard (Tab reaches it): Up and Down move the selection a row, Left and Right to the
//   other column (old axes on the left), Home and End to the first and last row. The focus is a
//   yellow frame around the selected cell. A change is announced to assistive technologies.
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

    // Selects a case (both properties, one OnChange per property that changed).
    void Select(int kombinacja, bool wgStarych);
    // The name of a case as the cell shows it, without blanks at the ends.
    static QString CaseName(int kombinacja, bool wgStarych);
    // The case's item among the 24 of the accessible list (0 .. 11 old axes, 12 .. 23 new axes).
    static int AccessibleIndex(int kombinacja, bool wgStarych);

signals:
    void OnChange(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void announce();

    int kombinacja_ = 0; // 0: nothing selected yet
    bool wgStarych_ = false;
};
