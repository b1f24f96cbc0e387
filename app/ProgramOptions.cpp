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
    std::string startOption;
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
        } else if (a == "--exercises" || a == "--count") {
            const std::string value = i + 1 < arguments.size() ? arguments[++i] : std::string();
            const bool digits = !value.empty() && value.size() <= 19 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            if (a == "--exercises" && digits) {
                o.exercisesSeed = std::stoull(value);
            } else if (a == "--count" && digits && value.size() <= 3 && std::stoi(value) >= 1 &&
                       std::stoi(value) <= 100) {
                o.exercisesCount = std::stoi(value);
            } else {
                o.error = a == "--exercises"
                              ? "lumastra: --exercises wymaga ziarna: liczby całkowitej od 0 do 9999999999999999999"
                              : "lumastra: --count wymaga liczby zadań od 1 do 100";
                return o;
            }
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
        } else if (a == "--screenshot" || a.rfind("--screenshot=", 0) == 0) {
            if (a == "--screenshot" && i + 1 < arguments.size())
                o.screenshot = arguments[++i];
            else if (a != "--screenshot")
                o.screenshot = a.substr(13);
            if (o.screenshot.empty()) {
                o.error = "lumastra: --screenshot: brak nazwy pliku";
                return o;
            }
        } else if (a == "--euler" || a == "--line" || a == "--matrix") {
            if (!startOption.empty()) {
                o.error = "lumastra: " + a + ": położenie startowe podano już opcją " + startOption;
                return o;
            }
            startOption = a;
            // The values follow, as many as the calculator takes (numbers may start with a minus;
            // they never start with two).
            const std::size_t want = a == "--euler" ? 4 : a == "--line" ? 4 : 9;
            std::vector<std::string> values;
            while (values.size() < want && i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                values.push_back(arguments[++i]);
            std::string message;
            o.start = calc::readOrientation(a.substr(2), values, message);
            if (!o.start) {
                o.error = "lumastra: " + a + ": " + message;
                return o;
            }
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
    return "Użycie: lumastra [debug] [--keep-display] [--scale S] [POŁOŻENIE] [--screenshot PLIK]\n"
           "                [--exercises ZIARNO [--count N]]\n"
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
           "  --exercises ZIARNO  zaczyna od zestawu ćwiczeń o tym ziarnie (ten sam zestaw co\n"
           "                   lumastra-calc exercises --seed ZIARNO)\n"
           "  --count N        liczba zadań zestawu (1..100, domyślnie 5)\n"
           "  --screenshot PLIK\n"
           "                   zapisuje obraz okna w stanie startowym do pliku PNG i kończy działanie;\n"
           "                   bez ekranu rysuje poza ekranem\n"
           "\n"
           "POŁOŻENIE układu nowego na starcie, zapisane jak w lumastra-calc (kąty w stopniach):\n"
           "  --euler PRZYPADEK A B C   trzy kąty Eulera przypadku, np. --euler \"Z'Y'Z'\" 30 20 10\n"
           "  --line LX LY LZ KĄT       obrót o KĄT dookoła prostej o kierunku (LX, LY, LZ)\n"
           "  --matrix T11 T12 ... T33  macierz kosinusów kierunkowych, wiersz po wierszu\n"
           "  --help           wyświetla ten tekst i kończy działanie\n"
           "  --version        wyświetla wersję programu i kończy działanie\n";
}

std::string programVersion()
{
    return std::string("lumastra (Vantorel) ") + LUMASTRA_VERSION + "\n";
}
