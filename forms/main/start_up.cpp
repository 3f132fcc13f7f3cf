#include "forms/main/start_up.h"

#include "platform/dialog_service.h"

namespace keyloom {

int ReportUnusableFolder(const QString& error, DialogService& dialogs, std::FILE* err) {
    const QString message = QStringLiteral("--folder: ") + error;
    std::fprintf(err, "keyloom: %s\n", qPrintable(message));
    std::fflush(err);
    dialogs.Inform(message, kProgramTitle, DialogIcon::Critical);
    return 2;
}

}  // namespace keyloom
