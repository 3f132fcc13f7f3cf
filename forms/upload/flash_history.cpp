/*
 * Holds one flash record from before a flash until after it. Begin makes the record with
 * BeginFlashRecord and keeps it only when that succeeds. End passes the record, the outcome and
 * the log to EndFlashRecord and then forgets it.
 */
#include "forms/upload/flash_history.h"

#include "platform/dialog_service.h"

namespace keyloom {

bool FlashHistory::Begin(const std::filesystem::path& folder, const std::string& name,
                         DialogService& dialogs) {
    // Dropped first, so after a failed Begin no record is open and a later End returns empty at
    // once.
    m_record.reset();
    FlashRecord record;
    const FileResult r = BeginFlashRecord(folder, name, m_clock(), record);
    if (!r.ok()) {
        dialogs.Inform(tr("올릴 파일을 flashed 폴더에 보관하지 못해 올리지 않았습니다.") +
                           QStringLiteral("\r\n\r\n") + QString::fromStdString(r.message),
                       QStringLiteral("Firmware Upload"), DialogIcon::Exclamation);
        return false;
    }
    m_record = record;
    return true;
}

QString FlashHistory::End(bool succeeded, const QString& log) {
    if (!m_record) return {};
    const FlashRecord record = *m_record;
    // Cleared before the call, so a second End for the same flash does nothing.
    m_record.reset();
    const QByteArray text = log.toUtf8();
    const FileResult r =
        EndFlashRecord(record, succeeded, std::string_view(text.constData(), text.size()));
    if (r.ok()) return {};
    return tr("flashed 폴더의 기록을 마치지 못했습니다: %1").arg(QString::fromStdString(r.message));
}

}  // namespace keyloom
