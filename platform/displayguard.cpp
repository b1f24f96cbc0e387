// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/displayguard.h"

#include "platform/randrstate.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

// Messages from the program: 'A' (arm) with the CRTC (4 bytes) and the display name (2 bytes
// length, then the name); 'D' (disarm). Each is answered with 'Y' or 'N'.
constexpr char kArm = 'A';
constexpr char kDisarm = 'D';
constexpr int kAnswerTimeoutMs = 5000;
constexpr int kEndTimeoutMs = 3000;

bool readAll(int fd, void *buf, std::size_t n)
{
    auto *p = static_cast<char *>(buf);
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= std::size_t(r);
    }
    return true;
}

bool writeAll(int fd, const void *buf, std::size_t n)
{
    const auto *p = static_cast<const char *>(buf);
    while (n > 0) {
        const ssize_t r = ::send(fd, p, n, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= std::size_t(r);
    }
    return true;
}

// ---- the guardian process ----

int endWithServer(Display *)
{
    ::_exit(0);
}

int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

Display *openWithRandr(const std::string &name)
{
    Display *dpy = XOpenDisplay(name.c_str());
    if (!dpy)
        return nullptr;
    int ev = 0, err = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &ev, &err) || !XRRQueryVersion(dpy, &major, &minor) ||
        (major == 1 && minor < 2)) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    return dpy;
}

[[noreturn]] void guardianMain(int fd)
{
    // Signals meant for the program's process group leave the guardian running; it ends when
    // the program does.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU})
        ::signal(s, SIG_IGN);
    ::prctl(PR_SET_NAME, "lumastra-guard", 0, 0, 0);
    // Only the socket and standard error stay open.
    if (fd != 3) {
        ::dup2(fd, 3);
        fd = 3;
    }
    ::syscall(SYS_close_range, 4u, ~0u, 0u);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull >= 0) {
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::close(devNull);
    }
    XSetIOErrorHandler(endWithServer);
    XSetErrorHandler(ignoreXError);

    Display *dpy = nullptr;
    randr::CrtcState recorded;
    auto forget = [&] {
        if (dpy)
            XCloseDisplay(dpy);
        dpy = nullptr;
        recorded = {};
    };
    for (;;) {
        pollfd p[2] = {{fd, POLLIN, 0}, {dpy ? ConnectionNumber(dpy) : -1, POLLIN, 0}};
        if (::poll(p, dpy ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (dpy && p[1].revents) {
            // Nothing is selected, so this is the server going away (Xlib then ends us).
            while (XPending(dpy) > 0) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
        }
        if (!p[0].revents)
            continue;
        char cmd = 0;
        if (!readAll(fd, &cmd, 1))
            break; // the program has ended
        char answer = 'N';
        if (cmd == kArm) {
            std::uint32_t crtc = 0;
            std::uint16_t len = 0;
            if (!readAll(fd, &crtc, sizeof crtc) || !readAll(fd, &len, sizeof len))
                break;
            std::string name(len, '\0');
            if (!readAll(fd, name.data(), len))
                break;
            forget();
            dpy = openWithRandr(name);
            if (dpy) {
                recorded = randr::capture(dpy, crtc);
                if (recorded.valid())
                    answer = 'Y';
                else
                    forget();
            }
        } else if (cmd == kDisarm) {
            forget();
            answer = 'Y';
        } else {
            break;
        }
        if (!writeAll(fd, &answer, 1))
            break;
    }
    if (dpy && recorded.valid()) {
        randr::putBack(dpy, recorded);
        XCloseDisplay(dpy);
    }
    ::_exit(0);
}

std::unique_ptr<DisplayGuard> g_processGuard;

} // namespace

std::unique_ptr<DisplayGuard> DisplayGuard::start()
{
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return nullptr;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(sv[0]);
        ::close(sv[1]);
        return nullptr;
    }
    if (pid == 0) {
        ::close(sv[0]);
        guardianMain(sv[1]);
    }
    ::close(sv[1]);
    return std::unique_ptr<DisplayGuard>(new DisplayGuard(pid, sv[0]));
}

DisplayGuard::~DisplayGuard()
{
    ::close(fd_);
    // The guardian ends at once (after putting an armed display back); wait for it, a little.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        while (::poll(&p, 1, kEndTimeoutMs) < 0 && errno == EINTR) {
        }
        ::close(pidfd);
    }
    int status = 0;
    ::waitpid(pid_, &status, WNOHANG);
}

bool DisplayGuard::request(const std::string &message)
{
    if (!writeAll(fd_, message.data(), message.size()))
        return false;
    pollfd p{fd_, POLLIN, 0};
    int n = 0;
    while ((n = ::poll(&p, 1, kAnswerTimeoutMs)) < 0 && errno == EINTR) {
    }
    char answer = 0;
    return n == 1 && readAll(fd_, &answer, 1) && answer == 'Y';
}

bool DisplayGuard::arm(const std::string &display, unsigned long crtc)
{
    if (display.size() > 0xffff)
        return false;
    const auto c = std::uint32_t(crtc);
    const auto len = std::uint16_t(display.size());
    std::string msg(1, kArm);
    msg.append(reinterpret_cast<const char *>(&c), sizeof c);
    msg.append(reinterpret_cast<const char *>(&len), sizeof len);
    msg += display;
    armed_ = request(msg);
    return armed_;
}

bool DisplayGuard::disarm()
{
    const bool ok = request(std::string(1, kDisarm));
    if (ok)
        armed_ = false;
    return ok;
}

DisplayGuard *DisplayGuard::forProcess()
{
    return g_processGuard.get();
}

DisplayGuard *DisplayGuard::startForProcess()
{
    if (!g_processGuard)
        g_processGuard = start();
    return g_processGuard.get();
}

void DisplayGuard::stopForProcess()
{
    g_processGuard.reset();
}

} // namespace platform
