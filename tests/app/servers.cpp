// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "servers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "gldriver.h"
#include "platform/randrstate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testservers {
namespace {

const char *kMonitorSeveral = R"(
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
)";
// Only 1024x768 at 60 Hz lies in these ranges.
const char *kMonitorOne = R"(
  HorizSync 48.0-48.6
  VertRefresh 59.5-60.5
)";

QString xorgConfig(Xorg::Modes modes)
{
    const bool one = modes == Xorg::Modes::One;
    return QStringLiteral(R"(Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"%1
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes %2
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
)")
        .arg(QString::fromLatin1(one ? kMonitorOne : kMonitorSeveral),
             one ? QStringLiteral(R"("1024x768")") : QStringLiteral(R"("1920x1080" "1280x1024" "1024x768" "800x600")"));
}

QString makeTempDir(const char *prefix)
{
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + '/' + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return QString::fromLocal8Bit(pattern);
}

QString tail(const QString &file, int lines)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList all = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QStringLiteral(" | "));
}

// Waits up to `ms` for the process to end; true when it has (and is reaped).
bool waitEnd(pid_t pid, int ms)
{
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        while (::poll(&p, 1, ms) < 0 && errno == EINTR) {
        }
        ::close(pidfd);
    }
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    if (!waitEnd(pid, 5000)) {
        ::kill(pid, SIGKILL);
        waitEnd(pid, 5000);
    }
    pid = -1;
}

// Starts `argv` with `env`, standard output and error into `log`, `keepFd` open as fd 3 in the
// child (or none with -1). The child ends with the test process.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, const QString &log, int keepFd)
{
    std::vector<char *> args, envp;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    const QByteArray logPath = log.toLocal8Bit();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Child: only async-signal-safe calls up to exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::_exit(127);
    if (keepFd >= 0) {
        if (keepFd == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(keepFd, 3);
    }
    const int out = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    if (in >= 0)
        ::dup2(in, 0);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
}

std::vector<std::string> currentEnvironment(const QProcessEnvironment &changes)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &k : changes.keys())
        env.insert(k, changes.value(k));
    std::vector<std::string> out;
    for (const QString &kv : env.toStringList())
        out.push_back(kv.toStdString());
    return out;
}

std::string findProgram(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

} // namespace

void keepGlDriverLoaded()
{
    lumastra::test::keepGlDriverLoaded();
}

bool serversRequired()
{
    return ::geteuid() == 0;
}

// ---- Xorg ----

Xorg::Xorg(Modes modes)
{
    const std::string xorg = findProgram("Xorg");
    if (xorg.empty()) {
        started_.problem =
            QStringLiteral("Xorg is not installed (packages xserver-xorg-core, xserver-xorg-video-dummy)");
        return;
    }
    dir_ = makeTempDir("lumastra-xorg");
    QFile conf(dir_ + QStringLiteral("/xorg.conf"));
    if (dir_.isEmpty() || !conf.open(QIODevice::WriteOnly) || conf.write(xorgConfig(modes).toLatin1()) < 0) {
        started_.problem = QStringLiteral("cannot write the Xorg configuration");
        return;
    }
    conf.close();
    QDir(dir_).mkdir(QStringLiteral("conf.d"));
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        started_.problem = QStringLiteral("no pipe");
        return;
    }
    const QString log = dir_ + QStringLiteral("/Xorg.log");
    pid_ = spawn({xorg, "-displayfd", "3", "-config", (dir_ + QStringLiteral("/xorg.conf")).toStdString(), "-configdir",
                  (dir_ + QStringLiteral("/conf.d")).toStdString(), "-noreset", "-nolisten", "tcp", "-novtswitch",
                  "-logfile", log.toStdString()},
                 currentEnvironment({}), dir_ + QStringLiteral("/Xorg.out"), fds[1]);
    ::close(fds[1]);
    // Xorg writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, 15000);
        if (n < 0 && errno == EINTR)
            continue;
        char c = 0;
        if (n != 1 || ::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        end(pid_);
        QString why = tail(log, 3);
        if (why.isEmpty())
            why = tail(dir_ + QStringLiteral("/Xorg.out"), 3);
        started_.problem = QStringLiteral("Xorg did not start: ") + why;
        return;
    }
    display_ = QLatin1Char(':') + QString::fromStdString(number);
}

void Xorg::stop()
{
    end(pid_);
}

void Xorg::crash()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    waitEnd(pid_, 5000);
    pid_ = -1;
}

Xorg::~Xorg()
{
    stop();
    if (!dir_.isEmpty())
        QDir(dir_).removeRecursively();
}

// ---- weston ----

