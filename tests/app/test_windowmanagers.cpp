// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program under real window managers (openbox, xfwm4, metacity) on Xorg with the dummy
// driver, each with a tint2 panel that keeps itself above other windows: the switched full
// screen shows the whole design over the panel, a close request through the window manager ends
// the program (at rest and during an animation) and gives the earlier mode back, and with
// --keep-display the window fills the area the panel leaves.
#include "servers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <poll.h>

namespace {

const QRect kStart(0, 0, 1920, 1080);
const QRect kSwitched(0, 0, 800, 600);
const QString kTitle = QStringLiteral("Vantorel");
const QRgb kPanelColour = qRgb(0xff, 0x00, 0xff);
constexpr int kPanelHeight = 40;
constexpr int kStartTimeoutMs = 60000; // Xorg, a window manager, a panel and the program on a busy machine

// A panel along the bottom edge of every monitor, in one flat colour, kept above other windows
// and reserving its strip of the screen.
const char *kTint2Config = R"(rounded = 0
border_width = 0
background_color = #ff00ff 100
border_color = #ff00ff 100
panel_items = T
panel_size = 100% 40
panel_margin = 0 0
panel_padding = 0 0 0
panel_background_id = 1
wm_menu = 0
panel_dock = 0
panel_position = bottom center horizontal
panel_layer = top
panel_monitor = all
autohide = 0
strut_policy = follow_size
panel_window_name = tint2
disable_transparency = 1
mouse_effects = 0
taskbar_mode = single_desktop
taskbar_background_id = 0
taskbar_active_background_id = 0
task_text = 0
task_icon = 0
task_background_id = 0
task_active_background_id = 0
)";

// ---- the test's own connection to the server: its events drive the waits ----

