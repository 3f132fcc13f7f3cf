#include "platform/program_folder.h"

#include <QDir>
#include <system_error>
#include <vector>

#include "core/files/folder_access.h"
#include "core/files/path_text.h"

namespace keyloom {

namespace fs = std::filesystem;

namespace {

QString Text(const fs::path& path) {
    return QString::fromStdString(Utf8Of(path));
}

// A folder named on the command line (or the executable's): absolute, normalised, existing.
ProgramFolder NamedFolder(const QString& chosen, const FolderProbe& probe) {
    ProgramFolder result;
    if (chosen.isEmpty()) {
        result.error = QStringLiteral("no program folder given");
        return result;
    }
    std::error_code ec;
    const fs::path path = fs::absolute(PathFromUtf8(chosen.toStdString()), ec).lexically_normal();
    if (ec || !probe.Exists(path)) {
        result.error = QStringLiteral("no such folder: %1").arg(chosen);
        return result;
    }
    if (!probe.IsFolder(path)) {
        result.error = QStringLiteral("not a folder: %1").arg(chosen);
        return result;
    }
    // "dir/" normalises to "dir/" with an empty last part; keep the plain folder name.
    result.folder = path.has_filename() ? path : path.parent_path();
    return result;
}

}  // namespace

bool FileSystemProbe::Exists(const fs::path& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystemProbe::IsFolder(const fs::path& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystemProbe::IsWritable(const fs::path& folder) const {
    // The same answer keyloom-cli gives when it names the templates folder.
    return MayMakeFilesIn(folder);
}

bool FileSystemProbe::MakeFolders(const fs::path& folder) {
    // Folders that are made here are the user's own data folders: private, as the XDG base
    // directory rules ask for a missing data home.
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) && !fs::is_directory(*it, ec)) return false;
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return fs::is_directory(folder, ec);
}

fs::path DataHome(const QString& xdgDataHome, const QString& home) {
    // A relative $XDG_DATA_HOME is invalid and ignored.
    if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
        return PathFromUtf8(xdgDataHome.toStdString()).lexically_normal();
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return (PathFromUtf8(home.toStdString()) / ".local" / "share").lexically_normal();
    return {};
}

ProgramFolder ResolveProgramFolder(const FolderRuleInputs& inputs, FolderProbe& probe) {
    if (!inputs.folderOption.isEmpty()) return NamedFolder(inputs.folderOption, probe);

    ProgramFolder own = NamedFolder(inputs.executableDir, probe);
    if (!own.ok() || probe.IsWritable(own.folder)) return own;

    // An installed copy: its folder belongs to the system.
    ProgramFolder result;
    const fs::path dataHome = DataHome(inputs.xdgDataHome, inputs.home);
    if (dataHome.empty()) {
        result.error = QStringLiteral(
                           "the program's folder %1 is not writable and there is no home folder "
                           "for the data folder; name a folder with --folder DIR")
                           .arg(Text(own.folder));
        return result;
    }
    const fs::path folder = dataHome / "keyloom";
    if (!probe.IsFolder(folder) && !probe.MakeFolders(folder)) {
        result.error = QStringLiteral("cannot make the data folder %1").arg(Text(folder));
        return result;
    }
    result.folder = folder;
    result.inDataHome = true;
    return result;
}

ProgramFolder ResolveProgramFolder(const QString& folderOption, const QString& executableDir) {
    FileSystemProbe probe;
    const FolderRuleInputs inputs{folderOption, executableDir,
                                  qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()};
    return ResolveProgramFolder(inputs, probe);
}

}  // namespace keyloom
