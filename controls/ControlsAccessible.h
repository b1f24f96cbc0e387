// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technologies (screen readers, through Qt's accessibility and AT-SPI) read of
// the controls of this folder:
// - TQimSpin: a spin button with its name, the shown value as text, the value, minimum, maximum
//   and step through the value interface, the actions increase and decrease; read-only when the
//   control is disabled or ReadOnly.
// - TQimActiveBtn: a push button with the press action (one press and release, like a click).
// - TWyborKombinacjiEulera: a list of the 24 cases (row by row: about the old axes, then about
//   the new axes), each item named by its case, the selected one marked selected; an item's
//   press action selects it.
// The controls announce their changes themselves (value changes, selection).

namespace controls {

// Registers the accessible interfaces of the controls with Qt (once; later calls do nothing).
void installAccessibility();

} // namespace controls
