<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BackupStep</name>
    <message>
        <source>바꾸기 전의 파일을 backups 폴더에 보관하지 못해 저장하지 않았습니다. 이전 파일과 편집한 내용은 그대로 있습니다.</source>
        <translation>The file being replaced could not be kept in the backups folder, so nothing was saved. The old file and your edits are as they were.</translation>
    </message>
</context>
<context>
    <name>FlashHistory</name>
    <message>
        <source>올릴 파일을 flashed 폴더에 보관하지 못해 올리지 않았습니다.</source>
        <translation>The file could not be kept in the flashed folder, so it was not flashed.</translation>
    </message>
    <message>
        <source>flashed 폴더의 기록을 마치지 못했습니다: %1</source>
        <translation>The record in the flashed folder could not be completed: %1</translation>
    </message>
</context>
<context>
    <name>MacroEditorBase</name>
    <message>
        <source>Macro Load</source>
        <translation>Macro Load</translation>
    </message>
</context>
<context>
    <name>SheetCommands</name>
    <message>
        <source>굵은 테두리와 굵은 이름: 다른 레이어에서 %1과 다른 키</source>
        <translation>Thick frame and bold name: the key differs from %1 on another layer</translation>
    </message>
    <message>
        <source>(저장하지 않은 파일)</source>
        <translation>(not saved)</translation>
    </message>
    <message>
        <source>그릴 키맵이 없습니다. 먼저 펌웨어를 만들거나 여십시오.</source>
        <translation>There is no key map to draw. Make or open a firmware first.</translation>
    </message>
    <message>
        <source>인쇄</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>인쇄하지 못했습니다. 프린터를 확인하십시오.</source>
        <translation>Printing failed. Check the printer.</translation>
    </message>
    <message>
        <source>그림으로 내보내기</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>파일 이름이 올바르지 않습니다. 프로그램 폴더 안의 파일 이름만 쓸 수 있습니다.</source>
        <translation>The file name is not valid. Only names of files in the program folder can be used.</translation>
    </message>
    <message>
        <source>(이)가 이미 있습니다.<byte value="xd"/>
바꾸시겠습니까?</source>
        <translation> already exists.<byte value="xd"/>
Replace it?</translation>
    </message>
    <message>
        <source>파일을 저장하지 못했습니다.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>내보냈습니다.</source>
        <translation>Exported.</translation>
    </message>
    <message>
        <source>고른 쪽이 하나도 없습니다. 이 키맵은 %1쪽입니다.</source>
        <translation>None of the chosen pages exists: this key map has %1 pages.</translation>
    </message>
</context>
<context>
    <name>keyloom::AboutTexts</name>
    <message>
        <source>사용 조건<byte value="xd"/>
이 프로그램은 키보드 사용자가 자신의 펌웨어 파일을 편집할 수 있도록 무료로 제공됩니다. 이 프로그램은 있는 그대로 제공되며, 프로그램의 사용으로 생긴 결과에 대한 책임은 사용자에게 있습니다.<byte value="xd"/>
</source>
        <translation>Terms of use<byte value="xd"/>
This program is free, so that keyboard owners can edit their own firmware files. It is provided as is; whatever comes of using it is the user&apos;s responsibility.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>주의<byte value="xd"/>
잘못된 펌웨어를 기록하면 키보드가 동작하지 않을 수 있습니다. 기록하기 전에 원래 펌웨어 파일을 보관해 두십시오. 프로그램에 들어 있는 기본 템플릿으로 만든 파일은 실제 펌웨어가 아닙니다(README.md 참고).<byte value="xd"/>
</source>
        <translation>Caution<byte value="xd"/>
A wrong firmware written to the keyboard can leave it unusable. Keep the original firmware file before writing one. Files made from the program&apos;s built-in templates are not real firmware (see README.md).<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Keyloom developers</source>
        <translation>Keyloom developers</translation>
    </message>
    <message>
        <source>(문의: 프로젝트의 이슈 트래커, README.md 참고)</source>
        <translation>(Questions: the project&apos;s issue tracker, see README.md)</translation>
    </message>
    <message>
        <source>키 배열은 키보드에, 키보드는 손에 맞게.</source>
        <translation>Fit the key map to the keyboard, and the keyboard to your hands.</translation>
    </message>
    <message>
        <source>즐거운 타이핑 되십시오.</source>
        <translation>Happy typing!</translation>
    </message>
</context>
<context>
    <name>keyloom::AboutWindow</name>
    <message>
        <source>프로그램 정보</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>keyloom::CellLabel</name>
    <message>
        <source>비교한 파일과 다른 키</source>
        <translation>Differs from the compared file</translation>
    </message>
</context>
<context>
    <name>keyloom::CompareCommands</name>
    <message>
        <source>다른 파일과 비교</source>
        <translation>Compare With</translation>
    </message>
    <message>
        <source>비교할 키맵이 없습니다. 먼저 펌웨어를 만들거나 여십시오.</source>
        <translation>There is no key map to compare. Make or open a firmware first.</translation>
    </message>
    <message>
        <source>프로그램 폴더에 비교할 HEX 파일이 없습니다.</source>
        <translation>There is no HEX file in the program folder to compare with.</translation>
    </message>
    <message>
        <source>비교할 수 없는 파일입니다.</source>
        <translation>This file cannot be compared.</translation>
    </message>
    <message>
        <source>펌웨어가 다른 파일이라 비교하지 않았습니다.<byte value="xd"/>
<byte value="xd"/>
지금 파일: %1<byte value="xd"/>
%2: %3</source>
        <translation>The file holds another firmware, so it was not compared.<byte value="xd"/>
<byte value="xd"/>
This file: %1<byte value="xd"/>
%2: %3</translation>
    </message>
</context>
<context>
    <name>keyloom::CompareWindow</name>
    <message>
        <source>비교: %1</source>
        <translation>Compare: %1</translation>
    </message>
    <message>
        <source>%1과(와) 비교하고 있습니다. 지금 레이어에서 다른 키는 파란 테두리로 표시됩니다.</source>
        <translation>Comparing with %1. Keys of the shown layer that differ have a blue frame.</translation>
    </message>
    <message>
        <source>다른 점</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>구분</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>레이어</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>위치</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>이 파일</source>
        <translation>This file</translation>
    </message>
    <message>
        <source>비교한 파일</source>
        <translation>Compared file</translation>
    </message>
    <message>
        <source>비교 끝내기</source>
        <translation>End comparison</translation>
    </message>
    <message>
        <source>(없음)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>펌웨어</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>버전</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>키</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>매크로</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>정적 매크로</source>
        <translation>Static macro</translation>
    </message>
    <message>
        <source>RGB 프리셋</source>
        <translation>RGB preset</translation>
    </message>
    <message>
        <source>다른 점이 없습니다.</source>
        <translation>No differences.</translation>
    </message>
</context>
<context>
    <name>keyloom::CompareWithDialog</name>
    <message>
        <source>다른 파일과 비교</source>
        <translation>Compare With</translation>
    </message>
    <message>
        <source>비교할 파일</source>
        <translation>Files to compare with</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>File</translation>
    </message>
    <message>
        <source>종류</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>날짜</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>펌웨어</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>다른 키</source>
        <translation>Keys differing</translation>
    </message>
    <message>
        <source>백업</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>올린 이미지</source>
        <translation>Flashed image</translation>
    </message>
    <message>
        <source>읽을 수 없음</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>다른 펌웨어</source>
        <translation>other firmware</translation>
    </message>
    <message>
        <source>비교</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
</context>
<context>
    <name>keyloom::DebounceTesterWindow</name>
    <message>
        <source>Debounce Tester</source>
        <translation>Debounce Tester</translation>
    </message>
</context>
<context>
    <name>keyloom::DfuDeviceAccess</name>
    <message>
        <source>Windows에서는 범용 USB 드라이버가 있어야 기록 프로그램이 키보드의 DFU 부트로더(USB 03eb:2ff4, &quot;ATm32U4DFU&quot;)를 열 수 있습니다. 부트로더를 시작한 뒤 USB 드라이버 설치 프로그램(예: Zadig)을 관리자 권한으로 실행하고, 장치 ID 03EB 2FF4에 WinUSB 드라이버(또는 libusb-win32, libusbK)를 한 번 설치하십시오. dfu-programmer.exe는 keyloom.exe와 같은 폴더나 PATH의 폴더에 두고 Connect를 누르십시오.</source>
        <translation>On Windows the flashing tool can open the keyboard&apos;s DFU bootloader (USB 03eb:2ff4, &quot;ATm32U4DFU&quot;) only through a generic USB driver. Start the bootloader, run a USB driver installer (for example Zadig) as administrator and install the WinUSB driver (or libusb-win32, libusbK) once for the device with the id 03EB 2FF4. Keep dfu-programmer.exe in the folder of keyloom.exe or in a folder on PATH, then press Connect.</translation>
    </message>
    <message>
        <source>이 사용자는 키보드의 DFU 부트로더(USB 03eb:2ff4)를 열 수 없습니다. Keyloom의 udev 규칙이 로그인한 사용자에게 접근 권한을 줍니다:
  /usr/lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules
