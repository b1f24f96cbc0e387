// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technologies read of the form widgets:
// - TPanel: a grouping, named by its accessible name or else by the caption of its first label
//   (the caption a reader sees at the panel's top);
// - TLabel: static text whose name is its caption, its lines joined into running text;
// - TShape: a separator; TScrollBox: a pane.
#include <QString>

namespace formsupport {

// Registers the accessible interfaces of the form widgets with Qt (once).
void installAccessibility();

// A caption as running text: line breaks and runs of blanks become one blank, none at the ends.
QString runningText(const QString &caption);

} // namespace formsupport
