// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/GifRecorder.h"
#include "app/Gimbal.h"
#include "app/Language.h"
#include "app/MainForm.h"
#include "app/ProgramOptions.h"
#include "app/StartupTrace.h"
#include "app/WholeFile.h"
#include "app/Worksheet.h"
#include "platform/accessible.h"
#include "platform/displayguard.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "platform/quitsignals.h"
#include "rotation/obroty.h"
#include "scene/detail.h"
#include "scene/earlygl.h"
#include "scene/programscene.h"
#include "scene/viewer.h"

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

int runProgram(const QStringList &arguments, platform::DisplayModes *displayModes,
               std::unique_ptr<platform::FontBackend> fontBackend, const QString &programFolder,
               const std::function<void(TForm1 &)> &started, const std::function<void(TForm1 &)> &prepare, double scale)
{
    int code = 0;
    {
        platform::FontRegistration fonts(programFolder, std::move(fontBackend));
        platform::QuitOnSignals quitOnSignals;
        startuptrace::phaseDone("fonts");
        try {
            TForm1 form(arguments, displayModes, scale);
            startuptrace::phaseDone("scale"); // the layout at its scale, its formulas drawn
            if (prepare)
                prepare(form);
            // The window shows while the view's context is still being made: its widgets are
            // painted meanwhile, and the view waits for the context where it first draws.
            scene::waitForOpenGlPart();
            startuptrace::phaseDone("OpenGL");
            if (startuptrace::active())
                QObject::connect(
                    form.viewer(), &scene::Viewer::afterRender, &form, [] { startuptrace::finish("first frame"); },
                    Qt::SingleShotConnection);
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
                     const QString &programFolder, const QString &file, const std::function<void(TForm1 &)> &prepare)
{
    int code = 0;
    platform::FontRegistration fonts(programFolder, std::move(fontBackend));
    try {
        TForm1 form(arguments, nullptr);
        // The picture shows the view as drawn here, with or without OpenGL; the note the window
        // shows without it is for the screen.
        QObject::disconnect(form.viewer(), &scene::Viewer::openGlMissing, &form, nullptr);
        if (prepare)
            prepare(form);
        // Laid out and drawn as if shown, but never put on a screen.
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.setWindowState(Qt::WindowNoState);
        form.setGeometry(0, 0, 800, 600);
        scene::waitForOpenGl();
        form.show();
        QApplication::processEvents();
        // The camera as on the 800-pixel-wide display this size is made for, whatever the
        // screen the picture is drawn on.
        form.viewer()->setFocalLength(scene::designFocalLength(form.viewer()->logicalDpiX()));
        const QPixmap picture = form.grab();
        // Whole or not at all: an earlier picture of that name stays when this one does not fit.
        WholeFile out(file);
        if (!out.open() || !picture.save(&out.device(), "PNG") || !out.commit()) {
            std::fprintf(
                stderr, "%s\n",
                qPrintable(QCoreApplication::translate(
                               "Program", "lumastra: --screenshot: nie udało się zapisać obrazu do pliku %1: %2")
                               .arg(file, out.errorString())));
            code = kUsageErrorExitCode;
        }
        form.hide();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Vantorel: %s\n", e.what());
        code = 1;
    }
    fonts.unregister();
    return code;
}

namespace {

// One line on the standard error in the program's language, and the exit code of bad input. A
// message of a file that could not be written says why (`why`, its %2).
int fileError(const char *message, const std::string &file, const QString &why = {})
{
    // The name is the user's and may hold a terminal's control bytes: they are shown escaped.
    const QString text = QCoreApplication::translate("Program", message),
                  name = QString::fromStdString(escapedForTerminal(file));
    std::fprintf(stderr, "%s\n", qPrintable(text.contains(QLatin1String("%2")) ? text.arg(name, why) : text.arg(name)));
    return kUsageErrorExitCode;
}

// --record: the start state's animation (the Euler animation of the first set for --euler, the
// line's otherwise) into a GIF.
int recordStartAnimation(const ProgramOptions &options)
{
    FrameSession session;
    const calc::GivenOrientation &start = *options.start;
    if (start.kombinacja)
        session.setCase(int(*start.kombinacja), start.wgStarych);
    session.apply(Turn::stated(start.matrix));
    if (session.onBase())
        return fileError(QT_TRANSLATE_NOOP("Program", "lumastra: --record: układ nowy leży na układzie bazowym, "
                                                      "nie ma czego animować (%1)"),
                         options.record);
    GifRecording recording;
    if (options.recordWidth)
        recording.size = QSize(options.recordWidth, options.recordHeight);
    if (options.fps)
        recording.fps = options.fps;
    const auto kind = start.kombinacja ? AnimationTimeline::Kind::EulerFirstSet : AnimationTimeline::Kind::Line;
    // The rings as the window shows them with --gimbal.
    Gimbal gimbal(session);
    gimbal.setAsked(options.gimbal);
    QString why;
    if (!recordAnimation(session, kind, recording, QString::fromStdString(options.record), &gimbal, &why))
        return fileError(QT_TRANSLATE_NOOP("Program", "lumastra: --record: nie udało się zapisać pliku %1: %2"),
                         options.record, why);
    return 0;
}

// --worksheet: the exercise set as a printable PDF.
int writeWorksheetFile(const ProgramOptions &options)
{
    QString why;
    if (!writeWorksheet(*options.exercisesSeed, options.exercisesCount, QString::fromStdString(options.worksheet),
                        localePaper(), &why))
        return fileError(QT_TRANSLATE_NOOP("Program", "lumastra: --worksheet: nie udało się zapisać pliku %1: %2"),
                         options.worksheet, why);
    return 0;
}

// While the application object connects to its display, Qt's messages are held back: where no
// display can be opened Qt ends the process with a fatal message after notes of its own, and the
// user gets one line of ours in their place, with exit code 1. Once connected, the held
// messages go out as Qt would have written them.
class DisplayConnection {
public:
    // `display`: the display the program was told to use, empty when none was named.
    explicit DisplayConnection(std::string display)
    {
        display_ = std::move(display);
        previous_ = qInstallMessageHandler(&DisplayConnection::hold);
    }
    ~DisplayConnection()
    {
        qInstallMessageHandler(previous_);
        const std::lock_guard lock(mutex_);
        for (const Held &h : held_) {
            const QMessageLogContext context(h.file.c_str(), h.line, h.function.c_str(), h.category.c_str());
            previous_(h.type, context, h.message);
        }
        held_.clear();
    }
    DisplayConnection(const DisplayConnection &) = delete;
    DisplayConnection &operator=(const DisplayConnection &) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString message;
    };
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtFatalMsg) {
            const char *const source =
                display_.empty()
                    ? QT_TRANSLATE_NOOP("Program", "lumastra: brak ekranu (nie ustawiono DISPLAY ani WAYLAND_DISPLAY): "
                                                   "okno programu potrzebuje ekranu; bez niego rysują tylko "
                                                   "--screenshot, --record i --worksheet")
                    : QT_TRANSLATE_NOOP("Program", "lumastra: nie udało się połączyć z ekranem „%1”: okno programu "
                                                   "potrzebuje ekranu; bez niego rysują tylko --screenshot, --record "
                                                   "i --worksheet");
            // Read from the translation directly: the application object is not there yet.
            QString line = language::translate("Program", source);
            if (!display_.empty())
                line = line.arg(QString::fromStdString(escapedForTerminal(display_)));
            std::fprintf(stderr, "%s\n", qPrintable(line));
            std::fflush(stderr);
            // Qt would abort here; nothing of the program has started yet that needs ending.
            std::_Exit(kNoDisplayExitCode);
        }
        const auto text = [](const char *s) { return std::string(s ? s : ""); };
        const std::lock_guard lock(mutex_);
        held_.push_back(
            {type, text(context.file), text(context.function), text(context.category), context.line, message});
    }
    static constexpr int kNoDisplayExitCode = 1;
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::string display_;
    static inline std::mutex mutex_;
    static inline std::vector<Held> held_;
};

