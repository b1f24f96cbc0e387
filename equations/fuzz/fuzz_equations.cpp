// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes JoinDescription + EvalExpression on a recording surface with fixed metrics.
// Input: byte 0 picks the box height, the rest is the description, one line per "\n".
// Malformed text ends in the silent abort, which is the expected way out.
#include "equations/EquationLanguage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Every argument is scanned again each time it is measured or drawn, so the cost grows with the
// nesting depth times the length; a short cap keeps the fuzzer on crashes, not on slowness.
constexpr std::size_t maxInput = 512;
} // namespace

// libFuzzer grows its inputs to 4,096 bytes unless told otherwise, and those beyond the cap would
// be passed over here: it is told the cap (-max_len), unless the command line says another.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return 0;
    static std::string maxLen = "-max_len=" + std::to_string(maxInput);
    static std::vector<char *> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(maxLen.data());
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace equations;
    if (size < 1 || size > maxInput)
        return 0;
    const int height = int(data[0]) - 16; // a few inverted boxes too
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList lines = text.split(u'\n');

    const QString expression = JoinDescription(lines);
    for (EvalMode mode : {EvalMode::Measure, EvalMode::Draw}) {
        RecordingSurface surface;
        EvalContext ctx{surface, SurfaceFont{QStringLiteral("Sans")}};
        try {
            EvalExpression(ctx, expression, Box{0, 0, 200, height}, mode, 1.0f);
        } catch (const SilentAbort &) {
        }
        if (ctx.nesting != 0)
            __builtin_trap();
    }
    return 0;
}
