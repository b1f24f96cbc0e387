// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/obroty.h"

#include <cmath>
#include <cstring>

namespace rotation {

// ---- Euler combinations ------------------------------------------------------------------

namespace {
constexpr KodOsi X = 0, Y = 1, Z = 2;
} // namespace

const std::array<std::array<KodOsi, 3>, 13> osie_kombinacji = {{
    {0, 0, 0}, // unused
    {Z, Y, Z},
    {Z, X, Z},
    {X, Y, X},
    {X, Z, X},
    {Y, X, Y},
    {Y, Z, Y},
    {X, Y, Z},
    {Y, Z, X},
    {Z, X, Y},
    {X, Z, Y},
    {Z, Y, X},
    {Y, X, Z},
}};

KodOsi os_kroku(Tkombinacja k, int krok)
{
    if (krok < 1 || krok > 3)
        throw std::out_of_range("os_kroku");
    return osie_kombinacji[k][krok - 1];
}

std::string nazwa_kombinacji(Tkombinacja k, bool wgStarych)
{
    std::string s;
    for (KodOsi os : osie_kombinacji[k]) {
        s += kLiteryOsi[os];
        s += wgStarych ? ' ' : '\'';
    }
    return s;
}

// ---- Symbolic algebra --------------------------------------------------------------------

void Twyraz::ustaw_nazwe(std::string_view n)
{
    nazwa[0] = nazwa[1] = nazwa[2] = 0;
    for (std::size_t i = 0; i < n.size() && i < 2; ++i)
        nazwa[i] = n[i];
}

bool operator==(const Twyraz &a, const Twyraz &b)
{
    // A zero term carries nothing else.
    if (a.wspolczynnik == 0 || b.wspolczynnik == 0)
        return a.wspolczynnik == b.wspolczynnik;
    return a.wspolczynnik == b.wspolczynnik && a.nazwa_sv() == b.nazwa_sv() && a.funkcja == b.funkcja &&
           (a.funkcja == kBrakFunkcji || a.funkcja == kIloczynFunkcji || a.kat == b.kat);
}

Tmacierz_wyrazow macierz_nazw()
{
    static constexpr char kolumny[] = "noa";
    static constexpr char wiersze[] = "xyz";
    Tmacierz_wyrazow n;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            Twyraz &w = n.m[r][c];
            w.wspolczynnik = 1;
            w.funkcja = kBrakFunkcji;
            w.nazwa[0] = kolumny[c];
            w.nazwa[1] = wiersze[r];
        }
    return n;
}

Tmacierz_wyrazow macierz_obrotu(KodOsi os, std::uint8_t kat)
{
    // Entries as (coefficient, function): 1 = constant one, 0 = zero, s/c with a sign.
    struct E {
        std::int8_t wsp;
        std::uint8_t fun;
    };
    constexpr E jeden{1, kBrakFunkcji}, zero{0, kBrakFunkcji}, s{1, kSinus}, ms{-1, kSinus}, c{1, kKosinus};
    static constexpr E tabela[3][3][3] = {
        {{jeden, zero, zero}, {zero, c, ms}, {zero, s, c}}, // X
        {{c, zero, s}, {zero, jeden, zero}, {ms, zero, c}}, // Y
        {{c, ms, zero}, {s, c, zero}, {zero, zero, jeden}}, // Z
    };
    Tmacierz_wyrazow r;
    if (os > 2)
        return r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Twyraz &w = r.m[i][j];
            w.wspolczynnik = tabela[os][i][j].wsp;
            w.funkcja = tabela[os][i][j].fun;
            w.kat = kat;
        }
    return r;
}

Tmacierz_wyrazow transpozycja(const Tmacierz_wyrazow &a)
{
    Tmacierz_wyrazow r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[j][i];
    return r;
}

Twyraz iloczyn_wyrazow(const Twyraz &a, const Twyraz &b)
{
    Twyraz r;
    r.wspolczynnik = static_cast<std::int8_t>(a.wspolczynnik * b.wspolczynnik);
    if (r.wspolczynnik == 0)
        return Twyraz{};
    if (a.funkcja != kBrakFunkcji) {
        if (b.funkcja != kBrakFunkcji) {
            r.funkcja = kIloczynFunkcji;
        } else {
            r.ustaw_nazwe(b.nazwa_sv());
            r.funkcja = a.funkcja;
            r.kat = a.kat;
        }
    } else if (b.funkcja != kBrakFunkcji) {
        r.ustaw_nazwe(a.nazwa_sv());
        r.funkcja = b.funkcja;
        r.kat = b.kat;
    } else {
        const std::string polaczona = std::string(a.nazwa_sv()) + std::string(b.nazwa_sv());
        r.ustaw_nazwe(std::string_view(polaczona).substr(0, 2));
    }
    return r;
}

