// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WholeFile.h"

#include <unistd.h>

#include <cerrno>

WholeFile::WholeFile(const QString &file) : file_(file), buffer_(&bytes_) {}

bool WholeFile::open()
{
    // Unbuffered: each write goes to the system at once, so that a failing one says why.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error_ = file_.errorString();
        return false;
    }
    buffer_.open(QIODevice::WriteOnly);
    return true;
}

void WholeFile::fail(const QString &why)
{
    error_ = why;
    file_.cancelWriting();
    file_.commit(); // removes the new file
}

bool WholeFile::commit()
{
    if (!file_.isOpen())
        return false;
    buffer_.close();
    // The system may take part of a write (the disk filled up in the middle of it): the rest is
    // written again, which then fails with the reason.
    qint64 done = 0;
    while (done < bytes_.size()) {
        const qint64 n = file_.write(bytes_.constData() + done, bytes_.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != bytes_.size()) {
        fail(file_.errorString());
        return false;
    }
    // Some file systems find that the room is gone only when the data goes to the disk.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL) {
        fail(qt_error_string(errno));
        return false;
    }
    if (!file_.commit()) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}
