#include "forms/main/start_up.h"

#include <QCoreApplication>

#include "platform/dialog_service.h"

namespace keyloom {

int ReportUnusableFolder(const QString& error, DialogService& dialogs, std::FILE* err) {
    std::fprintf(err, "keyloom: %s\n", qPrintable(error));
    std::fflush(err);
    dialogs.Inform(error, kProgramTitle, DialogIcon::Critical);
    return 2;
}

int ReportUnusableFile(const QString& error, DialogService& dialogs, std::FILE* err) {
    std::fprintf(err, "keyloom: %s\n", qPrintable(error));
    std::fflush(err);
    dialogs.Inform(QCoreApplication::translate("StartUp", "파일을 열 수 없습니다.") +
                       QStringLiteral("\r\n\r\n") + error,
                   QStringLiteral("File Open"), DialogIcon::Exclamation);
    return 2;
}

}  // namespace keyloom
