// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WholeFile: a file the program writes (a worksheet, a picture, a recording) is whole or not
// there. The contents are made in memory; commit() writes them into a new file beside the
// chosen one, checks that every byte went in, and only then puts the new file in the chosen
// one's place. When anything fails (a full disk, a missing folder, no right to write) the new
// file goes, an earlier file of that name stays as it was, and errorString() says why in the
// system's words.
#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>
#include <QString>

class WholeFile {
public:
    explicit WholeFile(const QString &file);
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Whether the file can be written, known before anything is made (its new file is made here).
    bool open();
    // Where the contents go; open after open().
    QIODevice &device() { return buffer_; }
    // Puts the contents in the file; false (and the earlier file kept) when not all of it went in.
    bool commit();
    // Why open() or commit() failed.
    QString errorString() const { return error_; }

private:
    void fail(const QString &why);

    QSaveFile file_;
    QByteArray bytes_;
    QBuffer buffer_;
    QString error_;
};
