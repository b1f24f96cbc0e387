// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window layout stores beyond Qt Designer's own properties, read from dynamic
// properties of the form's widgets:
//   FontHeight  font height in the layout's convention (positive: cell height, negative:
//               character height); the family and style come from the widget's font
//   Anchors     "left,top,right,bottom" (any subset): edges whose distance to the parent's
//               edge stays fixed when the parent grows; opposite edges stretch the widget
//   ButtonArt   "kind|caption" of an image button (see ButtonArt.h); its three pictures
//               are drawn at the widget's size
//   ButtonArtStates "normal": only the normal picture is drawn (a button shown as a picture)
//   On...       the name of the handler an event is connected to, e.g. OnPress = "rotPress"
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QVector>

class QObject;
class QWidget;

namespace formsupport {

// Applies FontHeight to every widget of the form that has it (parents before children).
void applyFontHeights(QWidget *form);

// Draws and assigns the pictures of every widget with ButtonArt.
void applyButtonArt(QWidget *form);

// Connects every On... property of the form's widgets (the form itself included) to the
// receiver's method of that name. Returns "widget.Event=handler" for each handler the
// receiver does not have (yet).
QStringList connectEvents(QWidget *form, QObject *receiver);

// Keeps the anchored widgets' distances to their parents' edges.
class AnchorLayout {
public:
    // Records the design geometry of every anchored widget below the form; call it while the
    // form still has its design size.
    explicit AnchorLayout(QWidget *form);
    // Places the anchored widgets for the current sizes of their parents (outer ones first).
    void apply() const;

private:
    struct Item {
        QWidget *widget;
        QRect design;
        QSize parentDesign;
        bool left, top, right, bottom;
        int depth;
    };
    QVector<Item> items_;
};

} // namespace formsupport
