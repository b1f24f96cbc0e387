// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unit obroty: Euler combinations, the symbolic rotation algebra, the start-up derivation of
// the Euler formulas of all 24 cases and the Euler angle solver.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rotation {

// ---- Euler combinations ------------------------------------------------------------------

// Axis codes: 0 = X, 1 = Y, 2 = Z; the letter is "XYZ"[code].
using KodOsi = std::uint8_t;
inline constexpr char kLiteryOsi[] = "XYZ";

// Combination index 1..12 in one byte. Values outside cannot be constructed.
class Tkombinacja {
public:
    constexpr explicit Tkombinacja(int v = 1) : v_(static_cast<std::uint8_t>(v))
    {
        if (v < 1 || v > 12)
            throw std::out_of_range("Tkombinacja");
    }
    constexpr operator std::uint8_t() const { return v_; }

private:
    std::uint8_t v_;
};

// Axes of the first, second and third step of each combination (index 0 unused).
extern const std::array<std::array<KodOsi, 3>, 13> osie_kombinacji;

// Axis of step i (1..3) of combination k.
KodOsi os_kroku(Tkombinacja k, int krok);

// "X Y Z " for old axes, "X'Y'Z'" for new axes: always six characters.
std::string nazwa_kombinacji(Tkombinacja k, bool wgStarych);

// ---- Symbolic algebra --------------------------------------------------------------------

// Function codes of a term.
enum : std::uint8_t { kBrakFunkcji = 0, kSinus = 1, kKosinus = 2, kIloczynFunkcji = 3 };

// A signed product of at most one direction-cosine name and at most one sine or cosine.
struct Twyraz {
    std::int8_t wspolczynnik = 0; // -1, 0, +1; 0 = the zero term
    char nazwa[3] = {}; // "nx".."az" or empty, zero-terminated
    std::uint8_t funkcja = 0; // kBrakFunkcji, kSinus, kKosinus, kIloczynFunkcji
    std::uint8_t kat = 0; // 0 = alpha, 1 = beta, 2 = gamma

    std::string_view nazwa_sv() const { return std::string_view(nazwa); }
    void ustaw_nazwe(std::string_view n);
    friend bool operator==(const Twyraz &a, const Twyraz &b);
};

// Two terms; normal form: a lone non-zero term is the first one.
struct Tsuma {
    Twyraz pierwszy;
    Twyraz drugi;
    friend bool operator==(const Tsuma &, const Tsuma &) = default;
};

// 3x3 matrices, element (row r, column c) for r, c = 1..3 is m[r-1][c-1].
struct Tmacierz_wyrazow {
    Twyraz m[3][3];
};
struct Tmacierz_sum {
    Tsuma m[3][3];
};

Tmacierz_wyrazow macierz_nazw();
Tmacierz_wyrazow macierz_obrotu(KodOsi os, std::uint8_t kat);
Tmacierz_wyrazow transpozycja(const Tmacierz_wyrazow &a);
Twyraz iloczyn_wyrazow(const Twyraz &a, const Twyraz &b);
Tmacierz_sum iloczyn_macierzy(const Tmacierz_wyrazow &a, const Tmacierz_wyrazow &b);

// ---- Formula derivation ------------------------------------------------------------------

// angle = arctg2(pierwszy, drugi).
struct Twzor {
    Tsuma pierwszy; // y: for beta and gamma the sine part
    Tsuma drugi; // x: for beta and gamma the cosine part
    friend bool operator==(const Twzor &, const Twzor &) = default;
};

struct Twzory_przypadku {
    Twzor alfa, beta, gamma;
    friend bool operator==(const Twzory_przypadku &, const Twzory_przypadku &) = default;
};

// Formulas of all 24 cases: [combination 1..12][wgStarych 0/1] (index 0 unused).
struct TabelaWzorow {
    Twzory_przypadku p[13][2];
};

// The table, derived on first use (the program asks for it before its window exists) and
// read-only afterwards.
const TabelaWzorow &wzory_eulera();
const Twzory_przypadku &wzory_eulera(Tkombinacja k, bool wgStarych);

// Derives all 24 cases, combination 1 to 12, new axes then old axes.
TabelaWzorow wyprowadz_wzory();
Twzory_przypadku wyprowadz_przypadek(Tkombinacja k, bool wgStarych);

// The two searches raise BladWyprowadzenia with "BŁĄD - szukaj_zera" / "BŁĄD - szukaj_funkcji".
struct BladWyprowadzenia : std::runtime_error {
    using std::runtime_error::runtime_error;
};
Tsuma szukaj_zera(const Tmacierz_sum &L, const Tmacierz_sum &P);
Tsuma szukaj_funkcji(const Tmacierz_sum &L, const Tmacierz_sum &P, std::uint8_t funkcja, std::uint8_t kat);
Twzor wzor_alfa(const Tsuma &e);

// ---- Solver ------------------------------------------------------------------------------

// Both Euler angle sets (radians, -pi..pi) of a case from the nine direction cosines
// (column by column: n, o, a). Evaluates the stored formulas only.
void rozklad_eulera(Tkombinacja kombinacja, bool wgStarych, double nx, double ny, double nz, double ox, double oy,
                    double oz, double ax, double ay, double az, double &a1, double &b1, double &c1, double &a2,
                    double &b2, double &c2);

} // namespace rotation
