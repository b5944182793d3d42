#pragma once
// The request file "hlp" that the program leaves for the viewer help.exe, read by the viewer:
// line 1 a file name, "+" and a title; line 2 the print flag, "1" to print, "0" for help.
// Windows-1251, each line ended by CR LF. Both sides take the protocol from here.
#include <string>
#include <string_view>

namespace core {

enum class RequestKind { Help, Print };

inline constexpr char kRequestFileName[] = "hlp";
inline constexpr char kRequestSeparator = '+';
inline constexpr char kPrintFlag[] = "1";
inline constexpr char kHelpFlag[] = "0";
inline constexpr char kRequestLineEnd[] = "\r\n";
// The two requests the program makes (UTF-8; written in Windows-1251).
inline constexpr char kPrintRequest[] = "temp.fl+График отпусков";
inline constexpr char kHelpRequest[] = "help.txt+Помощь";

// The file's bytes for `request` (line 1, Windows-1251) and `kind`.
std::string RequestFileText(std::string_view request, RequestKind kind);

// Every viewer is also handed its own request on its command line, so that two copies of the
// program in one folder, or a viewer that starts late, never show each other's print:
// kHandoverOption and the number of an inherited file that holds the request file's text and,
// for a print, the schedule file's text of that print right after it.
inline constexpr char kHandoverOption[] = "--handover";

struct Handover {
    std::string_view request;   // the two lines of the request file, with their line ends
    std::string_view schedule;  // what follows them
};

// Cuts handed bytes after the request's second line end (LF); all is request without one.
Handover SplitHandover(std::string_view bytes);

}  // namespace core