class Watch {
public:
    explicit Watch(const QString &display) : dpy_(XOpenDisplay(display.toLocal8Bit().constData()))
    {
        if (dpy_)
            XSelectInput(dpy_, DefaultRootWindow(dpy_),
                         PropertyChangeMask | SubstructureNotifyMask | StructureNotifyMask);
    }
    ~Watch()
    {
        if (dpy_)
            XCloseDisplay(dpy_);
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
    bool ok() const { return dpy_ != nullptr; }

    // Waits until `done` holds, checking it after every event of the server (the root's
    // properties and children, the screen size) and, for what the server does not announce
    // (the drawing inside a window), at least every `recheckMs`. Gives the milliseconds it
    // took, or -1 after `ms`.
    qint64 until(const std::function<bool()> &done, int ms, int recheckMs = 250)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            while (XPending(dpy_) > 0) {
                XEvent e;
                XNextEvent(dpy_, &e);
            }
            if (done())
                return t.elapsed();
            const qint64 left = ms - t.elapsed();
            if (left <= 0)
                return -1;
            pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
            ::poll(&p, 1, int(std::min<qint64>(left, recheckMs)));
        }
    }

    Atom atom(const char *name) { return XInternAtom(dpy_, name, False); }

    std::vector<unsigned long> cardinals(Window w, const char *property, Atom type)
    {
        std::vector<unsigned long> out;
        Atom actual = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy_, w, atom(property), 0, 1024, False, type, &actual, &format, &n, &after, &data) ==
                Success &&
            data && format == 32) {
            const auto *v = reinterpret_cast<const unsigned long *>(data);
            out.assign(v, v + n);
        }
        if (data)
            XFree(data);
        return out;
    }

    Window root() const { return DefaultRootWindow(dpy_); }

    // A window manager runs once it names its check window.
    bool windowManagerRuns() { return !cardinals(root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty(); }

    // The area the panels leave, as the window manager publishes it.
    QRect workArea()
    {
        const auto v = cardinals(root(), "_NET_WORKAREA", XA_CARDINAL);
        return v.size() >= 4 ? QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) : QRect();
    }

    // The managed window with this title (0 if none).
    Window client(const QString &title)
    {
        const Atom utf8 = atom("UTF8_STRING");
        for (unsigned long w : cardinals(root(), "_NET_CLIENT_LIST", XA_WINDOW)) {
            Atom type = 0;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char *data = nullptr;
            bool same = false;
            if (XGetWindowProperty(dpy_, w, atom("_NET_WM_NAME"), 0, 256, False, utf8, &type, &format, &n, &after,
                                   &data) == Success &&
                data)
                same = QString::fromUtf8(reinterpret_cast<const char *>(data), int(n)) == title;
            if (data)
                XFree(data);
            if (same)
                return w;
        }
        return 0;
    }

    // What the server holds of the panel's windows (named `name`): mapped or not, the strip they
    // reserve, and whether the window manager lists them, for a failure's message.
    QString windowsNamed(const char *name)
    {
        QString out;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, root(), &rootReturn, &parent, &children, &n))
            return QStringLiteral("(no window tree)");
        const auto listed = cardinals(root(), "_NET_CLIENT_LIST", XA_WINDOW);
        // Reparenting window managers put each client into a frame: look one level down as well.
        std::vector<Window> windows(children, children + n);
        for (unsigned int i = 0; i < n; ++i) {
            Window r = 0, p = 0, *inner = nullptr;
            unsigned int m = 0;
            if (XQueryTree(dpy_, children[i], &r, &p, &inner, &m) && inner) {
                windows.insert(windows.end(), inner, inner + m);
                XFree(inner);
            }
        }
        if (children)
            XFree(children);
        for (Window w : windows) {
            char *title = nullptr;
            const bool named = XFetchName(dpy_, w, &title) && title && std::strcmp(title, name) == 0;
            if (title)
                XFree(title);
            if (!named)
                continue;
            XWindowAttributes a{};
            XGetWindowAttributes(dpy_, w, &a);
            QStringList strut;
            for (unsigned long v : cardinals(w, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL))
                strut << QString::number(v);
            out += QStringLiteral("window 0x%1 %2, %3, strut [%4]; ")
                       .arg(w, 0, 16)
                       .arg(a.map_state == IsViewable ? QStringLiteral("mapped") : QStringLiteral("not mapped"))
                       .arg(std::find(listed.begin(), listed.end(), w) != listed.end() ? QStringLiteral("listed")
                                                                                       : QStringLiteral("not listed"))
                       .arg(strut.join(u' '));
        }
        return out.isEmpty() ? QStringLiteral("no window named %1").arg(QLatin1String(name)) : out.chopped(2);
    }

    bool hasState(Window w, const char *state)
    {
        const auto v = cardinals(w, "_NET_WM_STATE", XA_ATOM);
        return std::find(v.begin(), v.end(), atom(state)) != v.end();
    }

    // What a pager or `wmctrl -c` sends: the request to close a window, which the window
    // manager passes on to its client.
    void requestClose(Window w)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom("_NET_CLOSE_WINDOW");
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2; // from a pager
        XSendEvent(dpy_, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }

    // A click of the left button at a point of the screen, as real input.
    void click(QPoint at)
    {
        XTestFakeMotionEvent(dpy_, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
        XFlush(dpy_);
    }

private:
    Display *dpy_;
};

// ---- what the screen shows ----

struct Region {
    const char *what;
    QRect rect; // in the 800x600 design
    enum Colour { Red, Green, Blue } colour;
    // The edges its panel keeps its distance from; between two edges, the middle.
    enum Anchor { LeftBottom, MiddleBottom, TopRight, MiddleRight, RightBottom } anchor;
};

// Controls of every corner of the design; the lower row is the one a panel would hide.
const Region kRegions[] = {
    {"X− about the base axes", {15, 545, 60, 40}, Region::Red, Region::LeftBottom},
    {"WYZERUJ NOWY", {217, 545, 80, 40}, Region::Red, Region::MiddleBottom},
    {"X+ about the base axes", {15, 504, 60, 40}, Region::Red, Region::LeftBottom},
    {"the lower Euler ANIMACJA", {683, 550, 100, 30}, Region::Green, Region::RightBottom},
    {"ANIMACJA about the line", {538, 263, 100, 30}, Region::Green, Region::MiddleRight},
    {"Wyjście", {695, 8, 100, 32}, Region::Blue, Region::TopRight},
};

bool hasColour(QRgb p, Region::Colour c)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    switch (c) {
    case Region::Red:
        return r > 140 && g < 100 && b < 100;
    case Region::Green:
        return g > 110 && r < 110 && b < 110;
    case Region::Blue:
        return b > 140 && r < 110;
    }
    return false;
}

