// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font families the window layout asks for, made available when the system lacks them.
//
// "Arial Black" and "Tahoma" are looked up (without regard to case) among the installed families.
// For a missing one its file is added as an application font: "ARIBLK.TTF" for "Arial Black",
// "TAHOMA.TTF" and "TAHOMABD.TTF" for "Tahoma"; exactly those are removed again at the end. The
// build places free look-alikes under those names beside the program; an installed copy has them
// as links in its shared data folder (see fontFolders()).
// Where an added file's family is named differently from what the layout asks for, a font
// substitution maps the layout's name onto it. "MS Sans Serif" (from MSSANSSERIF.TTF beside the
// program) and "Times New Roman" (Liberation Serif) are made to resolve the same way when missing.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

// What the registration needs of the font system. Tests supply a fake.
class FontBackend {
public:
    virtual ~FontBackend() = default;
    virtual QStringList installedFamilies() = 0;
    // Adds a font file; gives its handle (negative on failure) and the families it brings.
    virtual int addFile(const QString &path, QStringList *families) = 0;
    virtual void removeFile(int handle) = 0;
    // Makes `family` resolve to `substitute`; and undoes that.
    virtual void addSubstitution(const QString &family, const QString &substitute) = 0;
    virtual void removeSubstitution(const QString &family) = 0;
};

// Qt's font database (needs a QGuiApplication).
std::unique_ptr<FontBackend> makeSystemFontBackend();

// The folder of the running executable, with a trailing '/'.
QString programFolder();

// The folders searched for the font files, in order, each with a trailing '/': the program's own
// folder (the build tree), then the installed data folder relative to it
// (<prefix>/bin/../share/lumastra/fonts/).
QStringList fontFolders(const QString &programFolder);

// The full path of `file` in the first of `folders` that holds it; the path in the first folder
// when none does (adding that then simply fails, as a missing file always has).
QString findFontFile(const QStringList &folders, const QString &file);

class FontRegistration {
public:
    // Looks the families up and registers what is missing at once, from fontFolders(programFolder).
    explicit FontRegistration(const QString &programFolder = platform::programFolder(),
                              std::unique_ptr<FontBackend> backend = makeSystemFontBackend());
    // Removes what it added (unregister()).
    ~FontRegistration();
    FontRegistration(const FontRegistration &) = delete;
    FontRegistration &operator=(const FontRegistration &) = delete;

    bool arialBlackMissing() const { return arialBlackMissing_; }
    bool tahomaMissing() const { return tahomaMissing_; }
    bool msSansSerifMissing() const { return msSansSerifMissing_; }

    // Full paths of the files added, in the order added (handles that failed included: like the
    // original service, the results are not examined).
    QStringList addedFiles() const;

    // Removes the added files and the substitutions; a second call does nothing.
    void unregister();

private:
    struct Added {
        QString path;
        int handle;
    };
    void add(const QString &file, const QString &wantedFamily);

    std::unique_ptr<FontBackend> backend_;
    QStringList folders_;
    bool arialBlackMissing_ = false;
    bool tahomaMissing_ = false;
    bool msSansSerifMissing_ = false;
    std::vector<Added> added_;
    QStringList substituted_;
};

} // namespace platform