Weston::Weston(int width, int height, int scale)
{
    const std::string weston = findProgram("weston");
    if (weston.empty()) {
        started_.problem = QStringLiteral("weston is not installed (packages weston, qt6-wayland)");
        return;
    }
    dir_ = makeTempDir("lumastra-weston");
    if (dir_.isEmpty()) {
        started_.problem = QStringLiteral("no folder for weston");
        return;
    }
    ::chmod(dir_.toLocal8Bit().constData(), 0700);
    socket_ = QStringLiteral("lumastra-%1").arg(::getpid());
    QProcessEnvironment changes;
    changes.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_);
    const QString log = dir_ + QStringLiteral("/weston.log");
    pid_ = spawn({weston, "--backend=headless-backend.so", "--use-pixman", "--debug", "--idle-time=0",
                  "--width=" + std::to_string(width), "--height=" + std::to_string(height),
                  "--scale=" + std::to_string(scale), "--socket=" + socket_.toStdString()},
                 currentEnvironment(changes), log, -1);
    // Ready when its socket exists and the shell has started.
    const QString sock = dir_ + QLatin1Char('/') + socket_;
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        QFile f(log);
        if (QFile::exists(sock) && f.open(QIODevice::ReadOnly) && f.readAll().contains("weston-desktop-shell"))
            break;
        ::usleep(20000);
    }
    if (pid_ < 0 || !QFile::exists(sock)) {
        end(pid_);
        started_.problem = QStringLiteral("weston did not start: ") + tail(log, 3);
    }
}

Weston::~Weston()
{
    end(pid_);
    if (!dir_.isEmpty())
        QDir(dir_).removeRecursively();
}

QString Weston::screenshot(const QString &intoFolder) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(intoFolder);
    const QStringList before = QDir(intoFolder).entryList({QStringLiteral("wayland-screenshot*.png")});
    p.start(QStringLiteral("weston-screenshooter"), {});
    if (!p.waitForFinished(15000) || p.exitCode() != 0)
        return {};
    for (const QString &f : QDir(intoFolder).entryList({QStringLiteral("wayland-screenshot*.png")}))
        if (!before.contains(f))
            return intoFolder + QLatin1Char('/') + f;
    return {};
}

// ---- what the X server says ----

XProbe::XProbe(const QString &display) : dpy_(XOpenDisplay(display.toLocal8Bit().constData())) {}

XProbe::~XProbe()
{
    if (dpy_)
        XCloseDisplay(static_cast<Display *>(dpy_));
}

namespace {

RRCrtc primaryCrtc(Display *dpy, XRRScreenResources *res)
{
    RROutput out = XRRGetOutputPrimary(dpy, DefaultRootWindow(dpy));
    RRCrtc crtc = 0;
    for (int i = 0; i < res->noutput && crtc == 0; ++i) {
        if (out != 0 && res->outputs[i] != out)
            continue;
        if (XRROutputInfo *oi = XRRGetOutputInfo(dpy, res, res->outputs[i])) {
            if (oi->connection == RR_Connected)
                crtc = oi->crtc;
            XRRFreeOutputInfo(oi);
        }
    }
    return crtc;
}

} // namespace

unsigned long XProbe::crtc()
{
    auto *dpy = static_cast<Display *>(dpy_);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy));
    if (!res)
        return 0;
    const RRCrtc c = primaryCrtc(dpy, res);
    XRRFreeScreenResources(res);
    return c;
}

QRect XProbe::output()
{
    auto *dpy = static_cast<Display *>(dpy_);
    QRect r;
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy));
    if (!res)
        return r;
    if (XRRCrtcInfo *ci = XRRGetCrtcInfo(dpy, res, primaryCrtc(dpy, res))) {
        r = QRect(ci->x, ci->y, int(ci->width), int(ci->height));
        XRRFreeCrtcInfo(ci);
    }
    XRRFreeScreenResources(res);
    return r;
}

QSize XProbe::screen()
{
    auto *dpy = static_cast<Display *>(dpy_);
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, b = 0, d = 0;
    XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &w, &h, &b, &d);
    return QSize(int(w), int(h));
}

QRect XProbe::window(unsigned long id)
{
    auto *dpy = static_cast<Display *>(dpy_);
    Window root = 0, child = 0;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned w = 0, h = 0, b = 0, d = 0;
    if (!XGetGeometry(dpy, id, &root, &x, &y, &w, &h, &b, &d))
        return {};
    XTranslateCoordinates(dpy, id, root, 0, 0, &rx, &ry, &child);
    return QRect(rx, ry, int(w), int(h));
}

