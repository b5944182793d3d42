#pragma once
// Files and texts as the tests make them: Windows-1251 bytes of a text, and a file's whole bytes
// read or written.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringEncoder>

namespace testsupport {

// What FileBytes gives for a file it cannot read.
inline constexpr char kMissingFile[] = "<missing>";

// The Windows-1251 bytes of `text`; a test text that code page cannot hold is a fault of the test.
inline std::string Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        ADD_FAILURE() << "Windows-1251 cannot hold " << text.toStdString();
    }
    return bytes.toStdString();
}

inline std::string Cp1251(std::string_view utf8) {
    return Cp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

inline std::string Cp1251(const char* utf8) { return Cp1251(std::string_view(utf8)); }

// The file's bytes, or kMissingFile.
inline std::string FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return kMissingFile;
    }
    return file.readAll().toStdString();
}

// `bytes` as the whole file; the test fails when that cannot be done.
inline void WriteBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()))
        << path.toStdString();
}

}  // namespace testsupport
