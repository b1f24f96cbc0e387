// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// A window with the direction-cosine matrix, the theta = arccos fraction and the l_x radical,
// at the sizes and colours of the program's explanation panel, for looking at the drawing.
// Usage: equations_demo [milliseconds before closing, 0 = stay open] [font family]
#include "descriptions.h"
#include "equations/Equations.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's fonts, from the files beside the executables.
    platform::FontRegistration fonts;
    const QString family = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Tahoma");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Equations"));
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(64, 0, 0));
    window.setPalette(pal);
    window.resize(491, 411);

    struct Item {
        const char *name;
        QPoint pos;
    };
    for (const Item &item : {Item{"DrawEquation11", {160, 40}}, Item{"DrawEquation18", {48, 227}},
                             Item{"DrawEquation19", {270, 150}}, Item{"DrawEquation12", {108, 305}}}) {
        const FixedDescription d = findDescription(QString::fromLatin1(item.name));
        auto *eq = new TDrawEquation(&window);
        eq->setGeometry(QRect(item.pos, d.size));
        eq->setEquationFont(QFont(family));
        eq->setFontColor(Qt::white);
        eq->setDescription(d.lines);
    }
    window.show();
    const int ms = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (ms > 0)
        QTimer::singleShot(ms, &app, &QApplication::quit);
    return app.exec();
}
