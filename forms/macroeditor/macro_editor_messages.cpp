#include "forms/macroeditor/macro_editor_messages.h"

#include <QStringList>

#include "platform/dialog_service.h"

namespace keyloom::macromsg {

QString Loaded(int slot) {
    return QStringLiteral("Macro %1(을)를 로드하였습니다.").arg(slot + 1);
}

void Refuse(DialogService& dialogs, const QString& headline, const QString& detail) {
    dialogs.Inform(detail.isEmpty() ? headline : headline + QStringLiteral("\r\n\r\n") + detail,
                   kApplyTitle, DialogIcon::Exclamation);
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
        out << QStringLiteral("%1번째 \"%2\"")
                   .arg(i + 1)
                   .arg(i < items.size() ? items[i] : QString());
    return out.join(QStringLiteral(", "));
}

QString UnmappedHeadline() {
    return QStringLiteral("키보드로 입력할 수 없는 문자가 있습니다.");
}

QString UnknownNamesHeadline() {
    return QStringLiteral("키 이름을 찾을 수 없는 항목이 있습니다.");
}

}  // namespace keyloom::macromsg
