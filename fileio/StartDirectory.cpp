#include "fileio/StartDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/HeldFolder.h"
#include "fileio/PathInFolder.h"

namespace fileio {

namespace {

constexpr char kUnknown[] = "Не удалось определить папку запуска программы";
constexpr char kDeleted[] = "папка удалена";
constexpr char kTooLong[] = "путь длиннее, чем сообщает система";
constexpr char kNoAccess[] = "нет прав на чтение одной из папок на пути к ней";
constexpr char kNotAFolder[] = "это не папка";
constexpr char kNoPathGiven[] = "её путь не известен";
constexpr char kGone[] =
    "Папка запуска программы %1 удалена, пока программа работала: рабочие файлы больше некуда записать. "
    "Запустите программу заново из существующей папки";

std::shared_ptr<const HeldFolder> Hold(const QString& path, UniqueFd handle) {
    if (!handle.Valid()) {
        return nullptr;
    }
    // Known by the folder part of its work files' paths: no slash at the end but the root's.
    std::string native = QFile::encodeName(path).toStdString();
    while (native.size() > 1 && native.back() == '/') {
        native.pop_back();
    }
    return HeldFolder::Hold(std::move(native), std::move(handle));
}

}  // namespace

StartDirectory::StartDirectory(QString path, int error, std::shared_ptr<const HeldFolder> held)
    : path_(std::move(path)), error_(error), held_(std::move(held)) {}

StartDirectory StartDirectory::Capture() {
    // The handle first: the folder that is current now is the one held, whatever its path says later.
    UniqueFd handle(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    // The C library's own buffer has no length limit (QDir::currentPath() stops at PATH_MAX).
    const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    if (!path) {
        return StartDirectory(QString(), errno == 0 ? ENOENT : errno, nullptr);
    }
    // Linux marks a folder outside this process's root this way; it is not a path at all.
    if (path.get()[0] != '/') {
        return StartDirectory(QString(), ENOENT, nullptr);
    }
    const QString shown = QFile::decodeName(path.get());
    return StartDirectory(shown, 0, Hold(shown, std::move(handle)));
}

StartDirectory::StartDirectory(QString path) : path_(std::move(path)), error_(path_.isEmpty() ? kNoPath : 0) {
    // A folder that cannot be opened now is still named by its path; saving there then says why.
    if (!path_.isEmpty()) {
        held_ = Hold(path_, PathInFolder::OpenFolder(path_));
    }
}

QString StartDirectory::WorkFilePath(const QString& name) const {
    if (!Known()) {
        throw core::FileError(std::string(kUnknown) + ": " + UnknownReason());
    }
    if (held_ && held_->Gone()) {
        throw core::FileError(QString::fromUtf8(kGone).arg(QString::fromStdString(QuotedPath(path_))).toStdString());
    }
    return path_.endsWith(QLatin1Char('/')) ? path_ + name : path_ + QLatin1Char('/') + name;
}

std::string StartDirectory::UnknownReason() const {
    if (Known()) {
        return {};
    }
    switch (error_) {
    case ENOENT:
        return kDeleted;
    case ERANGE:
    case ENAMETOOLONG:
        return kTooLong;
    case EACCES:
        return kNoAccess;
    case ENOTDIR:
        return kNotAFolder;
    case kNoPath:
        return kNoPathGiven;
    default:
        return ErrnoReason(error_, FilePart::Folder);
    }
}

QString StartDirectory::FolderForStart() const {
    if (!held_ || held_->PathStillLeadsHere()) {
        return path_;
    }
    return QStringLiteral("/proc/self/fd/%1").arg(held_->Fd());
}

}  // namespace fileio
