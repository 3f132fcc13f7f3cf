#include "forms/main/compare/compare_candidates.h"

#include <QDateTime>
#include <QFileInfo>
#include <chrono>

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

// Reads the candidate's file and compares it with the document.
void Compare(const EditorState& state, CompareCandidate& c) {
    const std::filesystem::path& path = c.path;
    std::string why;
    if (const auto other = LoadComparedFile(path, state.flags, why)) {
        c.firmware = FirmwareText(*other);
        c.sameFirmware = other->firmwareType() == state.firmwareType();
        if (c.sameFirmware)
            c.differingKeys = DifferingKeyCount(DiffUserData(state, *other, state.flags));
    }
}

// The candidates of the program folder in their order, each completed by compare.
template <typename CompareFn>
std::vector<CompareCandidate> Candidates(const EditorState& state, CompareFn compare) {
    std::vector<CompareCandidate> list;
    const auto add = [&](CompareCandidate::Kind kind, const QString& shownName,
                         const std::filesystem::path& path, const QString& date) {
        CompareCandidate& c =
            list.emplace_back(CompareCandidate{kind, shownName, path, date, {}, -1, false});
        compare(c);
    };
    std::vector<std::string> names;
    ListHexFiles(state.programFolder, names);
    for (const std::string& name : names) {
        const auto path = PathInFolder(state.programFolder, name);
        const QString date = QFileInfo(QString::fromStdString(path.string()))
                                 .lastModified()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        add(CompareCandidate::Kind::File, QString::fromStdString(name), path, date);
    }
    const struct {
        std::string_view folder;
        CompareCandidate::Kind kind;
    } kept[] = {{kBackupFolder, CompareCandidate::Kind::Backup},
                {kFlashedFolder, CompareCandidate::Kind::Flashed}};
    for (const auto& k : kept) {
        const auto folder = state.programFolder / k.folder;
        for (const KeptCopy& copy : ListKeptCopies(folder))
            add(k.kind, QString::fromStdString(std::string(k.folder) + "/" + copy.name),
                folder / copy.name, MomentText(copy.when));
    }
    return list;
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

std::vector<CompareCandidate> CompareCandidateLister::List(const EditorState& state) {
    if (!SameDocument(state)) m_known.clear();
    std::map<std::filesystem::path, Known> still;
    auto list = Candidates(state, [&](CompareCandidate& c) {
        const auto known = m_known.find(c.path);
        Known now;
        if (known != m_known.end() && Stat(c.path, now) && known->second.size == now.size &&
            known->second.modified == now.modified) {
            c.firmware = known->second.firmware;
            c.sameFirmware = known->second.sameFirmware;
            c.differingKeys = known->second.differingKeys;
            still.insert(m_known.extract(known));
        } else {
            c.pending = true;
        }
    });
    m_known = std::move(still);  // files gone from the folder are forgotten
    return list;
}

void CompareCandidateLister::Read(const EditorState& state, CompareCandidate& c) {
    if (!SameDocument(state)) m_known.clear();
    // A file modified in the last few seconds may be written again without its time showing it
    // (FAT keeps times in steps of 2 seconds, MinGW's library reads whole seconds): what it gave
    // is not kept, so it is read again next time. The time is taken before the file is read: a
    // file written in between is then read again too.
    const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3);
    Known now;
    const bool statted = Stat(c.path, now);
    Compare(state, c);
    c.pending = false;
    // A file that could not be looked at, or that may still be changing, is read again next
    // time.
    if (!statted || now.modified > settled) return;
    now.firmware = c.firmware;
    now.sameFirmware = c.sameFirmware;
    now.differingKeys = c.differingKeys;
    m_known.insert_or_assign(c.path, std::move(now));
}

bool CompareCandidateLister::Stat(const std::filesystem::path& path, Known& known) {
    std::error_code ec;
    known.size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    known.modified = std::filesystem::last_write_time(path, ec);
    return !ec;
}

bool CompareCandidateLister::SameDocument(const EditorState& state) {
    const bool same = m_flags && *m_flags == state.flags && state.keymapLoaded() &&
                      m_firmwareType == state.firmwareType() && m_layoutId == state.layoutId() &&
                      m_keymap && *m_keymap == state.keymap();
    if (!same) {
        m_flags = state.flags;
        m_firmwareType = state.firmwareType();
        m_layoutId = state.layoutId();
        if (m_keymap)
            *m_keymap = state.keymap();
        else
            m_keymap = std::make_unique<Keymap>(state.keymap());
    }
    return same;
}

}  // namespace keyloom
