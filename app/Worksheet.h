// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheet: an exercise set as a printable PDF in the program's language, with real
// (selectable) text. A title with the seed, then each task with its text, a picture of the scene
// the window shows for it (the dashed end frame of a reach task) on white, its axes lettered so
// that a print in grey tells them apart, the given matrix of an Euler or line task, and room for
// the answer, three tasks a page; the answer key, the same as
// lumastra-calc exercises prints, follows on the last page(s). The numbers are written as the
// window's panels write them, with the desktop's decimal separator.
#include <QPageSize>
#include <QString>

#include <cstdint>

// The paper of the locale: Letter where the locale's paper (LC_PAPER, as the C library knows the
// locale) is Letter, A4 elsewhere; for a locale the C library does not have, Letter where its
// measurement system is the US one.
QPageSize localePaper();

// Writes the set of `count` tasks drawn from `seed` into `file` on `paper`, whole (see WholeFile);
// false when it cannot be written, with the reason in `why`; an earlier file is then kept.
bool writeWorksheet(std::uint64_t seed, int count, const QString &file, const QPageSize &paper = localePaper(),
                    QString *why = nullptr);
