// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Panels and labels the window layout needs, with the look of classic desktop forms.
//
// TPanel: a plain coloured area with an outer and an inner bevel (none, lowered, raised), each
// BevelWidth pixels wide, and BorderWidth pixels of panel colour between them. Children are
// placed in the panel's coordinates; ClientRect() is the area inside the bevels.
//
// TLabel: a caption drawn with the label's font and font colour, aligned left, centred or right,
// top-aligned, on the label's Color unless Transparent.
//
// FontColor is the palette's window-text colour, so a label without a colour of its own takes
// its panel's, as it takes its panel's font.
//
// All properties are Q_PROPERTYs so the window layout sets them by name.
#include <QColor>
#include <QStringList>
#include <QWidget>

// Sets the window-text colour of a widget's palette (children without their own inherit it).
void setWindowTextColor(QWidget *w, const QColor &c);

class TPanel : public QWidget {
    Q_OBJECT
public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

    explicit TPanel(QWidget *parent = nullptr);

    TBevelCut BevelInner() const { return inner_; }
    TBevelCut BevelOuter() const { return outer_; }
    int BevelWidth() const { return bevelWidth_; }
    int BorderWidth() const { return borderWidth_; }
    QColor Color() const { return color_; }
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setBevelInner(TBevelCut v);
    void setBevelOuter(TBevelCut v);
    void setBevelWidth(int v);
    void setBorderWidth(int v);
    void setColor(const QColor &c);
    void setFontColor(const QColor &c) { setWindowTextColor(this, c); }

    // The area inside both bevels and the border.
    QRect ClientRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    TBevelCut inner_ = bvNone;
    TBevelCut outer_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    QColor color_{Qt::black};
};

class TLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    // A caption of several paragraphs, each kept apart so that it is translated on its own;
    // they are joined into the caption with line breaks.
    Q_PROPERTY(QStringList Paragraphs READ Paragraphs WRITE setParagraphs)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    QStringList Paragraphs() const { return paragraphs_; }
    Qt::Alignment Alignment() const { return alignment_; }
    bool Transparent() const { return transparent_; }
    bool AutoSize() const { return autoSize_; }
    QColor Color() const { return color_; }
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setCaption(const QString &c);
    void setParagraphs(const QStringList &p);
    void setAlignment(Qt::Alignment a);
    void setTransparent(bool t);
    void setAutoSize(bool a);
    void setColor(const QColor &c);
    void setFontColor(const QColor &c) { setWindowTextColor(this, c); }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void adjustToText();
    QStringList captionLines() const;

    QString caption_;
    QStringList paragraphs_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool transparent_ = false;
    bool autoSize_ = false;
    QColor color_{Qt::black};
};
