#include "platform/command_line_file.h"

#include <QDir>
#include <QFileInfo>

namespace keyloom {

namespace {

// Two names of one folder: the same folder on disk (links followed) or, when either is
// missing, the same absolute path.
bool SameFolder(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace

CommandLineFile SplitCommandLineFile(const QString& argument, const QString& folderOption) {
    CommandLineFile result;
    const QFileInfo info(argument);
    result.name = info.fileName();
    if (argument.isEmpty() || result.name.isEmpty()) {
        result.error = QStringLiteral("not a file name: \"%1\"").arg(argument);
        return result;
    }
    const bool bare = !argument.contains(QLatin1Char('/'));
    if (folderOption.isEmpty()) {
        result.folder = info.absolutePath();
        return result;
    }
    if (!bare && !SameFolder(info.absolutePath(), folderOption)) {
        result.error = QStringLiteral("%1 is not in the folder named with --folder (%2)")
                           .arg(argument, folderOption);
        return result;
    }
    result.folder = folderOption;
    return result;
}

}  // namespace keyloom
