#include "report/TableRows.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <QFile>
#include <QStringDecoder>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/TextCodec.h"

namespace report {

void FailTableFile(const QString& path, const std::string& reason) {
    throw core::FileError("Не удалось прочитать список сотрудников " + fileio::QuotedPath(path) + ": " + reason);
}

TableFile OpenTableFile(const QString& path) {
    fileio::UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        FailTableFile(path, fileio::ErrnoReason(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        FailTableFile(path, fileio::ErrnoReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        FailTableFile(path, fileio::NotRegularReason(info.st_mode));
    }
    if (info.st_size > kMaxTableFileBytes) {
        FailTableFile(path, "файл больше " + std::to_string(kMaxTableFileBytes >> 20) + " МБ (" +
                                std::to_string(info.st_size) + " байт)");
    }
    return {std::move(fd), info.st_size};
}

QString TableRow::At(int column) const {
    for (const auto& [at, text] : cells) {
        if (at == column) {
            return text;
        }
        if (at > column) {
            break;
        }
    }
    return {};
}

QString DecodeCsvText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return text;
    }
    return fileio::FromCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

TableRows CsvRows(const QString& text, QChar separator, int maxRows) {
    TableRows rows;
    TableRow row;
    QString field;
    int line = 1;
    int column = 0;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        const QString trimmed = field.trimmed();
        if (!trimmed.isEmpty()) {
            row.cells.emplace_back(column, trimmed);
        }
        field.clear();
        fieldStarted = false;
        ++column;
    };
    auto endRow = [&](int nextLine) {
        endField();
        if (!row.cells.empty()) {
            rows.push_back(std::move(row));
        }
        row = TableRow{};
        row.number = nextLine;
        column = 0;
    };
    row.number = line;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (maxRows >= 0 && static_cast<int>(rows.size()) >= maxRows) {
            return rows;
        }
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n')) {
                    ++line;
                }
                field += c;
            }
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRow(line);
        } else if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
            continue;  // the LF ends the line
        } else {
            if (!c.isSpace()) {
                fieldStarted = true;
            }
            field += c;
        }
    }
    if (maxRows < 0 || static_cast<int>(rows.size()) < maxRows) {
        endRow(line + 1);
    }
    return rows;
}

}  // namespace report
