// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace calc {
namespace {

enum class Verdict { Polish, English, Other };

// "pl_PL.UTF-8", "pl", "en_GB@euro", "C.UTF-8", "POSIX", ...
Verdict judge(std::string lang)
{
    // Keeps what comes before the first '.' or '@', so "pl_PL.UTF-8" gives "pl_PL" and
    // "en_GB@euro" gives "en_GB". With neither sign, find_first_of gives npos and the whole string
    // is kept.
    lang = lang.substr(0, lang.find_first_of(".@"));
    // The C and POSIX locales count as Polish, the same as having no locale variable at all in
    // languageFromEnvironment.
    if (lang == "C" || lang == "POSIX")
        return Verdict::Polish;
    // The language code is the part before the territory. It is lower-cased, so "PL_pl" and "pl"
    // both give "pl".
    std::string code = lang.substr(0, lang.find('_'));
    for (char &c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "pl")
        return Verdict::Polish;
    if (code == "en")
        return Verdict::English;
    // Other covers any other code and an empty one. Other lets a LANGUAGE list skip an entry and
    // look at the next.
    return Verdict::Other;
}

// English messages and their Polish form. In the English one %1, %2, ... stand, in this order, for
// any text; the Polish one puts each where it belongs.
struct Entry {
    const char *english;
    const char *polish;
};
// message uses the first entry whose English pattern matches, so order matters. "not a rotation
// matrix: largest |T^T T - I| element %1, determinant %2" ends in a placeholder, so its %2 would
// swallow "2 (allowed: ...)". The entries with the allowed limits must therefore stay before it.
// Likewise the "allowed: %4 and %5)" forms must follow the ones that name the decimals.
const Entry kMessages[] = {
    {"the matrix is taken as the nearest rotation, which differs from it by up to %1 in a cell (largest |T^T T - I| "
     "element %2, determinant %3; allowed: %4 and %5 for cells rounded to %6 decimals)",
     "macierz przyjęto jako najbliższą macierz obrotu, różną od niej najwyżej o %1 w komórce (największy element "
     "|T^T T - I| %2, wyznacznik %3; dopuszczalne: %4 i %5 dla komórek zaokrąglonych do %6 miejsc po przecinku)"},
    {"the matrix is taken as the nearest rotation, which differs from it by up to %1 in a cell (largest |T^T T - I| "
     "element %2, determinant %3; allowed: %4 and %5 for cells rounded to %6 decimal)",
     "macierz przyjęto jako najbliższą macierz obrotu, różną od niej najwyżej o %1 w komórce (największy element "
     "|T^T T - I| %2, wyznacznik %3; dopuszczalne: %4 i %5 dla komórek zaokrąglonych do %6 miejsca po przecinku)"},
    {"the matrix is taken as the nearest rotation, which differs from it by up to %1 in a cell (largest |T^T T - I| "
     "element %2, determinant %3; allowed: %4 and %5)",
     "macierz przyjęto jako najbliższą macierz obrotu, różną od niej najwyżej o %1 w komórce (największy element "
     "|T^T T - I| %2, wyznacznik %3; dopuszczalne: %4 i %5)"},
    {"not a rotation matrix: largest |T^T T - I| element %1, determinant %2 (allowed: %3 and %4 for cells rounded to "
     "%5 decimals)",
     "to nie jest macierz obrotu: największy element |T^T T - I| %1, wyznacznik %2 (dopuszczalne: %3 i %4 dla komórek "
     "zaokrąglonych do %5 miejsc po przecinku)"},
    {"not a rotation matrix: largest |T^T T - I| element %1, determinant %2 (allowed: %3 and %4 for cells rounded to "
     "%5 decimal)",
     "to nie jest macierz obrotu: największy element |T^T T - I| %1, wyznacznik %2 (dopuszczalne: %3 i %4 dla komórek "
     "zaokrąglonych do %5 miejsca po przecinku)"},
    {"not a rotation matrix: largest |T^T T - I| element %1, determinant %2 (allowed: %3 and %4)",
     "to nie jest macierz obrotu: największy element |T^T T - I| %1, wyznacznik %2 (dopuszczalne: %3 i %4)"},
    {"not a rotation matrix: cells far beyond 1", "to nie jest macierz obrotu: komórki daleko poza 1"},
    {"unknown case \"%1\" (not one of the 12 combinations)", "nieznany przypadek „%1” (żadna z 12 kombinacji)"},
    {"unknown case \"%1\"", "nieznany przypadek „%1”"},
    {"\"%1\" is not a finite number", "„%1” nie jest liczbą skończoną"},
    {"\"%1\" is not a number (decimals take a point: %2)",
     "„%1” nie jest liczbą (ułamki dziesiętne zapisuje się z kropką: %2)"},
    {"\"%1\" is not a number", "„%1” nie jest liczbą"},
    {"expected %1 values, got %2", "oczekiwano %1 wartości, podano %2"},
    {"the result is not a finite number", "wynik nie jest liczbą skończoną"},
    {"not a rotation matrix: largest |T^T T - I| element %1, determinant %2",
     "to nie jest macierz obrotu: największy element |T^T T - I| %1, wyznacznik %2"},
    {"the line direction is zero", "kierunek prostej jest zerowy"},
    {"--format needs a format name (%1)", "--format wymaga nazwy formatu (%1)"},
    {"unknown format \"%1\" (%2)", "nieznany format „%1” (%2)"},
    {"turns needs at least one turn, e.g. \"Z 30\" \"X' -15\"",
     "turns wymaga co najmniej jednego obrotu, np. \"Z 30\" \"X' -15\""},
    {"unknown turn \"%1\" (an axis X, Y or Z, primed for the new frame's own, or line LX LY LZ ANGLE)",
     "nieznany obrót „%1” (oś X, Y albo Z, z apostrofem dla własnej osi układu nowego, albo line LX LY LZ KĄT)"},
    {"the turn \"%1\" needs an angle", "obrót „%1” wymaga kąta"},
    {"the turn \"%1\" needs a direction and an angle", "obrót „%1” wymaga kierunku i kąta"},
    {"identify takes one of --matrix, --quaternion and --rotvec",
     "identify przyjmuje tylko jedną z opcji --matrix, --quaternion i --rotvec"},
    {"identify is printed as text or JSON only", "identify wypisuje się tylko jako tekst albo JSON"},
    {"identify needs --matrix, --quaternion or --rotvec with the values the angles give",
     "identify wymaga --matrix, --quaternion albo --rotvec z wartościami, które dają kąty"},
    {"identify takes three angles A B C before %1, got %2", "identify przyjmuje trzy kąty A B C przed %1, podano %2"},
    {"%1 takes %2 values, got %3", "%1 przyjmuje %2 wartości, podano %3"},
    {"euler needs a case name and three angles", "euler wymaga nazwy przypadku i trzech kątów"},
    {"unknown subcommand \"%1\" (try --help)", "nieznane polecenie „%1” (zob. --help)"},
    {"unknown subcommand \"%1\"", "nieznane polecenie „%1”"},
    {"--case needs a case name", "--case wymaga nazwy przypadku"},
    {"exercises are printed as text, JSON or Moodle XML only",
     "exercises wypisuje się tylko jako tekst, JSON albo Moodle XML"},
    {"unknown option %1", "nieznana opcja %1"},
    {"no subcommand (try --help)", "brak polecenia (zob. --help)"},
    {"the moodle format is for exercises only", "format moodle jest tylko dla exercises"},
    {"formulas takes one case name", "formulas przyjmuje jedną nazwę przypadku"},
    {"formulas are printed as text or JSON only", "formulas wypisuje się tylko jako tekst albo JSON"},
    {"conventions are printed as text or JSON only", "conventions wypisuje się tylko jako tekst albo JSON"},
    {"conventions needs an orientation: euler CASE A B C, line LX LY LZ ANGLE or matrix T11 ... T33",
     "conventions wymaga położenia: euler PRZYPADEK A B C, line LX LY LZ KĄT albo matrix T11 ... T33"},
    {"the seed must be a whole number from 0 to %1", "ziarno musi być liczbą całkowitą od 0 do %1"},
    {"the count must be a whole number from 1 to %1", "liczba zadań musi być liczbą całkowitą od 1 do %1"},
    {"--format needs a format name (text, json, moodle)", "--format wymaga nazwy formatu (text, json, moodle)"},
    {"exercises are written as text, json or moodle, not \"%1\"",
     "exercises zapisuje się jako text, json albo moodle, nie „%1”"},
    {"%1 needs a value", "%1 wymaga wartości"},
    {"exercises takes --seed SEED [--count N] [--json | --format text|json|moodle], not \"%1\"",
     "exercises przyjmuje --seed ZIARNO [--count N] [--json | --format text|json|moodle], nie „%1”"},
    {"exercises needs --seed SEED", "exercises wymaga --seed ZIARNO"},
    {"line %1", "wiersz %1"},
    {"too long", "za długi"},
};

// The texts that the placeholders of `pattern` stand for in `text`, or nothing when it does not
// match. Each placeholder takes as little as lets the rest match.
std::optional<std::vector<std::string>> match(const std::string &pattern, const std::string &text)
{
    // Each "%" followed by a digit ends a piece. Two adjacent placeholders leave an empty piece
    // between them. The digit itself is not read, so parts come out in the order the placeholders
    // are written.
    std::vector<std::string> pieces; // the literal parts, one more than the placeholders
    std::string piece;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1]))) {
            pieces.push_back(piece);
            piece.clear();
            ++i;
        } else {
            piece += pattern[i];
        }
    }
    pieces.push_back(piece);
    // The text must start with the first literal piece.
    if (text.compare(0, pieces.front().size(), pieces.front()) != 0)
        return std::nullopt;
    // With no placeholder, the text must equal the pattern exactly, and the match has no parts.
    if (pieces.size() == 1)
        return text == pieces.front() ? std::optional<std::vector<std::string>>(std::vector<std::string>{})
                                      : std::nullopt;
    const std::string &last = pieces.back();
    // The text must end with the last piece. It must also be long enough that the prefix and the
    // suffix do not overlap: pattern "line %1" matches "line " with one empty part.
    if (text.size() < pieces.front().size() + last.size() ||
        text.compare(text.size() - last.size(), last.size(), last) != 0)
        return std::nullopt;
    // end is where the text of the last placeholder must stop, just before the suffix.
    const std::size_t end = text.size() - last.size();
    std::vector<std::string> parts;
    std::size_t at = pieces.front().size();
    for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
        // The earliest occurrence is taken, with no backtracking. For "expected %1 values, got %2"
        // and "expected 9 values, got 4": at is 9, " values, got " is found at 10, part "9", at
        // becomes 23. Then end is 24 and the last part is "4".
        const std::size_t found = text.find(pieces[k], at);
        // A middle piece found only inside the suffix would overlap it, so the text does not
        // match.
        if (found == std::string::npos || found > end)
            return std::nullopt;
        parts.push_back(text.substr(at, found - at));
        at = found + pieces[k].size();
    }
    // The middle pieces reached past the start of the suffix.
    if (at > end)
        return std::nullopt;
    parts.push_back(text.substr(at, end - at));
    return parts;
}

