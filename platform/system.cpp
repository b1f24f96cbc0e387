// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.h"

#include <QElapsedTimer>
#include <QLocale>

namespace platform {
namespace {

std::function<std::uint32_t()> &tickSource()
{
    static std::function<std::uint32_t()> source;
    return source;
}

} // namespace

std::uint32_t tickCount()
{
    if (auto &s = tickSource())
        return s();
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<std::uint32_t>(clock.elapsed());
}

void setTickSource(std::function<std::uint32_t()> source)
{
    tickSource() = std::move(source);
}

QChar decimalSeparator()
{
    const QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QChar('.') : p.front();
}

} // namespace platform
