#pragma once

#include <QString>
#include <string>
#include <vector>

namespace keyloom {

class DialogService;

// The boxes both macro editors show. A refusal is a short headline, an empty line and the
// detail; nothing has been written when one is shown.
namespace macromsg {

// The boxes' titles: "Macro Apply", "Apply Macro", "Load Macro", "Exit Macro Editor".
QString ApplyTitle();
QString ApplyDoneTitle();
QString LoadTitle();
QString ExitTitle();

// "작성 가능한 최대 크기를 초과하였습니다." / "지원하지 않는 펌웨어입니다."
QString TooLarge();
QString Unsupported();

// "Macro 3(을)를 로드하였습니다."
QString Loaded(int slot);

// A refusal of Apply: headline, empty line, detail (warning icon, title "Macro Apply").
void Refuse(DialogService& dialogs, const QString& headline, const QString& detail);

// The characters no key types, quoted: "가", "é".
QString QuotedCharacters(const std::vector<std::string>& characters);
// Items by their place in the list: 3 "Foo", 5 "Bar".
QString NumberedItems(const std::vector<int>& indices, const QStringList& items);

QString UnmappedHeadline();
QString UnknownNamesHeadline();

}  // namespace macromsg

}  // namespace keyloom
