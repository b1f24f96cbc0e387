// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/MainForm.h"
#include "scene/viewer.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "platform/quitsignals.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <exception>

int runProgram(const QStringList &arguments, platform::DisplayModes *displayModes,
               std::unique_ptr<platform::FontBackend> fontBackend, const QString &programFolder,
               const std::function<void(TForm1 &)> &started, const std::function<void(TForm1 &)> &prepare,
               double scale)
{
    int code = 0;
    {
        platform::FontRegistration fonts(programFolder, std::move(fontBackend));
        platform::QuitOnSignals quitOnSignals;
        try {
            TForm1 form(arguments, displayModes, scale);
            if (prepare)
                prepare(form);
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

int saveStartPicture(const QStringList &arguments, std::unique_ptr<platform::FontBackend> fontBackend,
                     const QString &programFolder, const QString &file,
                     const std::function<void(TForm1 &)> &prepare)
{
    int code = 0;
    platform::FontRegistration fonts(programFolder, std::move(fontBackend));
    try {
        TForm1 form(arguments, nullptr);
        // The picture shows the view as drawn here, with or without OpenGL; the note the window
        // shows without it is for the screen.
        QObject::disconnect(form.ui.viewer, &scene::Viewer::openGlMissing, &form, nullptr);
        if (prepare)
            prepare(form);
        // Laid out and drawn as if shown, but never put on a screen.
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.setWindowState(Qt::WindowNoState);
        form.setGeometry(0, 0, 800, 600);
        form.show();
        QApplication::processEvents();
        // The camera as on the 800-pixel-wide display this size is made for, whatever the
        // screen the picture is drawn on.
        form.ui.viewer->setFocalLength(float(78.0L * 96 / form.ui.viewer->logicalDpiX()));
        const QPixmap picture = form.grab();
        if (!picture.save(file, "PNG")) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QCoreApplication::translate(
                                        "Program", "lumastra: --screenshot: nie udało się zapisać obrazu do pliku %1")
                                        .arg(file)));
            code = 1;
        }
        form.hide();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Vantorel: %s\n", e.what());
        code = 1;
    }
    fonts.unregister();
    return code;
}
