// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program writes a number with a fixed count of decimals: rounded half away
// from zero at the last decimal (as the panels have always shown it), never "-0", the decimal
// separator given by the caller (the desktop's, see platform::decimalText). The C library's
// locale plays no part.
#include <string>
#include <string_view>

namespace rotation {

// `value` with `decimals` places (clamped to 0..20), "." replaced by `separator`; "NAN", "INF"
// and "-INF" for the values that are no numbers. A value that rounds to zero is written "0",
// "0.0", ... without a sign.
std::string decimalText(double value, int decimals, std::string_view separator = ".");

// A text with "." as its decimal point, the point replaced by `separator`.
std::string withDecimalSeparator(std::string plain, std::string_view separator);

// What goes between numbers in a list: "; " where the decimal separator is a comma (it would
// run into the commas between the numbers), ", " otherwise.
std::string_view listSeparator(std::string_view decimalSeparator);

} // namespace rotation
