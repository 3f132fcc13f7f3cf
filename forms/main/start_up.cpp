#include "forms/main/start_up.h"

#include "platform/dialog_service.h"

namespace keyloom {

int ReportUnusableFolder(const QString& error, DialogService& dialogs, std::FILE* err) {
    std::fprintf(err, "keyloom: %s\n", qPrintable(error));
    std::fflush(err);
    dialogs.Inform(error, kProgramTitle, DialogIcon::Critical);
    return 2;
}

}  // namespace keyloom
