// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a real X server with several display modes (Xorg with the dummy video driver):
// the switch, the window on the switched output, the earlier mode back after every way out, the
// guardian process, --keep-display and a server with one mode.
#include "app/MainForm.h"
#include "program.h"
#include "app/Program.h"
#include "platform/displayguard.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "servers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

using lumastra::test::control;

namespace {

// The server of this test process, started before the application object connects to it.
testservers::Xorg *g_xorg = nullptr;

const QRect kStart(0, 0, 1920, 1080);
const QRect kSwitched(0, 0, 800, 600);
const QString kTitle = QStringLiteral("Vantorel");

// The earlier mode comes back within a second; the sanitizer build runs the program several
// times slower, so it gets a larger budget (the time taken is recorded either way).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kRestoreBudgetMs = 3000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kRestoreBudgetMs = 3000;
#else
constexpr qint64 kRestoreBudgetMs = 1000;
#endif
#else
constexpr qint64 kRestoreBudgetMs = 1000;
#endif

// Polls `done` every few milliseconds for up to `ms`; gives the milliseconds it took, or -1.
template <typename F> qint64 timeUntil(F done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return -1;
        QTest::qWait(5);
    }
    return t.elapsed();
}

// The program itself, on `display`.
class Program {
public:
    enum class Session { Shared, OwnGroup, Own };
    enum class Errors { Forwarded, Kept };
    // `OwnGroup` starts it as the leader of a process group of its own, as a shell does; `Own` as
    // the leader of a session and group of its own, as from a terminal of its own. Its standard
    // error goes to the test's, or is `Kept` for errorLines().
    Program(const QString &display, const QStringList &args, Session session = Session::Shared,
            Errors errors = Errors::Forwarded)
    {
        if (session == Session::OwnGroup)
            process.setChildProcessModifier([] { ::setpgid(0, 0); });
        else if (session == Session::Own)
            process.setChildProcessModifier([] { ::setsid(); });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A crash under the sanitizers ends at once, without a long stack report; leaks are the
        // in-process tests' business.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":symbolize=0:detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(errors == Errors::Kept ? QProcess::SeparateChannels
                                                             : QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(LUMASTRA_PROGRAM), args);
        process.waitForStarted();
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    pid_t pid() const { return pid_t(process.processId()); }
    // Waits for the end (the event loop of the waits above may have seen it already).
    bool ended() { return process.state() == QProcess::NotRunning || process.waitForFinished(10000); }
    // What the program has written to its kept standard error so far, line by line.
    QStringList errorLines()
    {
        errors_ += QString::fromLocal8Bit(process.readAllStandardError());
        return errors_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QProcess process;

private:
    QString errors_;
};

} // namespace

class RealDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(g_xorg, nullptr);
        REQUIRE_SERVER(g_xorg->started());
        probe = std::make_unique<testservers::XProbe>(g_xorg->display());
        ASSERT_TRUE(probe->ok());
        ASSERT_EQ(probe->output(), kStart);
    }
    void TearDown() override
    {
        // Whatever happened, the next test starts from the earlier mode.
        if (probe && probe->output() != kStart)
            probe->setMode(kStart.size());
    }
    std::unique_ptr<testservers::XProbe> probe;
};

