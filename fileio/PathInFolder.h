#pragma once
// A file named by its folder, held open, and its bare name in that folder. Every call on the
// file goes through the folder's handle (openat, renameat, ...): the folder's path may be of any
// length, and only the last name is ever looked up again.
//
// Paths are walked one name at a time. A link met on the way is followed as the kernel's
// protected-links rule (fs.protected_symlinks) follows it in a sticky folder for everyone, whether
// or not that rule is switched on, and in every folder that others may write to (a group folder
// too, sticky or not): there only a link that belongs to the user or to the folder's owner is
// followed. Another user cannot point a name there at the user's own files.
#include <string>
#include <string_view>

#include <QString>

#include "fileio/UniqueFd.h"

namespace fileio {

class PathInFolder {
public:
    // For the program's own work files: the folder of `path` (the current directory for a bare
    // name; the start folder's handle when `path` lies in it), the last name taken as it stands,
    // never followed. Throws core::FileError "<failure> «path»: <reason>", where `failure` is
    // e.g. "Не удалось сохранить файл".
    static PathInFolder Open(const QString& path, std::string_view failure);
    // For a file the user names: links at the name and on the way to it are followed as the rule
    // above allows, and the result is the real file's folder and name (which need not exist yet).
    // Where a link was followed the kernel opens the same name too and must find the same file.
    static PathInFolder Resolve(const QString& path, std::string_view failure);

    // The folder `path` itself, opened with the same walk (O_PATH); an invalid handle with errno
    // set when it cannot be opened.
    static UniqueFd OpenFolder(const QString& path);

    int FolderFd() const { return folder_.Get(); }
    const char* Name() const { return name_.c_str(); }
    const QString& Shown() const { return shown_; }

    // Throws core::FileError "<failure> «shown»: <reason>".
    [[noreturn]] void Fail(std::string_view failure, const std::string& reason) const;

private:
    PathInFolder(UniqueFd folder, std::string name, QString shown);

    UniqueFd folder_;
    std::string name_;
    QString shown_;
};

}  // namespace fileio