그곳에 없으면 프로그램의 파일에서 설치하십시오(root 권한으로):
  install -m 644 data/linux/60-keyloom-atmega32u4-dfu.rules /usr/lib/udev/rules.d/
  udevadm control --reload-rules &amp;&amp; udevadm trigger
그런 다음 키보드를 뽑았다가 부트로더를 다시 시작하고 Connect를 누르십시오.</source>
        <translation>This user may not open the keyboard&apos;s DFU bootloader (USB 03eb:2ff4). Keyloom&apos;s udev rule grants access to the logged-in user:
  /usr/lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules
If it is not installed there, install it from the program&apos;s files (as root):
  install -m 644 data/linux/60-keyloom-atmega32u4-dfu.rules /usr/lib/udev/rules.d/
  udevadm control --reload-rules &amp;&amp; udevadm trigger
Then unplug the keyboard, start its bootloader again and press Connect.</translation>
    </message>
</context>
<context>
    <name>keyloom::ExchangeCommands</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>파일 이름이 올바르지 않습니다. 프로그램 폴더 안의 파일 이름만 쓸 수 있습니다.</source>
        <translation>The file name is not valid. Only names of files in the program&apos;s folder can be used.</translation>
    </message>
    <message>
        <source>저장할 내용이 없습니다.</source>
        <translation>There is nothing to save.</translation>
    </message>
    <message>
        <source>%1(이)가 이미 있습니다.<byte value="xd"/>
바꾸시겠습니까?</source>
        <translation>%1 already exists.<byte value="xd"/>
Replace it?</translation>
    </message>
    <message>
        <source>파일을 저장하지 못했습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>The file could not be saved.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>내보냈습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Exported.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>가져온 내용을 받을 펌웨어가 없습니다.</source>
        <translation>There is no firmware to take the imported data.</translation>
    </message>
    <message>
        <source>파일을 읽을 수 없습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>The file cannot be read.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>가져올 수 없는 파일입니다. 바뀐 것은 없습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>This file cannot be imported. Nothing was changed.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>가져왔습니다.</source>
        <translation>Imported.</translation>
    </message>
    <message>
        <source>가져왔습니다. 바뀐 것은 없습니다.</source>
        <translation>Imported. Nothing changed.</translation>
    </message>
</context>
<context>
    <name>keyloom::ExchangeFileDialog</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>JSON files</source>
        <translation>JSON files</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>keyloom::FileCommands</name>
    <message>
        <source>파일 열기</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>File Open</source>
        <translation>File Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Data Load</source>
        <translation>Data Load</translation>
    </message>
    <message>
        <source>파일 이름이 올바르지 않습니다. 프로그램 폴더 안의 파일 이름만 쓸 수 있습니다.</source>
        <translation>The file name is not valid. Only names of files in the program&apos;s folder can be used.</translation>
    </message>
    <message>
        <source>파일을 읽을 수 없습니다.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>빈 파일입니다.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>파일이 너무 큽니다. 펌웨어 파일은 2048줄을 넘지 않습니다.</source>
        <translation>The file is too large. A firmware file has no more than 2048 lines.</translation>
    </message>
    <message>
        <source>Intel HEX 형식이 아닌 줄이 있습니다.</source>
        <translation>A line is not in Intel HEX format.</translation>
    </message>
    <message>
        <source>형식이 맞지 않습니다.</source>
        <translation>The file format is not valid.</translation>
    </message>
    <message>
        <source>Yrk Custom 펌웨어 파일이 아닙니다.</source>
        <translation>This is not a Yrk Custom firmware file.</translation>
    </message>
    <message>
        <source>파일을 저장하지 못했습니다. 이전 파일은 그대로 남아 있습니다.</source>
        <translation>The file could not be saved. The previous file is left as it was.</translation>
    </message>
    <message>
        <source>키맵을 펌웨어 이미지에 쓰지 못해 저장하지 않았습니다. 이미지에 키맵 영역의 줄이 없습니다.</source>
        <translation>Not saved: the key map could not be written into the firmware image, which has no lines for the key map area.</translation>
    </message>
    <message>
        <source>매크로 영역(5000바이트)에 들어가지 않아 비워진 매크로가 있습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>These macros did not fit the macro area (5000 bytes) and were left empty:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>저장할 내용이 없습니다.</source>
        <translation>There is nothing to save.</translation>
    </message>
    <message>
        <source>%1(이)가 이미 있습니다.<byte value="xd"/>
바꾸시겠습니까?</source>
        <translation>%1 already exists.<byte value="xd"/>
Replace it?</translation>
    </message>
    <message>
        <source>파일 저장</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>저장되었습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Saved.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>이 프로그램이 편집하는 펌웨어 파일이 아닙니다.</source>
        <translation>This is not a firmware file this program edits.</translation>
    </message>
    <message>
        <source>파일에 기록된 버전: %1, 이 프로그램: %2</source>
        <translation>version recorded in the file: %1, this program: %2</translation>
    </message>
    <message>
        <source>파일에 버전 기록이 없고, 파일 이름의 버전: %1, 이 프로그램: %2</source>
        <translation>no version recorded in the file; version in its name: %1, this program: %2</translation>
    </message>
    <message>
        <source>이전 버전에서 작성된 펌웨어 파일입니다.<byte value="xd"/>
(%1)<byte value="xd"/>
<byte value="xd"/>
사용자 데이터만 불러오시겠습니까?</source>
        <translation>This firmware file was made by an older version.<byte value="xd"/>
(%1)<byte value="xd"/>
<byte value="xd"/>
Load only the user data?</translation>
    </message>
</context>
<context>
    <name>keyloom::FileSelectDialog</name>
    <message>
        <source>파일 목록을 읽을 수 없습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>The list of files cannot be read.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>File Select</source>
        <translation>File Select</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>File Open</source>
        <translation>File Open</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>File Save</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>type unknown</source>
        <translation>type unknown</translation>
    </message>
    <message>
        <source>file not select</source>
        <translation>file not select</translation>
    </message>
