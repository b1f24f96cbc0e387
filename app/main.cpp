// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Lumastra: the program.
#include "app/Program.h"

int main(int argc, char **argv)
{
    return programMain(argc, argv);
}