// The display the command line or the environment names: Qt's -display, then $DISPLAY, then
// $WAYLAND_DISPLAY; empty when none does.
std::string namedDisplay(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0)
            return argv[i + 1];
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char *value = std::getenv(variable); value && *value)
            return value;
    return {};
}

} // namespace

int programMain(int argc, char **argv, const std::function<void(TForm1 &)> &shown)
{
    // The program's own options first: --help and --version need no display. The language is
    // chosen at once, so that every message is in it.
    startuptrace::begin();
    const std::vector<std::string> given(argv + 1, argv + argc);
    const ProgramOptions own = parseProgramOptions(given, true);
    language::use(chosenLanguage(own));
    if (own.failed()) {
        std::fprintf(stderr, "%s\n", programOptionsError(own).c_str());
        return kUsageErrorExitCode;
    }
    if (own.help || own.version) {
        std::fputs((own.help ? programUsage() : programVersion()).c_str(), stdout);
        return 0;
    }
    // Without Qt's options (one dash) every argument is the program's: a word it does not take
    // is refused now, before a display is looked for.
    if (std::none_of(given.begin(), given.end(),
                     [](const std::string &a) { return a.size() > 1 && a[0] == '-' && a[1] != '-'; })) {
        const ProgramOptions all = parseProgramOptions(given);
        if (all.failed()) {
            std::fprintf(stderr, "%s\n", programOptionsError(all).c_str());
            return kUsageErrorExitCode;
        }
    }

    // A picture of the start state, a recording and a worksheet leave the display alone; without
    // a display they are drawn on the offscreen platform.
    const bool picture = !own.screenshot.empty();
    const bool file = picture || !own.record.empty() || !own.worksheet.empty();
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 && *x11) || (wayland && *wayland);
    if (file && !display)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The guardian of the display mode starts while this process still has one thread, for an
    // X display named in $DISPLAY or by Qt's -display option.
    bool displayNamed = x11 && *x11;
    for (int i = 1; i < argc; ++i)
        displayNamed = displayNamed || std::strcmp(argv[i], "-display") == 0;
    if (!own.keepDisplay && !file && displayNamed)
        platform::DisplayGuard::startForProcess();

    // The Euler formulas of all 24 cases are derived before anything else.
    rotation::wzory_eulera();

    std::optional<DisplayConnection> connecting(std::in_place, namedDisplay(argc, argv));
    QApplication app(argc, argv);
    connecting.reset();
    // Before the application object closes the display, on every way out from here.
    const struct KeepGlDriver {
        ~KeepGlDriver() { scene::keepGlDriverForLeakCheck(); }
    } keepGlDriver;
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
    if (const std::string note = programOptionsNote(options); !note.empty())
        std::fprintf(stderr, "%s\n", note.c_str());
    // The bus thread starts before the OpenGL driver begins to load, which would hold it up.
    platform::startBusThread();
    // The 3-D view's OpenGL driver loads on another thread while the window is built.
    scene::prepareOpenGl(scene::buildProgramScene);

    QStringList words;
    for (const std::string &w : options.words)
        words << QString::fromStdString(w);
    // The start orientation of the command line, and the gimbal, put in before the window shows.
    std::function<void(TForm1 &)> prepare;
    if (options.start || options.gimbal)
        prepare = [start = options.start, gimbal = options.gimbal](TForm1 &form) {
            if (start)
                form.setOrientation(*start);
            form.gimbal().setAsked(gimbal);
        };
    if (!options.record.empty())
        return recordStartAnimation(options);
    if (!options.worksheet.empty())
        return writeWorksheetFile(options);
    if (picture) {
        QApplication::setApplicationName(QStringLiteral("Vantorel"));
        return saveStartPicture(words, platform::makeSystemFontBackend(), platform::programFolder(),
                                QString::fromStdString(options.screenshot), prepare);
    }

    // The display modes are listed before the program's own code runs.
    platform::DisplayModes *modes = options.keepDisplay ? nullptr : &platform::displayModes();
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));

    const std::function<void(TForm1 &)> started = [&options, &shown](TForm1 &form) {
        if (options.exercisesSeed)
            form.session().startExercises(*options.exercisesSeed, options.exercisesCount);
        if (shown)
            shown(form);
    };
    startuptrace::phaseDone("application");
    const int code = runProgram(words, modes, platform::makeSystemFontBackend(), platform::programFolder(), started,
                                prepare, options.scale);
    // The display is back (runProgram restored it): the guardian has nothing left to do.
    platform::DisplayGuard::stopForProcess();
    return code;
}