</context>
<context>
    <name>keyloom::HelpText</name>
    <message>
        <source>※ ESC 키를 누르면 이 화면이 닫힙니다.</source>
        <translation>※ Press ESC to close this window.</translation>
    </message>
    <message>
        <source>1. 시작</source>
        <translation>1. Getting started</translation>
    </message>
    <message>
        <source>    1.1 새로 작성</source>
        <translation>    1.1 A new key map</translation>
    </message>
    <message>
        <source>        File &gt; New 메뉴에서 펌웨어를 고르면 기본 키 배열이 설정됩니다.</source>
        <translation>        Choose a firmware under File &gt; New to start from its default keys.</translation>
    </message>
    <message>
        <source>    1.2 파일 불러오기</source>
        <translation>    1.2 Opening a file</translation>
    </message>
    <message>
        <source>        File &gt; Open 메뉴로 저장해 둔 펌웨어 파일을 불러옵니다.</source>
        <translation>        File &gt; Open loads a firmware file you saved before.</translation>
    </message>
    <message>
        <source>        펌웨어 종류는 자동으로 인식되므로 파일 이름은 상관없습니다.</source>
        <translation>        The firmware is recognised by itself; the file name does not matter.</translation>
    </message>
    <message>
        <source>2. 키 변경</source>
        <translation>2. Changing keys</translation>
    </message>
    <message>
        <source>    2.1 [Source]에서 변경하고자 하는 키를 클릭합니다.</source>
        <translation>    2.1 Click the key to change in [Source].</translation>
    </message>
    <message>
        <source>        클릭한 키는 글자색과 바탕색이 반전되어 표시됩니다.</source>
        <translation>        The clicked key is shown in reversed colours.</translation>
    </message>
    <message>
        <source>    2.2 [Choose Keys]에서 적용하고자 하는 키를 클릭합니다.</source>
        <translation>    2.2 Click the key to put there in [Choose Keys].</translation>
    </message>
    <message>
        <source>        [Apply to all layer]를 체크하면 모든 레이어에 같은 키가 적용됩니다.</source>
        <translation>        With [Apply to all layer] checked, every layer gets the same key.</translation>
    </message>
    <message>
        <source>    2.3 다음 키 위치를 확인합니다.</source>
        <translation>    2.3 Check where the next key goes.</translation>
    </message>
    <message>
        <source>        키를 적용하면 다음 위치가 자동으로 선택됩니다.</source>
        <translation>        After a key is applied, the next position is selected by itself:</translation>
    </message>
    <message>
        <source>        보통 오른쪽으로 이동하고, 줄 끝에서는 다음 줄의 처음으로 갑니다.</source>
        <translation>        usually the one to the right; at the end of a row, the next row&apos;s first.</translation>
    </message>
    <message>
        <source>3. 레이어 복사</source>
        <translation>3. Copying a layer</translation>
    </message>
    <message>
        <source>    레이어 단위로 복사합니다.</source>
        <translation>    Copies a whole layer.</translation>
    </message>
    <message>
        <source>    3.1 Layer 목록에서 원본 레이어를, to 목록에서 대상 레이어를 고릅니다.</source>
        <translation>    3.1 Choose the source in the Layer list and the target in the to list.</translation>
    </message>
    <message>
        <source>    3.2 Copy Layer 버튼을 클릭합니다.</source>
        <translation>    3.2 Click the Copy Layer button.</translation>
    </message>
    <message>
        <source>4. 매크로 작성</source>
        <translation>4. Writing macros</translation>
    </message>
    <message>
        <source>    Tools &gt; Macro Editor 메뉴에서 매크로를 작성합니다.</source>
        <translation>    Write macros in Tools &gt; Macro Editor.</translation>
    </message>
    <message>
        <source>5. 키입력 테스트</source>
        <translation>5. Testing keys</translation>
    </message>
    <message>
        <source>    Tools &gt; Key Tester 메뉴에서 키 입력을 테스트합니다.</source>
        <translation>    Tools &gt; Key Tester tests what the keys send.</translation>
    </message>
    <message>
        <source>    키 테스터가 열려 있는 동안에는 시스템의 키 입력이 잠기므로</source>
        <translation>    While the key tester is open the system&apos;s key input is locked,</translation>
    </message>
    <message>
        <source>    테스트가 끝나면 반드시 키 테스터를 닫아 주십시오.</source>
        <translation>    so be sure to close the key tester when you are done.</translation>
    </message>
    <message>
        <source>6. 저장</source>
        <translation>6. Saving</translation>
    </message>
    <message>
        <source>    File &gt; Save 메뉴로 저장합니다.</source>
        <translation>    Save with File &gt; Save.</translation>
    </message>
    <message>
        <source>7. 종료</source>
        <translation>7. Exiting</translation>
    </message>
    <message>
        <source>    File &gt; Exit 메뉴로 프로그램을 종료합니다.</source>
        <translation>    File &gt; Exit ends the program.</translation>
    </message>
    <message>
        <source>추가 정보</source>
        <translation>More</translation>
    </message>
    <message>
        <source>- [Source]에서 키를 마우스 오른쪽 버튼으로 클릭하면 빈 키가 됩니다.</source>
        <translation>- Right-clicking a key in [Source] makes it an empty key.</translation>
    </message>
    <message>
        <source>- [Source]의 키 이름이 길어 다 보이지 않을 때는 마우스 포인터를</source>
        <translation>- When a key name in [Source] is too long to show, rest the pointer</translation>
    </message>
    <message>
        <source>  키 위에 잠시 올려 두면 풍선 도움말로 이름이 표시됩니다.</source>
        <translation>  on the key for a moment and a tool tip shows the whole name.</translation>
    </message>
    <message>
        <source>- File &gt; Save로 만든 HEX 파일은 Flip 프로그램으로 키보드에 기록합니다.</source>
        <translation>- The HEX file made by File &gt; Save is written to the keyboard with Flip</translation>
    </message>
    <message>
        <source>  (File &gt; Firmware Upload로도 기록할 수 있습니다.)</source>
        <translation>  (or with File &gt; Firmware Upload).</translation>
    </message>
    <message>
        <source>- 자세한 내용은 프로그램과 함께 있는 안내 문서를 참고하십시오.</source>
        <translation>- For more, see the guide that comes with the program:</translation>
    </message>
    <message>
        <source>8. 이 프로그램에서 더한 기능</source>
        <translation>8. What this program adds</translation>
    </message>
    <message>
        <source>    - Edit &gt; Undo, Redo (Ctrl+Z, Ctrl+Y): 편집을 되돌리고 다시 합니다.</source>
        <translation>    - Edit &gt; Undo, Redo (Ctrl+Z, Ctrl+Y): undo and redo your edits.</translation>
    </message>
    <message>
        <source>    - Swap, Clear: 두 레이어를 맞바꾸거나 한 레이어를 비웁니다.</source>
        <translation>    - Swap, Clear: swap two layers or empty one layer.</translation>
    </message>
    <message>
        <source>    - File &gt; Export, Import: 키 배열과 매크로를 JSON 파일로 내보내고 가져옵니다.</source>
        <translation>    - File &gt; Export, Import: write the key map and macros to a JSON file and read them back.</translation>
    </message>
    <message>
        <source>      두 파일의 차이는 keyloom-cli diff로 비교합니다.</source>
        <translation>      keyloom-cli diff compares two files.</translation>
    </message>
    <message>
        <source>    - templates 폴더: 프로그램에 들어 있는 템플릿의 프로그램 코드는 대체 코드라서</source>
        <translation>    - templates folder: the program code of the bundled templates is a stand-in,</translation>
    </message>
    <message>
        <source>      그것으로 만든 파일은 플래시할 수 없습니다. 제조사의 펌웨어 파일을</source>
        <translation>      so files made from them cannot be flashed. Put the maker&apos;s firmware files</translation>
    </message>
    <message>
        <source>      templates 폴더에 넣으면 File &gt; New가 그 파일로 만듭니다.</source>
        <translation>      in the templates folder and File &gt; New makes new files from them.</translation>
    </message>
    <message>
        <source>    - keyloom-cli: 창 없이 펌웨어 파일을 보고 바꾸는 명령입니다.</source>
        <translation>    - keyloom-cli: a command that reads and changes firmware files without a window.</translation>
    </message>
    <message>
        <source>- Windows에서 Firmware Upload를 쓰려면 키보드의 DFU 부트로더</source>
        <translation>- To use Firmware Upload on Windows, install a generic USB driver such as</translation>
    </message>
    <message>
        <source>  (USB 03eb:2ff4)에 WinUSB 같은 범용 USB 드라이버를 한 번 설치하고,</source>
        <translation>  WinUSB once for the keyboard&apos;s DFU bootloader (USB 03eb:2ff4), and keep</translation>
    </message>
    <message>
        <source>  dfu-programmer.exe를 keyloom.exe와 같은 폴더나 PATH의 폴더에 둡니다.</source>
        <translation>  dfu-programmer.exe in the folder of keyloom.exe or in a folder on PATH.</translation>
    </message>
</context>
<context>
    <name>keyloom::HowToUseWindow</name>
    <message>
        <source>프로그램 사용 방법</source>
        <translation>How to Use</translation>
    </message>
</context>
<context>
    <name>keyloom::ImplausibleText</name>
    <message>
        <source>키맵 영역 %1바이트 중 %2바이트가 %3의 키 코드가 아닙니다.</source>
        <translation>%2 of the %1 bytes of the key map region are not key codes of %3.</translation>
    </message>
    <message>
        <source>첫 매크로 기록(%1)이 %2의 표지 F00F로 시작하지 않습니다.</source>
        <translation>The first macro record (%1) does not begin with the %2 marker F00F.</translation>
    </message>
    <message>
        <source>%1의 매크로 길이 바이트가 %2입니다. 매크로 기록에는 없는 값입니다.</source>
        <translation>The macro length byte at %1 is %2, a value no macro record holds.</translation>
    </message>
    <message>
        <source>매크로 영역 표지(%1)가 0x01도 0xFF도 아닌 %2입니다.</source>
        <translation>The macro region marker (%1) is %2, neither 0x01 nor 0xFF.</translation>
    </message>
    <message>
        <source>정적 매크로 표(%1)가 데이터 영역 0x5878..0x6BFF 밖의 %2를 가리킵니다.</source>
        <translation>The static macro table (%1) points to %2, outside the data area 0x5878..0x6BFF.</translation>
    </message>
    <message>
        <source>매크로가 있어야 할 %1에 데이터가 없습니다.</source>
        <translation>There is no data at %1, where the macros must be.</translation>
    </message>
    <message>
        <source>%1 펌웨어와 비슷하지만 그 펌웨어가 아닙니다.</source>
        <translation>It resembles the %1 firmware, but it is not that firmware.</translation>
    </message>
    <message>
        <source>키맵 영역 %1바이트 중 %2바이트도 키 코드가 아닙니다.</source>
        <translation>Also, %2 of the %1 bytes of the key map region are not key codes.</translation>
    </message>
    <message>
        <source>다른 AVR 프로그램은 편집하거나 업로드할 수 없습니다. 아무것도 바뀌지 않았습니다.</source>
        <translation>Other AVR programs cannot be edited or uploaded. Nothing was changed.</translation>
    </message>
