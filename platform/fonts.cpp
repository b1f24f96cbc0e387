// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

#ifndef LUMASTRA_INSTALLED_FONTS
#define LUMASTRA_INSTALLED_FONTS "../share/lumastra/fonts"
#endif

namespace platform {
namespace {

class QtFontBackend final : public FontBackend {
public:
    QStringList installedFamilies() override { return QFontDatabase::families(); }
    int addFile(const QString &path, QStringList *families) override
    {
        const int id = QFontDatabase::addApplicationFont(path);
        if (families)
            *families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return id;
    }
    void removeFile(int handle) override
    {
        if (handle >= 0)
            QFontDatabase::removeApplicationFont(handle);
    }
    void addSubstitution(const QString &family, const QString &substitute) override
    {
        QFont::insertSubstitution(family, substitute);
    }
    void removeSubstitution(const QString &family) override { QFont::removeSubstitutions(family); }
};

bool hasFamily(const QStringList &families, const QString &name)
{
    return families.contains(name, Qt::CaseInsensitive);
}

} // namespace

std::unique_ptr<FontBackend> makeSystemFontBackend()
{
    return std::make_unique<QtFontBackend>();
}

QString programFolder()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QStringList fontFolders(const QString &programFolder)
{
    QString own = programFolder;
    if (!own.isEmpty() && !own.endsWith(QLatin1Char('/')))
        own += QLatin1Char('/');
    // The installed layout: set by the build from the install directories, "../share/lumastra/fonts"
    // for the usual ones.
    const QString installed =
        QDir::cleanPath((own.isEmpty() ? QStringLiteral("./") : own) + QStringLiteral(LUMASTRA_INSTALLED_FONTS)) +
        QLatin1Char('/');
    return {own, installed};
}

QString findFontFile(const QStringList &folders, const QString &file)
{
    for (const QString &folder : folders)
        if (QFileInfo::exists(folder + file))
            return folder + file;
    return folders.isEmpty() ? file : folders.front() + file;
}

FontRegistration::FontRegistration(const QString &programFolder, std::unique_ptr<FontBackend> backend)
    : backend_(std::move(backend)), folders_(fontFolders(programFolder))
{
    const QStringList installed = backend_->installedFamilies();
    arialBlackMissing_ = !hasFamily(installed, QStringLiteral("Arial Black"));
    tahomaMissing_ = !hasFamily(installed, QStringLiteral("Tahoma"));
    msSansSerifMissing_ = !hasFamily(installed, QStringLiteral("MS Sans Serif"));

    if (arialBlackMissing_)
        add(QStringLiteral("ARIBLK.TTF"), QStringLiteral("Arial Black"));
    if (tahomaMissing_) {
        add(QStringLiteral("TAHOMA.TTF"), QStringLiteral("Tahoma"));
        add(QStringLiteral("TAHOMABD.TTF"), QStringLiteral("Tahoma"));
    }
    // The window's default font and the panel headings' serif face.
    if (msSansSerifMissing_)
        add(QStringLiteral("MSSANSSERIF.TTF"), QStringLiteral("MS Sans Serif"));
    if (!hasFamily(installed, QStringLiteral("Times New Roman"))) {
        backend_->addSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        substituted_.push_back(QStringLiteral("Times New Roman"));
    }
}

FontRegistration::~FontRegistration()
{
    unregister();
}

void FontRegistration::add(const QString &file, const QString &wantedFamily)
{
    const QString path = findFontFile(folders_, file);
    QStringList families;
    const int handle = backend_->addFile(path, &families);
    added_.push_back({path, handle});
    if (handle < 0 || families.isEmpty() || hasFamily(families, wantedFamily) ||
        substituted_.contains(wantedFamily, Qt::CaseInsensitive))
        return;
    // A file can name its family twice (typographic and legacy name, e.g. "Lato" and "Lato Black");
    // the last name is the most specific one.
    backend_->addSubstitution(wantedFamily, families.back());
    substituted_.push_back(wantedFamily);
}

QStringList FontRegistration::addedFiles() const
{
    QStringList list;
    for (const Added &a : added_)
        list.push_back(a.path);
    return list;
}

void FontRegistration::unregister()
{
    for (const Added &a : added_)
        backend_->removeFile(a.handle);
    added_.clear();
    for (const QString &f : substituted_)
        backend_->removeSubstitution(f);
    substituted_.clear();
}

} // namespace platform
