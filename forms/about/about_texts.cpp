#include "forms/about/about_texts.h"

#include <QCoreApplication>

namespace keyloom {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(keyloom::AboutTexts)
};

// The terms and the warning are kept as whole texts ending in a line break; the window drops
// that last break so that neither box ends in an empty line.
const char* const kTerms = QT_TRANSLATE_NOOP(
    "keyloom::AboutTexts",
    "사용 조건\r\n"
    "이 프로그램은 키보드 사용자가 자신의 펌웨어 파일을 편집할 수 있도록 무료로 "
    "제공됩니다. 이 프로그램은 있는 그대로 제공되며, 프로그램의 사용으로 생긴 결과에 "
    "대한 책임은 사용자에게 있습니다.\r\n");

const char* const kWarning = QT_TRANSLATE_NOOP(
    "keyloom::AboutTexts",
    "주의\r\n"
    "잘못된 펌웨어를 기록하면 키보드가 동작하지 않을 수 있습니다. 기록하기 전에 원래 "
    "펌웨어 파일을 보관해 두십시오. 프로그램에 들어 있는 기본 템플릿으로 만든 파일은 "
    "실제 펌웨어가 아닙니다(README.md 참고).\r\n");

QString WithoutTrailingBreak(const char* text) {
    QString s = QCoreApplication::translate("keyloom::AboutTexts", text);
    if (s.endsWith(QStringLiteral("\r\n"))) s.chop(2);
    return s;
}

}  // namespace

QString AboutTitle(const ProgramVersion& version) {
    return QStringLiteral("Yrk Keyloom (v%1.%2.%3)")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.revision);
}

AboutTexts MakeAboutTexts(const ProgramVersion& version) {
    AboutTexts t;
    t.title = AboutTitle(version);
    t.author = Texts::tr("Keyloom developers");
    t.contact = Texts::tr("(문의: 프로젝트의 이슈 트래커, README.md 참고)");
    t.terms = WithoutTrailingBreak(kTerms);
    t.warning = WithoutTrailingBreak(kWarning);
    t.closing1 = Texts::tr("키 배열은 키보드에, 키보드는 손에 맞게.");
    t.closing2 = Texts::tr("즐거운 타이핑 되십시오.");
    return t;
}

}  // namespace keyloom
