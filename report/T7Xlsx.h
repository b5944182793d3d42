#pragma once
// Form T-7 as a spreadsheet (XLSX) for the personnel office to complete: the same sheet with
// column widths, borders, merged headers and print setup (A4 landscape, one page wide).
class QString;

namespace report {

class T7Form;

// Written under a temporary name in the target's folder and renamed over `path` only when
// complete, so a failure never leaves a half-written file. Throws core::FileError.
void WriteT7Xlsx(const T7Form& form, const QString& path);

}  // namespace report