TEST_F(RealDisplay, TheWindowCoversTheSwitchedOutputAndTheExitButtonGivesTheModeBack)
{
    ASSERT_NE(platform::DisplayGuard::forProcess(), nullptr);
    platform::DisplayModes modes(platform::makeSystemDisplayModeBackend());
    ASSERT_GE(modes.modes().size(), 4u);
    EXPECT_EQ(modes.modes()[std::size_t(modes.bestFit(800, 600, 32))].width, 800);

    qint64 restoreMs = -1;
    QElapsedTimer sinceClick;
    const int code =
        runProgram({}, &modes, platform::makeSystemFontBackend(), platform::programFolder(), [&](TForm1 &form) {
            // Placed from the mode itself, before the server's notification has arrived.
            EXPECT_EQ(form.geometry(), kSwitched);
            QTimer::singleShot(0, &form, [&] {
                EXPECT_EQ(probe->output(), kSwitched);
                EXPECT_EQ(probe->screen(), kSwitched.size());
                EXPECT_TRUE(platform::DisplayGuard::forProcess()->armed());
                EXPECT_TRUE(form.holdsSwitchedDisplay());
                // Once the notification has arrived the window still covers the output exactly.
                EXPECT_GE(timeUntil([] { return QGuiApplication::primaryScreen()->geometry() == kSwitched; }), 0);
                // The camera, fitted when the window was made while the screen still said 1920 wide,
                // follows the switched width: at 800 pixels its focal length is 78 mm at 96 dpi.
                EXPECT_NEAR(form.viewer()->focalLength(),
                            78.0 * 96 / QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 1e-4);
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
                EXPECT_EQ(form.geometry(), kSwitched);
                EXPECT_GE(timeUntil([&] { return probe->window(form.winId()) == kSwitched; }), 0);
                // The layout as stored for 800x600: every panel and the exit button on the screen.
                EXPECT_EQ(control<TPanel>(form, "panviewer")->geometry(), QRect(5, 42, 505, 425));
                EXPECT_EQ(control<TPanel>(form, "Panel2")->geometry(), QRect(5, 472, 203, 123));
                EXPECT_EQ(control<TPanel>(form, "Panel6")->geometry(), QRect(307, 472, 203, 123));
                EXPECT_EQ(control<TPanel>(form, "Panel5")->geometry(), QRect(515, 315, 280, 280));
                EXPECT_EQ(control<TPanel>(form, "Panel8")->geometry(), QRect(515, 8, 280, 32));
                EXPECT_EQ(control<TPanel>(form, "panPrzykrywka")->geometry(), QRect(0, 42, 800, 558));
                const QRect exit(control<TQimActiveBtn>(form, "btnWyjscie")->mapTo(&form, QPoint(0, 0)),
                                 control<TQimActiveBtn>(form, "btnWyjscie")->size());
                EXPECT_TRUE(kSwitched.contains(exit)) << exit.x() << "," << exit.y();
                sinceClick.start();
                QTest::mouseClick(control<TQimActiveBtn>(form, "btnWyjscie"), Qt::LeftButton, {}, QPoint(50, 16));
            });
        });
    restoreMs = timeUntil([&] { return probe->output() == kStart; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(probe->output(), kStart);
    EXPECT_EQ(probe->screen(), kStart.size());
    EXPECT_FALSE(platform::DisplayGuard::forProcess()->armed());
    ASSERT_TRUE(sinceClick.isValid());
    const qint64 total = sinceClick.elapsed();
    RecordProperty("restore_ms_after_exit_button", int(total));
    std::printf("exit button: earlier mode back after %lld ms\n", static_cast<long long>(total));
    EXPECT_LT(total, kRestoreBudgetMs);
    EXPECT_GE(restoreMs, 0);
}

// The program ended in the ways a handler sees and in those it cannot.
class WayOut : public RealDisplay, public ::testing::WithParamInterface<int> {};

TEST_P(WayOut, TheEarlierModeIsBackWithinASecond)
{
    const int signo = GetParam();
    Program program(g_xorg->display(), {});
    ASSERT_EQ(program.process.state(), QProcess::Running);
    // Switched, and the window on the whole switched output.
    ASSERT_GE(timeUntil([&] { return probe->window(kTitle) == kSwitched; }), 0)
        << "window " << probe->window(kTitle).width() << "x" << probe->window(kTitle).height();
    EXPECT_EQ(probe->output(), kSwitched);
    EXPECT_EQ(probe->screen(), kSwitched.size());
    const QList<pid_t> guardian = testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard"));
    ASSERT_EQ(guardian.size(), 1);

    ::kill(program.pid(), signo);
    const qint64 ms = timeUntil([&] { return probe->output() == kStart; }, 5000);
    EXPECT_GE(ms, 0) << "the earlier mode did not come back";
    EXPECT_LT(ms, kRestoreBudgetMs);
    EXPECT_EQ(probe->screen(), kStart.size());
    RecordProperty("restore_ms", int(ms));
    std::printf("%s: earlier mode back after %lld ms\n", strsignal(signo), static_cast<long long>(ms));

    ASSERT_TRUE(program.ended());
    if (signo == SIGKILL)
        EXPECT_EQ(program.process.exitStatus(), QProcess::CrashExit);
    else if (signo == SIGSEGV || signo == SIGABRT || signo == SIGBUS || signo == SIGFPE)
        EXPECT_TRUE(program.process.exitStatus() == QProcess::CrashExit || program.process.exitCode() != 0);
    else
        EXPECT_EQ(program.process.exitCode(), 0); // a normal quit
    // The guardian ends with the program.
    EXPECT_GE(timeUntil([&] { return testservers::hasEnded(guardian.front()); }, 5000), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, WayOut,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGKILL, SIGSEGV, SIGABRT, SIGBUS, SIGFPE),
                         [](const ::testing::TestParamInfo<int> &i) { return std::string(sigabbrev_np(i.param)); });

// Ctrl-C in a terminal and a terminal that closes reach the program's whole process group, the
// guardian as well as long as it shares the group.
class GroupSignal : public RealDisplay, public ::testing::WithParamInterface<int> {};

TEST_P(GroupSignal, TheEarlierModeIsBackAndNoGuardianRemains)
{
    const int signo = GetParam();
    Program program(g_xorg->display(), {}, Program::Session::OwnGroup);
    ASSERT_EQ(program.process.state(), QProcess::Running);
    ASSERT_GE(timeUntil([&] { return probe->window(kTitle) == kSwitched; }), 0);
    EXPECT_EQ(probe->output(), kSwitched);
    const QList<pid_t> guardian = testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard"));
    ASSERT_EQ(guardian.size(), 1);
    const pid_t group = ::getpgid(program.pid());
    ASSERT_EQ(group, program.pid());
    ASSERT_NE(group, ::getpgrp()); // never this test's own group

    ASSERT_EQ(::kill(-group, signo), 0);
    const qint64 ms = timeUntil([&] { return probe->output() == kStart; }, 5000);
    EXPECT_GE(ms, 0) << "the earlier mode did not come back";
    EXPECT_LT(ms, kRestoreBudgetMs);
    EXPECT_EQ(probe->screen(), kStart.size());
    RecordProperty("restore_ms", int(ms));
    std::printf("%s to the group: earlier mode back after %lld ms\n", strsignal(signo), static_cast<long long>(ms));
    ASSERT_TRUE(program.ended());
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_GE(timeUntil([&] { return testservers::hasEnded(guardian.front()); }, 5000), 0);
}

INSTANTIATE_TEST_SUITE_P(ToTheGroup, GroupSignal, ::testing::Values(SIGINT, SIGHUP, SIGTERM),
                         [](const ::testing::TestParamInfo<int> &i) { return std::string(sigabbrev_np(i.param)); });

namespace {

// Whether more than a tenth of the rectangle of the image is lit.
bool lit(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) > 60;
    return n * 10 > r.width() * r.height();
}

// A rectangle of the stored 800x600 layout at scale s (edges rounded), moved by `offset`.
QRect scaledRect(QRect r, double s, QPoint offset = {})
{
    const auto at = [s](int v) { return int(std::lround(v * s)); };
    return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.left() + r.width()) - 1, at(r.top() + r.height()) - 1))
        .translated(offset);
}

