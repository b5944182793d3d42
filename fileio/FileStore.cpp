#include "fileio/FileStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "core/Errors.h"

namespace core {

namespace {

constexpr qint64 kReadChunk = 1 << 20;

std::string PathText(const QString& path) { return "«" + path.toStdString() + "»"; }

std::string OpenFailureReason(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return "это папка, а не файл";
    if (!info.exists()) return "файл не найден";
    if (!info.isReadable()) return "нет прав на чтение";
    return "файл не открывается";
}

std::string SaveFailureReason(const QString& path, QFileDevice::FileError error) {
    const QFileInfo info(path);
    if (info.isDir()) return "на этом месте папка";
    if (!info.absoluteDir().exists()) return "папки " + info.absolutePath().toStdString() + " нет";
    switch (error) {
        case QFileDevice::ResourceError: return "нет места на диске";
        case QFileDevice::PermissionsError: return "нет прав на запись";
        case QFileDevice::OpenError: return "файл не создаётся (нет прав на запись в папку?)";
        case QFileDevice::RenameError: return "не удалось заменить старый файл";
        default: return "ошибка записи: записано не всё";
    }
}

[[noreturn]] void ThrowSaveFailure(QSaveFile& file, const QString& path) {
    const QFileDevice::FileError error = file.error();
    file.cancelWriting();
    throw FileError("Не удалось сохранить файл " + PathText(path) + ": " + SaveFailureReason(path, error));
}

}  // namespace

ScheduleLines ReadScheduleFile(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw FileError("Не удалось открыть файл " + PathText(path) + ": " + OpenFailureReason(path));
    }
    ScheduleLineReader reader;
    std::string chunk(static_cast<std::size_t>(kReadChunk), '\0');
    while (!reader.Done()) {
        const qint64 got = file.read(chunk.data(), kReadChunk);
        if (got < 0) {
            throw FileError("Не удалось прочитать файл " + PathText(path) + ": ошибка чтения");
        }
        if (got == 0) break;
        reader.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    return reader.TakeLines();
}

void SaveFileSafely(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly)) {
        ThrowSaveFailure(file, path);
    }
    const auto size = static_cast<qint64>(bytes.size());
    // A failed final flush is not always recorded by commit(): check every step on the way.
    if (file.write(bytes.data(), size) != size || !file.flush() || file.error() != QFileDevice::NoError ||
        file.size() != size) {
        ThrowSaveFailure(file, path);
    }
    if (!file.commit()) {
        throw FileError("Не удалось сохранить файл " + PathText(path) + ": " +
                        SaveFailureReason(path, file.error()));
    }
}

}  // namespace core
