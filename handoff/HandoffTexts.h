#pragma once
// File names, request texts and messages of the print and help hand-off, in one place.

namespace handoff {

inline constexpr char kPrintListSuffix[] = "/temp.fl";  // appended to the start directory
inline constexpr char kRequestFileName[] = "hlp";        // opened by its bare name
inline constexpr char kViewerName[] = "help.exe";
inline constexpr char kPrintRequest[] = "temp.fl+График отпусков";
inline constexpr char kHelpRequest[] = "help.txt+Помощь";
inline constexpr char kPrintFlag[] = "1";
inline constexpr char kHelpFlag[] = "0";
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kItemEnd = ';';
// Left out of the print list.
inline constexpr char kSkippedLine[] = ";;;";

inline constexpr char kViewerMissing[] =
    "Не удалось запустить программу просмотра help.exe: она не найдена рядом с программой и в каталогах PATH";
inline constexpr char kViewerNotStarted[] = "Не удалось запустить программу просмотра «%1»";

}  // namespace handoff