</context>
<context>
    <name>keyloom::KeyCapture</name>
    <message>
        <source>※ 이 창에 포커스가 있는 동안 누른 키만 보입니다.</source>
        <translation>※ Only keys pressed while this window has the focus are shown.</translation>
    </message>
    <message>
        <source>※ 키 입력을 받을 수 없습니다.</source>
        <translation>※ Key input cannot be received.</translation>
    </message>
    <message>
        <source>다른 프로그램에서 누른 키는 볼 수 없습니다.</source>
        <translation>Keys pressed in other programs cannot be seen.</translation>
    </message>
    <message>
        <source>키 입력을 받을 수 없습니다.</source>
        <translation>Key input cannot be received.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
이 창에 포커스가 있는 동안 누른 키만 보입니다.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Only keys pressed while this window has the focus are shown.</translation>
    </message>
</context>
<context>
    <name>keyloom::KeySource</name>
    <message>
        <source>키 입력을 받을 장치가 없습니다.</source>
        <translation>There is no device to receive key input from.</translation>
    </message>
    <message>
        <source>키 입력을 받고 있지 않습니다.</source>
        <translation>Key input is not being received.</translation>
    </message>
    <message>
        <source>X 디스플레이가 없는 화면입니다 (Wayland 세션 등).</source>
        <translation>The screen has no X display (a Wayland session, for one).</translation>
    </message>
    <message>
        <source>프로그램 창이 없습니다.</source>
        <translation>The program has no window.</translation>
    </message>
    <message>
        <source>X 디스플레이에 연결할 수 없습니다.</source>
        <translation>Cannot connect to the X display.</translation>
    </message>
    <message>
        <source>X 서버에 RECORD 확장이 없습니다.</source>
        <translation>The X server has no RECORD extension.</translation>
    </message>
    <message>
        <source>메모리가 부족합니다.</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>X 서버가 키 입력 기록을 허용하지 않습니다.</source>
        <translation>The X server does not allow recording key input.</translation>
    </message>
    <message>
        <source>X 서버가 키 입력 기록을 시작하지 못했습니다.</source>
        <translation>The X server could not start recording key input.</translation>
    </message>
    <message>
        <source>X 서버가 없는 화면에서는 키보드를 잠글 수 없습니다.</source>
        <translation>The keyboard cannot be locked on a screen without an X server.</translation>
    </message>
    <message>
        <source>다른 프로그램이 키보드를 잡고 있습니다.</source>
        <translation>Another program holds the keyboard.</translation>
    </message>
    <message>
        <source>창이 아직 화면에 보이지 않습니다.</source>
        <translation>The window is not on the screen yet.</translation>
    </message>
    <message>
        <source>다른 프로그램이 키보드를 멈춰 두었습니다.</source>
        <translation>Another program has frozen the keyboard.</translation>
    </message>
    <message>
        <source>X 서버가 키보드 잠금을 거부했습니다.</source>
        <translation>The X server refused to lock the keyboard.</translation>
    </message>
    <message>
        <source>XWayland: X 프로그램에서 누른 키만 보입니다. Wayland 프로그램에서 누른 키는 보이지 않습니다.</source>
        <translation>XWayland: only keys typed in X programs are seen; keys typed in Wayland programs are not.</translation>
    </message>
    <message>
        <source>Wayland에서는 다른 프로그램에서 누른 키를 볼 수 없습니다.</source>
        <translation>On Wayland, keys typed in other programs cannot be seen.</translation>
    </message>
    <message>
        <source>키보드 후크가 이미 다른 창에 설치되어 있습니다.</source>
        <translation>The keyboard hook is already installed for another window.</translation>
    </message>
    <message>
        <source>키보드 후크를 설치할 수 없습니다.</source>
        <translation>Cannot install the keyboard hook.</translation>
    </message>
</context>
<context>
    <name>keyloom::KeyTesterWindow</name>
    <message>
        <source>※ 키보드를 잠그지 못해 다른 프로그램도 키 입력을 받습니다.</source>
        <translation>※ The keyboard could not be locked; other programs get the keys too.</translation>
    </message>
    <message>
        <source>키보드를 잠글 수 없습니다.</source>
        <translation>The keyboard cannot be locked.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
키 테스터는 잠금 없이 열립니다. 누른 키는 다른 프로그램에도 전달됩니다.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
The key tester opens without the lock. Keys you press reach other programs too.</translation>
    </message>
    <message>
        <source>키 테스터를 로드합니다.<byte value="xd"/>
<byte value="xd"/>
로드된 후에는 키입력이 잠기며, 테스트만 가능합니다.<byte value="xd"/>
<byte value="xd"/>
키 테스터를 닫으면 키 입력이 복원됩니다.</source>
        <translation>The key tester will be loaded.<byte value="xd"/>
<byte value="xd"/>
Once it is loaded, key input is locked and only testing is possible.<byte value="xd"/>
<byte value="xd"/>
Closing the key tester gives key input back.</translation>
    </message>
    <message>
        <source>Key Tester</source>
        <translation>Key Tester</translation>
    </message>
</context>
<context>
    <name>keyloom::LayerStrip</name>
    <message>
        <source>원본과 대상이 같습니다.</source>
        <translation>The source and the target are the same.</translation>
    </message>
    <message>
        <source>레이어 바꾸기</source>
        <translation>Swap Layers</translation>
    </message>
    <message>
        <source>%1을(를) 비웁니다.<byte value="xd"/>
진행하시겠습니까?</source>
        <translation>%1 will be cleared.<byte value="xd"/>
Go on?</translation>
    </message>
    <message>
        <source>레이어 지우기</source>
        <translation>Clear Layer</translation>
    </message>
    <message>
        <source>레이어 복사</source>
        <translation>Copy Layer</translation>
    </message>
    <message>
        <source>%1을(를) %2(으)로 복사합니다.<byte value="xd"/>
진행하시겠습니까?</source>
        <translation>%1 will be copied to %2.<byte value="xd"/>
Go on?</translation>
    </message>
</context>
<context>
    <name>keyloom::MacroEditorBase</name>
    <message>
        <source>변경된 내용이 있습니다!<byte value="xd"/>
진행하시겠습니까?</source>
        <translation>There are unsaved changes!<byte value="xd"/>
Go on anyway?</translation>
    </message>
    <message>
        <source>설정된 매크로가 없습니다.<byte value="xd"/>
<byte value="xd"/>
작성/변경할 매크로를 로드 후 저장할 수 있습니다.</source>
        <translation>No macro is loaded.<byte value="xd"/>
<byte value="xd"/>
Load the macro to write or change first; then it can be stored.</translation>
    </message>
    <message>
        <source>적용되었습니다.<byte value="xd"/>
<byte value="xd"/>
File &gt; Save 메뉴를 통해 저장하시기 바랍니다.</source>
        <translation>Applied.<byte value="xd"/>
<byte value="xd"/>
Save the file with File &gt; Save.</translation>
    </message>
    <message>
        <source>작성된 내용을 초기화하시겠습니까?</source>
        <translation>Clear what has been written?</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>Text Macro</source>
        <translation>Text Macro</translation>
    </message>
    <message>
        <source>Action Macro</source>
        <translation>Action Macro</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Action items</source>
        <translation>Action items</translation>
    </message>
    <message>
        <source>Clear Macro</source>
        <translation>Clear Macro</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <source>End Recording</source>
        <translation>End Recording</translation>
    </message>
    <message>
        <source>Macro Type :</source>
        <translation>Macro Type :</translation>
    </message>
    <message>
        <source>Macro Type</source>
        <translation>Macro Type</translation>
    </message>
    <message>
        <source>Macro Index :</source>
        <translation>Macro Index :</translation>
    </message>
    <message>
        <source>Macro Index</source>
        <translation>Macro Index</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Type: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <source>Index: </source>
        <translation>Index: </translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Capacity: </translation>
    </message>
    <message>
        <source>[%1 Use/%2 Remaining]</source>
        <translation>[%1 Use/%2 Remaining]</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>Macro Clear</source>
        <translation>Macro Clear</translation>
    </message>
