#pragma once
// A file named by its folder, held open, and its bare name in that folder. Every call on the
// file goes through the folder's handle (openat, renameat, ...): the folder's path may be of any
// length, and only the last name is ever looked up again.
#include <string>
#include <string_view>

#include <QString>

#include "fileio/UniqueFd.h"

namespace fileio {

class PathInFolder {
public:
    // Opens the folder of `path` (the current directory for a bare name). Throws core::FileError
    // "<failure> «path»: <reason>", where `failure` is e.g. "Не удалось сохранить файл".
    static PathInFolder Open(const QString& path, std::string_view failure);
    // The same for a path in the system's own bytes; `shown` is what messages name.
    static PathInFolder OpenNative(const std::string& nativePath, const QString& shown, std::string_view failure);

    int FolderFd() const { return folder_.Get(); }
    const char* Name() const { return name_.c_str(); }
    const std::string& NativeFolder() const { return nativeFolder_; }
    const QString& Shown() const { return shown_; }

    // Throws core::FileError "<failure> «shown»: <reason>".
    [[noreturn]] void Fail(std::string_view failure, const std::string& reason) const;

private:
    PathInFolder(UniqueFd folder, std::string nativeFolder, std::string name, QString shown);

    UniqueFd folder_;
    std::string nativeFolder_;
    std::string name_;
    QString shown_;
};

}  // namespace fileio
