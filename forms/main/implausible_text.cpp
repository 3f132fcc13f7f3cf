#include "forms/main/implausible_text.h"

#include <QCoreApplication>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ImplausibleText", text);
}

QString Hex(int value, int digits) {
    return QStringLiteral("0x") +
           QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString Why(const Plausibility& p, const QString& name) {
    switch (p.fault) {
        case Plausibility::Fault::None:
            break;
        case Plausibility::Fault::ForeignKeyCodes:
            return Tr("키맵 영역 %1바이트 중 %2바이트가 %3의 키 코드가 아닙니다.")
                .arg(p.keyBytes)
                .arg(p.foreignKeyBytes)
                .arg(name);
        case Plausibility::Fault::NoMacroMarker:
            return Tr("첫 매크로 기록(%1)이 %2의 표지 F00F로 시작하지 않습니다.")
                .arg(Hex(p.address, 4), name);
        case Plausibility::Fault::MacroLength:
            return Tr("%1의 매크로 길이 바이트가 %2입니다. 매크로 기록에는 없는 값입니다.")
                .arg(Hex(p.address, 4), Hex(p.value, 2));
        case Plausibility::Fault::MacroMarker:
            return Tr("매크로 영역 표지(%1)가 0x01도 0xFF도 아닌 %2입니다.")
                .arg(Hex(p.address, 4), Hex(p.value, 2));
        case Plausibility::Fault::MacroTable:
            return Tr("정적 매크로 표(%1)가 데이터 영역 0x5878..0x6BFF 밖의 %2를 가리킵니다.")
                .arg(Hex(p.address, 4), Hex(p.value, 4));
        case Plausibility::Fault::MissingBytes:
            return Tr("매크로가 있어야 할 %1에 데이터가 없습니다.").arg(Hex(p.address, 4));
    }
    return {};
}

}  // namespace

QString ImplausibleText(const Plausibility& p) {
    const QString name = QString::fromStdString(FirmwareName(p.firmwareType));
    QString text = Tr("%1 펌웨어와 비슷하지만 그 펌웨어가 아닙니다.").arg(name) +
                   QStringLiteral("\r\n\r\n") + Why(p, name);
    // A macro rule decided: the key map's count still tells how little the file resembles it.
    if (p.fault != Plausibility::Fault::ForeignKeyCodes && p.foreignKeyBytes > 0)
        text += QStringLiteral("\r\n") + Tr("키맵 영역 %1바이트 중 %2바이트도 키 코드가 아닙니다.")
                                             .arg(p.keyBytes)
                                             .arg(p.foreignKeyBytes);
    return text + QStringLiteral("\r\n\r\n") +
           Tr("다른 AVR 프로그램은 편집하거나 업로드할 수 없습니다. 아무것도 바뀌지 않았습니다.");
}

}  // namespace keyloom
