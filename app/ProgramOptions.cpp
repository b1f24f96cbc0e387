// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramOptions.h"

#include "app/GifRecorder.h"

#include "calc/language.h"
#include "lumastra_version.h"
#include "rotation/tasks.h"

#include <QCoreApplication>
#include <QString>

#include <charconv>
#include <cmath>

namespace {

std::string text(const char *source)
{
    return language::translate("ProgramOptions", source).toStdString();
}

std::string withArgument(const char *source, const std::string &argument)
{
    return language::translate("ProgramOptions", source).arg(QString::fromStdString(argument)).toStdString();
}

// The calculator's messages in the program's language.
calc::Language calcLanguage()
{
    return language::current() == language::Language::Polish ? calc::Language::Polish : calc::Language::English;
}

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

// A whole number written with decimal digits only, at most `max`.
std::optional<std::uint64_t> readWhole(const std::string &text, std::uint64_t max)
{
    std::uint64_t v = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || text[0] == '+' || ec != std::errc() || ptr != end || v > max)
        return std::nullopt;
    return v;
}

// A picture size written WIDTHxHEIGHT ("982x822"), each side within the recording's limits.
bool readRecordSize(const std::string &text, int &width, int &height)
{
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const auto w = readWhole(text.substr(0, x), GifRecording::kMaxSide);
    const auto h = readWhole(text.substr(x + 1), GifRecording::kMaxSide);
    if (!w || !h || *w < GifRecording::kMinSide || *h < GifRecording::kMinSide)
        return false;
    width = int(*w);
    height = int(*h);
    return true;
}

} // namespace

ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly)
{
    ProgramOptions o;
    bool optionsEnded = false;
    std::string startOption;
    bool countGiven = false;
    const auto fail = [&o](ProgramOptions::Fault f, const std::string &argument, const std::string &detail = {}) {
        o.fault = f;
        o.faultArgument = argument;
        o.faultDetail = detail;
        return o;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        const bool looksLikeOption = !optionsEnded && a.size() > 1 && a[0] == '-';
        if (!looksLikeOption) {
            if (ownOptionsOnly)
                continue; // perhaps the value of one of Qt's options
            if (a != "debug" || !o.words.empty())
                return fail(ProgramOptions::Fault::UnknownArgument, a);
            o.words.push_back(a);
            continue;
        }
        // The value of an option written "--name VALUE" or "--name=VALUE"; nothing when missing.
        const auto valueOf = [&](std::string_view name) -> std::optional<std::string> {
            if (a.size() > name.size() && a[name.size()] == '=')
                return a.substr(name.size() + 1);
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        const auto is = [&a](std::string_view name) {
            return a == name || (a.starts_with(name) && a.size() > name.size() && a[name.size()] == '=');
        };
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--keep-display") {
            o.keepDisplay = true;
        } else if (a == "--gimbal") {
            o.gimbal = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (is("--language")) {
            const auto value = valueOf("--language");
            if (!value)
                return fail(ProgramOptions::Fault::MissingLanguage, a);
            o.language = language::fromName(*value);
            if (!o.language)
                return fail(ProgramOptions::Fault::UnknownLanguage, *value);
        } else if (is("--scale")) {
            const auto value = valueOf("--scale");
            if (!value)
                return fail(ProgramOptions::Fault::MissingScale, a);
            if (!readScale(*value, o.scale))
                return fail(ProgramOptions::Fault::BadScale, *value);
            o.keepDisplay = true;
        } else if (is("--exercises")) {
            const auto value = valueOf("--exercises");
            const auto seed = value ? readWhole(*value, UINT64_MAX) : std::nullopt;
            if (!seed)
                return fail(ProgramOptions::Fault::BadSeed, value.value_or(std::string()));
            o.exercisesSeed = seed;
        } else if (is("--count")) {
            const auto value = valueOf("--count");
            const auto count = value ? readWhole(*value, rotation::kMaxTaskCount) : std::nullopt;
            if (!count || *count < 1)
                return fail(ProgramOptions::Fault::BadCount, value.value_or(std::string()));
            o.exercisesCount = int(*count);
            countGiven = true;
        } else if (is("--screenshot")) {
            const auto value = valueOf("--screenshot");
            if (!value || value->empty())
                return fail(ProgramOptions::Fault::MissingScreenshot, a);
            o.screenshot = *value;
        } else if (is("--record") || is("--worksheet")) {
            const bool record = is("--record");
            const auto value = valueOf(record ? "--record" : "--worksheet");
            if (!value || value->empty())
                return fail(ProgramOptions::Fault::MissingFile, record ? "--record" : "--worksheet");
            (record ? o.record : o.worksheet) = *value;
        } else if (is("--record-size")) {
            const auto value = valueOf("--record-size");
            if (!value || !readRecordSize(*value, o.recordWidth, o.recordHeight))
                return fail(ProgramOptions::Fault::BadRecordSize, value.value_or(std::string()));
        } else if (is("--fps")) {
            const auto value = valueOf("--fps");
            const auto fps = value ? readWhole(*value, GifRecording::kMaxFps) : std::nullopt;
            if (!fps || *fps < 1)
                return fail(ProgramOptions::Fault::BadFps, value.value_or(std::string()));
            o.fps = int(*fps);
        } else if (a == "--euler" || a == "--line" || a == "--matrix") {
            if (!startOption.empty())
                return fail(ProgramOptions::Fault::StartGivenTwice, a, startOption);
            startOption = a;
            // The values follow, as many as the calculator takes (numbers may start with a minus;
            // they never start with two).
            const std::size_t want = a == "--matrix" ? 9 : 4;
            std::vector<std::string> values;
            while (values.size() < want && i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                values.push_back(arguments[++i]);
            std::string message;
            o.start = calc::readOrientation(a.substr(2), values, message);
            if (!o.start)
                return fail(ProgramOptions::Fault::BadStart, a, message);
        } else if (ownOptionsOnly && a[1] != '-') {
            continue; // Qt's
        } else {
            return fail(ProgramOptions::Fault::UnknownOption, a);
        }
    }
    // A number of tasks without a set to count them in would be ignored.
    if (countGiven && !o.exercisesSeed)
        return fail(ProgramOptions::Fault::CountWithoutExercises, "--count");
    // Each file option writes its file and ends the program: one at a time.
    if (int(!o.screenshot.empty()) + int(!o.record.empty()) + int(!o.worksheet.empty()) > 1)
        return fail(ProgramOptions::Fault::TwoFiles, "");
    if ((o.recordWidth || o.fps) && o.record.empty())
        return fail(ProgramOptions::Fault::RecordWithoutRecord, o.fps ? "--fps" : "--record-size");
    // An animation runs from the base frame to a start orientation.
    if (!o.record.empty() && !o.start)
        return fail(ProgramOptions::Fault::RecordWithoutStart, "--record");
    if (!o.worksheet.empty() && !o.exercisesSeed)
        return fail(ProgramOptions::Fault::WorksheetWithoutExercises, "--worksheet");
    return o;
}

language::Language chosenLanguage(const ProgramOptions &options)
{
    return options.language ? *options.language : language::fromEnvironment();
}

namespace {

// The message of a fault, before it is made safe for the terminal.
std::string faultMessage(const ProgramOptions &o)
{
    using F = ProgramOptions::Fault;
    switch (o.fault) {
    case F::None:
        return {};
    case F::UnknownOption:
        return withArgument(
            QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: nieznana opcja „%1” (lista opcji: lumastra --help)"),
            o.faultArgument);
    case F::UnknownArgument:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: nieznany argument „%1” (poza opcjami "
                                                                "program przyjmuje tylko słowo debug; "
                                                                "lista opcji: lumastra --help)"),
                            o.faultArgument);
    case F::MissingLanguage:
        return text(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: po --language podaj język: pl albo en"));
    case F::UnknownLanguage:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: nieznany język „%1” (do wyboru: pl, en)"),
                            o.faultArgument);
    case F::MissingScale:
        return text(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: po --scale brak skali (np. --scale 1.5)"));
    case F::BadScale:
        return withArgument(
            QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: zła skala „%1” (liczba od 0.25 do 8, np. --scale 1.5)"),
            o.faultArgument);
    case F::BadSeed:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions",
                                              "lumastra: złe ziarno „%1” (--exercises wymaga liczby całkowitej "
                                              "od 0 do 18446744073709551615)"),
                            o.faultArgument);
    case F::BadCount:
        return withArgument(
            QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: zła liczba zadań „%1” (--count: od 1 do 100)"),
            o.faultArgument);
    case F::CountWithoutExercises:
        return text(QT_TRANSLATE_NOOP(
            "ProgramOptions", "lumastra: --count podaje liczbę zadań zestawu ćwiczeń, więc wymaga --exercises ZIARNO"));
    case F::MissingScreenshot:
        return text(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: --screenshot: brak nazwy pliku"));
    case F::StartGivenTwice:
        return language::translate("ProgramOptions", "lumastra: %1: położenie startowe podano już opcją %2")
            .arg(QString::fromStdString(o.faultArgument), QString::fromStdString(o.faultDetail))
            .toStdString();
    case F::BadStart:
        // The calculator's own message about the values follows, as lumastra-calc writes it in
        // the program's language.
        return "lumastra: " + o.faultArgument + ": " + calc::message(o.faultDetail, calcLanguage());
    case F::MissingFile:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: %1: brak nazwy pliku"), o.faultArgument);
    case F::BadRecordSize:
        return withArgument(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: zły rozmiar „%1” (--record-size SZERxWYS, "
                                                                "każdy bok od 16 do 4096, np. 982x822)"),
                            o.faultArgument);
    case F::BadFps:
        return withArgument(
            QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: zła liczba klatek na sekundę „%1” (--fps: od 1 do 50)"),
            o.faultArgument);
    case F::RecordWithoutRecord:
        return withArgument(
            QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: %1 dotyczy nagrania, więc wymaga --record PLIK"),
            o.faultArgument);
    case F::RecordWithoutStart:
        return text(QT_TRANSLATE_NOOP("ProgramOptions", "lumastra: --record nagrywa animację położenia startowego, "
                                                        "więc wymaga --line, --euler albo --matrix"));
    case F::WorksheetWithoutExercises:
        return text(QT_TRANSLATE_NOOP("ProgramOptions",
                                      "lumastra: --worksheet zapisuje zestaw ćwiczeń, więc wymaga --exercises ZIARNO"));
    case F::TwoFiles:
        return text(QT_TRANSLATE_NOOP("ProgramOptions",
                                      "lumastra: podaj tylko jedną z opcji --screenshot, --record i --worksheet"));
    }
    return {};
}

} // namespace

std::string programOptionsError(const ProgramOptions &options)
{
    // The arguments are the user's and may hold anything, the escape of a terminal's control
    // sequence among it; they are escaped before they become text, where a byte that is not
    // UTF-8 would be lost.
    ProgramOptions shown = options;
    shown.faultArgument = escapedForTerminal(options.faultArgument);
    shown.faultDetail = escapedForTerminal(options.faultDetail);
    return faultMessage(shown);
}

std::string programOptionsNote(const ProgramOptions &options)
{
    // The calculator's own words, as for a bad start value.
    if (!options.start || options.start->note.empty())
        return {};
    return "lumastra: --matrix: " + calc::message(options.start->note, calcLanguage());
}

std::string programUsage()
{
    return text(QT_TRANSLATE_NOOP("ProgramOptions",
                                  "Użycie: lumastra [debug] [--keep-display] [--scale S] [--language pl|en]\n"
                                  "                [POŁOŻENIE] [--gimbal] [--screenshot PLIK]\n"
                                  "                [--exercises ZIARNO [--count N]]\n"
                                  "       lumastra POŁOŻENIE --record PLIK [--record-size SZERxWYS] [--fps N]\n"
                                  "       lumastra --exercises ZIARNO [--count N] --worksheet PLIK\n"
                                  "       lumastra --help | --version\n")) +
           "\n" +
           text(QT_TRANSLATE_NOOP("ProgramOptions",
                                  "Vantorel: obroty układu współrzędnych w przestrzeni trójwymiarowej.\n"
                                  "Na czas pracy program przełącza ekran główny (X11) w tryb najbliższy 800x600\n"
                                  "i po wyjściu przywraca poprzedni.\n")) +
           "\n" +
           text(QT_TRANSLATE_NOOP(
               "ProgramOptions",
               "  debug            pokazuje liczbę klatek na sekundę (pierwszy argument poza opcjami)\n"
               "  --keep-display   nie zmienia trybu ekranu; okno zajmuje cały bieżący ekran,\n"
               "                   a układ okna rośnie razem z nim\n"
               "  --scale S        rysuje układ okna S razy większy (0.25 do 8, np. 1.5 dla rzutnika,\n"
               "                   1 w rozmiarze projektu; najwyżej tyle, ile mieści okno);\n"
               "                   nie zmienia trybu ekranu\n"
               "  --language pl|en język programu: polski albo angielski (bez tej opcji: język\n"
               "                   pulpitu, polski dla C i POSIX, angielski dla innych języków)\n"
               "  --exercises ZIARNO\n"
               "                   zaczyna od zestawu ćwiczeń o tym ziarnie (odpowiedzi do niego\n"
               "                   wypisuje lumastra-calc exercises)\n"
               "  --count N        liczba zadań zestawu (1..100, domyślnie 5)\n"
               "  --gimbal         pokazuje pierścienie przegubu wybranego przypadku\n"
               "  --screenshot PLIK\n"
               "                   zapisuje obraz okna w stanie startowym do pliku PNG i kończy działanie;\n"
               "                   bez ekranu rysuje poza ekranem\n"
               "  --record PLIK    nagrywa animację od układu bazowego do położenia startowego do pliku\n"
               "                   GIF i kończy działanie: z --euler obroty o kąty Eulera (pierwszy\n"
               "                   zestaw), inaczej obrót dookoła prostej; bez ekranu rysuje poza ekranem\n"
               "  --record-size SZERxWYS\n"
               "                   rozmiar nagrania w pikselach (domyślnie 982x822)\n"
               "  --fps N          liczba klatek nagrania na sekundę (1..50, domyślnie 25)\n"
               "  --worksheet PLIK zapisuje zestaw ćwiczeń z --exercises jako arkusz PDF do druku,\n"
               "                   z odpowiedziami na ostatniej stronie, i kończy działanie\n"
               "  --help           wyświetla ten tekst i kończy działanie\n"
               "  --version        wyświetla wersję programu i kończy działanie\n")) +
           "\n" +
           text(QT_TRANSLATE_NOOP(
               "ProgramOptions",
               "POŁOŻENIE układu nowego na starcie, zapisane jak w lumastra-calc (kąty w stopniach):\n"
               "  --euler PRZYPADEK A B C   trzy kąty Eulera przypadku, np. --euler \"Z'Y'Z'\" 30 20 10\n"
               "  --line LX LY LZ KĄT       obrót o KĄT dookoła prostej o kierunku (LX, LY, LZ)\n"
               "  --matrix T11 T12 ... T33  macierz kosinusów kierunkowych, wiersz po wierszu\n"));
}

std::string programVersion()
{
    return std::string("lumastra (Vantorel) ") + LUMASTRA_VERSION + "\n";
}
