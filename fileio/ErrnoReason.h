#pragma once
// The one place where a system error code becomes the reason the user reads, in Russian.
#include <string>

class QString;

namespace fileio {

// Reasons that no error code carries, found by looking at what stands at a name.
inline constexpr char kReasonLinkAtName[] = "на его месте ссылка";
inline constexpr char kReasonNotRegular[] = "это не обычный файл";
inline constexpr char kReasonNoName[] = "не задано имя файла";
inline constexpr char kReasonFolderRefusesFiles[] = "папка не принимает новые файлы";
inline constexpr char kReasonSwapped[] = "файл подменили, пока он открывался";
inline constexpr char kReasonForeignLink[] = "на его месте ссылка другого пользователя в общей папке";

// Why what stands at a name (its st_mode) is no regular file: a folder, a link, anything else.
std::string NotRegularReason(unsigned int mode);

// Which part of a path the failed call was working on: the file itself or its folder.
enum class FilePart { File, Folder };

// The reason behind `errorCode` (an errno value), e.g. "нет места на диске". Codes without a
// reason of their own name the code and the system's text, never a guess.
std::string ErrnoReason(int errorCode, FilePart part = FilePart::File);

// Why a new file could not be made in the open folder `folderFd`, the call having failed with
// `errorCode`. A folder that still exists yet answers "no such file" (a folder of /proc, say)
// refuses new files: its file system's own answer to an unnamed file is the reason then.
std::string CreateInFolderReason(int errorCode, int folderFd);

// A path as messages show it, escaped as every outside text is: «/home/user/график.grf».
std::string QuotedPath(const QString& path);

}  // namespace fileio
