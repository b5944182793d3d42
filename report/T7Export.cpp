#include "report/T7Export.h"

#include <QDate>
#include <QFileInfo>
#include <QString>

#include "core/Errors.h"
#include "fileio/FileStore.h"
#include "report/ScheduleReport.h"
#include "report/T7Form.h"
#include "report/T7Pdf.h"
#include "report/T7Xlsx.h"

namespace report {

std::optional<T7Format> T7FormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return T7Format::Pdf;
    if (suffix == QLatin1String("xlsx")) return T7Format::Xlsx;
    return std::nullopt;
}

void ExportT7(const core::ScheduleTable& table, const T7Header& header, const QString& path, int normDays) {
    const std::optional<T7Format> format = T7FormatOf(path);
    if (!format) {
        throw core::FileError("Не удалось сохранить файл «" + path.toStdString() +
                              "»: график отпусков сохраняется только в .pdf или .xlsx");
    }
    const ScheduleReport report(table, normDays);
    const T7Form form(report, header, QDate::currentDate().year());
    if (*format == T7Format::Pdf) {
        const QByteArray pdf = RenderT7Pdf(form);
        fileio::SaveFileSafely(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    } else {
        WriteT7Xlsx(form, path);
    }
}

}  // namespace report