Tmacierz_sum iloczyn_macierzy(const Tmacierz_wyrazow &a, const Tmacierz_wyrazow &b)
{
    Tmacierz_sum r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Twyraz p1 = iloczyn_wyrazow(a.m[i][0], b.m[0][j]);
            const Twyraz p2 = iloczyn_wyrazow(a.m[i][1], b.m[1][j]);
            const Twyraz p3 = iloczyn_wyrazow(a.m[i][2], b.m[2][j]);
            Tsuma &s = r.m[i][j];
            if (p1.wspolczynnik == 0)
                s = {p2, p3};
            else if (p2.wspolczynnik == 0)
                s = {p1, p3};
            else
                s = {p1, p2}; // a third non-zero product would be lost; none arises here
            if (s.pierwszy.wspolczynnik == 0 && s.drugi.wspolczynnik != 0) {
                s.pierwszy = s.drugi;
                s.drugi.wspolczynnik = 0;
            }
        }
    return r;
}

// ---- Formula derivation ------------------------------------------------------------------

Tsuma szukaj_zera(const Tmacierz_sum &L, const Tmacierz_sum &P)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (P.m[i][j].pierwszy.wspolczynnik == 0 && P.m[i][j].drugi.wspolczynnik == 0)
                return L.m[i][j];
    throw BladWyprowadzenia("BŁĄD - szukaj_zera");
}

Tsuma szukaj_funkcji(const Tmacierz_sum &L, const Tmacierz_sum &P, std::uint8_t funkcja, std::uint8_t kat)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Twyraz &p = P.m[i][j].pierwszy;
            if (P.m[i][j].drugi.wspolczynnik == 0 && p.wspolczynnik != 0 && p.funkcja == funkcja && p.kat == kat) {
                Tsuma r = L.m[i][j];
                if (p.wspolczynnik == -1) {
                    r.pierwszy.wspolczynnik = static_cast<std::int8_t>(-r.pierwszy.wspolczynnik);
                    r.drugi.wspolczynnik = static_cast<std::int8_t>(-r.drugi.wspolczynnik);
                }
                return r;
            }
        }
    throw BladWyprowadzenia("BŁĄD - szukaj_funkcji");
}

Twzor wzor_alfa(const Tsuma &e)
{
    Twzor w;
    const Twyraz &t1 = e.pierwszy;
    const Twyraz &t2 = e.drugi;
    Twyraz &y = w.pierwszy.pierwszy;
    Twyraz &x = w.drugi.pierwszy;
    if (t1.funkcja == kSinus) {
        y.wspolczynnik = static_cast<std::int8_t>(-t2.wspolczynnik);
        y.ustaw_nazwe(t2.nazwa_sv());
        x.wspolczynnik = t1.wspolczynnik;
        x.ustaw_nazwe(t1.nazwa_sv());
    } else if (t1.funkcja == kKosinus) {
        y.wspolczynnik = static_cast<std::int8_t>(-t1.wspolczynnik);
        y.ustaw_nazwe(t1.nazwa_sv());
        x.wspolczynnik = t2.wspolczynnik;
        x.ustaw_nazwe(t2.nazwa_sv());
    } else {
        return w;
    }
    if (x.wspolczynnik == -1) {
        y.wspolczynnik = static_cast<std::int8_t>(-y.wspolczynnik);
        x.wspolczynnik = 1;
    }
    return w;
}

Twzory_przypadku wyprowadz_przypadek(Tkombinacja k, bool wgStarych)
{
    const auto &osie = osie_kombinacji[k];
    const Tmacierz_wyrazow N = macierz_nazw();
    const Tmacierz_wyrazow R1 = macierz_obrotu(osie[0], 0);
    const Tmacierz_wyrazow R2 = macierz_obrotu(osie[1], 1);
    const Tmacierz_wyrazow R3 = macierz_obrotu(osie[2], 2);
    const Tmacierz_wyrazow R1t = transpozycja(R1);

    // New axes: R1t T = R2 R3; old axes: T R1t = R3 R2 (N stands for T).
    const Tmacierz_sum L = wgStarych ? iloczyn_macierzy(N, R1t) : iloczyn_macierzy(R1t, N);
    const Tmacierz_sum P = wgStarych ? iloczyn_macierzy(R3, R2) : iloczyn_macierzy(R2, R3);

    Twzory_przypadku w;
    w.alfa = wzor_alfa(szukaj_zera(L, P));
    w.beta.pierwszy = szukaj_funkcji(L, P, kSinus, 1);
    w.beta.drugi = szukaj_funkcji(L, P, kKosinus, 1);
    w.gamma.pierwszy = szukaj_funkcji(L, P, kSinus, 2);
    w.gamma.drugi = szukaj_funkcji(L, P, kKosinus, 2);
    return w;
}