// Replaces %N with parts[N-1]. A placeholder with no such part, including %0 whose index wraps to
// the largest size_t, becomes empty. Only one digit is read, so %9 is the highest.
std::string filled(const std::string &pattern, const std::vector<std::string> &parts)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1]))) {
            const std::size_t k = std::size_t(pattern[++i] - '1');
            out += k < parts.size() ? parts[k] : "";
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

// If LANGUAGE is set, its first entry judged Polish or English decides, and English is used if
// none is. Otherwise the first non-empty of LC_ALL, LC_MESSAGES and LANG decides: Polish only when
// judged Polish, so "de_DE" gives English and "C" gives Polish. With nothing set, the language is
// Polish.
Language languageFromEnvironment(const std::function<std::string(const char *)> &environment)
{
    const std::string list = environment("LANGUAGE");
    if (!list.empty()) {
        std::size_t from = 0;
        // The bound is "<=" and npos is clamped to the size, so the entry after the last colon is
        // read. from then passes the size and the loop ends. "de:en_US:pl" skips "de" and returns
        // English.
        while (from <= list.size()) {
            const std::size_t colon = std::min(list.find(':', from), list.size());
            const std::string entry = list.substr(from, colon - from);
            from = colon + 1;
            // Entries left empty by "::" or by a leading or trailing colon are skipped.
            if (entry.empty())
                continue;
            const Verdict v = judge(entry);
            if (v != Verdict::Other)
                return v == Verdict::Polish ? Language::Polish : Language::English;
        }
        // LANGUAGE was set but named neither language. This wins over LANG, even a Polish one.
        return Language::English;
    }
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = environment(variable);
        // Only the first non-empty variable is judged, even when it is neither Polish nor English.
        if (!value.empty())
            return judge(value) == Verdict::Polish ? Language::Polish : Language::English;
    }
    return Language::Polish;
}

