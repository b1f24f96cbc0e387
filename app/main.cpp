// Lumastra: the program.
#include "app/Program.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "rotation/obroty.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The Euler formulas of all 24 cases are derived before anything else.
    rotation::wzory_eulera();

    QApplication app(argc, argv);
    // The display modes are listed before the program's own code runs.
    platform::DisplayModes &modes = platform::displayModes();
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));

    QStringList args = QApplication::arguments();
    args.removeFirst();
    return runProgram(args, modes, platform::makeSystemFontBackend(), platform::programFolder());
}