// Where a region of the design lies in a window of `size` at `origin`: the design drawn at the
// scale that fits the window (1 on the switched 800x600), its panels anchored to their edges.
QRect placed(const Region &r, QPoint origin, QSize size)
{
    const double s = std::min(size.width() / 800.0, size.height() / 600.0);
    const auto at = [s](int v) { return int(std::lround(v * s)); };
    const QRect scaled(QPoint(at(r.rect.left()), at(r.rect.top())), QSize(at(r.rect.width()), at(r.rect.height())));
    const int dx = size.width() - at(800), dy = size.height() - at(600);
    QPoint shift;
    switch (r.anchor) {
    case Region::LeftBottom:
        shift = QPoint(0, dy);
        break;
    case Region::MiddleBottom:
        shift = QPoint(dx / 2, dy);
        break;
    case Region::TopRight:
        shift = QPoint(dx, 0);
        break;
    case Region::MiddleRight:
        shift = QPoint(dx, dy / 2);
        break;
    case Region::RightBottom:
        shift = QPoint(dx, dy);
        break;
    }
    return scaled.translated(origin + shift);
}

// What is wrong with the design as shown in `window` on `shot`: an empty text when every
// region shows its control's colour and no pixel of the panel lies inside the window.
QString designProblem(const QImage &shot, const QRect &window)
{
    if (shot.isNull() || !QRect(QPoint(0, 0), shot.size()).contains(window))
        return QStringLiteral("no screenshot of the window");
    int panelPixels = 0;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            panelPixels += shot.pixel(x, y) == (kPanelColour | 0xff000000u);
    if (panelPixels > 0)
        return QStringLiteral("%1 pixels of the panel over the window").arg(panelPixels);
    for (const Region &r : kRegions) {
        const QRect at = placed(r, window.topLeft(), window.size());
        int n = 0;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
                n += hasColour(shot.pixel(x, y), r.colour);
        if (n * 4 < at.width() * at.height())
            return QStringLiteral("%1 is not shown").arg(QString::fromUtf8(r.what));
    }
    return {};
}

// ---- the window managers ----

struct WindowManager {
    const char *name;
    QStringList arguments;
};

void PrintTo(const WindowManager &wm, std::ostream *os)
{
    *os << wm.name;
}