</context>
<context>
    <name>keyloom::MacroEditorMessages</name>
    <message>
        <source>작성 가능한 최대 크기를 초과하였습니다.</source>
        <translation>The macro is larger than the most that can be stored.</translation>
    </message>
    <message>
        <source>지원하지 않는 펌웨어입니다.</source>
        <translation>This firmware is not supported.</translation>
    </message>
    <message>
        <source>Macro %1(을)를 로드하였습니다.</source>
        <translation>Macro %1 loaded.</translation>
    </message>
    <message>
        <source>%1번째 &quot;%2&quot;</source>
        <translation>no. %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>키보드로 입력할 수 없는 문자가 있습니다.</source>
        <translation>Some characters cannot be typed on the keyboard.</translation>
    </message>
    <message>
        <source>키 이름을 찾을 수 없는 항목이 있습니다.</source>
        <translation>Some items name no known key.</translation>
    </message>
    <message>
        <source>Macro Apply</source>
        <translation>Macro Apply</translation>
    </message>
    <message>
        <source>Apply Macro</source>
        <translation>Apply Macro</translation>
    </message>
    <message>
        <source>Load Macro</source>
        <translation>Load Macro</translation>
    </message>
    <message>
        <source>Exit Macro Editor</source>
        <translation>Exit Macro Editor</translation>
    </message>
</context>
<context>
    <name>keyloom::MacroEditorNotes</name>
    <message>
        <source>※ 주의/참고 사항</source>
        <translation>※ Cautions and notes</translation>
    </message>
    <message>
        <source> - File &gt; New 로 만든 펌웨어는 펌웨어의 기본 매크로로 시작합니다.</source>
        <translation> - A firmware made with File &gt; New starts with the firmware&apos;s default macros.</translation>
    </message>
    <message>
        <source> - File &gt; Save 로 저장하지 않은 매크로는 프로그램을 끝내면 사라집니다.</source>
        <translation> - Macros not saved with File &gt; Save are lost when the program ends.</translation>
    </message>
    <message>
        <source> - 저장해 둔 펌웨어의 매크로를 고치려면 먼저 File &gt; Open 으로 그 파일을 여십시오.</source>
        <translation> - To edit the macros of a saved firmware, open its file with File &gt; Open first.</translation>
    </message>
    <message>
        <source> - 매크로는 텍스트 매크로(Text Macro)와 액션 매크로(Action Macro) 두 가지입니다.</source>
        <translation> - There are two kinds of macro: Text Macro and Action Macro.</translation>
    </message>
    <message>
        <source> - 액션 매크로는 키보드 후킹으로 누른 키를 기록합니다. 기록하는 동안에는 시스템의 키 입력이</source>
        <translation> - An action macro records the keys you press through a keyboard hook. While it records,</translation>
    </message>
    <message>
        <source>   차단됩니다.</source>
        <translation>   the system&apos;s key input is blocked.</translation>
    </message>
    <message>
        <source> - FN 키, Macro 키, LED Control 키는 기록되지 않습니다.</source>
        <translation> - FN, Macro and LED Control keys are not recorded.</translation>
    </message>
    <message>
        <source> - 텍스트 매크로에는 일반 키보드의 문자, 숫자, 기호만 쓸 수 있습니다. Alt 코드나 한자 기호는</source>
        <translation> - A text macro takes only the letters, digits and symbols of an ordinary keyboard. No Alt</translation>
    </message>
    <message>
        <source>   쓸 수 없으며, 한글은 영문 입력 상태에서 입력해야 합니다.</source>
        <translation>   codes or Hanja symbols; type Korean with the input method set to English.</translation>
    </message>
    <message>
        <source>1. 저장된 매크로 불러오기</source>
        <translation>1. Loading a stored macro</translation>
    </message>
    <message>
        <source> - Macro Index 에서 매크로를 고른 뒤 Load 를 누릅니다.</source>
        <translation> - Choose the macro in Macro Index, then press Load.</translation>
    </message>
    <message>
        <source> - Apply 는 마지막으로 로드한 매크로에 저장하므로, 고치기 전에 항상 먼저 로드하십시오.</source>
        <translation> - Apply stores into the macro loaded last, so always load before editing.</translation>
    </message>
    <message>
        <source> - 매크로 종류(Macro Type)는 로드할 때 정해지며, 언제든 바꿀 수 있습니다.</source>
        <translation> - Load sets the Macro Type; it can be switched at any time.</translation>
    </message>
    <message>
        <source>2. 매크로 수정 또는 작성하기</source>
        <translation>2. Editing or writing a macro</translation>
    </message>
    <message>
        <source> - 아래 Index 뒤의 번호를 확인합니다. 그 번호의 매크로에 저장됩니다.</source>
        <translation> - Check the number after Index below: the macro of that number is written.</translation>
    </message>
    <message>
        <source>    2.2 텍스트 매크로(Text Macro) 작성</source>
        <translation>    2.2 Writing a Text Macro</translation>
    </message>
    <message>
        <source>     - 문서를 쓰듯이 입력합니다. 붙여넣기도 됩니다.</source>
        <translation>     - Type it as in a document; pasting works too.</translation>
    </message>
    <message>
        <source>    2.3 액션 매크로(Action Macro) 작성</source>
        <translation>    2.3 Writing an Action Macro</translation>
    </message>
    <message>
        <source>     - Start Recording 을 누른 뒤 키를 누르면 차례로 기록됩니다.</source>
        <translation>     - Press Start Recording, then the keys; they are recorded in order.</translation>
    </message>
    <message>
        <source>     - 목록의 항목을 누르면 그 다음 자리에 기록됩니다.</source>
        <translation>     - Click an item of the list to record after it.</translation>
    </message>
    <message>
        <source>     - 표시된 키를 누른 채 Insert 를 누르면 그 키만 따로 넣습니다. Ctrl+C 같은 조합 키는</source>
        <translation>     - Hold a shown key and click Insert to add that key alone. Combinations such</translation>
    </message>
    <message>
        <source>       한 번에 기록됩니다.</source>
        <translation>       as Ctrl+C are recorded at once.</translation>
    </message>
    <message>
        <source>     - 처음부터 다시 하려면 Clear Macro, 기록을 마치려면 End Recording 을 누릅니다.</source>
        <translation>     - Clear Macro starts over; End Recording finishes.</translation>
    </message>
    <message>
        <source>    2.3 입력창 하단의 Capacity 용량을 초과하지 않도록 주의합니다.</source>
        <translation>    2.3 Keep within the Capacity shown below the input box.</translation>
    </message>
    <message>
        <source>     - 용량을 넘으면 Capacity 글자가 빨간색으로 바뀝니다.</source>
        <translation>     - When it is exceeded, the Capacity text turns red.</translation>
    </message>
    <message>
        <source>3. 매크로 적용</source>
        <translation>3. Applying macros</translation>
    </message>
    <message>
        <source> - Apply 한 매크로만 남습니다. 창을 닫기 전에 Apply 를 누르십시오.</source>
        <translation> - Only applied macros are kept. Press Apply before closing the window.</translation>
    </message>
    <message>
        <source> - Apply 할 때 보이는 매크로 종류로 저장됩니다. 액션 매크로를 보려고 Text Macro 로 바꾼 채</source>
        <translation> - The type shown at Apply decides how it is stored: an action macro switched to</translation>
    </message>
    <message>
        <source>   Apply 하면 텍스트 매크로로 저장됩니다.</source>
        <translation>   Text Macro for a look and then applied is stored as a text macro.</translation>
    </message>
    <message>
        <source>4. 매크로 작성 종료</source>
        <translation>4. Leaving the editor</translation>
    </message>
    <message>
        <source> - Exit 를 누르면 매크로 편집기를 닫습니다.</source>
        <translation> - Exit closes the macro editor.</translation>
    </message>
</context>
<context>
    <name>keyloom::MacroEditorWindow</name>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
