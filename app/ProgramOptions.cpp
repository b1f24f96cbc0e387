// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramOptions.h"

#include "lumastra_version.h"

ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly)
{
    ProgramOptions o;
    bool optionsEnded = false;
    for (const std::string &a : arguments) {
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
        } else if (ownOptionsOnly && a[1] != '-') {
            continue; // Qt's
        } else {
            o.error = "lumastra: nieznana opcja „" + a + "” (lista opcji: lumastra --help)";
            return o;
        }
    }
    return o;
}

const char *programUsage()
{
    return "Użycie: lumastra [debug] [--keep-display]\n"
           "       lumastra --help | --version\n"
           "\n"
           "Vantorel: obroty układu współrzędnych w przestrzeni trójwymiarowej.\n"
           "Na czas pracy program przełącza ekran główny (X11) w tryb najbliższy 800x600\n"
           "i po wyjściu przywraca poprzedni.\n"
           "\n"
           "  debug            pokazuje liczbę klatek na sekundę (pierwszy argument poza opcjami)\n"
           "  --keep-display   nie zmienia trybu ekranu; okno zajmuje cały bieżący ekran\n"
           "  --help           wyświetla ten tekst i kończy działanie\n"
           "  --version        wyświetla wersję programu i kończy działanie\n";
}

std::string programVersion()
{
    return std::string("lumastra (Vantorel) ") + LUMASTRA_VERSION + "\n";
}
