#include "forms/help/help_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace keyloom {

namespace {

// Sections are separated by empty lines; the eighth tells what this program adds.
constexpr const char* kHelpLines[] = {
    QT_TRANSLATE_NOOP("keyloom::HelpText", "※ ESC 키를 누르면 이 화면이 닫힙니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "1. 시작"),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    1.1 새로 작성"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "        File > New 메뉴에서 펌웨어를 고르면 기본 키 배열이 설정됩니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    1.2 파일 불러오기"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "        File > Open 메뉴로 저장해 둔 펌웨어 파일을 불러옵니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "        펌웨어 종류는 자동으로 인식되므로 파일 이름은 상관없습니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "2. 키 변경"),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    2.1 [Source]에서 변경하고자 하는 키를 클릭합니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "        클릭한 키는 글자색과 바탕색이 반전되어 표시됩니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    2.2 [Choose Keys]에서 적용하고자 하는 키를 클릭합니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::HelpText",
        "        [Apply to all layer]를 체크하면 모든 레이어에 같은 키가 적용됩니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    2.3 다음 키 위치를 확인합니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "        키를 적용하면 다음 위치가 자동으로 선택됩니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "        보통 오른쪽으로 이동하고, 줄 끝에서는 다음 줄의 처음으로 갑니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "3. 레이어 복사"),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    레이어 단위로 복사합니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    3.1 Layer 목록에서 원본 레이어를, to 목록에서 대상 레이어를 고릅니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    3.2 Copy Layer 버튼을 클릭합니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "4. 매크로 작성"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    Tools > Macro Editor 메뉴에서 매크로를 작성합니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "5. 키입력 테스트"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    Tools > Key Tester 메뉴에서 키 입력을 테스트합니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    키 테스터가 열려 있는 동안에는 시스템의 키 입력이 잠기므로"),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    테스트가 끝나면 반드시 키 테스터를 닫아 주십시오."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "6. 저장"),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    File > Save 메뉴로 저장합니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "7. 종료"),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "    File > Exit 메뉴로 프로그램을 종료합니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "8. 이 프로그램에서 더한 기능"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    - Edit > Undo, Redo (Ctrl+Z, Ctrl+Y): 편집을 되돌리고 다시 합니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    - Swap, Clear: 두 레이어를 맞바꾸거나 한 레이어를 비웁니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::HelpText",
        "    - File > Export, Import: 키 배열과 매크로를 JSON 파일로 내보내고 가져옵니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "      두 파일의 차이는 keyloom-cli diff로 비교합니다."),
    QT_TRANSLATE_NOOP(
        "keyloom::HelpText",
        "    - templates 폴더: 프로그램에 들어 있는 템플릿의 프로그램 코드는 대체 코드라서"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "      그것으로 만든 파일은 플래시할 수 없습니다. 제조사의 펌웨어 파일을"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "      templates 폴더에 넣으면 File > New가 그 파일로 만듭니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "    - keyloom-cli: 창 없이 펌웨어 파일을 보고 바꾸는 명령입니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText", "추가 정보"),
    "──────────────────────────────────────",
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "- [Source]에서 키를 마우스 오른쪽 버튼으로 클릭하면 빈 키가 됩니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "- [Source]의 키 이름이 길어 다 보이지 않을 때는 마우스 포인터를"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "  키 위에 잠시 올려 두면 풍선 도움말로 이름이 표시됩니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "- File > Save로 만든 HEX 파일은 Flip 프로그램으로 키보드에 기록합니다."),
    QT_TRANSLATE_NOOP("keyloom::HelpText", "  (File > Firmware Upload로도 기록할 수 있습니다.)"),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "- Windows에서 Firmware Upload를 쓰려면 키보드의 DFU 부트로더"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "  (USB 03eb:2ff4)에 WinUSB 같은 범용 USB 드라이버를 한 번 설치하고,"),
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "  dfu-programmer.exe를 keyloom.exe와 같은 폴더나 PATH의 폴더에 둡니다."),
    "",
    QT_TRANSLATE_NOOP("keyloom::HelpText",
                      "- 자세한 내용은 프로그램과 함께 있는 안내 문서를 참고하십시오."),
    "  README.md",
};

}  // namespace

std::span<const char* const> HelpLines() {
    return kHelpLines;
}

QString HelpText() {
    QStringList lines;
    for (const char* line : kHelpLines)
        lines << QCoreApplication::translate("keyloom::HelpText", line);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace keyloom
