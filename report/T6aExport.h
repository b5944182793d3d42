#pragma once
// The order T-6a written as a PDF (A4 landscape, fonts embedded, the column header on every page,
// nothing cut) or a spreadsheet (real date and number cells, the column header repeated on every
// printed page, what the order leaves out on a sheet «Проверка»), chosen by the file's suffix.
#include <QByteArray>

#include "report/Problem.h"

class QString;

namespace report {

class T6aForm;
class XlsxLibrary;

QByteArray RenderT6aPdf(const T6aForm& form);

// Writes the order to `path`, replacing it only when the new one is complete. Returns the
// problems of the writing itself (a text cut to fit a cell). Throws core::FileError (path and
// reason, Russian) on failure, also for a suffix other than .pdf or .xlsx. The PDF needs a
// QGuiApplication.
Problems ExportT6a(const T6aForm& form, const QString& path);
Problems WriteT6aXlsx(const T6aForm& form, const QString& path, const XlsxLibrary& library);

}  // namespace report