이름이 없는 키가 있어 목록에 빠진 입력이 있습니다: %1번째</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Some keys have no name and are missing from the list: no. %1</translation>
    </message>
    <message>
        <source>매크로를 쓸 자리가 없는 이미지입니다.</source>
        <translation>The image has no room for the macro.</translation>
    </message>
    <message>
        <source>이미지에 Macro %1 의 줄이 없습니다.</source>
        <translation>The image has no lines for Macro %1.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
이 이미지에는 매크로 12개를 담을 자리가 없습니다.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
This image has no room for 12 macros.</translation>
    </message>
    <message>
        <source> Macro Editor</source>
        <translation> Macro Editor</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Macro Editor</source>
        <translation>Macro Editor</translation>
    </message>
</context>
<context>
    <name>keyloom::MainFrames</name>
    <message>
        <source> Source </source>
        <translation> Source </translation>
    </message>
    <message>
        <source> Choose Keys </source>
        <translation> Choose Keys </translation>
    </message>
    <message>
        <source>Apply to all layer</source>
        <translation>Apply to all layer</translation>
    </message>
    <message>
        <source>Layer : </source>
        <translation>Layer : </translation>
    </message>
    <message>
        <source>to</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Copy Layer</source>
        <translation>Copy Layer</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>File : </source>
        <translation>File : </translation>
    </message>
    <message>
        <source>File &gt; New (Ctrl+N) 로 새 펌웨어를 만들거나 File &gt; Open (Ctrl+O) 으로 펌웨어 파일을 여세요.</source>
        <translation>Make a new firmware with File &gt; New (Ctrl+N) or open a firmware file with File &gt; Open (Ctrl+O).</translation>
    </message>
