#pragma once

#include <QString>
#include <filesystem>

namespace keyloom {

// The folder where the program keeps and looks for its files (saved files, the lock,
// _upload.log, templates): the executable's folder, or the folder named on the command line
// with --folder DIR. An installed copy, whose executable's folder is not writable, keeps its
// files in the user's data folder ($XDG_DATA_HOME/keyloom, by default
// ~/.local/share/keyloom) instead.
struct ProgramFolder {
    std::filesystem::path folder;  // absolute and normalised when ok
    QString error;                 // why the folder cannot be used; empty when ok
    // The executable's folder was not writable and the user's data folder is used instead.
    bool inDataHome = false;
    bool ok() const { return error.isEmpty(); }
};

// What the folder rule asks of the file system; tests answer with a fake.
class FolderProbe {
  public:
    virtual ~FolderProbe() = default;
    virtual bool Exists(const std::filesystem::path& path) const = 0;
    virtual bool IsFolder(const std::filesystem::path& path) const = 0;
    // Whether this user may make files in the folder.
    virtual bool IsWritable(const std::filesystem::path& folder) const = 0;
    // Makes the folder and the folders above it that are missing; false when it could not.
    virtual bool MakeFolders(const std::filesystem::path& folder) = 0;
};

// The real file system.
class FileSystemProbe final : public FolderProbe {
  public:
    bool Exists(const std::filesystem::path& path) const override;
    bool IsFolder(const std::filesystem::path& path) const override;
    bool IsWritable(const std::filesystem::path& folder) const override;
    bool MakeFolders(const std::filesystem::path& folder) override;
};

struct FolderRuleInputs {
    QString folderOption;   // --folder DIR (or the folder of a file named on the command line)
    QString executableDir;  // folder of the running executable
    QString xdgDataHome;    // $XDG_DATA_HOME; "" when unset
    QString home;           // the user's home folder
};

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else HOME/.local/share.
std::filesystem::path DataHome(const QString& xdgDataHome, const QString& home);

// The folder rule:
// - a named folder (--folder) wins; it must exist and be a folder; a relative name is taken
//   from the current working folder;
// - otherwise the executable's folder when this user may write there;
// - otherwise DataHome()/keyloom, made on first use.
ProgramFolder ResolveProgramFolder(const FolderRuleInputs& inputs, FolderProbe& probe);

// The rule over the real file system and environment.
ProgramFolder ResolveProgramFolder(const QString& folderOption, const QString& executableDir);

}  // namespace keyloom
