#include "platform/program_folder.h"

#include <system_error>

namespace keyloom {

ProgramFolder ResolveProgramFolder(const QString& folderOption, const QString& executableDir) {
    namespace fs = std::filesystem;
    const QString chosen = folderOption.isEmpty() ? executableDir : folderOption;
    ProgramFolder result;
    if (chosen.isEmpty()) {
        result.error = QStringLiteral("no program folder given");
        return result;
    }
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(chosen.toStdString()), ec).lexically_normal();
    if (ec || !fs::exists(path, ec)) {
        result.error = QStringLiteral("no such folder: %1").arg(chosen);
        return result;
    }
    if (!fs::is_directory(path, ec)) {
        result.error = QStringLiteral("not a folder: %1").arg(chosen);
        return result;
    }
    // "dir/" normalises to "dir/" with an empty last part; keep the plain folder name.
    result.folder = path.has_filename() ? path : path.parent_path();
    return result;
}

}  // namespace keyloom
