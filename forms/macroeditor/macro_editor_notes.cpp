#include "forms/macroeditor/macro_editor_notes.h"

#include <QCoreApplication>
#include <QStringList>

namespace keyloom {

namespace {

// One line a row.
constexpr const char* kNoteLines[] = {
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "※ 주의/참고 사항"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - File > New 로 만든 펌웨어는 펌웨어의 기본 매크로로 시작합니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - File > Save 로 저장하지 않은 매크로는 프로그램을 끝내면 사라집니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::MacroEditorNotes",
        " - 저장해 둔 펌웨어의 매크로를 고치려면 먼저 File > Open 으로 그 파일을 여십시오."),
    QT_TRANSLATE_NOOP(
        "keyloom::MacroEditorNotes",
        " - 매크로는 텍스트 매크로(Text Macro)와 액션 매크로(Action Macro) 두 가지입니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - 액션 매크로는 키보드 후킹으로 누른 키를 기록합니다. 기록하는 동안에는 "
                      "시스템의 키 입력이"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "   차단됩니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - FN 키, Macro 키, LED Control 키는 기록되지 않습니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - 텍스트 매크로에는 일반 키보드의 문자, 숫자, 기호만 쓸 수 있습니다. Alt "
                      "코드나 한자 기호는"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      "   쓸 수 없으며, 한글은 영문 입력 상태에서 입력해야 합니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "1. 저장된 매크로 불러오기"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - Macro Index 에서 매크로를 고른 뒤 Load 를 누릅니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::MacroEditorNotes",
        " - Apply 는 마지막으로 로드한 매크로에 저장하므로, 고치기 전에 항상 먼저 로드하십시오."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - 매크로 종류(Macro Type)는 로드할 때 정해지며, 언제든 바꿀 수 있습니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "2. 매크로 수정 또는 작성하기"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - 아래 Index 뒤의 번호를 확인합니다. 그 번호의 매크로에 저장됩니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "    2.2 텍스트 매크로(Text Macro) 작성"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      "     - 문서를 쓰듯이 입력합니다. 붙여넣기도 됩니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "    2.3 액션 매크로(Action Macro) 작성"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      "     - Start Recording 을 누른 뒤 키를 누르면 차례로 기록됩니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      "     - 목록의 항목을 누르면 그 다음 자리에 기록됩니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::MacroEditorNotes",
        "     - 표시된 키를 누른 채 Insert 를 누르면 그 키만 따로 넣습니다. Ctrl+C 같은 조합 키는"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "       한 번에 기록됩니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::MacroEditorNotes",
        "     - 처음부터 다시 하려면 Clear Macro, 기록을 마치려면 End Recording 을 누릅니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      "    2.3 입력창 하단의 Capacity 용량을 초과하지 않도록 주의합니다."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      "     - 용량을 넘으면 Capacity 글자가 빨간색으로 바뀝니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "3. 매크로 적용"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - Apply 한 매크로만 남습니다. 창을 닫기 전에 Apply 를 누르십시오."),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes",
                      " - Apply 할 때 보이는 매크로 종류로 저장됩니다. 액션 매크로를 보려고 Text "
                      "Macro 로 바꾼 채"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "   Apply 하면 텍스트 매크로로 저장됩니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", "4. 매크로 작성 종료"),
    QT_TRANSLATE_NOOP("keyloom::MacroEditorNotes", " - Exit 를 누르면 매크로 편집기를 닫습니다."),
};

}  // namespace

QString MacroEditorNotes() {
    QStringList lines;
    for (const char* line : kNoteLines)
        lines << QCoreApplication::translate("keyloom::MacroEditorNotes", line);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace keyloom
