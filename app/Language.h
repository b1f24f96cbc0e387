// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the program's texts. Polish is the program's own (the texts in the sources
// are Polish); English comes from the translation built into the program.
//
// The desktop's language is read as Qt reads it: LANGUAGE (a list separated by colons), then
// LC_ALL, LC_MESSAGES and LANG; the first variable that is set and not empty decides. Polish
// where it names Polish, C or POSIX, and where nothing is set; English for any other language.
// In a LANGUAGE list the first entry naming Polish, English, C or POSIX decides, and a list of
// other languages only gives English.
#include <QByteArray>
#include <functional>
#include <optional>
#include <string_view>

class QString;

namespace language {

enum class Language { Polish, English };

// `environment` returns a variable's value (empty when unset).
Language fromEnvironment(const std::function<QByteArray(const char *)> &environment);
Language fromEnvironment();

// "pl" or "en" (as --language takes them); nothing for any other name.
std::optional<Language> fromName(std::string_view name);
const char *name(Language l);

// Chooses the texts for the rest of the run. Before the application object exists translate()
// below reads the translation directly; once it exists, installInApplication() hands the
// translation to it, so the window's texts follow. Returns false only when the built-in
// English translation cannot be loaded (the texts then stay Polish).
bool use(Language l);
void installInApplication();
Language current();

// The text in the chosen language (the source text itself in Polish).
QString translate(const char *context, const char *source);

} // namespace language
