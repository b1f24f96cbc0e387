// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two more pieces of classic desktop forms the window layout uses.
//
// TShape: a filled rectangle with an optional outline (a rule or a frame between texts).
//
// TScrollBox: a black area whose children scroll vertically under a scroll bar on its right
// edge. The children are placed in the scrolled area's coordinates by the layout; scrolling moves
// them. The scrolled area reaches VertScrollBarMargin pixels below the lowest child. There is no
// horizontal scrolling. The bar shows only when the children do not fit; the mouse wheel scrolls
// anywhere over the box. FontColor is the palette's window-text colour, so the labels inside
// take it.
#include <QColor>
#include <QWidget>

class QScrollBar;

class TShape : public QWidget {
    Q_OBJECT
public:
    enum TPenStyle { psSolid, psClear };
    Q_ENUM(TPenStyle)

    Q_PROPERTY(QColor BrushColor READ BrushColor WRITE setBrushColor)
    Q_PROPERTY(QColor PenColor READ PenColor WRITE setPenColor)
    Q_PROPERTY(TPenStyle PenStyle READ PenStyle WRITE setPenStyle)
    Q_PROPERTY(int PenWidth READ PenWidth WRITE setPenWidth)

    explicit TShape(QWidget *parent = nullptr);

    QColor BrushColor() const { return brush_; }
    QColor PenColor() const { return pen_; }
    TPenStyle PenStyle() const { return penStyle_; }
    int PenWidth() const { return penWidth_; }
    void setBrushColor(const QColor &c);
    void setPenColor(const QColor &c);
    void setPenStyle(TPenStyle s);
    void setPenWidth(int w);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor brush_{Qt::white};
    QColor pen_{Qt::black};
    TPenStyle penStyle_ = psSolid;
    int penWidth_ = 1;
};

class TScrollBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(int VertScrollBarPosition READ VertScrollBarPosition WRITE setVertScrollBarPosition)
    Q_PROPERTY(int VertScrollBarMargin READ VertScrollBarMargin WRITE setVertScrollBarMargin)
    Q_PROPERTY(bool VertScrollBarFlat READ VertScrollBarFlat WRITE setVertScrollBarFlat)
    Q_PROPERTY(int VertScrollBarSize READ VertScrollBarSize WRITE setVertScrollBarSize)
    Q_PROPERTY(bool VertScrollBarSmooth READ VertScrollBarSmooth WRITE setVertScrollBarSmooth)
    Q_PROPERTY(bool VertScrollBarTracking READ VertScrollBarTracking WRITE setVertScrollBarTracking)
public:
    explicit TScrollBox(QWidget *parent = nullptr);

    QColor Color() const { return color_; }
    void setColor(const QColor &c);
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor &c);

    // Pixels scrolled from the top, 0 .. VertScrollBarRange(); other values are clamped.
    int VertScrollBarPosition() const { return position_; }
    void setVertScrollBarPosition(int p);
    int VertScrollBarRange() const;
    // Space kept below the lowest child.
    int VertScrollBarMargin() const { return margin_; }
    void setVertScrollBarMargin(int m);
    // A flat bar (plain groove and thumb, no arrow buttons) instead of the style's own.
    bool VertScrollBarFlat() const { return flat_; }
    void setVertScrollBarFlat(bool f);
    // The width of the flat bar in pixels (its thumb is never shorter than 12/7 of it).
    int VertScrollBarSize() const { return flatSize_; }
    void setVertScrollBarSize(int size);
    // Smooth: a step is a tenth of the visible height; otherwise a fixed 8 pixels.
    bool VertScrollBarSmooth() const { return smooth_; }
    void setVertScrollBarSmooth(bool s);
    // Tracking: the children follow the thumb while it is dragged, not only when it is let go.
    bool VertScrollBarTracking() const;
    void setVertScrollBarTracking(bool t);

    // The height of the scrolled area: the lowest child's bottom plus the margin.
    int contentHeight() const;
    QScrollBar *verticalBar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void childEvent(QChildEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void updateBar();
    void styleBar();
    void scrollTo(int p);

    QScrollBar *bar_ = nullptr;
    QColor color_{Qt::black};
    int position_ = 0;
    int margin_ = 0;
    bool flat_ = false;
    int flatSize_ = 14;
    bool smooth_ = false;
    bool moving_ = false; // children are being moved by scrolling
    int wheelRemainder_ = 0;
};
