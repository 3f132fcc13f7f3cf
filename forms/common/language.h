#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace keyloom {

// The languages of the user interface. Korean is the source text of every message; English is
// the translation in translations/keyloom_en.ts, built into the program.
enum class UiLanguage { Korean, English };

// The language a desktop's locale asks for: Korean for a Korean UI language and for the C/POSIX
// locale (the untranslated texts), English for every other language. uiLanguages is the
// locale's list, most wanted first (QLocale::uiLanguages()).
UiLanguage LanguageForUiLanguages(const QStringList& uiLanguages);
UiLanguage LanguageForSystemLocale();

// "ko" / "en" on the command line and in the settings; nothing for any other text.
std::optional<UiLanguage> ParseLanguageCode(const QString& code);
QString LanguageCode(UiLanguage language);

// The language chosen in the Language menu, kept in the user's settings (the config folder).
std::optional<UiLanguage> SavedLanguage();
void SaveLanguage(UiLanguage language);

// The language of this run: the command line's, else the saved choice, else the locale's.
UiLanguage ChooseStartLanguage(std::optional<UiLanguage> commandLine);

// Puts the language's texts in force: every open window receives QEvent::LanguageChange and
// shows them at once. Needs the QApplication.
void ApplyLanguage(UiLanguage language);
UiLanguage CurrentLanguage();

}  // namespace keyloom
