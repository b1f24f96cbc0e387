// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calc.h"
#include "rotation/obroty.h"

#include <iostream>

int main(int argc, char **argv)
{
    rotation::wzory_eulera(); // the formula table is derived before anything else runs
    std::vector<std::string> args(argv + 1, argv + argc);
    return calc::run(args, std::cin, std::cout, std::cerr, calc::languageFromEnvironment());
}
