// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace rotation {

std::string decimalText(double value, int decimals, std::string_view separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    decimals = std::clamp(decimals, 0, 20);
    // Every double has an exact decimal expansion of at most 1074 places after the point and
    // 309 before it; rounding that expansion by its next digit rounds half away from zero.
    std::array<char, 1400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed, 1074);
    std::string exact(buffer.data(), written.ptr);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, std::size_t(decimals));
    if (exact[point + 1 + std::size_t(decimals)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string text = digits.substr(0, digits.size() - std::size_t(decimals));
    if (decimals > 0)
        text += "." + digits.substr(digits.size() - std::size_t(decimals));
    if (std::signbit(value) && digits.find_first_not_of('0') != std::string::npos)
        text.insert(text.begin(), '-');
    return withDecimalSeparator(std::move(text), separator);
}

std::string withDecimalSeparator(std::string plain, std::string_view separator)
{
    const std::size_t point = plain.find('.');
    if (point != std::string::npos)
        plain.replace(point, 1, separator);
    return plain;
}

std::string_view listSeparator(std::string_view decimalSeparator)
{
    return decimalSeparator == "," ? "; " : ", ";
}

} // namespace rotation
