#pragma once
// Form T-7 as a spreadsheet (XLSX) for the personnel office: the form on its first sheet with
// column widths, borders, merged headers, date cells, rows as tall as their wrapped text and
// print setup (A4 landscape, one page wide); the checks' problems on a second sheet «Проверка».
#include "report/Problem.h"
#include "report/XlsxBook.h"

class QString;

namespace report {

class T7Form;
class XlsxLibrary;

// The workbook is put together beside `path`, in an unnamed file where the file system has them
// (a killed export leaves nothing), checked, then saved over `path` only when complete.
// Returns the problems of this writing (a text longer than a cell holds, cut with «…»); they
// are on the second sheet too. Throws core::FileError naming the path and the reason, also when
// the writer's library cannot be loaded.
Problems WriteT7Xlsx(const T7Form& form, const Problems& problems, const QString& path);
// The same with a given writer: `XlsxLibrary::Shared()` above, another one in tests.
Problems WriteT7Xlsx(const T7Form& form, const Problems& problems, const QString& path, const XlsxLibrary& library);

}  // namespace report
