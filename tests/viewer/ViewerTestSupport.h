#pragma once
// Small helpers of the viewer tests: Windows-1251 files, fixtures and reading PDFs back.
#include <optional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringEncoder>

namespace viewer::testing {

inline QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        qFatal("test text has a character Windows-1251 cannot hold");
    }
    return bytes;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write a test file");
    }
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
