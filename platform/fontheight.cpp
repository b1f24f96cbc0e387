#include "platform/fontheight.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <cmath>

namespace platform {
namespace {

int cellOf(QFont f, int pixelSize)
{
    f.setPixelSize(pixelSize);
    const QFontMetrics m(f);
    return m.ascent() + m.descent();
}

} // namespace

int pixelSizeForHeight(const QString &family, int height, bool bold, bool italic)
{
    if (height < 0)
        return -height;
    if (height == 0) {
        const QFont app = QGuiApplication::font();
        return app.pixelSize() > 0 ? app.pixelSize() : QFontMetrics(app).height();
    }
    QFont f(family);
    f.setBold(bold);
    f.setItalic(italic);

    // The cell/em ratio of the family, measured once at a large size.
    static QHash<QString, double> ratios;
    const QString key = family.toLower() + (bold ? QStringLiteral("|b") : QStringLiteral("|r")) +
                        (italic ? QStringLiteral("i") : QStringLiteral("n"));
    auto it = ratios.find(key);
    if (it == ratios.end()) {
        const int ref = 1000;
        it = ratios.insert(key, double(cellOf(f, ref)) / ref);
    }
    const double ratio = it.value() > 0 ? it.value() : 1.0;
    const int guess = std::max(1, int(std::lround(height / ratio)));

    // Hinting rounds ascent and descent separately; settle on the largest size that fits.
    int best = 1;
    int bestCell = -1;
    for (int p = std::max(1, guess - 2); p <= guess + 2; ++p) {
        const int c = cellOf(f, p);
        if (c <= height && c >= bestCell) {
            best = p;
            bestCell = c;
        }
    }
    return bestCell < 0 ? std::max(1, guess - 2) : best;
}

QFont fontForHeight(const QString &family, int height, bool bold, bool italic, bool underline)
{
    QFont f(family);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setPixelSize(pixelSizeForHeight(family, height, bold, italic));
    return f;
}

void setFontHeight(QFont &font, int height)
{
    font.setPixelSize(pixelSizeForHeight(font.family(), height, font.bold(), font.italic()));
}

int cellHeight(const QFont &font)
{
    const QFontMetrics m(font);
    return m.ascent() + m.descent();
}

} // namespace platform
