#pragma once
// Form T-7 of a year's plan written as a PDF or a spreadsheet, chosen by the file's suffix.
#include <optional>

#include "report/DocumentHeader.h"
#include "report/Problem.h"

class QString;

namespace report {

class YearPlan;

enum class T7Format { Pdf, Xlsx };

// By the suffix, in any case: ".pdf" or ".xlsx"; nullopt for any other.
std::optional<T7Format> T7FormatOf(const QString& path);

// Writes the document to `path`, replacing it only when the new one is complete; `problems`
// (the checks' list) go to the spreadsheet's second sheet. The PDF needs a QGuiApplication.
// Returns the problems of the writing itself (a text cut to fit a cell). Throws core::FileError
// (path and reason, Russian) on failure, also for a suffix other than .pdf or .xlsx.
Problems ExportT7(const YearPlan& plan, const DocumentHeader& header, const Problems& problems, const QString& path);

}  // namespace report
