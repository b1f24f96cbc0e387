// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guardian of the display mode: a small process, started before the program changes the
// display, that gives the earlier mode back when the program ends without doing so itself (a
// crash, SIGKILL, the out-of-memory killer).
//
// The program and the guardian share a socket. Before a switch the program arms the guardian
// with the display and the CRTC it is about to change; the guardian opens its own connection,
// records the CRTC's configuration and the screen size, takes the display's switch selection
// (one holder per screen: arming fails while another instance's guardian holds it), and
// answers. The program then tells it which mode it sets. Once the program has put the display
// back itself it disarms the guardian, which lets the selection go. When the socket closes (the
// program has ended, however it ended) an armed guardian puts the recorded configuration back
// if the display still shows the mode the program set (a mode the user chose meanwhile stays),
// and ends. It never touches a display it was not armed for, and it ends as well when its X
// server goes away. It runs in a session of its own, so termination signals meant for the
// program's process group (Ctrl+C, a closed terminal) do not end it.
//
// A request that gets no answer in time drops the guardian (it is ended and nothing is put
// back): a late answer can then neither arm it nor be read as the answer to a later request.
#include <memory>
#include <string>
#include <sys/types.h>

class QSocketNotifier;

namespace platform {

// Closes every file descriptor from `lowest` up: with close_range, or where the kernel lacks
// it (or `useCloseRange` is false) one by one.
void closeDescriptorsFrom(int lowest, bool useCloseRange = true);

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
    // The mode the program sets on the armed CRTC (its RandR id): put back only from it.
    bool expect(unsigned long mode);
    // The display is as recorded again (or was never changed): the guardian forgets it.
    bool disarm();

    bool armed() const { return armed_; }
    pid_t pid() const { return pid_; }
    // Whether the guardian has ended (dropped after a request without answer, or collected).
    bool ended() const { return ended_; }

    // Collects the guardian as soon as it ends, also early (needs the application object).
    void reapWhenEnded();

    // How long a request waits for its answer (5 s unless changed).
    static void setAnswerTimeout(int ms);

    // The guard of this process, started by startForProcess() (null before or when it failed).
    static DisplayGuard *forProcess();
    static DisplayGuard *startForProcess();
    // Ends the guard of this process (the guardian then puts an armed display back): the
    // program does it once the display is back.
    static void stopForProcess();

private:
    DisplayGuard(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    bool request(const std::string &message);
    void drop();

    pid_t pid_;
    int fd_;
    bool armed_ = false;
    bool ended_ = false;
    int endPidfd_ = -1;
    QSocketNotifier *endWatch_ = nullptr;
};

} // namespace platform
