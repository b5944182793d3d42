#pragma once
// Writing form T-7 for a schedule: a PDF or a spreadsheet, chosen by the file's suffix.
#include <optional>

#include "report/T7Header.h"
#include "report/VacationDays.h"

class QString;

namespace core {
class ScheduleTable;
}

namespace report {

enum class T7Format { Pdf, Xlsx };

// By the suffix, in any case: ".pdf" or ".xlsx"; nullopt for any other.
std::optional<T7Format> T7FormatOf(const QString& path);

// Writes the document to `path`, replacing it only when the new one is complete. The PDF needs
// a QGuiApplication. Throws core::FileError (path and reason, Russian) on failure, also for a
// suffix other than .pdf or .xlsx. A deputy list the overlap check cannot read leaves the
// conflicts found before it in the notes.
void ExportT7(const core::ScheduleTable& table, const T7Header& header, const QString& path, int normDays = kDefaultNormDays);

}  // namespace report
