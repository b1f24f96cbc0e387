// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Lumastra: the program.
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

    // The guardian of the display mode starts while this process still has one thread.
    const char *x11 = std::getenv("DISPLAY");
    if (!own.keepDisplay && x11 && *x11)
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

    // The display modes are listed before the program's own code runs.
    platform::DisplayModes *modes = options.keepDisplay ? nullptr : &platform::displayModes();
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));

    QStringList words;
    for (const std::string &w : options.words)
        words << QString::fromStdString(w);
    return runProgram(words, modes, platform::makeSystemFontBackend(), platform::programFolder());
}
