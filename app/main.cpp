// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Lumastra: the program.
#include "app/MainForm.h"
#include "app/Language.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "platform/displayguard.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "rotation/obroty.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    // The program's own options first: --help and --version need no display. The language is
    // chosen at once, so that every message is in it.
    const ProgramOptions own = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), true);
    language::use(chosenLanguage(own));
    if (own.failed()) {
        std::fprintf(stderr, "%s\n", programOptionsError(own).c_str());
        return kUsageErrorExitCode;
    }
    if (own.help || own.version) {
        std::fputs((own.help ? programUsage() : programVersion()).c_str(), stdout);
        return 0;
    }

    // A picture of the start state leaves the display alone; without a display it is drawn on
    // the offscreen platform.
    const bool picture = !own.screenshot.empty();
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 && *x11) || (wayland && *wayland);
    if (picture && !display)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The guardian of the display mode starts while this process still has one thread, for an
    // X display named in $DISPLAY or by Qt's -display option.
    bool displayNamed = x11 && *x11;
    for (int i = 1; i < argc; ++i)
        displayNamed = displayNamed || std::strcmp(argv[i], "-display") == 0;
    if (!own.keepDisplay && !picture && displayNamed)
        platform::DisplayGuard::startForProcess();

    // The Euler formulas of all 24 cases are derived before anything else.
    rotation::wzory_eulera();

    QApplication app(argc, argv);
    language::installInApplication();
    // What Qt left of the command line (its own options are gone now).
    std::vector<std::string> rest;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        rest.push_back(arguments[i].toStdString());
    const ProgramOptions options = parseProgramOptions(rest);
    if (options.failed()) {
        std::fprintf(stderr, "%s\n", programOptionsError(options).c_str());
        return kUsageErrorExitCode;
    }

    QStringList words;
    for (const std::string &w : options.words)
        words << QString::fromStdString(w);
    // The start orientation of the command line, put in before the window shows.
    std::function<void(TForm1 &)> prepare;
    if (options.start)
        prepare = [start = *options.start](TForm1 &form) { form.ustawPolozenie(start); };
    if (picture) {
        QApplication::setApplicationName(QStringLiteral("Vantorel"));
        return saveStartPicture(words, platform::makeSystemFontBackend(), platform::programFolder(),
                                QString::fromStdString(options.screenshot), prepare);
    }

    // The display modes are listed before the program's own code runs.
    platform::DisplayModes *modes = options.keepDisplay ? nullptr : &platform::displayModes();
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));

    std::function<void(TForm1 &)> started;
    if (options.exercisesSeed)
        started = [&options](TForm1 &form) { form.RozpocznijCwiczenia(*options.exercisesSeed, options.exercisesCount); };
    const int code =
        runProgram(words, modes, platform::makeSystemFontBackend(), platform::programFolder(), started, prepare,
                   options.scale);
    // The display is back (runProgram restored it): the guardian has nothing left to do.
    platform::DisplayGuard::stopForProcess();
    return code;
}
