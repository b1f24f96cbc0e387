// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface the equation layout works on: a font, a pen and four operations
// (text width, text height, clipped text, polyline). One surface belongs to one rendering;
// its font and pen carry over from one construct to the next.
//
// PainterSurface draws through a QPainter (the control records into a QPicture with it);
// RecordingSurface keeps a list of what was drawn, so the layout can be checked number by number.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include <vector>

class QPainter;

namespace equations {

// A rectangle in pixels: left, top, right, bottom (right and bottom exclusive).
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Box &, const Box &) = default;
};

// The surface font. `height` is a cell height (ascent + descent) in pixels and is handed to the
// surface as computed, also when it is zero or negative. `symbol` selects the symbol typeface
// and character set: its Latin letters show as Greek letters.
struct SurfaceFont {
    QString family;
    bool symbol = false;
    int height = 0;
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const SurfaceFont &, const SurfaceFont &) = default;
};

// The typeface name a symbol text asks for.
inline const QString &symbolTypeface()
{
    static const QString name = QStringLiteral("Symbol");
    return name;
}

class EquationSurface {
public:
    virtual ~EquationSurface() = default;

    const SurfaceFont &font() const { return font_; }
    void setFont(const SurfaceFont &font) { font_ = font; }
    int penWidth() const { return penWidth_; }
    void setPenWidth(int width) { penWidth_ = width; }
    const QColor &penColor() const { return penColor_; }
    void setPenColor(const QColor &color) { penColor_ = color; }

    // Advance width of the string in the current font.
    virtual int textWidth(const QString &text) = 0;
    // Cell height (ascent + descent) of the string in the current font.
    virtual int textHeight(const QString &text) = 0;
    // Draws the string with its cell's top-left corner at (x, y), clipped to the box,
    // without filling the background.
    virtual void drawText(int x, int y, const Box &clip, const QString &text) = 0;
    // Draws lines from point to point with the current pen; each segment ends just before its
    // end point.
    virtual void polyline(const std::vector<QPoint> &points) = 0;

private:
    SurfaceFont font_;
    int penWidth_ = 1;
    QColor penColor_ = Qt::black;
};

// Maps the characters of a symbol text to Unicode the way the symbol encoding shows them
// (a α, b β, g γ, q θ, "-" the minus sign, the other Latin letters by the same encoding).
QString symbolToUnicode(const QString &text);

// The installed family used for symbol texts: one that has the Greek letters (never empty boxes).
QString symbolFamily();

// The Qt font that shows a surface font: the symbol family for symbol texts, the pixel size
// chosen so that ascent + descent matches the cell height. Heights are limited to
// [1, maxFontHeight]; callers treat heights below 1 as "nothing visible".
inline constexpr int maxFontHeight = 16384;
QFont realizeFont(const SurfaceFont &font);

// Draws on a QPainter. Heights below 1 give no visible text (width 0, nothing drawn).
class PainterSurface final : public EquationSurface {
public:
    explicit PainterSurface(QPainter &painter);

    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void drawText(int x, int y, const Box &clip, const QString &text) override;
    void polyline(const std::vector<QPoint> &points) override;

private:
    const QFont &qfont();

    QPainter &painter_;
    SurfaceFont realized_;
    QFont qfont_;
    bool haveFont_ = false;
};

// Keeps what was drawn. With fixed metrics (the default) a character is height / 2 pixels wide
// and a text is exactly as high as its font, so results do not depend on installed fonts;
// with font metrics it measures like PainterSurface.
class RecordingSurface final : public EquationSurface {
public:
    enum class Metrics { Fixed, Font };

    struct Text {
        QPoint pos;
        Box clip;
        QString text;
        SurfaceFont font;
    };
    struct Line {
        std::vector<QPoint> points;
        int penWidth = 0;
        QColor color;
    };
    struct Op {
        enum class Kind { Text, Line } kind;
        int index; // into texts() or lines()
    };

    explicit RecordingSurface(Metrics metrics = Metrics::Fixed) : metrics_(metrics) {}

    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void drawText(int x, int y, const Box &clip, const QString &text) override;
    void polyline(const std::vector<QPoint> &points) override;

    const std::vector<Text> &texts() const { return texts_; }
    const std::vector<Line> &lines() const { return lines_; }
    const std::vector<Op> &ops() const { return ops_; }
    void clear();

private:
    Metrics metrics_;
    std::vector<Text> texts_;
    std::vector<Line> lines_;
    std::vector<Op> ops_;
};

} // namespace equations
