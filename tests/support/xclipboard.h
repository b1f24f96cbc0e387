// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The X clipboard as another client (xclip) sees it, for the tests of copying.
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace lumastra::test {

// Whether xclip is there and the program runs on X, where another client can read its clipboard.
inline bool haveXclip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty() &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

// The clipboard's text as xclip reads it; empty when xclip is missing or does not answer.
inline QString xClipboard()
{
    QProcess p;
    p.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                      QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    // This process owns the selection and answers the request from its event loop.
    if (!p.waitForStarted(10000) || !QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace lumastra::test
