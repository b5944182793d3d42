#include "fileio/StartDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include <QFile>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"

namespace fileio {

namespace {

constexpr char kUnknown[] = "Не удалось определить папку запуска программы";
constexpr char kDeleted[] = "папка удалена";
constexpr char kTooLong[] = "путь длиннее, чем сообщает система";
constexpr char kNoAccess[] = "нет прав на чтение одной из папок на пути к ней";
constexpr char kNotAFolder[] = "это не папка";
constexpr char kNoPathGiven[] = "её путь не известен";

}  // namespace

StartDirectory StartDirectory::Capture() {
    // The C library's own buffer has no length limit (QDir::currentPath() stops at PATH_MAX).
    const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    if (!path) {
        return StartDirectory(QString(), errno == 0 ? ENOENT : errno);
    }
    // Linux marks a folder outside this process's root this way; it is not a path at all.
    if (path.get()[0] != '/') {
        return StartDirectory(QString(), ENOENT);
    }
    return StartDirectory(QFile::decodeName(path.get()), 0);
}

StartDirectory::StartDirectory(QString path) : path_(std::move(path)), error_(path_.isEmpty() ? kNoPath : 0) {}

QString StartDirectory::WorkFilePath(const QString& name) const {
    if (!Known()) {
        throw core::FileError(std::string(kUnknown) + ": " + UnknownReason());
    }
    return path_.endsWith(QLatin1Char('/')) ? path_ + name : path_ + QLatin1Char('/') + name;
}

std::string StartDirectory::UnknownReason() const {
    if (Known()) return {};
    switch (error_) {
        case ENOENT: return kDeleted;
        case ERANGE:
        case ENAMETOOLONG: return kTooLong;
        case EACCES: return kNoAccess;
        case ENOTDIR: return kNotAFolder;
        case kNoPath: return kNoPathGiven;
        default: return ErrnoReason(error_, FilePart::Folder);
    }
}

}  // namespace fileio
