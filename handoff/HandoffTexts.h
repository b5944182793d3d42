#pragma once
// File names and messages of the print and help hand-off, in one place.

namespace handoff {

inline constexpr char kViewerName[] = "help.exe";

inline constexpr char kViewerMissing[] =
    "Не удалось запустить программу просмотра help.exe: она не найдена рядом с программой и в каталогах PATH";
inline constexpr char kViewerNotStarted[] = "Не удалось запустить программу просмотра «%1»";

}  // namespace handoff
