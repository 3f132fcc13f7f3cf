#include "forms/main/history/backup_step.h"

#include <QCoreApplication>

#include "core/editor_state.h"
#include "core/history/kept_files.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

class BackupStep {
    Q_DECLARE_TR_FUNCTIONS(BackupStep)

  public:
    static QString Refused() {
        return tr(
            "바꾸기 전의 파일을 backups 폴더에 보관하지 못해 저장하지 않았습니다. 이전 "
            "파일과 편집한 내용은 그대로 있습니다.");
    }
};

}  // namespace

bool KeepReplacedFile(const EditorState& state, const std::string& name, const SaveMoment& when,
                      DialogService& dialogs) {
    const BackupResult backup = KeepBackup(state.programFolder, name, when);
    if (backup.ok()) return true;
    dialogs.Inform(
        BackupStep::Refused() + QStringLiteral("\r\n\r\n") + QString::fromStdString(backup.message),
        QStringLiteral("Save"), DialogIcon::Exclamation);
    return false;
}

}  // namespace keyloom
