#pragma once
// Font heights in the layout's convention:
//   height > 0  is the cell height in pixels (ascent + descent),
//   height < 0  is the character height in pixels (the em height, i.e. the cell without internal leading).
// Qt sizes fonts by em height, so a positive height is turned into the pixel size whose
// ascent + descent comes closest to it (never above it when a size fits) for the given family.
#include <QFont>
#include <QString>

namespace platform {

// Qt pixel size (em height) for a font height in the layout's convention. Height 0 gives the
// application's default pixel size.
int pixelSizeForHeight(const QString &family, int height, bool bold = false, bool italic = false);

// A font of the family with the height in the layout's convention and the given style.
QFont fontForHeight(const QString &family, int height, bool bold = false, bool italic = false,
                    bool underline = false);

// Applies a height in the layout's convention to an existing font (keeps family and style).
void setFontHeight(QFont &font, int height);

// The height of a font in the layout's convention as positive cell height (ascent + descent).
int cellHeight(const QFont &font);

} // namespace platform
