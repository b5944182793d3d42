#pragma once
// Reads the small text files the viewer is handed, never outside the folders it is told to
// look in: a bare name only, and a link that leads out of its folder is refused.
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace viewer {

class LocalFile {
public:
    // A bare file name: no "/" or "\", no "..", no control characters.
    static bool isPlainFileName(const QString& name);

    // The first of `folders` that holds `name` (as a file, a link leading out of the folder
    // counts too, so that read() can refuse it by name); nullopt when none does.
    static std::optional<QString> findIn(const QString& name, const QStringList& folders);

    // The whole file `name` in `folder`, at most `maxBytes` long. Throws ViewerError naming the
    // file and the reason.
    static QByteArray read(const QString& folder, const QString& name, qint64 maxBytes);

    // Windows-1251 bytes as text.
    static QString decode(const QByteArray& bytes);
};

}  // namespace viewer
