#include "forms/common/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <memory>

namespace keyloom {

namespace {

const QString kLanguageKey = QStringLiteral("language");

QSettings UserSettings() {
    // ~/.config/keyloom/keyloom.ini on Linux.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("keyloom"),
                     QStringLiteral("keyloom"));
}

UiLanguage g_current = UiLanguage::Korean;

std::unique_ptr<QTranslator>& InstalledTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

UiLanguage LanguageForUiLanguages(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return UiLanguage::Korean;
    const QString first = uiLanguages.first();
    if (first == QLatin1String("C") || first == QLatin1String("POSIX") ||
        first.startsWith(QLatin1String("ko"), Qt::CaseInsensitive))
        return UiLanguage::Korean;
    return UiLanguage::English;
}

UiLanguage LanguageForSystemLocale() {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) return UiLanguage::Korean;
    return LanguageForUiLanguages(system.uiLanguages());
}

std::optional<UiLanguage> ParseLanguageCode(const QString& code) {
    if (code == QLatin1String("ko")) return UiLanguage::Korean;
    if (code == QLatin1String("en")) return UiLanguage::English;
    return std::nullopt;
}

QString LanguageCode(UiLanguage language) {
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("ko");
}

std::optional<UiLanguage> SavedLanguage() {
    return ParseLanguageCode(UserSettings().value(kLanguageKey).toString());
}

void SaveLanguage(UiLanguage language) {
    QSettings settings = UserSettings();
    settings.setValue(kLanguageKey, LanguageCode(language));
}

UiLanguage ChooseStartLanguage(std::optional<UiLanguage> commandLine) {
    if (commandLine) return *commandLine;
    if (const auto saved = SavedLanguage()) return *saved;
    return LanguageForSystemLocale();
}

void ApplyLanguage(UiLanguage language) {
    std::unique_ptr<QTranslator>& installed = InstalledTranslator();
    if (installed) {
        // Removing a translator tells every window, as installing one does.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    g_current = language;
    if (language == UiLanguage::English) {
        auto translator = std::make_unique<QTranslator>();
        // Built from translations/keyloom_en.ts and embedded by the build.
        if (translator->load(QStringLiteral(":/i18n/keyloom_en.qm"))) {
            QCoreApplication::installTranslator(translator.get());
            installed = std::move(translator);
        }
    }
}

UiLanguage CurrentLanguage() {
    return g_current;
}

}  // namespace keyloom
