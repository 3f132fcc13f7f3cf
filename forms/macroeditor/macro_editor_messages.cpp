#include "forms/macroeditor/macro_editor_messages.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/dialog_service.h"

namespace keyloom::macromsg {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(keyloom::MacroEditorMessages)
};

}  // namespace

QString ApplyTitle() {
    return Texts::tr("Macro Apply");
}

QString ApplyDoneTitle() {
    return Texts::tr("Apply Macro");
}

QString LoadTitle() {
    return Texts::tr("Load Macro");
}

QString ExitTitle() {
    return Texts::tr("Exit Macro Editor");
}

QString TooLarge() {
    return Texts::tr("작성 가능한 최대 크기를 초과하였습니다.");
}

QString Unsupported() {
    return Texts::tr("지원하지 않는 펌웨어입니다.");
}

QString Loaded(int slot) {
    return Texts::tr("Macro %1(을)를 로드하였습니다.").arg(slot + 1);
}

void Refuse(DialogService& dialogs, const QString& headline, const QString& detail) {
    dialogs.Inform(detail.isEmpty() ? headline : headline + QStringLiteral("\r\n\r\n") + detail,
                   ApplyTitle(), DialogIcon::Exclamation);
}

QString QuotedCharacters(const std::vector<std::string>& characters) {
    QStringList quoted;
    for (const std::string& c : characters) {
        const QString q = QLatin1Char('"') + QString::fromStdString(c) + QLatin1Char('"');
        if (!quoted.contains(q)) quoted << q;
    }
    return quoted.join(QStringLiteral(", "));
}

QString NumberedItems(const std::vector<int>& indices, const QStringList& items) {
    QStringList out;
    for (int i : indices)
        out << Texts::tr("%1번째 \"%2\"").arg(i + 1).arg(i < items.size() ? items[i] : QString());
    return out.join(QStringLiteral(", "));
}

QString UnmappedHeadline() {
    return Texts::tr("키보드로 입력할 수 없는 문자가 있습니다.");
}

QString UnknownNamesHeadline() {
    return Texts::tr("키 이름을 찾을 수 없는 항목이 있습니다.");
}

}  // namespace keyloom::macromsg
