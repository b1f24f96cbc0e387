// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/MainForm.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "platform/quitsignals.h"

#include <QApplication>
#include <cstdio>
#include <exception>

int runProgram(const QStringList &arguments, platform::DisplayModes *displayModes,
               std::unique_ptr<platform::FontBackend> fontBackend, const QString &programFolder,
               const std::function<void(TForm1 &)> &started, double scale)
{
    int code = 0;
    {
        platform::FontRegistration fonts(programFolder, std::move(fontBackend));
        platform::QuitOnSignals quitOnSignals;
        try {
            TForm1 form(arguments, displayModes, scale);
            form.show();
            if (started)
                started(form);
            code = QApplication::exec();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "Vantorel: %s\n", e.what());
            code = 1;
        }
        fonts.unregister();
    }
    if (displayModes)
        displayModes->restore();
    return code;
}
