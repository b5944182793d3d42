/*
 * Turns error codes and file modes into the Russian phrases shown to the user. ErrnoReason is the
 * table the others draw on: CreateInFolderReason and NotRegularReason settle on a code and look it
 * up there, or return one of the header's fixed reasons where no code fits. QuotedPath stands
 * apart and only prepares a path for display.
 */
#include "fileio/ErrnoReason.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "fileio/VisibleText.h"

namespace fileio {

std::string ErrnoReason(int errorCode, FilePart part) {
    const bool folder = part == FilePart::Folder;
    switch (errorCode) {
    case ENOSPC:
        return "нет места на диске";
    case EDQUOT:
        return "исчерпана дисковая квота";
    case EFBIG:
        return "файл больше, чем позволяет система";
    case EACCES:
        return folder ? "нет прав доступа к папке" : "нет прав доступа к файлу";
    case EPERM:
        return folder ? "папка защищена от изменения" : "файл защищён от изменения";
    case EROFS:
        return "файловая система доступна только для чтения";
    case ENAMETOOLONG:
        return folder ? "слишком длинное имя папки" : "слишком длинное имя файла";
    case ENOENT:
        return folder ? "папка не найдена" : "файл не найден";
    case ENOTDIR:
        return "часть пути — файл, а не папка";
    case EISDIR:
        return "на этом месте папка";
    case ELOOP:
        // An open with O_NOFOLLOW fails with ELOOP when the last name is itself a link, hence the
        // separate wording for a file.
        return folder ? "ссылки в пути замыкаются в круг" : kReasonLinkAtName;
    case EEXIST:
        return "файл уже существует";
    case EIO:
        return "сбой чтения или записи на диске";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return "файл занят";
    case ENXIO:
    case ENODEV:
        return "устройство недоступно";
    case EINVAL:
        return "система не принимает такое имя";
    case ENOLCK:
        return "система не даёт заблокировать файл";
    case EOPNOTSUPP:
        return "операция не поддерживается";
    default:
        return "системная ошибка " + std::to_string(errorCode) + " (" + std::strerror(errorCode) + ")";
    }
}

// Only ENOENT from a folder that still has links goes on to the probe; any other case is answered
// from the code as given.
std::string CreateInFolderReason(int errorCode, int folderFd) {
    struct stat folder {};
    // A folder removed after it was opened has no links left: then it is indeed not found.
    if (errorCode != ENOENT || ::fstat(folderFd, &folder) != 0 || folder.st_nlink == 0) {
        return ErrnoReason(errorCode, FilePart::Folder);
    }
    // An unnamed file is never seen in the folder and goes with its descriptor.
    const int probe = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // Kept before close, which may overwrite errno; 0 means the unnamed file could be made.
    const int refusal = probe < 0 ? errno : 0;
    if (probe >= 0) {
        ::close(probe);
    }
    // A probe refused with EROFS, for example, yields the read-only reason instead of "folder not
    // found".
    if (refusal != 0 && refusal != ENOENT) {
        return ErrnoReason(refusal, FilePart::Folder);
    }
    // Reached when the probe succeeded or met ENOENT as well, so no code explains the refusal.
    return kReasonFolderRefusesFiles;
}

std::string NotRegularReason(unsigned int mode) {
    if (S_ISDIR(mode)) {
        return ErrnoReason(EISDIR);
    }
    if (S_ISLNK(mode)) {
        return kReasonLinkAtName;
    }
    return kReasonNotRegular;
}

std::string QuotedPath(const QString& path) { return "«" + WithVisibleEscapes(path).toStdString() + "»"; }

}  // namespace fileio