// How many pixels of the rectangle of the image are the program's yellow.
int yellowPixels(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
        }
    return n;
}

// Real input on the server with xdotool (its arguments).
bool xdotool(const QString &display, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// Without a window manager nobody hands out the focus: the window takes it itself, and the
// keyboard works from the start, without a click first. Real keys: Tab marks the first control
// with the yellow focus frame, Ctrl+Q ends the program.
TEST_F(RealDisplay, WithoutAWindowManagerTheWindowTakesTheKeyboardItself)
{
    Program program(g_xorg->display(), {});
    ASSERT_GE(timeUntil([&] { return probe->window(kTitle) == kSwitched; }), 0);
    const QRect first(8, 8, 110, 32); // "Historia", the first control in the Tab order
    ASSERT_GE(timeUntil([&] { return lit(probe->grab(), first); }, 20000), 0);
    EXPECT_GE(timeUntil([&] { return probe->focusedTitle() == kTitle; }, 10000), 0)
        << "the focus is on \"" << probe->focusedTitle().toStdString() << "\"";

    const int before = yellowPixels(probe->grab(), first);
    ASSERT_TRUE(xdotool(g_xorg->display(), {QStringLiteral("key"), QStringLiteral("Tab")}));
    EXPECT_GE(timeUntil([&] { return yellowPixels(probe->grab(), first) > before + 300; }, 10000), 0)
        << "no focus frame on the first control";

    ASSERT_TRUE(xdotool(g_xorg->display(), {QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    ASSERT_TRUE(program.ended()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_EQ(probe->output(), kStart);
}

TEST_F(RealDisplay, KeepDisplaySwitchesNothingAndDrawsTheLayoutScaled)
{
    Program program(g_xorg->display(), {QStringLiteral("debug"), QStringLiteral("--keep-display")});
    ASSERT_GE(timeUntil([&] { return probe->window(kTitle) == kStart; }), 0)
        << "window " << probe->window(kTitle).width() << "x" << probe->window(kTitle).height();
    EXPECT_EQ(probe->output(), kStart);
    EXPECT_TRUE(testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard")).isEmpty());

    // 1920x1080: the layout at 1.8 times its size; the right-hand column at the right edge
    // (480 columns further), the step buttons at the bottom.
    const double s = 1.8;
    const QPoint right(1920 - 1440, 0);
    const QRect panel2 = scaledRect({5, 472, 203, 123}, s);
    const QRect stepButton = scaledRect({132, 32, 60, 40}, s, panel2.topLeft()); // rotZ0plus
    const QRect matrix = scaledRect({515, 42, 280, 139}, s, right);
    const QRect exitButton = scaledRect({180, 0, 100, 32}, s, scaledRect({515, 8, 280, 32}, s, right).topLeft());
    QImage before;
    ASSERT_GE(timeUntil(
                  [&] {
                      before = probe->grab();
                      return lit(before, stepButton) && lit(before, exitButton) && lit(before, matrix);
                  },
                  20000),
              0);
    if (qEnvironmentVariableIsSet("LUMASTRA_SHOTS"))
        before.save(qEnvironmentVariable("LUMASTRA_SHOTS") + QStringLiteral("/xorg-keep-display.png"));

    // A real click in the middle of the scaled step button turns the new frame: the matrix panel
    // shows other numbers.
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), g_xorg->display());
    xdotool.setProcessEnvironment(env);
    const QPoint c = stepButton.center();
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()), QStringLiteral("sleep"),
                   QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0) << "xdotool failed";
    EXPECT_GE(timeUntil([&] { return probe->grab().copy(matrix) != before.copy(matrix); }, 10000), 0);

    ::kill(program.pid(), SIGTERM);
    ASSERT_TRUE(program.ended());
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_EQ(probe->output(), kStart);
}

// A scale larger than the screen allows (1.8 on 1920x1080) is lowered to the largest that fits,
// with one line about it: the screen shows what --keep-display shows.
TEST_F(RealDisplay, AScaleTooLargeForTheScreenIsLoweredWithANote)
{
    Program program(
        g_xorg->display(),
        {QStringLiteral("--scale"), QStringLiteral("3"), QStringLiteral("--language"), QStringLiteral("en")},
        Program::Session::Shared, Program::Errors::Kept);
    ASSERT_GE(timeUntil([&] { return probe->window(kTitle) == kStart; }), 0);
    EXPECT_EQ(probe->output(), kStart);
    const double s = 1.8;
    const QPoint right(1920 - 1440, 0);
    const QRect panel2 = scaledRect({5, 472, 203, 123}, s);
    const QRect stepButton = scaledRect({132, 32, 60, 40}, s, panel2.topLeft());
    const QRect matrix = scaledRect({515, 42, 280, 139}, s, right);
    const QRect exitButton = scaledRect({180, 0, 100, 32}, s, scaledRect({515, 8, 280, 32}, s, right).topLeft());
    // The black gap between the base frame's step panel and the reset buttons (the bottom row
    // spans the view, the buttons in its middle), which a larger layout would fill with its step
    // panel.
    const QRect reset = scaledRect({216, 472, 81, 123}, s, right / 2);
    const QRect gap(QPoint(panel2.right() + 10, panel2.top()), QPoint(reset.left() - 10, panel2.bottom()));
    QImage shot;
    EXPECT_GE(timeUntil(
                  [&] {
                      shot = probe->grab();
                      return lit(shot, stepButton) && lit(shot, exitButton) && lit(shot, matrix) && !lit(shot, gap);
                  },
                  20000),
              0);
    if (qEnvironmentVariableIsSet("LUMASTRA_SHOTS"))
        shot.save(qEnvironmentVariable("LUMASTRA_SHOTS") + QStringLiteral("/xorg-scale-3.png"));

    ::kill(program.pid(), SIGTERM);
    ASSERT_TRUE(program.ended());
    EXPECT_EQ(program.process.exitCode(), 0);
    const QStringList ours = program.errorLines().filter(QRegularExpression(QStringLiteral("^lumastra: ")));
    EXPECT_EQ(ours, QStringList{QStringLiteral(
                        "lumastra: --scale 3 is more than the 1920x1080 window holds; using scale 1.8")});
}

TEST(TwoMonitors, OnlyThePrimaryChangesAndTheWindowSitsOnIt)
{
    testservers::Xorg server(testservers::Xorg::Modes::Several);
    REQUIRE_SERVER(server.started());
    testservers::XProbe probe(server.display());
    ASSERT_TRUE(probe.ok());
    ASSERT_TRUE(probe.addSecondOutput(QSize(1024, 768)));
    const QRect second(1920, 0, 1024, 768);
    const QSize screen(1920 + 1024, 1080);
    ASSERT_EQ(probe.outputs(), (QList<QRect>{kStart, second}));
    ASSERT_EQ(probe.screen(), screen);

    Program program(server.display(), {});
    ASSERT_GE(timeUntil([&] { return probe.window(kTitle) == kSwitched; }), 0);
    EXPECT_EQ(probe.outputs(), (QList<QRect>{kSwitched, second}));
    // Killed: the guardian puts back the primary's mode and the screen size.
    ::kill(program.pid(), SIGKILL);
    const qint64 ms = timeUntil([&] { return probe.output() == kStart && probe.screen() == screen; }, 5000);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, kRestoreBudgetMs);
    RecordProperty("restore_ms", int(ms));
    std::printf("SIGKILL, two monitors: earlier mode back after %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(probe.outputs(), (QList<QRect>{kStart, second}));
}

TEST(OneModeServer, SwitchesNothingAndLaysOutForItsSize)
{
    testservers::Xorg server(testservers::Xorg::Modes::One);
    REQUIRE_SERVER(server.started());
    testservers::XProbe probe(server.display());
    ASSERT_TRUE(probe.ok());
    const QRect screen(0, 0, 1024, 768);
    ASSERT_EQ(probe.output(), screen);
    Program program(server.display(), {});
    ASSERT_GE(timeUntil([&] { return probe.window(kTitle) == screen; }), 0);
    EXPECT_EQ(probe.output(), screen);
    // The layout at 1.28 times its size fills the screen: the rotation rows at the bottom edge,
    // the exit button at the right one. Their pictures are drawn once the window has been painted.
    const double s = 1.28;
    const QRect exitButton = scaledRect({515 + 180, 8, 100, 32}, s),
                rotationRow = scaledRect({5 + 10, 472 + 32, 180, 80}, s);
    EXPECT_GE(timeUntil(
                  [&] {
                      const QImage shot = probe.grab();
                      return lit(shot, exitButton) && lit(shot, rotationRow);
                  },
                  20000),
              0);
    ::kill(program.pid(), SIGTERM);
    ASSERT_TRUE(program.ended());
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_EQ(probe.output(), screen);
}

TEST_F(RealDisplay, GuardianPutsBackOnlyWhatItWasArmedFor)
{
    const QString display = g_xorg->display();
    {
        // Armed, then the display changes and the program ends without putting it back.
        auto guard = platform::DisplayGuard::start();
        ASSERT_NE(guard, nullptr);
        ASSERT_TRUE(guard->arm(display.toStdString(), probe->crtc()));
        ASSERT_TRUE(guard->expect(probe->modeId(QSize(1024, 768))));
        ASSERT_TRUE(probe->setMode(QSize(1024, 768)));
    }
    EXPECT_EQ(probe->output(), kStart);
    EXPECT_EQ(probe->screen(), kStart.size());
    {
        // Disarmed: a later change is none of its business.
        auto guard = platform::DisplayGuard::start();
        ASSERT_TRUE(guard->arm(display.toStdString(), probe->crtc()));
        ASSERT_TRUE(guard->disarm());
        ASSERT_TRUE(probe->setMode(QSize(1024, 768)));
    }
    EXPECT_EQ(probe->output(), QRect(0, 0, 1024, 768));
    ASSERT_TRUE(probe->setMode(kStart.size()));
    {
        // Never armed: nothing to do; a display it cannot reach: not armed.
        auto guard = platform::DisplayGuard::start();
        EXPECT_FALSE(guard->arm(":999", 1));
        EXPECT_FALSE(guard->armed());
    }
    EXPECT_EQ(probe->output(), kStart);
}

TEST_F(RealDisplay, ADisplayAlreadyAtTheBestFitIsLeftAsItIs)
{
    ASSERT_TRUE(probe->setMode(kSwitched.size()));
    platform::DisplayModes modes(platform::makeSystemDisplayModeBackend());
    EXPECT_TRUE(modes.switchToBestFit(800, 600, 32));
    EXPECT_FALSE(modes.holdsSwitch());
    EXPECT_EQ(probe->output(), kSwitched);
    EXPECT_FALSE(platform::DisplayGuard::forProcess()->armed());
}

// A second instance while the first holds the switch; the user has chosen another mode
// meanwhile, so the second one would have something to switch.
class SecondInstance : public RealDisplay, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondInstance, ChangesNothingAndTheFirstInstancesEarlierModeComesBack)
{
    const bool firstEndsFirst = GetParam();
    const QRect userMode(0, 0, 1024, 768);
    Program first(g_xorg->display(), {});
    ASSERT_GE(timeUntil([&] { return probe->output() == kSwitched && probe->window(kTitle) == kSwitched; }), 0);
    ASSERT_TRUE(probe->setMode(userMode.size()));
    {
        platform::DisplayModes second(platform::makeSystemDisplayModeBackend());
        EXPECT_FALSE(second.switchToBestFit(800, 600, 32));
        EXPECT_FALSE(second.holdsSwitch());
        EXPECT_FALSE(platform::DisplayGuard::forProcess()->armed());
        EXPECT_EQ(probe->output(), userMode);
        if (firstEndsFirst) {
            ::kill(first.pid(), SIGTERM);
            ASSERT_TRUE(first.ended());
            EXPECT_EQ(probe->output(), kStart);
        }
    }
    EXPECT_EQ(probe->output(), firstEndsFirst ? kStart : userMode);
    if (!firstEndsFirst) {
        ::kill(first.pid(), SIGTERM);
        ASSERT_TRUE(first.ended());
    }
    EXPECT_EQ(probe->output(), kStart);
    EXPECT_EQ(probe->screen(), kStart.size());
}

INSTANTIATE_TEST_SUITE_P(EndOrder, SecondInstance, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &i) {
    return std::string(i.param ? "FirstEndsFirst" : "SecondEndsFirst");
});

