// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramOptions.h"

#include "lumastra_version.h"

#include <QCoreApplication>
#include <QString>

namespace {

std::string text(const char *source)
{
    return language::translate("ProgramOptions", source).toStdString();
}

std::string withArgument(const char *source, const std::string &argument)
{
    return language::translate("ProgramOptions", source).arg(QString::fromStdString(argument)).toStdString();
}

} // namespace

ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly)
{
    ProgramOptions o;
    bool optionsEnded = false;
    const auto fail = [&o](ProgramOptions::Fault f, const std::string &argument) {
        o.fault = f;
        o.faultArgument = argument;
        return o;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        const bool looksLikeOption = !optionsEnded && a.size() > 1 && a[0] == '-';
        if (!looksLikeOption) {
            if (!ownOptionsOnly)
                o.words.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--keep-display") {
            o.keepDisplay = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--language" || a.starts_with("--language=")) {
            std::string value;
            if (a == "--language") {
                if (i + 1 >= arguments.size())
                    return fail(ProgramOptions::Fault::MissingLanguage, a);
                value = arguments[++i];
            } else {
                value = a.substr(std::string_view("--language=").size());
            }
            o.language = language::fromName(value);
            if (!o.language)
                return fail(ProgramOptions::Fault::UnknownLanguage, value);
        } else if (ownOptionsOnly && a[1] != '-') {
            continue; // Qt's
        } else {
            return fail(ProgramOptions::Fault::UnknownOption, a);
        }
    }
    return o;
}

language::Language chosenLanguage(const ProgramOptions &options)
{
    return options.language ? *options.language : language::fromEnvironment();
}

std::string programOptionsError(const ProgramOptions &o)
{
    switch (o.fault) {
    case ProgramOptions::Fault::None:
        return {};
    case ProgramOptions::Fault::UnknownOption:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions",
                                              "lumastra: nieznana opcja „%1” (lista opcji: lumastra --help)"),
                            o.faultArgument);
    case ProgramOptions::Fault::MissingLanguage:
        return text(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: po --language podaj język: pl albo en"));
    case ProgramOptions::Fault::UnknownLanguage:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions",
                                              "lumastra: nieznany język „%1” (do wyboru: pl, en)"),
                            o.faultArgument);
    }
    return {};
}

std::string programUsage()
{
    return text(QT_TRANSLATE_NOOP("ProgramOptions",
                                  "Użycie: lumastra [debug] [--keep-display] [--language pl|en]\n"
                                  "       lumastra --help | --version\n"))
           + "\n"
           + text(QT_TRANSLATE_NOOP("ProgramOptions",
                                    "Vantorel: obroty układu współrzędnych w przestrzeni trójwymiarowej.\n"
                                    "Na czas pracy program przełącza ekran główny (X11) w tryb najbliższy 800x600\n"
                                    "i po wyjściu przywraca poprzedni.\n"))
           + "\n"
           + text(QT_TRANSLATE_NOOP("ProgramOptions",
                                    "  debug            pokazuje liczbę klatek na sekundę (pierwszy argument poza opcjami)\n"
                                    "  --keep-display   nie zmienia trybu ekranu; okno zajmuje cały bieżący ekran\n"
                                    "  --language pl|en język programu: polski albo angielski (bez tej opcji: język\n"
                                    "                   pulpitu, polski dla C i POSIX, angielski dla innych języków)\n"
                                    "  --help           wyświetla ten tekst i kończy działanie\n"
                                    "  --version        wyświetla wersję programu i kończy działanie\n"));
}

std::string programVersion()
{
    return std::string("lumastra (Vantorel) ") + LUMASTRA_VERSION + "\n";
}
