// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramOptions.h"

#include "lumastra_version.h"

#include <charconv>
#include <cmath>

namespace {

// A scale written with a decimal point or comma ("1.5", "1,5"), within the accepted range.
bool readScale(std::string text, double &scale)
{
    for (char &c : text)
        if (c == ',')
            c = '.';
    double v = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || v < kMinScale || v > kMaxScale)
        return false;
    scale = v;
    return true;
}

} // namespace

ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly)
{
    ProgramOptions o;
    bool optionsEnded = false;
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
        } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
            std::string value;
            if (a == "--scale") {
                if (i + 1 == arguments.size()) {
                    o.error = "lumastra: po --scale brak skali (np. --scale 1.5)";
                    return o;
                }
                value = arguments[++i];
            } else {
                value = a.substr(8);
            }
            if (!readScale(value, o.scale)) {
                o.error = "lumastra: zła skala „" + value + "” (liczba od 0.25 do 8, np. --scale 1.5)";
                return o;
            }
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
    return "Użycie: lumastra [debug] [--keep-display] [--scale S]\n"
           "       lumastra --help | --version\n"
           "\n"
           "Vantorel: obroty układu współrzędnych w przestrzeni trójwymiarowej.\n"
           "Na czas pracy program przełącza ekran główny (X11) w tryb najbliższy 800x600\n"
           "i po wyjściu przywraca poprzedni.\n"
           "\n"
           "  debug            pokazuje liczbę klatek na sekundę (pierwszy argument poza opcjami)\n"
           "  --keep-display   nie zmienia trybu ekranu; okno zajmuje cały bieżący ekran,\n"
           "                   a układ okna rośnie razem z nim\n"
           "  --scale S        rysuje układ okna S razy większy (0.25 do 8, np. 1.5 dla rzutnika,\n"
           "                   1 w rozmiarze projektu); nie zmienia trybu ekranu\n"
           "  --help           wyświetla ten tekst i kończy działanie\n"
           "  --version        wyświetla wersję programu i kończy działanie\n";
}

std::string programVersion()
{
    return std::string("lumastra (Vantorel) ") + LUMASTRA_VERSION + "\n";
}
