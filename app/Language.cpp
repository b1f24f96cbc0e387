// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Language.h"

#include "calc/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace language {
namespace {

// A translation and whether it is loaded and handed to the application.
struct Translation {
    QTranslator translator;
    bool loaded = false;
    bool installed = false;

    void remove()
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
        installed = false;
        loaded = false;
    }
    void install()
    {
        if (loaded && !installed && QCoreApplication::instance())
            installed = QCoreApplication::installTranslator(&translator);
    }
};

struct State {
    Language language = Language::Polish;
    Translation own; // the program's English
    // Qt's own texts (the buttons of its dialogs, the file dialog, the menus of its fields) in
    // Polish, from Debian's qt6-translations-l10n; without it they stay in Qt's English.
    Translation qt;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

Language fromEnvironment(const std::function<QByteArray(const char *)> &environment)
{
    // The calculator's rules, which lumastra-calc follows too.
    const auto variable = [&environment](const char *name) { return environment(name).toStdString(); };
    return calc::languageFromEnvironment(variable) == calc::Language::Polish ? Language::Polish : Language::English;
}

Language fromEnvironment()
{
    return fromEnvironment([](const char *variable) { return qgetenv(variable); });
}

std::optional<Language> fromName(std::string_view name)
{
    if (name == "pl")
        return Language::Polish;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

const char *name(Language l)
{
    return l == Language::English ? "en" : "pl";
}

bool use(Language l)
{
    State &s = state();
    s.own.remove();
    s.qt.remove();
    s.language = l;
    if (l == Language::English) {
        s.own.loaded = s.own.translator.load(QStringLiteral(":/i18n/lumastra_en.qm"));
        if (!s.own.loaded)
            s.language = Language::Polish;
    }
    if (s.language == Language::Polish)
        s.qt.loaded =
            s.qt.translator.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installInApplication();
    return s.language == l;
}

void installInApplication()
{
    State &s = state();
    s.own.install();
    s.qt.install();
}

Language current()
{
    return state().language;
}

QString translate(const char *context, const char *source)
{
    State &s = state();
    if (s.own.loaded) {
        QString t = s.own.translator.translate(context, source);
        if (!t.isEmpty())
            return t;
    }
    return QString::fromUtf8(source);
}

} // namespace language