TEST_F(RealDisplay, TheSwitchActsOnTheDisplayGivenOnTheCommandLine)
{
    testservers::Xorg other(testservers::Xorg::Modes::Several);
    REQUIRE_SERVER(other.started());
    testservers::XProbe otherProbe(other.display());
    ASSERT_TRUE(otherProbe.ok());
    {
        // $DISPLAY names the other server; -display names ours.
        Program program(other.display(), {QStringLiteral("-display"), g_xorg->display()});
        EXPECT_GE(timeUntil([&] { return probe->output() == kSwitched; }, 10000), 0);
        EXPECT_GE(timeUntil([&] { return probe->window(kTitle) == kSwitched; }, 10000), 0);
        EXPECT_EQ(otherProbe.output(), kStart);
        // Killed: the guardian puts back the display the program switched.
        ::kill(program.pid(), SIGKILL);
        ASSERT_TRUE(program.ended());
        EXPECT_GE(timeUntil([&] { return probe->output() == kStart; }, 5000), 0);
    }
    EXPECT_EQ(otherProbe.output(), kStart);
}

TEST_F(RealDisplay, AGuardianThatAnswersTooLateIsDroppedAndPutsNothingBack)
{
    // The server stops answering while the guardian connects to it, for longer than the program
    // waits; then the user changes the mode.
    const QRect userMode(0, 0, 1024, 768);
    platform::DisplayGuard::setAnswerTimeout(300);
    auto guard = platform::DisplayGuard::start();
    ASSERT_NE(guard, nullptr);
    const pid_t guardian = guard->pid();
    const unsigned long crtc = probe->crtc();
    ::kill(g_xorg->pid(), SIGSTOP);
    const bool armed = guard->arm(g_xorg->display().toStdString(), crtc);
    ::kill(g_xorg->pid(), SIGCONT);
    platform::DisplayGuard::setAnswerTimeout(5000);
    EXPECT_FALSE(armed);
    EXPECT_FALSE(guard->armed());
    EXPECT_TRUE(guard->ended());
    EXPECT_TRUE(testservers::isGone(guardian));
    ASSERT_TRUE(probe->setMode(userMode.size()));
    EXPECT_FALSE(guard->disarm()); // no late answer is taken for this one
    guard.reset();
    QTest::qWait(300);
    EXPECT_EQ(probe->output(), userMode);
}

