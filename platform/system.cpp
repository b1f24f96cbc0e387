// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.h"

#include "rotation/numbertext.h"

#include <QElapsedTimer>
#include <QLocale>
#include <string>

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

namespace {

std::string separatorText()
{
    return QString(decimalSeparator()).toStdString();
}

} // namespace

QString decimalText(double value, int decimals)
{
    return QString::fromStdString(rotation::decimalText(value, decimals, separatorText()));
}

QString withDecimalSeparator(const QString &plain)
{
    return QString::fromStdString(rotation::withDecimalSeparator(plain.toStdString(), separatorText()));
}

QString listSeparator()
{
    return QString::fromUtf8(rotation::listSeparator(separatorText()));
}

} // namespace platform
