// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns SIGINT, SIGTERM and SIGHUP into a normal quit of the Qt event loop, so that the program's
// clean-up (fonts, display mode) runs as on any other way out. The signal handler only writes the
// signal number into a pipe; the rest happens on the user-interface thread.
#include <QObject>

class QSocketNotifier;

namespace platform {

class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (one instance at a time; a second one installs nothing).
    explicit QuitOnSignals(QObject *parent = nullptr);
    // Puts the earlier handlers back.
    ~QuitOnSignals() override;

    bool installed() const { return installed_; }
    // Whether a signal has arrived (stays true).
    bool received() const { return received_ != 0; }
    int lastSignal() const { return received_; }

signals:
    // Raised on the user-interface thread, before QCoreApplication::quit() is called.
    void signalReceived(int signo);

private:
    void readPipe();

    QSocketNotifier *notifier_ = nullptr;
    bool installed_ = false;
    int received_ = 0;
};

} // namespace platform