TEST_F(RealDisplay, AModeTheUserChoseDuringTheRunStaysAfterACrash)
{
    const QRect userMode(0, 0, 1024, 768);
    Program program(g_xorg->display(), {});
    ASSERT_GE(timeUntil([&] { return probe->output() == kSwitched && probe->window(kTitle) == kSwitched; }), 0);
    const QList<pid_t> guardian = testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard"));
    ASSERT_EQ(guardian.size(), 1);
    ASSERT_TRUE(probe->setMode(userMode.size()));
    ::kill(program.pid(), SIGKILL);
    ASSERT_TRUE(program.ended());
    EXPECT_GE(timeUntil([&] { return testservers::hasEnded(guardian.front()); }, 5000), 0);
    EXPECT_EQ(probe->output(), userMode);
}

TEST_F(RealDisplay, AClosedTerminalThatKillsTheWholeProcessGroupStillGivesTheModeBack)
{
    Program program(g_xorg->display(), {}, Program::Session::Own);
    ASSERT_GE(timeUntil([&] { return probe->output() == kSwitched && probe->window(kTitle) == kSwitched; }), 0);
    const QList<pid_t> guardian = testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard"));
    ASSERT_EQ(guardian.size(), 1);
    EXPECT_NE(::getpgid(guardian.front()), ::getpgid(program.pid()));
    ::kill(-program.pid(), SIGKILL);
    ASSERT_TRUE(program.ended());
    const qint64 ms = timeUntil([&] { return probe->output() == kStart; }, 5000);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
}