QRect XProbe::window(const QString &title)
{
    auto *dpy = static_cast<Display *>(dpy_);
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    QRect found;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n))
        return found;
    for (unsigned i = 0; i < n && found.isNull(); ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy, children[i], netName, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            if (QString::fromUtf8(reinterpret_cast<const char *>(data), int(count)) == title)
                found = window(children[i]);
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

QString XProbe::focusedTitle()
{
    auto *dpy = static_cast<Display *>(dpy_);
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Window w = None;
    int revert = 0;
    XGetInputFocus(dpy, &w, &revert);
    while (w != None && w != PointerRoot && w != DefaultRootWindow(dpy)) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy, w, netName, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            const QString title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
            XFree(data);
            return title;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, w, &root, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        w = parent;
    }
    return {};
}

QImage XProbe::grab()
{
    auto *dpy = static_cast<Display *>(dpy_);
    const QSize s = screen();
    XImage *xi =
        XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, unsigned(s.width()), unsigned(s.height()), AllPlanes, ZPixmap);
    if (!xi)
        return {};
    QImage img(s, QImage::Format_RGB32);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            img.setPixel(x, y, QRgb(XGetPixel(xi, x, y)) | 0xff000000u);
    XDestroyImage(xi);
    return img;
}

bool XProbe::setMode(QSize size)
{
    auto *dpy = static_cast<Display *>(dpy_);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy));
    if (!res)
        return false;
    RRMode mode = 0;
    for (int i = 0; i < res->nmode && mode == 0; ++i)
        if (int(res->modes[i].width) == size.width() && int(res->modes[i].height) == size.height())
            mode = res->modes[i].id;
    const RRCrtc c = primaryCrtc(dpy, res);
    XRRFreeScreenResources(res);
    return mode != 0 && platform::randr::setMode(dpy, c, mode, size.width(), size.height());
}

bool XProbe::addSecondOutput(QSize size)
{
    auto *dpy = static_cast<Display *>(dpy_);
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res)
        return false;
    RRMode mode = 0;
    for (int i = 0; i < res->nmode && mode == 0; ++i)
        if (int(res->modes[i].width) == size.width() && int(res->modes[i].height) == size.height())
            mode = res->modes[i].id;
    const RROutput primary = XRRGetOutputPrimary(dpy, root);
    const QRect first = output();
    bool ok = false;
    for (int i = 0; i < res->noutput && !ok && mode != 0; ++i) {
        if (res->outputs[i] == primary)
            continue;
        XRROutputInfo *oi = XRRGetOutputInfo(dpy, res, res->outputs[i]);
        if (!oi)
            continue;
        for (int c = 0; c < oi->ncrtc && !ok; ++c) {
            XRRCrtcInfo *ci = XRRGetCrtcInfo(dpy, res, oi->crtcs[c]);
            const bool free = ci && ci->mode == 0;
            if (ci)
                XRRFreeCrtcInfo(ci);
            if (!free)
                continue;
            XRRAddOutputMode(dpy, res->outputs[i], mode);
            const int w = first.right() + 1 + size.width(), h = std::max(first.bottom() + 1, size.height());
            XRRSetScreenSize(dpy, root, w, h, w / 4, h / 4);
            RROutput out = res->outputs[i];
            ok = XRRSetCrtcConfig(dpy, res, oi->crtcs[c], CurrentTime, first.right() + 1, 0, mode, RR_Rotate_0, &out,
                                  1) == RRSetConfigSuccess;
        }
        XRRFreeOutputInfo(oi);
    }
    XRRFreeScreenResources(res);
    XSync(dpy, False);
    return ok;
}

QList<QRect> XProbe::outputs()
{
    auto *dpy = static_cast<Display *>(dpy_);
    QList<QRect> out;
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy));
    if (!res)
        return out;
    for (int i = 0; i < res->ncrtc; ++i)
        if (XRRCrtcInfo *ci = XRRGetCrtcInfo(dpy, res, res->crtcs[i])) {
            if (ci->mode != 0)
                out << QRect(ci->x, ci->y, int(ci->width), int(ci->height));
            XRRFreeCrtcInfo(ci);
        }
    XRRFreeScreenResources(res);
    return out;
}

// ---- processes ----

unsigned long XProbe::modeId(QSize size)
{
    auto *dpy = static_cast<Display *>(dpy_);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy));
    if (!res)
        return 0;
    RRMode mode = 0;
    for (int i = 0; i < res->nmode && mode == 0; ++i)
        if (int(res->modes[i].width) == size.width() && int(res->modes[i].height) == size.height())
            mode = res->modes[i].id;
    XRRFreeScreenResources(res);
    return mode;
}

QList<pid_t> childrenNamed(pid_t parent, const QString &name)
{
    QList<pid_t> out;
    for (const QString &e : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = e.toInt(&isPid);
        if (!isPid)
            continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < 0)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == parent && stat.mid(open + 1, close - open - 1) == name.toLatin1())
            out << pid;
    }
    return out;
}

bool hasEnded(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) == "Z";
}

bool isGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace testservers
