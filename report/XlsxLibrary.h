#pragma once
// The XLSX writer, loaded when the first workbook is written instead of at every start: the
// library and the cryptography library it needs take a noticeable share of the program's start.
// Its functions are typed from the library's own header, so a call cannot drift from it.
#include <string>

#include <xlsxwriter.h>

namespace report {

inline constexpr char kXlsxLibraryName[] = "libxlsxwriter.so.4";

// Every function of the writer the T-7 workbook uses; one line here adds a member of `XlsxCalls`
// and its lookup.
#define REPORT_XLSX_CALLS(CALL)    \
    CALL(workbook_new_opt)         \
    CALL(workbook_add_worksheet)   \
    CALL(workbook_add_format)      \
    CALL(workbook_close)           \
    CALL(lxw_workbook_free)        \
    CALL(lxw_strerror)             \
    CALL(worksheet_write_string)   \
    CALL(worksheet_write_number)   \
    CALL(worksheet_write_blank)    \
    CALL(worksheet_write_datetime) \
    CALL(worksheet_merge_range)    \
    CALL(worksheet_set_row)        \
    CALL(worksheet_set_column)     \
    CALL(worksheet_set_landscape)  \
    CALL(worksheet_set_paper)      \
    CALL(worksheet_set_margins)    \
    CALL(worksheet_fit_to_pages)   \
    CALL(worksheet_repeat_rows)    \
    CALL(worksheet_freeze_panes)   \
    CALL(format_set_font_name)     \
    CALL(format_set_font_size)     \
    CALL(format_set_bold)          \
    CALL(format_set_border)        \
    CALL(format_set_bottom)        \
    CALL(format_set_align)         \
    CALL(format_set_num_format)    \
    CALL(format_set_text_wrap)

// The writer's functions under their own names: `xlsx.worksheet_write_number(...)`.
struct XlsxCalls {
#define REPORT_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    REPORT_XLSX_CALLS(REPORT_XLSX_MEMBER)
#undef REPORT_XLSX_MEMBER
};

// A loaded writer, or why it could not be loaded. The library stays loaded for the rest of the
// process once found.
class XlsxLibrary {
public:
    // By its soname, searched for as the dynamic loader searches for a linked library (never by
    // a path, never in the current directory). The program always uses `Shared()`; another name
    // is for tests only.
    explicit XlsxLibrary(const char* soname);

    // The writer of the process, loaded on the first call from any thread.
    static const XlsxLibrary& Shared();

    bool Loaded() const { return failure_.empty(); }
    // Empty when loaded; otherwise the reason in Russian, with the loader's own words, to follow
    // «Не удалось сохранить файл «…»: ».
    const std::string& Failure() const { return failure_; }
    // Only when `Loaded()`.
    const XlsxCalls& Calls() const { return calls_; }

private:
    XlsxCalls calls_;
    std::string failure_;
};

}  // namespace report
