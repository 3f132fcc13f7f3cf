#include "forms/common/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace keyloom {

namespace {

struct FontFallback {
    const char* family;
    const char* substitutes[4];
};

// Fixed-pitch families fall back to a coding font first, proportional ones to a gothic font.
constexpr FontFallback kFallbacks[] = {
    {"돋움체", {"NanumGothicCoding", "NanumGothic", "Noto Sans Mono CJK KR", "UnDotum"}},
    {"굴림체", {"NanumGothicCoding", "NanumGothic", "Noto Sans Mono CJK KR", "UnDotum"}},
    {"굴림", {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum"}},
    {"돋움", {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum"}},
};

}  // namespace

void InstallKoreanFontFallbacks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const QStringList available = QFontDatabase::families();
    for (const FontFallback& f : kFallbacks) {
        const QString family = QString::fromUtf8(f.family);
        if (available.contains(family)) continue;
        QStringList substitutes;
        for (const char* s : f.substitutes) substitutes << QString::fromUtf8(s);
        QFont::insertSubstitutions(family, substitutes);
    }
}

QFont KoreanFont(const QString& family, int pointSize) {
    InstallKoreanFontFallbacks();
    QFont font(family, pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont ProgramFont() {
    return KoreanFont(QStringLiteral("굴림"), 9);
}

void UseProgramFont() {
    // One font from the start: with the platform's default font left in place, the first line
    // edit would look that second family up and read it before the first paint for its empty
    // text alone.
    QApplication::setFont(ProgramFont());
}

}  // namespace keyloom