</context>
<context>
    <name>keyloom::MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&gt; Original Firmware</source>
        <translation>&gt; Original Firmware</translation>
    </message>
    <message>
        <source>&gt; Yrk Custom Firmware</source>
        <translation>&gt; Yrk Custom Firmware</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Firmware Upload</source>
        <translation>&amp;Firmware Upload</translation>
    </message>
    <message>
        <source>&amp;Data Load - Keymap and Macro </source>
        <translation>&amp;Data Load - Keymap and Macro </translation>
    </message>
    <message>
        <source>&amp;Restore - Keymap and Macro</source>
        <translation>&amp;Restore - Keymap and Macro</translation>
    </message>
    <message>
        <source>Ex&amp;port...</source>
        <translation>Ex&amp;port...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;FN</source>
        <translation>&amp;FN</translation>
    </message>
    <message>
        <source>FN2 (&amp;Beyond FN)</source>
        <translation>FN2 (&amp;Beyond FN)</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Macro Editor</source>
        <translation>&amp;Macro Editor</translation>
    </message>
    <message>
        <source>&amp;Static Macro Editor</source>
        <translation>&amp;Static Macro Editor</translation>
    </message>
    <message>
        <source>&amp;RGB Color Preset</source>
        <translation>&amp;RGB Color Preset</translation>
    </message>
    <message>
        <source>&amp;Key Tester</source>
        <translation>&amp;Key Tester</translation>
    </message>
    <message>
        <source>&amp;Debounce Tester</source>
        <translation>&amp;Debounce Tester</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;How to use</source>
        <translation>&amp;How to use</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Firmware T&amp;ype</source>
        <translation>Firmware T&amp;ype</translation>
    </message>
    <message>
        <source>최근 파일 열기(&amp;R)</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>인쇄(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>그림으로 내보내기(&amp;G)...</source>
        <translation>Export Pictu&amp;re...</translation>
    </message>
    <message>
        <source>다른 파일과 비교(&amp;C)...</source>
        <translation>&amp;Compare With...</translation>
    </message>
</context>
<context>
    <name>keyloom::MainViews</name>
    <message>
        <source>(빈 키)</source>
        <translation>(blank key)</translation>
    </message>
    <message>
        <source>키 %1</source>
        <translation>key %1</translation>
    </message>
    <message>
        <source>모든 레이어</source>
        <translation>all layers</translation>
    </message>
    <message>
        <source>레이어 %1</source>
        <translation>layer %1</translation>
    </message>
</context>
<context>
    <name>keyloom::MainWindow</name>
    <message>
        <source>변경된 내용이 있습니다!<byte value="xd"/>
진행하시겠습니까?</source>
        <translation>There are unsaved changes!<byte value="xd"/>
Go on anyway?</translation>
    </message>
    <message>
        <source>프로그램 종료</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>%1 키맵 설정</source>
        <translation>%1 Key Map Setup</translation>
    </message>
    <message>
        <source>형식이 맞지 않습니다.</source>
        <translation>The file format is not valid.</translation>
    </message>
    <message>
        <source>File Open</source>
        <translation>File Open</translation>
    </message>
    <message>
        <source>배열 설정</source>
        <translation>Layout Setup</translation>
    </message>
    <message>
        <source>templates 폴더</source>
        <translation>templates folder</translation>
    </message>
    <message>
        <source>대체 코드</source>
        <translation>stand-in code</translation>
    </message>
    <message>
        <source>templates 폴더의 제조사 펌웨어로 만듭니다.</source>
        <translation>Made from the maker&apos;s firmware in the templates folder.</translation>
    </message>
    <message>
        <source>프로그램에 들어 있는 대체 템플릿으로 만듭니다: 편집은 되지만 플래시할 수 없습니다.</source>
        <translation>Made from a bundled stand-in template: it can be edited but not flashed.</translation>
    </message>
    <message>
        <source>대체 코드: 플래시할 수 없는 파일입니다</source>
        <translation>Stand-in code: this file cannot be flashed</translation>
    </message>
    <message>
        <source>이 문서는 프로그램에 들어 있는 대체 템플릿으로 만들어졌습니다. 편집과 저장은 되지만, 플래시하면 키보드가 입력을 멈춥니다.
제조사의 펌웨어 파일을 templates 폴더에 넣고 다시 만들거나, 제조사의 파일을 열어 편집하세요.</source>
        <translation>This document was made from a bundled stand-in template. It can be edited and saved, but a keyboard flashed with it stops typing.
Put the maker&apos;s firmware files in the templates folder and make it again, or open the maker&apos;s file and edit that.</translation>
    </message>
</context>
<context>
    <name>keyloom::PictureDialog</name>
    <message>
        <source>그림으로 내보내기</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>파일 이름</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>형식</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>PDF: 레이어마다 한 쪽</source>
        <translation>PDF: a page per layer</translation>
    </message>
    <message>
        <source>SVG: 지금 레이어</source>
        <translation>SVG: the layer shown</translation>
    </message>
    <message>
        <source>PNG: 지금 레이어</source>
        <translation>PNG: the layer shown</translation>
    </message>
    <message>
        <source>내보내기</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>keyloom::RecentFilesMenu</name>
    <message>
        <source>(최근 파일 없음)</source>
        <translation>(no recent files)</translation>
    </message>
    <message>
        <source>목록 지우기</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>%1 파일이 없어 최근 파일 목록에서 지웠습니다.</source>
        <translation>%1 is gone; it was removed from the recent files.</translation>
    </message>
    <message>
        <source>최근 파일 열기</source>
        <translation>Open Recent</translation>
    </message>
</context>
<context>
    <name>keyloom::RestoreWindow</name>
    <message>
        <source>복원할 데이터가 없습니다.</source>
        <translation>There is no data to restore.</translation>
    </message>
    <message>
        <source>데이터 확인에 실패하였습니다.</source>
        <translation>The data check failed.</translation>
    </message>
    <message>
        <source>데이터 확인에 실패하였습니다.<byte value="xd"/>
<byte value="xd"/>
16진수가 아닌 글자가 있습니다: %1번째 바이트 (주소 0x%2).<byte value="xd"/>
아무것도 쓰지 않았습니다.</source>
        <translation>The data check failed.<byte value="xd"/>
<byte value="xd"/>
A character is not hexadecimal: byte %1 (address 0x%2).<byte value="xd"/>
Nothing was written.</translation>
    </message>
    <message>
        <source>복원할 수 없습니다. 지금 펌웨어에는 0x5800..0x6FFF 영역이 없습니다.<byte value="xd"/>
<byte value="xd"/>
먼저 File &gt; New 또는 Open으로 Yrk Custom 펌웨어를 준비하십시오.<byte value="xd"/>
아무것도 쓰지 않았습니다.</source>
        <translation>Cannot restore: the current firmware has no area 0x5800..0x6FFF.<byte value="xd"/>
<byte value="xd"/>
First make a Yrk Custom firmware ready with File &gt; New or Open.<byte value="xd"/>
Nothing was written.</translation>
    </message>
    <message>
        <source>복원할 수 없습니다. 지금 펌웨어는 Yrk Custom 펌웨어가 아닙니다.<byte value="xd"/>
<byte value="xd"/>
이 펌웨어의 0x5800..0x6FFF에는 프로그램 코드가 있어 덮어쓰지 않습니다.<byte value="xd"/>
아무것도 쓰지 않았습니다.</source>
        <translation>Cannot restore: the current firmware is not a Yrk Custom firmware.<byte value="xd"/>
<byte value="xd"/>
Its 0x5800..0x6FFF holds program code, which is not overwritten.<byte value="xd"/>
Nothing was written.</translation>
    </message>
    <message>
        <source>※ 컨트롤 모드 진입 후 B+A+K+Enter 입력
약 30초 소요</source>
        <translation>※ In control mode, type B+A+K+Enter
takes about 30 seconds</translation>
    </message>
    <message>
        <source>복원 데이터 수신</source>
        <translation>Restore data received</translation>
    </message>
    <message>
        <source>복원 데이터</source>
        <translation>Restore data</translation>
    </message>
    <message>
        <source>변경된 데이터가 있습니다.<byte value="xd"/>
<byte value="xd"/>
진행하시겠습니까?</source>
        <translation>The data has unsaved changes.<byte value="xd"/>
<byte value="xd"/>
Go on anyway?</translation>
    </message>
    <message>
        <source>매크로 영역(5000바이트)에 들어가지 않아 비워진 매크로가 있습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>These macros did not fit the macro area (5000 bytes) and were left empty:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>복원이 완료되었습니다.<byte value="xd"/>
<byte value="xd"/>
복원창을 닫으시겠습니까?</source>
        <translation>The restore is complete.<byte value="xd"/>
<byte value="xd"/>
Close the restore window?</translation>
    </message>
    <message>
        <source>Restore - Keymap and Macro</source>
        <translation>Restore - Keymap and Macro</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>  ready</source>
        <translation>  ready</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>keyloom::RgbWindow</name>
    <message>
        <source>클릭하면 색을 고를 수 있습니다.</source>
        <translation>Click to choose a colour.</translation>
    </message>
    <message>
        <source>프리셋을 로드하였습니다.</source>
        <translation>The presets were loaded.</translation>
    </message>
    <message>
        <source>설정된 프리셋이 적용되었습니다.</source>
        <translation>The presets were applied.</translation>
    </message>
    <message>
        <source>error: delay value<byte value="xd"/>
<byte value="xd"/>
%1 Delay: 0에서 255 사이의 값을 입력하십시오.</source>
        <translation>error: delay value<byte value="xd"/>
<byte value="xd"/>
%1 Delay: enter a value from 0 to 255.</translation>
    </message>
    <message>
        <source>%1 RGB: 16진수 여섯 자리(RRGGBB)가 아닙니다.</source>
        <translation>%1 RGB: not six hexadecimal digits (RRGGBB).</translation>
    </message>
    <message>
        <source>프리셋을 쓸 수 없습니다. 지금 펌웨어에는 RGB 프리셋 영역(0x6FC0..0x6FFF)이 없습니다.<byte value="xd"/>
<byte value="xd"/>
아무것도 쓰지 않았습니다.</source>
        <translation>The presets cannot be written: the current firmware has no RGB preset area (0x6FC0..0x6FFF).<byte value="xd"/>
<byte value="xd"/>
Nothing was written.</translation>
    </message>
    <message>
        <source>프리셋을 쓸 수 없습니다. 지금 펌웨어는 Yrk Custom 펌웨어가 아닙니다.<byte value="xd"/>
<byte value="xd"/>
이 펌웨어의 0x6FC0..0x6FFF에는 프로그램 코드가 있어 덮어쓰지 않습니다. 아무것도 쓰지 않았습니다.</source>
        <translation>The presets cannot be written: the current firmware is not a Yrk Custom firmware.<byte value="xd"/>
<byte value="xd"/>
Its 0x6FC0..0x6FFF holds program code, which is not overwritten. Nothing was written.</translation>
    </message>
    <message>
        <source> RGB</source>
        <translation> RGB</translation>
    </message>
    <message>
        <source> Color</source>
        <translation> Color</translation>
    </message>
    <message>
        <source> Delay</source>
        <translation> Delay</translation>
    </message>
    <message>
        <source>error: delay value</source>
        <translation>error: delay value</translation>
    </message>
    <message>
        <source>RGB Color Preset</source>
        <translation>RGB Color Preset</translation>
    </message>
</context>
<context>
    <name>keyloom::StartUp</name>
    <message>
        <source>프로그램이 이미 실행중에 있습니다.</source>
        <translation>The program is already running.</translation>
    </message>
    <message>
        <source>프로그램 폴더에 쓸 수 없어 이 폴더에 파일을 둡니다: %1</source>
        <translation>The program&apos;s folder is read-only; files are kept in: %1</translation>
    </message>
    <message>
        <source>파일을 열 수 없습니다.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>File Open</source>
        <translation>File Open</translation>
    </message>
</context>
<context>
    <name>keyloom::StaticMacroEditorWindow</name>
    <message>
        <source>매크로 영역(5000바이트)에 들어가지 않아 비워진 매크로가 있습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>These macros did not fit the macro area (5000 bytes) and were left empty:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>매크로 영역 밖을 가리키는 매크로가 있어 영역 안의 내용만 읽었습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>These macros point outside the macro area; only what lies inside it was read:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>매크로 간격이 올바르지 않습니다.</source>
        <translation>The macro interval is not valid.</translation>
    </message>
    <message>
        <source>Macro Interval 에는 0부터 250까지의 정수를 넣어 주십시오. (&quot;%1&quot;)</source>
        <translation>Enter a whole number from 0 to 250 in Macro Interval. (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>입력이 완료되지 않은 키가 있습니다.</source>
        <translation>A key has not been finished.</translation>
    </message>
    <message>
        <source>한 바이트짜리 매크로는 저장할 수 없습니다.</source>
        <translation>A macro of one byte cannot be stored.</translation>
    </message>
    <message>
        <source>키를 하나 더 넣거나 매크로를 비워 주십시오.</source>
        <translation>Add one more key or empty the macro.</translation>
    </message>
    <message>
        <source>한 바이트짜리 매크로는 저장할 수 없어 비워졌습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Macros of one byte cannot be stored and were emptied:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>매크로의 합이 %1바이트로, 매크로 영역(5000바이트)을 넘습니다.</source>
        <translation>The macros add up to %1 bytes, more than the macro area (5000 bytes).</translation>
    </message>
    <message>
        <source>간격이나 내용이 올바르지 않은 매크로: </source>
        <translation>Macros with a wrong interval or content: </translation>
    </message>
    <message>
        <source>이미지에 매크로 영역(0x57FF..0x6BFF)의 줄이 없습니다.</source>
        <translation>The image has no lines for the macro area (0x57FF..0x6BFF).</translation>
    </message>
    <message>
        <source>매크로를 펌웨어에 쓰지 못했습니다. 펌웨어는 바뀌지 않았습니다.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>The macros could not be written into the firmware. The firmware is unchanged.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Yrk Custom 펌웨어의 고정 매크로 영역이 없는 이미지입니다.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
The image has no static macro area of a Yrk Custom firmware.</translation>
    </message>
    <message>
        <source> Yrk Static Macro Editor</source>
        <translation> Yrk Static Macro Editor</translation>
    </message>
    <message>
        <source>Loop Macro</source>
        <translation>Loop Macro</translation>
    </message>
    <message>
        <source>Macro Interval (2500ms max) :</source>
        <translation>Macro Interval (2500ms max) :</translation>
    </message>
    <message>
        <source>Macro Interval</source>
        <translation>Macro Interval</translation>
    </message>
    <message>
        <source>x 10ms, 0 = minimum</source>
        <translation>x 10ms, 0 = minimum</translation>
    </message>
    <message>
        <source>Static Macro Editor</source>
        <translation>Static Macro Editor</translation>
    </message>
</context>
<context>
    <name>keyloom::StatusLine</name>
    <message>
        <source>Layout : </source>
        <translation>Layout : </translation>
    </message>
    <message>
        <source>, Firmware Type : </source>
        <translation>, Firmware Type : </translation>
    </message>
</context>
<context>
    <name>keyloom::TesterWindow</name>
    <message>
        <source> Log &gt;</source>
        <translation> Log &gt;</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>keyloom::UndoHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>%1 취소%2 (&amp;U)</source>
        <translation>&amp;Undo %1%2</translation>
    </message>
    <message>
        <source>%1 다시 실행%2 (&amp;R)</source>
        <translation>&amp;Redo %1%2</translation>
    </message>
</context>
<context>
    <name>keyloom::UndoSteps</name>
    <message>
        <source>배정</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>키 지우기</source>
        <translation>Clear Key</translation>
    </message>
    <message>
        <source>Copy Layer</source>
        <translation>Copy Layer</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Data Load</source>
        <translation>Data Load</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Firmware Type</source>
        <translation>Firmware Type</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Static Macro Editor</source>
        <translation>Static Macro Editor</translation>
    </message>
    <message>
        <source>RGB Color Preset</source>
        <translation>RGB Color Preset</translation>
    </message>
</context>
<context>
    <name>keyloom::UploadWindow</name>
    <message>
        <source>파일 열기</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>DFU 부트로더 상태의 키보드가 두 대 이상 연결되어 있습니다. 펌웨어를 올릴 키보드 하나만 남기고 나머지를 분리한 뒤 Connect를 누르세요.</source>
        <translation>More than one keyboard in its DFU bootloader is plugged in. Unplug all but the one to flash, then press Connect.</translation>
    </message>
    <message>
        <source>펌웨어를 지우다가 멈추어 키보드의 펌웨어가 지워졌을 수 있습니다: 그러면 새 펌웨어를 올릴 때까지 키보드가 동작하지 않습니다.</source>
        <translation>The erase stopped halfway, so the keyboard&apos;s firmware may be erased: then the keyboard will not work until a new firmware is flashed.</translation>
    </message>
    <message>
        <source>키보드의 펌웨어가 지워져 새 펌웨어를 올릴 때까지 키보드가 동작하지 않습니다.</source>
        <translation>The keyboard&apos;s firmware was erased; the keyboard will not work until a new firmware is flashed.</translation>
    </message>
    <message>
        <source>키보드를 USB에 연결하고 부트로더를 다시 시작한 뒤(리셋 버튼) Connect를 누르고 Upload로 파일을 다시 올리세요.</source>
        <translation>Connect the keyboard by USB, restart its bootloader (reset button), press Connect and flash the file again with Upload.</translation>
    </message>
    <message>
        <source>대체 코드: 플래시할 수 없습니다</source>
        <translation>stand-in code: cannot be flashed</translation>
    </message>
    <message>
        <source>이 파일은 프로그램에 들어 있는 대체 템플릿으로 만들어졌습니다. 프로그램 코드가 실제 펌웨어가 아니어서, 플래시하면 키보드가 입력을 멈춥니다.<byte value="xd"/>
<byte value="xd"/>
제조사의 펌웨어 파일을 프로그램 폴더의 templates 폴더에 넣고 파일을 다시 만들거나, 제조사의 파일을 열어 편집하세요.</source>
        <translation>This file was made from a bundled stand-in template. Its program code is not a working firmware: a keyboard flashed with it stops typing.<byte value="xd"/>
<byte value="xd"/>
Put the maker&apos;s firmware files in the templates folder of the program&apos;s folder and make the file again, or open the maker&apos;s file and edit that.</translation>
    </message>
    <message>
        <source>dfu-programmer를 설치하거나 프로그램 폴더에 두세요. Debian과 Ubuntu에서는: sudo apt install dfu-programmer<byte value="xd"/>
(README의 &quot;Firmware upload&quot; 절을 보세요.)</source>
        <translation>Install dfu-programmer or put it in the program&apos;s folder. On Debian and Ubuntu: sudo apt install dfu-programmer<byte value="xd"/>
(See the section &quot;Firmware upload&quot; of the README.)</translation>
    </message>
    <message>
        <source>Firmware Upload</source>
        <translation>Firmware Upload</translation>
    </message>
    <message>
        <source>Firmware upload</source>
        <translation>Firmware upload</translation>
    </message>
    <message>
        <source>Starting the keyboard</source>
        <translation>Starting the keyboard</translation>
    </message>
    <message>
        <source>1. DFU &amp; Connect Check</source>
        <translation>1. DFU &amp; Connect Check</translation>
    </message>
    <message>
        <source>2. File Open</source>
        <translation>2. File Open</translation>
    </message>
    <message>
        <source>3. Firmware Upload &gt; Restart</source>
        <translation>3. Firmware Upload &gt; Restart</translation>
    </message>
    <message>
        <source>DFU Programmer not found</source>
        <translation>DFU Programmer not found</translation>
    </message>
    <message>
        <source>Program check</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>Check Atmel USB driver</source>
        <translation>Check Atmel USB driver</translation>
    </message>
    <message>
        <source>Can not find the device</source>
        <translation>Can not find the device</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>can not find the file.</source>
        <translation>can not find the file.</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Firmware upload process completed</source>
        <translation>Firmware upload process completed</translation>
    </message>
    <message>
        <source>1. DFU &amp; Connect Check...</source>
        <translation>1. DFU &amp; Connect Check...</translation>
    </message>
    <message>
        <source>3-1. erase flash...</source>
        <translation>3-1. erase flash...</translation>
    </message>
    <message>
        <source>3-2. firmware write...</source>
        <translation>3-2. firmware write...</translation>
    </message>
    <message>
        <source>3-3. restart device...</source>
        <translation>3-3. restart device...</translation>
    </message>
    <message>
        <source>Firmware upload done.</source>
        <translation>Firmware upload done.</translation>
    </message>
    <message>
        <source>Starting the keyboard...</source>
        <translation>Starting the keyboard...</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>File size and firmware</source>
        <translation>File size and firmware</translation>
    </message>
    <message>
        <source>dfu-programmer output</source>
        <translation>dfu-programmer output</translation>
    </message>
    <message>
        <source>not a firmware that can be flashed</source>
        <translation>not a firmware that can be flashed</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 bytes)</translation>
    </message>
    <message>
        <source>%1 cannot be flashed.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>%1 cannot be flashed.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>dfu-programmer is still running. Stop it?<byte value="xd"/>
<byte value="xd"/>
A firmware upload stopped halfway leaves the keyboard without a working firmware until an upload completes.</source>
        <translation>dfu-programmer is still running. Stop it?<byte value="xd"/>
<byte value="xd"/>
A firmware upload stopped halfway leaves the keyboard without a working firmware until an upload completes.</translation>
    </message>
    <message>
        <source>dfu-programmer ended with exit code %1</source>
        <translation>dfu-programmer ended with exit code %1</translation>
    </message>
    <message>
        <source>dfu-programmer crashed (%1)</source>
        <translation>dfu-programmer crashed (%1)</translation>
    </message>
    <message>
        <source>dfu-programmer could not be started (%1)</source>
        <translation>dfu-programmer could not be started (%1)</translation>
    </message>
    <message>
        <source>dfu-programmer was stopped</source>
        <translation>dfu-programmer was stopped</translation>
    </message>
    <message>
        <source>    (no output)</source>
        <translation>    (no output)</translation>
    </message>
    <message>
        <source>%1.<byte value="xd"/>
<byte value="xd"/>
Last lines of dfu-programmer:<byte value="xd"/>
%2</source>
        <translation>%1.<byte value="xd"/>
<byte value="xd"/>
Last lines of dfu-programmer:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>dfu-programmer gave no answer to the connection check within %1 seconds and was stopped.<byte value="xd"/>
<byte value="xd"/>
Check the keyboard&apos;s USB connection, start its bootloader again and press Connect.</source>
        <translation>dfu-programmer gave no answer to the connection check within %1 seconds and was stopped.<byte value="xd"/>
<byte value="xd"/>
Check the keyboard&apos;s USB connection, start its bootloader again and press Connect.</translation>
    </message>
    <message>
        <source>The firmware upload was stopped during %1. The keyboard may have no working firmware until an upload completes.</source>
        <translation>The firmware upload was stopped during %1. The keyboard may have no working firmware until an upload completes.</translation>
    </message>
    <message>
        <source>The firmware upload failed at %1: %2</source>
        <translation>The firmware upload failed at %1: %2</translation>
    </message>
    <message>
        <source>Starting the keyboard failed: </source>
        <translation>Starting the keyboard failed: </translation>
    </message>
</context>
</TS>
