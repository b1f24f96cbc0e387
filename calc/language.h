// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of lumastra-calc's texts, Polish or English, chosen by the program's rules: the
// first of LANGUAGE (a list separated by colons), LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides; Polish where it names Polish, C or POSIX, and where nothing is set; English
// for any other language. In a LANGUAGE list the first entry naming Polish, English, C or POSIX
// decides, and a list of other languages only gives English.
//
// The messages are written in English where the fault is found; the table of this file gives
// their Polish form. The words of the results are the other way round: Polish in the writers, and
// English from here.
#include "calc/formats.h"

#include <functional>
#include <string>
#include <string_view>
#include <string>

namespace calc {

enum class Language { Polish, English };

// `environment` returns a variable's value (empty when unset).
Language languageFromEnvironment(const std::function<std::string(const char *)> &environment);
Language languageFromEnvironment();

// A message in the language. A Polish message keeps the parts of the English one that a table
// entry leaves open (the values, names and numbers the message quotes); a message without an
// entry stays English.
std::string message(const std::string &english, Language language);

// `text` as it can go to a terminal: control characters (C0, DEL and C1) and bytes that are not
// UTF-8 written as \xNN (\n, \t and \r as such), the rest as it is. A message quotes what the
// user gave, which may hold a terminal's control sequence.
std::string escapedForTerminal(std::string_view text);

// The words of the plain text in the language (numbers as TextStyle writes them).
TextStyle textStyle(Language language);

// A count with its noun in the right form: "1 task", "5 tasks"; "1 zadanie", "2 zadania",
// "5 zadań", "22 zadania", "25 zadań".
std::string taskCount(long long n, Language language);

} // namespace calc
