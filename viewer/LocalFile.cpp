/*
 * Finds, reads and decodes small files by bare name. findIn() picks the folder, read() checks the
 * name, the link target, the kind and the size before it opens the file, and decode() turns the
 * bytes into text as a separate step. Refusals in read() end in a ViewerError, while findIn()
 * answers an unusable name with nullopt.
 */
#include "viewer/LocalFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"

namespace viewer {

namespace {

QString displayPath(const QString& folder, const QString& name) {
    return QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name));
}

// Never returns, so the code after each check in read() can rely on the condition just tested.
[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw ViewerError(QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(path, reason));
}

}  // namespace

bool LocalFile::isPlainFileName(const QString& name) {
    // ".." is refused anywhere in the name, so "a..b.txt" fails as well.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String(".."))) {
        return false;
    }
    // A single dot passes the test above but names the folder itself.
    if (name == QLatin1String(".")) {
        return false;
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

std::optional<QString> LocalFile::findIn(const QString& name, const QStringList& folders) {
    if (!isPlainFileName(name)) {
        return std::nullopt;
    }
    for (const QString& folder : folders) {
        // QDir takes an empty path as the current directory, which is not a folder the caller
        // named.
        if (folder.isEmpty()) {
            continue;
        }
        const QFileInfo info(QDir(folder), name);
        // exists() follows links and is false for a dangling one; isSymLink() still reports it as
        // found, so read() can say what is wrong with it.
        if (info.exists() || info.isSymLink()) {
            return folder;
        }
    }
    return std::nullopt;
}

QByteArray LocalFile::read(const QString& folder, const QString& name, qint64 maxBytes) {
    const QString shown = displayPath(folder, name);
    if (!isPlainFileName(name)) {
        throw ViewerError(QStringLiteral("Имя файла «%1» недопустимо: нужно имя без папки.").arg(name));
    }
    const QFileInfo info(QDir(folder), name);
    // This comes before the folder comparison because the canonical path of a missing file is
    // empty.
    if (!info.exists()) {
        fail(shown, info.isSymLink() ? QStringLiteral("ссылка ведёт на несуществующий файл")
                                     : QStringLiteral("файл не найден"));
    }
    // A link may only point at a file of the same folder.
    const QString canonicalFolder = QDir(folder).canonicalPath();
    if (QFileInfo(info.canonicalFilePath()).absolutePath() != canonicalFolder) {
        fail(shown,
             QStringLiteral("ссылка ведёт за пределы папки «%1»").arg(QDir::toNativeSeparators(canonicalFolder)));
    }
    if (!info.isFile()) {
        fail(shown, info.isDir() ? QStringLiteral("это папка, а не файл") : QStringLiteral("это не обычный файл"));
    }
    if (info.size() > maxBytes) {
        fail(shown, QStringLiteral("файл больше %1 КБ").arg(maxBytes / 1024));
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        fail(shown, file.error() == QFileDevice::PermissionsError || !info.isReadable()
                        ? QStringLiteral("нет прав на чтение")
                        : QStringLiteral("файл не открывается"));
    }
    // The size may have grown since it was looked at; never read more than the limit allows.
    QByteArray bytes = file.read(maxBytes + 1);
    // A failed read can return an empty array just as an empty file does; only error() tells them
    // apart.
    if (file.error() != QFileDevice::NoError) {
        fail(shown, QStringLiteral("ошибка чтения с диска"));
    }
    // One byte over the limit was asked for: with a limit of 100, getting 101 bytes proves the
    // file is too long.
    if (bytes.size() > maxBytes) {
        fail(shown, QStringLiteral("файл больше %1 КБ").arg(maxBytes / 1024));
    }
    return bytes;
}

QString LocalFile::decode(const QByteArray& bytes) {
    QStringDecoder decoder(kCodecName);
    if (!decoder.isValid()) {
        throw ViewerError(QStringLiteral("Кодировка Windows-1251 недоступна: текст прочитать нельзя."));
    }
    return decoder.decode(bytes);
}

}  // namespace viewer
