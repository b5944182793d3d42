/*
 * Chooses the writer for the yearly schedule by the path's suffix, and only then builds the T7Form
 * both writers share. T7FormatOf also serves the T-6a export.
 */
#include "report/T7Export.h"

#include <QFileInfo>
#include <QString>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "report/T7Form.h"
#include "report/T7Pdf.h"
#include "report/T7Xlsx.h"

namespace report {

// Only the part after the last dot counts: "plan.v2.PDF" gives Pdf, and a name without a dot gives
// nullopt.
std::optional<T7Format> T7FormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        return T7Format::Pdf;
    }
    if (suffix == QLatin1String("xlsx")) {
        return T7Format::Xlsx;
    }
    return std::nullopt;
}

Problems ExportT7(const YearPlan& plan, const DocumentHeader& header, const Problems& problems, const QString& path) {
    const std::optional<T7Format> format = T7FormatOf(path);
    if (!format) {
        throw core::FileError("Не удалось сохранить файл " + fileio::QuotedPath(path) +
                              ": график отпусков сохраняется только в .pdf или .xlsx");
    }
    const T7Form form(plan, header);
    if (*format == T7Format::Xlsx) {
        return WriteT7Xlsx(form, problems, path);
    }
    // Rendered fully in memory before saving, so a rendering failure leaves the old file
    // untouched.
    const QByteArray pdf = RenderT7Pdf(form);
    fileio::SaveFileSafely(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    return {};
}

}  // namespace report
