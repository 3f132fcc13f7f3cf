#include "forms/main/compare/compare_candidates.h"

#include <QDateTime>
#include <QFileInfo>

#include "core/catalogue/catalogue.h"
#include "core/exchange/diff_rows.h"
#include "core/exchange/user_data_json.h"
#include "core/files/file_names.h"
#include "core/files/firmware_files.h"
#include "core/history/kept_files.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom {

namespace {

QString MomentText(const SaveMoment& m) {
    return QDateTime(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

CompareCandidate Candidate(const EditorState& state, CompareCandidate::Kind kind,
                           const QString& shownName, const std::filesystem::path& path,
                           const QString& date) {
    CompareCandidate c{kind, shownName, path, date, {}, -1, false};
    std::string why;
    if (const auto other = LoadComparedFile(path, state.flags, why)) {
        c.firmware = FirmwareText(*other);
        c.sameFirmware = other->firmwareType() == state.firmwareType();
        if (c.sameFirmware)
            c.differingKeys = DifferingKeyCount(DiffUserData(state, *other, state.flags));
    }
    return c;
}

}  // namespace

std::optional<EditorState> LoadComparedFile(const std::filesystem::path& path,
                                            const FeatureFlags& flags, std::string& why) {
    EditorState other;
    other.flags = flags;
    FirmwareImage image;
    Recognition recognition;
    if (const FileResult r = LoadFirmwareFileInto(path, flags, image, recognition); !r.ok()) {
        why = r.message;
        return std::nullopt;
    }
    if (other.ReadFile(std::move(image), path.filename().string(), other.flags) !=
        KeymapReadStatus::Recognised) {
        why = QuotedName(path.filename().string()) + ": not a recognised firmware image";
        return std::nullopt;
    }
    return other;
}

QString FirmwareText(const Document& document) {
    QString text = QString::fromStdString(FirmwareName(document.firmwareType()));
    if (document.firmwareType() == firmware::kYrkCustom && !LayoutName(document.layoutId()).empty())
        text += QStringLiteral(", ") + QString::fromStdString(LayoutName(document.layoutId()));
    return text;
}

std::vector<CompareCandidate> ListCompareCandidates(const EditorState& state) {
    std::vector<CompareCandidate> list;
    std::vector<std::string> names;
    ListHexFiles(state.programFolder, names);
    for (const std::string& name : names) {
        const auto path = PathInFolder(state.programFolder, name);
        const QString date = QFileInfo(QString::fromStdString(path.string()))
                                 .lastModified()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        list.push_back(Candidate(state, CompareCandidate::Kind::File, QString::fromStdString(name),
                                 path, date));
    }
    const struct {
        std::string_view folder;
        CompareCandidate::Kind kind;
    } kept[] = {{kBackupFolder, CompareCandidate::Kind::Backup},
                {kFlashedFolder, CompareCandidate::Kind::Flashed}};
    for (const auto& k : kept) {
        const auto folder = state.programFolder / k.folder;
        for (const KeptCopy& copy : ListKeptCopies(folder))
            list.push_back(Candidate(
                state, k.kind, QString::fromStdString(std::string(k.folder) + "/" + copy.name),
                folder / copy.name, MomentText(copy.when)));
    }
    return list;
}

}  // namespace keyloom
