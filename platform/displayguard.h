// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guardian of the display mode: a small process, started before the program changes the
// display, that gives the earlier mode back when the program ends without doing so itself (a
// crash, SIGKILL, the out-of-memory killer).
//
// The program and the guardian share a socket. Before a switch the program arms the guardian
// with the display and the CRTC it is about to change; the guardian opens its own connection,
// records the CRTC's configuration and the screen size, and answers. Once the program has put
// the display back itself it disarms the guardian. When the socket closes (the program has
// ended, however it ended) an armed guardian puts the recorded configuration back, unless the
// display already shows it, and ends. It never touches a display it was not armed for, and it
// ends as well when its X server goes away. Termination signals meant for the program's process
// group (Ctrl+C, a closed terminal) do not end it.
#include <memory>
#include <string>
#include <sys/types.h>

namespace platform {

class DisplayGuard {
public:
    // Forks the guardian. The process must have one thread only (call it before the application
    // object exists). Null when the guardian cannot be started.
    static std::unique_ptr<DisplayGuard> start();

    // Ends the guardian: closes the socket and waits briefly for it to finish.
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // Records the configuration of `crtc` on `display`; true once the guardian holds it.
    bool arm(const std::string &display, unsigned long crtc);
    // The display is as recorded again (or was never changed): the guardian forgets it.
    bool disarm();

    bool armed() const { return armed_; }
    pid_t pid() const { return pid_; }

    // The guard of this process, started by startForProcess() (null before or when it failed).
    static DisplayGuard *forProcess();
    static DisplayGuard *startForProcess();
    // Ends the guard of this process (the guardian then puts an armed display back).
    static void stopForProcess();

private:
    DisplayGuard(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    bool request(const std::string &message);

    pid_t pid_;
    int fd_;
    bool armed_ = false;
};

} // namespace platform