const WindowManager kWindowManagers[] = {
    {"openbox", {}},
    {"xfwm4", {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")}},
    {"metacity", {QStringLiteral("--no-composite"), QStringLiteral("--sm-disable")}},
};

class UnderWindowManager : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override
    {
        xorg = std::make_unique<testservers::Xorg>(testservers::Xorg::Modes::Several);
        REQUIRE_SERVER(xorg->started());
        watch = std::make_unique<Watch>(xorg->display());
        probe = std::make_unique<testservers::XProbe>(xorg->display());
        ASSERT_TRUE(watch->ok() && probe->ok());
        ASSERT_EQ(probe->output(), kStart);
        ASSERT_TRUE(home.isValid());

        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), xorg->display());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        // A session bus of the test's own for everything on this server: xfwm4 takes its settings
        // through it, and without one libdbus would start one from the first program that asks,
        // forking it (a sanitizer build's child can then hang on a lock and outlive the test).
        const WindowManager &wm = GetParam();
        if (const QString problem = startSessionBus(); !problem.isEmpty())
            return cannotStart(problem);
        if (const QString problem = start(windowManager, QLatin1String(wm.name), wm.arguments); !problem.isEmpty())
            return cannotStart(problem);
        if (watch->until([&] { return watch->windowManagerRuns(); }, kStartTimeoutMs) < 0)
            return cannotStart(QStringLiteral("%1 did not start managing the screen").arg(QLatin1String(wm.name)));

        QFile config(home.filePath(QStringLiteral("tint2rc")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly) && config.write(kTint2Config) > 0);
        config.close();
        // The panel is in place once the window manager leaves its strip out of the work area. In
        // a few hundred runs, twice (under openbox, on a busy machine) the work area never left it
        // out, with tint2 running and its panel set up: a second panel is started then, and the
        // failure says what both left on the server.
        QString firstAttempt;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (const QString problem =
                    start(panel, QStringLiteral("tint2"), {QStringLiteral("-c"), config.fileName()});
                !problem.isEmpty())
                return cannotStart(problem);
            if (watch->until([&] { return watch->workArea() == QRect(0, 0, 1920, 1080 - kPanelHeight); },
                             attempt == 1 ? kStartTimeoutMs / 3 : kStartTimeoutMs) >= 0)
                return;
            const QString state =
                QStringLiteral("tint2 did not take its strip of the screen under %1 (%2; the work area is "
                               "%3,%4 %5x%6; %7); its output:\n%8")
                    .arg(QLatin1String(wm.name), panel.state() == QProcess::NotRunning
                                                     ? QStringLiteral("it ended with %1").arg(panel.exitCode())
                                                     : QStringLiteral("it runs"))
                    .arg(watch->workArea().x())
                    .arg(watch->workArea().y())
                    .arg(watch->workArea().width())
                    .arg(watch->workArea().height())
                    .arg(watch->windowsNamed("tint2"), logOf(QStringLiteral("tint2")));
            if (attempt == 2)
                return cannotStart(QStringLiteral("first panel: ") + firstAttempt + QStringLiteral("\nsecond panel: ") +
                                   state);
            firstAttempt = state;
            panel.terminate();
            if (!panel.waitForFinished(5000)) {
                panel.kill();
                panel.waitForFinished();
            }
        }
    }

    void TearDown() override
    {
        for (QProcess *p : {&program, &panel, &windowManager, &bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished();
                }
            }
        }
        watch.reset();
        probe.reset();
        xorg.reset();
    }

    void cannotStart(const QString &problem)
    {
        if (testservers::serversRequired())
            FAIL() << problem.toStdString();
        GTEST_SKIP() << "cannot run here: " << problem.toStdString();
    }

    QString start(QProcess &p, const QString &name, const QStringList &arguments)
    {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            return name + QStringLiteral(" is not installed");
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(home.filePath(name + QStringLiteral(".log")));
        p.setStandardErrorFile(home.filePath(name + QStringLiteral(".log")));
        p.start(path, arguments);
        if (!p.waitForStarted(10000))
            return name + QStringLiteral(" did not start: ") + p.errorString();
        return {};
    }

    // What a helper program wrote (its standard output and error), for a failure's message.
    QString logOf(const QString &name) const
    {
        QFile log(home.filePath(name + QStringLiteral(".log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
    }

    QString startSessionBus()
    {
        const QString path = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (path.isEmpty())
            return QStringLiteral("dbus-daemon is not installed");
        bus.setProcessEnvironment(env);
        bus.start(path, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!bus.waitForStarted(10000) || !bus.waitForReadyRead(kStartTimeoutMs))
            return QStringLiteral("no session bus: ") + QString::fromLocal8Bit(bus.readAllStandardError());
        const QString address = QString::fromLocal8Bit(bus.readLine()).trimmed();
        if (address.isEmpty())
            return QStringLiteral("no session bus address");
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        return {};
    }

    void startProgram(const QStringList &arguments)
    {
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A crash under the sanitizers ends at once, without a long stack report; leaks are the
        // in-process tests' business.
        e.insert(QStringLiteral("ASAN_OPTIONS"),
                 e.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":symbolize=0:detect_leaks=0"));
        program.setProcessEnvironment(e);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(LUMASTRA_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    // The program's window once the window manager has placed it at `where`; 0 if it did not.
    Window windowAt(const QRect &where)
    {
        Window w = 0;
        watch->until(
            [&] {
                w = watch->client(kTitle);
                return w && probe->window(w) == where;
            },
            kStartTimeoutMs);
        return w && probe->window(w) == where ? w : 0;
    }

    // Waits until the whole design shows in `window`; the last problem seen otherwise, with the
    // screenshot that shows it kept in the temporary folder.
    QString waitForDesign(const QRect &window)
    {
        QString problem;
        QImage shot;
        watch->until(
            [&] {
                shot = probe->grab();
                problem = designProblem(shot, window);
                return problem.isEmpty();
            },
            kStartTimeoutMs, 500);
        if (!problem.isEmpty()) {
            const QString file = QDir::temp().filePath(
                QStringLiteral("lumastra-%1-%2.png")
                    .arg(QLatin1String(GetParam().name),
                         QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                             .section(QLatin1Char('/'), 0, 0)));
            if (shot.save(file))
                problem += QStringLiteral(" (screenshot: %1)").arg(file);
        }
        return problem;
    }

    // Asks the window manager to close the program's window (with wmctrl, or with the message
    // it sends) and checks that the program ends with code 0 and the screen has `mode` within a
    // second of the request.
    void closeThroughWindowManager(const QRect &mode, bool withWmctrl)
    {
        const Window w = watch->client(kTitle);
        ASSERT_NE(w, 0u);
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        if (withWmctrl) {
            QProcess wmctrl;
            wmctrl.setProcessEnvironment(env);
            wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-c"), kTitle});
            ASSERT_TRUE(wmctrl.waitForFinished(10000)) << "wmctrl did not run";
            ASSERT_EQ(wmctrl.exitCode(), 0);
        } else {
            watch->requestClose(w);
        }
        qint64 back = watch->until([&] { return probe->output() == mode; }, 5000);
        if (back >= 0)
            back = sinceRequest.elapsed();
        ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(10000))
            << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_GE(back, 0) << "the earlier mode did not come back";
        EXPECT_EQ(probe->output(), mode);
        RecordProperty("mode_back_ms", int(back));
        std::printf("%s: mode back %lld ms after the close request\n", GetParam().name, static_cast<long long>(back));
        EXPECT_LT(back, 1000);
    }

    std::unique_ptr<testservers::Xorg> xorg;
    std::unique_ptr<Watch> watch;
    std::unique_ptr<testservers::XProbe> probe;
    QTemporaryDir home;
    QProcessEnvironment env;
    QProcess bus, windowManager, panel, program;
};

} // namespace

TEST_P(UnderWindowManager, TheSwitchedFullScreenShowsTheWholeDesignAboveThePanelAndClosesAtRest)
{
    startProgram({});
    const Window w = windowAt(kSwitched);
    ASSERT_NE(w, 0u) << "no full-screen window on the switched output";
    EXPECT_EQ(probe->output(), kSwitched);
    EXPECT_TRUE(watch->hasState(w, "_NET_WM_STATE_FULLSCREEN"));
    const QString problem = waitForDesign(kSwitched);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    closeThroughWindowManager(kStart, true);
}

TEST_P(UnderWindowManager, ACloseRequestDuringAnAnimationEndsTheProgram)
{
    startProgram({});
    ASSERT_NE(windowAt(kSwitched), 0u);
    ASSERT_EQ(waitForDesign(kSwitched), QString());
    // A turn about the base X axis, then the animation about the line it gives.
    const QRect matrix(515 + 10, 42 + 30, 260, 100), viewer(12, 49, 491, 411);
    const QImage before = probe->grab().copy(matrix);
    watch->click(QPoint(45, 524));
    ASSERT_GE(watch->until([&] { return probe->grab().copy(matrix) != before; }, kStartTimeoutMs), 0)
        << "the turn did not show";
    watch->click(QPoint(588, 278));
    // Running: the yellow rod along the line stands in the view.
    auto rodShown = [&] {
        const QImage shot = probe->grab().copy(viewer);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                n += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
            }
        return n > 20;
    };
    ASSERT_GE(watch->until(rodShown, kStartTimeoutMs, 100), 0) << "the animation did not start";
    closeThroughWindowManager(kStart, false);
}

TEST_P(UnderWindowManager, KeepDisplayFillsTheWorkAreaWithTheWholeDesign)
{
    startProgram({QStringLiteral("--keep-display")});
    const QRect area(0, 0, 1920, 1080 - kPanelHeight);
    const Window w = windowAt(area);
    ASSERT_NE(w, 0u) << "the window does not fill the work area";
    EXPECT_FALSE(watch->hasState(w, "_NET_WM_STATE_ABOVE"));
    EXPECT_FALSE(watch->hasState(w, "_NET_WM_STATE_FULLSCREEN"));
    const QString problem = waitForDesign(area);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    // The panel is still there, below the window.
    const QImage shot = probe->grab();
    EXPECT_EQ(shot.pixel(960, 1080 - kPanelHeight / 2), kPanelColour | 0xff000000u);
    closeThroughWindowManager(kStart, true);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnderWindowManager, ::testing::ValuesIn(kWindowManagers),
                         [](const ::testing::TestParamInfo<WindowManager> &i) { return std::string(i.param.name); });

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Windows come and go while the test looks at them: a request about one that has just gone
    // fails, and the look simply finds nothing.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
