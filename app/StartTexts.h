#pragma once
// What the program says about the files named at start, in one place (UTF-8).

namespace app {

// %1 is the file name as given, %2 the reason.
inline constexpr char kFileNotOpened[] = "Не удалось открыть файл «%1»: %2";
inline constexpr char kNoSuchFile[] = "файл не найден";
inline constexpr char kFolderNotFile[] = "это папка, а не файл";
inline constexpr char kNotPlainFile[] = "это не обычный файл";
// %1 lists the files left out, each in «».
inline constexpr char kOtherFilesNotOpened[] = "Открывается только один график; не открыты: %1";
inline constexpr char kListSeparator[] = ", ";

}  // namespace app
