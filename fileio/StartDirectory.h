#pragma once
// The folder the program was started in, read once at start. Work files live there and only
// there: when the folder cannot be determined, asking for a work file's path is an error that
// says why, never a path in the file system root.
#include <string>
#include <utility>

#include <QString>

namespace fileio {

class StartDirectory {
public:
    // The process's current directory, however long its path. When the system cannot give it
    // (the folder was deleted, or its path is longer than the system returns) the reason is kept.
    static StartDirectory Capture();
    // A folder known by its path; an empty path counts as unknown.
    explicit StartDirectory(QString path);

    bool Known() const { return !path_.isEmpty(); }
    // Empty when unknown.
    const QString& Path() const { return path_; }
    // The path of the work file `name` in this folder. Throws core::FileError
    // "Не удалось определить папку запуска программы: <reason>" when the folder is unknown.
    QString WorkFilePath(const QString& name) const;
    // Why the folder is unknown; empty when it is known.
    std::string UnknownReason() const;

private:
    static constexpr int kNoPath = -1;

    StartDirectory(QString path, int error) : path_(std::move(path)), error_(error) {}

    QString path_;
    int error_ = 0;  // errno of the failed look-up, or kNoPath
};

}  // namespace fileio
