#pragma once
// Small helpers of the viewer tests: Windows-1251 files, fixtures and reading PDFs back.
#include <optional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "tests/support/TestFiles.h"

namespace viewer::testing {

// The shared helpers in the viewer's own byte arrays.
inline QByteArray Cp1251(const QString& text) { return QByteArray::fromStdString(testsupport::Cp1251(text)); }

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    testsupport::WriteBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

inline QByteArray ReadFile(const QString& path) { return QByteArray::fromStdString(testsupport::FileBytes(path)); }

inline QString FixturePath(const QString& name) { return QDir(QStringLiteral(VIEWER_FIXTURES)).filePath(name); }

// The text of a PDF as pdftotext reads it (with -layout, a table row stays on one line);
// nullopt when pdftotext is not installed.
inline std::optional<QString> PdfText(const QString& pdfPath, bool layout = true) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        return std::nullopt;
    }
    QStringList arguments;
    if (layout) {
        arguments << QStringLiteral("-layout");
    }
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdfPath << QStringLiteral("-");
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's report of a PDF; nullopt when pdfinfo is not installed.
inline std::optional<QString> PdfInfo(const QString& pdfPath) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(tool, {pdfPath});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace viewer::testing
