#pragma once
// The new file of one save, made in the folder of the file it is to become: unnamed (O_TMPFILE)
// where the file system allows it, so that a save killed half-way leaves nothing behind;
// otherwise a hidden name of its own, removed again unless it took the final name. Every
// failure throws "Не удалось сохранить файл «…»: <reason>".
#include <string>
#include <string_view>

#include <sys/types.h>

#include "fileio/UniqueFd.h"

namespace fileio {

class PathInFolder;

// Why a file may not be replaced by another user: the folder has the sticky bit and the file is
// neither the user's nor in the user's folder.
inline constexpr char kReasonForeignFile[] = "на его месте файл другого пользователя в общей папке";

class TempFile {
public:
    // A new file beside `file` with the permission bits `mode` (less the umask).
    TempFile(const PathInFolder& file, mode_t mode);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    int Fd() const { return fd_.Get(); }

    // Writes every byte and has them on the disk.
    void Write(std::string_view bytes);
    // Puts the file at the file's own name, replacing what stands there (a link itself, never
    // what it points to).
    void Replace();
    // Puts the file at the file's own name where nothing stands yet; a file that has appeared
    // there meanwhile is replaced.
    void PutNew();
    // Gives the (unnamed) file the name `name` beside the file, for a copy that must outlive this
    // process. False with errno set when it cannot.
    bool KeepAs(const std::string& name);

private:
    bool Link(const char* name) const;
    // A disk can have room for bytes but none for one more file.
    std::string CreateReason(int error) const;
    // In a folder with the sticky bit (like /tmp) only the owner may replace a file.
    std::string RenameReason(int error) const;

    const PathInFolder& file_;
    std::string name_;  // empty while the file has no name
    UniqueFd fd_;
};

}  // namespace fileio
