#include "report/StaffList.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include <QStringList>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "report/ShownString.h"

namespace report {

namespace {

enum class Column { Name, Position, Number, Unit, Entitlement, Note };
constexpr int kColumnKinds = 6;

struct ColumnName {
    Column column;
    const char* header;  // as HeaderKey gives it
};

constexpr std::array<ColumnName, 11> kColumnNames = {{
    {Column::Name, "фио"},
    {Column::Name, "фамилия,имя,отчество"},
    {Column::Position, "должность"},
    {Column::Number, "табельныйномер"},
    {Column::Number, "таб.№"},
    {Column::Number, "таб№"},
    {Column::Unit, "подразделение"},
    {Column::Unit, "структурноеподразделение"},
    {Column::Entitlement, "днейотпуска"},
    {Column::Note, "примечание"},
    {Column::Note, "примечания"},
}};

// Shown in messages about a missing column, in the order of Column.
constexpr std::array<const char*, kColumnKinds> kColumnTitles = {"ФИО",           "Должность",    "Табельный номер",
                                                                 "Подразделение", "Дней отпуска", "Примечание"};
constexpr std::array<Column, 4> kRequired = {Column::Name, Column::Position, Column::Number, Column::Unit};

constexpr int kHeaderSearchRows = 50;  // a title or a blank line or two may stand above the header
constexpr int kMinEntitlement = 1;
constexpr int kMaxEntitlement = 366;
constexpr char kZipMagic[] = "PK\x03\x04";

[[noreturn]] void Fail(const QString& path, const std::string& reason) { FailTableFile(path, reason); }

std::optional<Column> ColumnNamed(const QString& text) {
    const QString key = HeaderKey(text);
    for (const ColumnName& name : kColumnNames) {
        if (key == QString::fromUtf8(name.header)) {
            return name.column;
        }
    }
    return std::nullopt;
}

int KnownColumns(const TableRow& row) {
    int known = 0;
    for (const auto& cell : row.cells) {
        known += ColumnNamed(cell.second).has_value();
    }
    return known;
}

QByteArray ReadWhole(const QString& path) {
    const TableFile file = OpenTableFile(path);
    QByteArray bytes(static_cast<qsizetype>(file.size), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t got = ::read(file.fd.Get(), bytes.data() + have, static_cast<std::size_t>(bytes.size() - have));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Fail(path, fileio::ErrnoReason(errno));
        }
        if (got == 0) {
            break;
        }
        have += got;
    }
    bytes.truncate(have);
    return bytes;
}

}  // namespace

QString HeaderKey(const QString& text) {
    QString key;
    key.reserve(text.size());
    for (const QChar c : text.toLower()) {
        if (c.isSpace()) {
            continue;
        }
        key += c == QChar(0x0451) ? QChar(0x0435) : c;
    }
    return key;
}

StaffList StaffList::Read(const QString& path) {
    QByteArray bytes = ReadWhole(path);
    if (bytes.startsWith(kZipMagic)) {
        bytes.clear();
        return FromRows(path, XlsxFirstSheetRows(path));
    }
    const QString text = DecodeCsvText(bytes);
    bytes.clear();
    // The separator that makes more of the first lines' cells known column names.
    int bySemicolon = 0;
    int byComma = 0;
    for (const TableRow& row : CsvRows(text, QLatin1Char(';'), kHeaderSearchRows)) {
        bySemicolon = std::max(bySemicolon, KnownColumns(row));
    }
    for (const TableRow& row : CsvRows(text, QLatin1Char(','), kHeaderSearchRows)) {
        byComma = std::max(byComma, KnownColumns(row));
    }
    return FromRows(path, CsvRows(text, byComma > bySemicolon ? QLatin1Char(',') : QLatin1Char(';')));
}

StaffList StaffList::FromRows(const QString& path, const TableRows& rows) {
    StaffList list;
    list.path_ = path;
    std::array<int, kColumnKinds> at;
    at.fill(-1);
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kHeaderSearchRows); ++i) {
        std::array<int, kColumnKinds> found;
        found.fill(-1);
        for (const auto& [column, text] : rows[i].cells) {
            const std::optional<Column> kind = ColumnNamed(text);
            if (kind && found[static_cast<std::size_t>(*kind)] < 0) {
                found[static_cast<std::size_t>(*kind)] = column;
            }
        }
        if (found[static_cast<std::size_t>(Column::Name)] >= 0) {
            at = found;
            first = i + 1;
            break;
        }
    }
    if (!first) {
        Fail(path, "нет строки заголовка со столбцом «ФИО» (или «Фамилия, имя, отчество»)");
    }
    QStringList missing;
    for (const Column column : kRequired) {
        if (at[static_cast<std::size_t>(column)] < 0) {
            missing << QStringLiteral("«%1»").arg(QString::fromUtf8(kColumnTitles[static_cast<std::size_t>(column)]));
        }
    }
    if (!missing.isEmpty()) {
        Fail(path, (missing.size() == 1 ? "в заголовке нет столбца " : "в заголовке нет столбцов ") +
                       missing.join(QStringLiteral(", ")).toStdString());
    }

    for (std::size_t i = *first; i < rows.size(); ++i) {
        const TableRow& row = rows[i];
        StaffLine line;
        line.line = row.number;
        auto cell = [&](Column column, const char* what) -> QString {
            const int index = at[static_cast<std::size_t>(column)];
            if (index < 0) {
                return {};
            }
            const QString text = row.At(index);
            if (text.size() <= kShownLimit) {
                return text;
            }
            list.problems_.push_back({path,
                                      row.number,
                                      {},
                                      QStringLiteral("%1 длиннее %2 знаков: в документе сокращено")
                                          .arg(QString::fromUtf8(what))
                                          .arg(kShownLimit)});
            return ShownString(text);
        };
        line.name = cell(Column::Name, "ФИО");
        line.position = cell(Column::Position, "должность");
        line.number = cell(Column::Number, "табельный номер");
        line.unit = cell(Column::Unit, "подразделение");
        line.note = cell(Column::Note, "примечание");
        const QString days = cell(Column::Entitlement, "«Дней отпуска»");
        if (line.name.isEmpty()) {
            if (!line.position.isEmpty() || !line.number.isEmpty() || !line.unit.isEmpty()) {
                list.problems_.push_back({path, row.number, {}, QStringLiteral("нет ФИО: строка не используется")});
            }
            continue;
        }
        if (!days.isEmpty()) {
            bool ok = false;
            const int value = days.toInt(&ok);
            if (ok && value >= kMinEntitlement && value <= kMaxEntitlement) {
                line.entitlement = value;
            } else {
                list.problems_.push_back({path, row.number, line.name,
                                          QStringLiteral("«Дней отпуска» «%1» — не число дней от %2 до %3: взята норма")
                                              .arg(ShownString(days, 100))
                                              .arg(kMinEntitlement)
                                              .arg(kMaxEntitlement)});
            }
        }
        list.lines_.push_back(std::move(line));
    }
    return list;
}

}  // namespace report
