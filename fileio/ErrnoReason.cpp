#include "fileio/ErrnoReason.h"

#include <cerrno>
#include <cstring>

#include <QString>

namespace core {

std::string ErrnoReason(int errorCode, FilePart part) {
    const bool folder = part == FilePart::Folder;
    switch (errorCode) {
        case ENOSPC: return "нет места на диске";
        case EDQUOT: return "исчерпана дисковая квота";
        case EFBIG: return "файл больше, чем позволяет система";
        case EACCES: return folder ? "нет прав доступа к папке" : "нет прав доступа к файлу";
        case EPERM: return folder ? "папка защищена от изменения" : "файл защищён от изменения";
        case EROFS: return "файловая система доступна только для чтения";
        case ENAMETOOLONG: return folder ? "слишком длинное имя папки" : "слишком длинное имя файла";
        case ENOENT: return folder ? "папка не найдена" : "файл не найден";
        case ENOTDIR: return "часть пути — файл, а не папка";
        case EISDIR: return "на этом месте папка";
        case ELOOP: return folder ? "ссылки в пути замыкаются в круг" : "на этом месте ссылка";
        case EEXIST: return "файл уже существует";
        case EIO: return "сбой чтения или записи на диске";
        case EMFILE:
        case ENFILE: return "открыто слишком много файлов";
        case EBUSY:
        case ETXTBSY:
        case EAGAIN: return "файл занят";
        case ENXIO:
        case ENODEV: return "устройство недоступно";
        case EINVAL: return "система не принимает такое имя";
        default: return "системная ошибка " + std::to_string(errorCode) + " (" + std::strerror(errorCode) + ")";
    }
}

std::string QuotedPath(const QString& path) { return "«" + path.toStdString() + "»"; }

}  // namespace core
