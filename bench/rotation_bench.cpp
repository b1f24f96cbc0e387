// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The Euler solver against its floor (six two-argument arc tangents on the same data),
// and the start-up derivation of all 24 cases.
#include "rotation/panel_values.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace rotation;

namespace {

struct Input {
    double c[9];
};

const std::vector<Input> &inputs()
{
    static const std::vector<Input> data = [] {
        std::vector<Input> v;
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> u(-1, 1), ang(-3.1, 3.1);
        for (int i = 0; i < 1024; ++i) {
            const Matrix4 m = TurnFrame(IdentityMatrix(), {u(rng), u(rng), u(rng)}, ang(rng));
            Input in;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    in.c[r * 3 + c] = m[r][c]; // nx ny nz ox oy oz ax ay az
            v.push_back(in);
        }
        return v;
    }();
    return data;
}

void BM_rozklad_eulera(benchmark::State &state)
{
    const auto &in = inputs();
    wzory_eulera();
    std::size_t i = 0;
    int k = 1;
    for (auto _ : state) {
        const Input &x = in[i++ & 1023];
        double a1, b1, c1, a2, b2, c2;
        rozklad_eulera(Tkombinacja(k), (i & 1) != 0, x.c[0], x.c[1], x.c[2], x.c[3], x.c[4], x.c[5], x.c[6], x.c[7],
                       x.c[8], a1, b1, c1, a2, b2, c2);
        benchmark::DoNotOptimize(a1 + b1 + c1 + a2 + b2 + c2);
        k = k == 12 ? 1 : k + 1;
    }
}
BENCHMARK(BM_rozklad_eulera);

void BM_floor_six_atan2l(benchmark::State &state)
{
    const auto &in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input &x = in[i++ & 1023];
        long double s = 0;
        for (int j = 0; j < 6; ++j)
            s += std::atan2(static_cast<long double>(x.c[j]), static_cast<long double>(x.c[j + 3]));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_floor_six_atan2l);

void BM_floor_six_atan2f(benchmark::State &state)
{
    const auto &in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input &x = in[i++ & 1023];
        double s = 0;
        for (int j = 0; j < 6; ++j)
            s += std::atan2(x.c[j], x.c[j + 3]);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_floor_six_atan2f);

void BM_wyprowadz_wzory(benchmark::State &state)
{
    for (auto _ : state) {
        TabelaWzorow t = wyprowadz_wzory();
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_wyprowadz_wzory);

} // namespace
