// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads data/descriptions.txt: the fixed equation descriptions with their control sizes.
#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

struct FixedDescription {
    QString name;
    QSize size;
    QStringList lines;
};

inline std::vector<FixedDescription> loadDescriptions()
{
    std::vector<FixedDescription> out;
    QFile file(QStringLiteral(LUMASTRA_TEST_DATA "/descriptions.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') && out.empty())
            continue;
        if (line.startsWith(QStringLiteral("=== "))) {
            const QStringList parts = line.mid(4).split(u' ');
            const QStringList wh = parts.value(1).split(u'x');
            out.push_back({parts.value(0), QSize(wh.value(0).toInt(), wh.value(1).toInt()), {}});
        } else if (!out.empty()) {
            out.back().lines.append(line);
        }
    }
    return out;
}

inline FixedDescription findDescription(const QString &name)
{
    for (auto &d : loadDescriptions())
        if (d.name == name)
            return d;
    return {};
}