TabelaWzorow wyprowadz_wzory()
{
    TabelaWzorow t;
    for (int k = 1; k <= 12; ++k) {
        t.p[k][0] = wyprowadz_przypadek(Tkombinacja(k), false);
        t.p[k][1] = wyprowadz_przypadek(Tkombinacja(k), true);
    }
    return t;
}

const TabelaWzorow &wzory_eulera()
{
    static const TabelaWzorow tabela = wyprowadz_wzory();
    return tabela;
}

const Twzory_przypadku &wzory_eulera(Tkombinacja k, bool wgStarych)
{
    return wzory_eulera().p[k][wgStarych ? 1 : 0];
}

// ---- Solver ------------------------------------------------------------------------------

namespace {

struct Kosinusy {
    double v[9]; // nx ny nz ox oy oz ax ay az
};

// Value of the named direction cosine; any other name (the empty one too) counts as 1.
inline double element(const Twyraz &w, const Kosinusy &k)
{
    if (w.nazwa[2] != 0 || w.nazwa[0] == 0 || w.nazwa[1] == 0)
        return 1.0;
    int kol;
    switch (w.nazwa[0]) {
    case 'n':
        kol = 0;
        break;
    case 'o':
        kol = 3;
        break;
    case 'a':
        kol = 6;
        break;
    default:
        return 1.0;
    }
    switch (w.nazwa[1]) {
    case 'x':
        return k.v[kol];
    case 'y':
        return k.v[kol + 1];
    case 'z':
        return k.v[kol + 2];
    default:
        return 1.0;
    }
}

// Every product and sum is worked out in long double; only the angles are rounded to double.
inline long double wartosc(const Twyraz &w, const Kosinusy &k, long double sinA, long double cosA)
{
    long double v = element(w, k);
    if (w.funkcja == kSinus)
        v = v * sinA;
    else if (w.funkcja == kKosinus)
        v = v * cosA;
    return v * w.wspolczynnik;
}

// A zero second term adds nothing (so that a signed zero of the first term survives).
inline long double wartosc(const Tsuma &s, const Kosinusy &k, long double sinA, long double cosA)
{
    if (s.pierwszy.wspolczynnik == 0)
        return 0.0L;
    const long double v = wartosc(s.pierwszy, k, sinA, cosA);
    if (s.drugi.wspolczynnik == 0)
        return v;
    return v + wartosc(s.drugi, k, sinA, cosA);
}

} // namespace

void rozklad_eulera(Tkombinacja kombinacja, bool wgStarych, double nx, double ny, double nz, double ox, double oy,
                    double oz, double ax, double ay, double az, double &a1, double &b1, double &c1, double &a2,
                    double &b2, double &c2)
{
    const Twzory_przypadku &F = wzory_eulera(kombinacja, wgStarych);
    const Kosinusy k{{nx, ny, nz, ox, oy, oz, ax, ay, az}};

    const long double Y = wartosc(F.alfa.pierwszy, k, 0, 0);
    const long double X = wartosc(F.alfa.drugi, k, 0, 0);
    const long double alfa1 = std::atan2(Y, X);
    const long double alfa2 = std::atan2(-Y, -X);
    // The sine and cosine of alpha are Y and X made unit, the second set's the opposite ones; only
    // where both are 0 (the lock) from the angles atan2 gives.
    const long double r = std::sqrt(Y * Y + X * X);
    long double sin1, cos1, sin2, cos2;
    if (r > 0 && std::isfinite(r)) {
        sin1 = Y / r, cos1 = X / r;
        sin2 = -sin1, cos2 = -cos1;
    } else {
        sin1 = std::sin(alfa1), cos1 = std::cos(alfa1);
        sin2 = std::sin(alfa2), cos2 = std::cos(alfa2);
    }

    a1 = static_cast<double>(alfa1);
    a2 = static_cast<double>(alfa2);
    b1 = static_cast<double>(std::atan2(wartosc(F.beta.pierwszy, k, sin1, cos1), wartosc(F.beta.drugi, k, sin1, cos1)));
    b2 = static_cast<double>(std::atan2(wartosc(F.beta.pierwszy, k, sin2, cos2), wartosc(F.beta.drugi, k, sin2, cos2)));
    c1 = static_cast<double>(
        std::atan2(wartosc(F.gamma.pierwszy, k, sin1, cos1), wartosc(F.gamma.drugi, k, sin1, cos1)));
    c2 = static_cast<double>(
        std::atan2(wartosc(F.gamma.pierwszy, k, sin2, cos2), wartosc(F.gamma.drugi, k, sin2, cos2)));
}

} // namespace rotation