TEST_F(RealDisplay, AGuardianThatDiesEarlyLeavesNoZombie)
{
    Program program(g_xorg->display(), {});
    ASSERT_GE(timeUntil([&] { return probe->output() == kSwitched && probe->window(kTitle) == kSwitched; }), 0);
    const QList<pid_t> guardian = testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard"));
    ASSERT_EQ(guardian.size(), 1);
    ::kill(guardian.front(), SIGKILL);
    EXPECT_GE(timeUntil([&] { return testservers::isGone(guardian.front()); }, 5000), 0);
    // The program still ends normally and puts the display back itself.
    ::kill(program.pid(), SIGTERM);
    ASSERT_TRUE(program.ended());
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_EQ(probe->output(), kStart);
}

// The X server dies while the program holds the switched display; Qt then ends the program with
// exit code 1. Nothing of the program talks to the dead server any more (an Xlib connection
// that did would report an I/O error and end the process once more from within its end): it
// ends without a crash, and so does the guardian, which has nothing left to put back.
TEST(GuardianAndServer, AServerThatDiesWhileSwitchedIsLeftAloneByTheProgram)
{
    testservers::Xorg server(testservers::Xorg::Modes::Several);
    REQUIRE_SERVER(server.started());
    auto probe = std::make_unique<testservers::XProbe>(server.display());
    ASSERT_TRUE(probe->ok());
    Program program(server.display(), {}, Program::Session::Shared, Program::Errors::Kept);
    ASSERT_GE(timeUntil([&] { return probe->output() == kSwitched && probe->window(kTitle) == kSwitched; }), 0);
    const QList<pid_t> guardian = testservers::childrenNamed(program.pid(), QStringLiteral("lumastra-guard"));
    ASSERT_EQ(guardian.size(), 1);
    probe.reset(); // the test's own connection goes first
    // The switch's screen-change events are handled first: Qt 6.4 itself crashes when it handles
    // one after the server has gone (QXcbScreen::updateColorSpaceAndEdid reads a reply that never
    // came), which no program of Qt's can prevent.
    QTest::qWait(500);

    QElapsedTimer sinceCrash;
    sinceCrash.start();
    server.crash();
    ASSERT_TRUE(program.ended());
    const qint64 ms = sinceCrash.elapsed();
    RecordProperty("program_end_ms", int(ms));
    std::printf("server killed: the program ended after %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 1);
    const QStringList errors = program.errorLines();
    const QStringList touched =
        errors.filter(QRegularExpression(QStringLiteral("XIO|X connection to|connection broke: |I/O error")));
    EXPECT_TRUE(touched.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.filter(QRegularExpression(QStringLiteral("AddressSanitizer|runtime error|Aborted"))).isEmpty())
        << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(timeUntil([&] { return testservers::hasEnded(guardian.front()); }, 5000), 0);
}

TEST(GuardianAndServer, TheGuardianEndsWhenItsServerGoesAway)
{
    testservers::Xorg server(testservers::Xorg::Modes::Several);
    REQUIRE_SERVER(server.started());
    unsigned long crtc = 0;
    {
        testservers::XProbe probe(server.display()); // closed before the server goes
        ASSERT_TRUE(probe.ok());
        crtc = probe.crtc();
    }
    auto guard = platform::DisplayGuard::start();
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->arm(server.display().toStdString(), crtc));
    server.stop();
    EXPECT_GE(timeUntil([&] { return testservers::hasEnded(guard->pid()); }, 5000), 0);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<testservers::Xorg> xorg;
    if (!GTEST_FLAG_GET(list_tests)) {
        // The guardian starts while this process has one thread, as in the program.
        platform::DisplayGuard::startForProcess();
        xorg = std::make_unique<testservers::Xorg>(testservers::Xorg::Modes::Several);
        g_xorg = xorg.get();
    }
    if (xorg && xorg->started().ok()) {
        qputenv("DISPLAY", xorg->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int code = 0;
    {
        QApplication app(argc, argv);
        code = RUN_ALL_TESTS();
        testservers::keepGlDriverLoaded();
    }
    platform::DisplayGuard::stopForProcess();
    return code;
}
