#pragma once
// The folder the program was started in, read once at start and held open from then on. Work
// files live there and only there: they are written through the folder's handle (a folder made
// later at the same path by someone else never gets them), and once the folder is deleted, or
// when it could not be determined, asking for a work file's path is an error that says why,
// never a path in the file system root.
#include <memory>
#include <string>
#include <utility>

#include <QString>

namespace fileio {

class HeldFolder;

class StartDirectory {
public:
    // The process's current directory, however long its path. When the system cannot give it
    // (the folder was deleted, or its path is longer than the system returns) the reason is kept.
    static StartDirectory Capture();
    // A folder known by its path, opened now; an empty path counts as unknown.
    explicit StartDirectory(QString path);

    bool Known() const { return !path_.isEmpty(); }
    // Empty when unknown.
    const QString& Path() const { return path_; }
    // The path of the work file `name` in this folder; work-file calls on it go through the
    // folder's handle. Throws core::FileError "Не удалось определить папку запуска программы:
    // <reason>" when the folder is unknown, and "Папка запуска программы «…» удалена: …" when it
    // was deleted since it was opened.
    QString WorkFilePath(const QString& name) const;
    // Why the folder is unknown; empty when it is known.
    std::string UnknownReason() const;
    // The folder a program started from here is to start in: the path, or, when the path now
    // names another folder, a path that leads to this one through the handle. Only for a start
    // (a child process inherits the handle); empty when unknown.
    QString FolderForStart() const;

private:
    static constexpr int kNoPath = -1;

    StartDirectory(QString path, int error, std::shared_ptr<const HeldFolder> held);

    QString path_;
    int error_ = 0;  // errno of the failed look-up, or kNoPath
    std::shared_ptr<const HeldFolder> held_;
};

}  // namespace fileio
