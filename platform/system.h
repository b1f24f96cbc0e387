// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating-system services the program reads: a millisecond tick counter and
// the user's decimal separator, and numbers written with it.
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary fixed moment (monotonic), like a system tick counter.
std::uint32_t tickCount();

// Tests replace the clock; passing an empty function restores the real one.
void setTickSource(std::function<std::uint32_t()> source);

// The user's decimal separator (from the system locale).
QChar decimalSeparator();

// `value` with `decimals` places and the user's decimal separator (rotation::decimalText: no "-0",
// "NAN" and "INF" for the values that are no numbers).
QString decimalText(double value, int decimals);

// A number written with "." as its decimal point, in the user's form.
QString withDecimalSeparator(const QString &plain);

// What goes between numbers in a list: "; " after a decimal comma, ", " otherwise.
QString listSeparator();

} // namespace platform