// getenv gives null for an unset variable, which becomes an empty string, the same as a variable
// set to nothing.
Language languageFromEnvironment()
{
    return languageFromEnvironment([](const char *variable) {
        const char *v = std::getenv(variable);
        return std::string(v ? v : "");
    });
}

// ASCII controls and DEL become \n, \t, \r or \xHH. Bytes that do not start a well-formed UTF-8
// sequence are escaped one at a time. C1 controls are escaped as their two bytes. Every other
// well-formed sequence is copied whole.
std::string escapedForTerminal(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char b) {
        static const char digits[] = "0123456789abcdef";
        if (b == '\n' || b == '\t' || b == '\r') {
            out += b == '\n' ? "\\n" : b == '\t' ? "\\t" : "\\r";
            return;
        }
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 15];
    };
    // A continuation byte has the form 10xxxxxx. A position past the end never counts as one, so a
    // cut-off sequence fails.
    const auto continuation = [&text](std::size_t at) { return at < text.size() && (text[at] & 0xc0) == 0x80; };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f)
                escape(b);
            else
                out += char(b);
            ++i;
            continue;
        }
        // The length of the UTF-8 sequence a lead byte starts (0: not a lead byte), and the
        // range its second byte must lie in (no overlong forms, surrogates or values past U+10FFFF).
        std::size_t length = 0;
        // The second byte's range depends on the lead byte. After e0 it must be a0..bf, since
        // lower would be overlong. After ed it must be 80..9f, since higher gives surrogates.
        // After f0 it must be 90..bf, and after f4 it must be 80..8f to stay within U+10FFFF. Lead
        // bytes c0, c1, f5 and above, and stray continuation bytes, keep length 0.
        unsigned char low = 0x80, high = 0xbf;
        if (b >= 0xc2 && b <= 0xdf)
            length = 2;
        else if (b >= 0xe0 && b <= 0xef)
            length = 3, low = b == 0xe0 ? 0xa0 : 0x80, high = b == 0xed ? 0x9f : 0xbf;
        else if (b >= 0xf0 && b <= 0xf4)
            length = 4, low = b == 0xf0 ? 0x90 : 0x80, high = b == 0xf4 ? 0x8f : 0xbf;
        // The second byte is checked against its range here. The rest must be plain continuation
        // bytes.
        bool valid = length > 0 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= low &&
                     static_cast<unsigned char>(text[i + 1]) <= high;
        for (std::size_t k = 2; valid && k < length; ++k)
            valid = continuation(i + k);
        // U+0080 to U+009F are the C1 controls (CSI among them).
        const bool control = valid && b == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        // For an invalid sequence only the lead byte is escaped and i moves by one, so the next
        // bytes are judged afresh: "\xe2(" gives "\xe2" then "(". A C1 control escapes both bytes:
        // c2 9b gives "\xc2\x9b".
        if (!valid || control) {
            for (std::size_t k = 0; k < (control ? 2 : 1); ++k)
                escape(static_cast<unsigned char>(text[i + k]));
            i += control ? 2 : 1;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// Polish output uses the first entry whose English pattern matches, with the matched pieces put
// into its Polish form. A text that no entry matches is returned in English.
std::string message(const std::string &english, Language language)
{
    if (language == Language::English)
        return english;
    for (const Entry &e : kMessages)
        if (const auto parts = match(e.english, english))
            return filled(e.polish, *parts);
    return english;
}

// Only English overrides these seven texts. For Polish the style stays as TextStyle is
// default-constructed.
TextStyle textStyle(Language language)
{
    TextStyle st;
    if (language == Language::English) {
        st.matrixHeading = "direction cosine matrix:";
        st.lineHeading = "rotation about a line: direction";
        st.angleWord = "angle";
        st.eulerHeading = "Euler angles";
        st.quaternionHeading = "quaternion (w, x, y, z), scalar part first:";
        st.quaternionNote = "quaternion (w, x, y, z), scalar part first";
        st.latexNote = "needs the amsmath package: \\usepackage{amsmath}";
    }
    return st;
}

std::string taskCount(long long n, Language language)
{
    const std::string number = std::to_string(n);
    if (language == Language::English)
        return number + (n == 1 ? " task" : " tasks");
    // Polish: 1 zadanie; 2-4, 22-24, ... zadania (but not 12-14); every other count zadań.
    const long long ones = n % 10, tens = n % 100;
    // 1 is tested apart from the ones digit, so 21 falls to "zadań". With the tens check, 22 gives
    // "zadania" while 12 and 112 give "zadań", and 0 gives "zadań".
    if (n == 1)
        return number + " zadanie";
    if (ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14))
        return number + " zadania";
    return number + " zadań";
}

} // namespace calc
