#pragma once
// The one place where a system error code becomes the reason the user reads, in Russian.
#include <string>

class QString;

namespace fileio {

// Reasons that no error code carries, found by looking at what stands at a name.
inline constexpr char kReasonLinkAtName[] = "на его месте ссылка";
inline constexpr char kReasonNotRegular[] = "это не обычный файл";
inline constexpr char kReasonNoName[] = "не задано имя файла";
inline constexpr char kReasonSwapped[] = "файл подменили, пока он открывался";
inline constexpr char kReasonForeignLink[] = "на его месте ссылка другого пользователя в общей папке";

// Why what stands at a name (its st_mode) is no regular file: a folder, a link, anything else.
std::string NotRegularReason(unsigned int mode);

// Which part of a path the failed call was working on: the file itself or its folder.
enum class FilePart { File, Folder };

// The reason behind `errorCode` (an errno value), e.g. "нет места на диске". Codes without a
// reason of their own name the code and the system's text, never a guess.
std::string ErrnoReason(int errorCode, FilePart part = FilePart::File);

// A path as messages show it: «/home/user/график.grf».
std::string QuotedPath(const QString& path);

}  // namespace fileio
