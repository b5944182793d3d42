/*
 * Turns a table file, or rows already read, into staff lines and a list of problems. The reader
 * pushes rows one at a time into a builder, which looks for a header first and then makes lines of
 * the rows below it. A missing header or required column ends the reading with an error, while a
 * bad cell is recorded as a problem and the reading goes on. Finish comes last: it needs a header
 * to have been found, looks for repeated personnel numbers across all lines, and moves the list
 * out of the builder.
 */
#include "report/StaffList.h"

#include <algorithm>
#include <array>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "core/Calendar.h"
#include "core/DateText.h"
#include "core/Errors.h"
#include "report/ShownString.h"

namespace report {

namespace {

// The values serve as indexes into ColumnIndexes and kColumnTitles, so a new column needs its
// title at the same place and a larger kColumnKinds.
enum class Column { Name, Position, Number, Unit, Entitlement, Note, Hired, Basic, Additional };
constexpr int kColumnKinds = 9;

struct ColumnName {
    Column column;
    const char* header;  // as HeaderKey gives it
};

// Headers are compared with these after HeaderKey, so an entry must be in that form already: with
// a capital, a space or «ё» in it, it would match nothing.
constexpr std::array<ColumnName, 22> kColumnNames = {{
    {Column::Name, "фио"},
    {Column::Name, "фамилия,имя,отчество"},
    {Column::Name, "фамилияимяотчество"},
    {Column::Position, "должность"},
    {Column::Number, "табельныйномер"},
    {Column::Number, "таб.№"},
    {Column::Number, "таб№"},
    {Column::Number, "таб.номер"},
    {Column::Unit, "подразделение"},
    {Column::Unit, "структурноеподразделение"},
    {Column::Entitlement, "днейотпуска"},
    {Column::Note, "примечание"},
    {Column::Note, "примечания"},
    {Column::Hired, "датаприема"},
    {Column::Hired, "датаприеманаработу"},
    {Column::Basic, "основнойотпуск"},
    {Column::Basic, "ежегодныйосновнойотпуск"},
    {Column::Basic, "основнойотпуск,дней"},
    {Column::Additional, "дополнительныйотпуск"},
    {Column::Additional, "ежегодныйдополнительныйотпуск"},
    {Column::Additional, "дополнительныйотпуск,дней"},
    {Column::Additional, "доп.отпуск"},
}};

// Shown in messages about a missing column, in the order of Column.
constexpr std::array<const char*, kColumnKinds> kColumnTitles = {
    "ФИО",        "Должность",   "Табельный номер", "Подразделение",        "Дней отпуска",
    "Примечание", "Дата приёма", "Основной отпуск", "Дополнительный отпуск"};
constexpr std::array<Column, 3> kRequired = {Column::Name, Column::Position, Column::Number};
constexpr std::array<QChar, 3> kSeparators = {u';', u',', u'\t'};

constexpr int kHeaderSearchRows = 50;  // a title or a blank line or two may stand above the header
constexpr int kMinEntitlement = 1;
constexpr int kMaxEntitlement = 366;
constexpr int kMaxDays = 366;
constexpr qsizetype kQuotedLimit = 100;  // a cell quoted in a problem
// Day numbers of a workbook: 1 is 01.01.1900, counted with the spreadsheet's 29.02.1900 that
// never was, so from 61 on the days run from 30.12.1899.
constexpr int kFirstSerialDay = 61;
constexpr int kLastSerialDay = 2958465;  // 31.12.9999
// Day 61 gives 01.03.1900, the first date on which the spreadsheet's count and the real calendar
// agree with this epoch.
constexpr std::chrono::year_month_day kSerialEpoch{std::chrono::year(1899), std::chrono::December,
                                                   std::chrono::day(30)};

std::optional<Column> ColumnNamed(const QString& text) {
    const QString key = HeaderKey(text);
    for (const ColumnName& name : kColumnNames) {
        if (key == QString::fromUtf8(name.header)) {
            return name.column;
        }
    }
    return std::nullopt;
}

using ColumnIndexes = std::array<int, kColumnKinds>;

// The columns a row names, each at its first place; none when it names no «ФИО».
std::optional<ColumnIndexes> HeaderColumns(const TableRow& row) {
    ColumnIndexes found;
    // -1 marks a column the header does not have; Cell and Header test for it before using the
    // index.
    found.fill(-1);
    for (const auto& [column, text] : row.cells) {
        const std::optional<Column> kind = ColumnNamed(text);
        // A second column with the same meaning is ignored, for instance «Примечания» after
        // «Примечание».
        if (kind && found[static_cast<std::size_t>(*kind)] < 0) {
            found[static_cast<std::size_t>(*kind)] = column;
        }
    }
    if (found[static_cast<std::size_t>(Column::Name)] < 0) {
        return std::nullopt;
    }
    return found;
}

int Known(const ColumnIndexes& columns) {
    return static_cast<int>(std::count_if(columns.begin(), columns.end(), [](int at) { return at >= 0; }));
}

QString NoHeaderReason() {
    return QStringLiteral(
               "нет строки заголовка со столбцом «ФИО» (или «Фамилия, имя, отчество») в первых %1 "
               "строках; столбцы разделяются «;», «,» или табуляцией")
        .arg(kHeaderSearchRows);
}

// The separator of the header line: the first line that names «ФИО» when cut by it, the one that
// names most columns where several do.
QChar ChooseSeparator(const QString& path, const QString& firstLines) {
    std::optional<QChar> best;
    int bestLine = 0;
    int bestKnown = 0;
    for (const QChar separator : kSeparators) {
        for (const TableRow& row : CsvRows(firstLines, separator, kHeaderSearchRows)) {
            const std::optional<ColumnIndexes> header = HeaderColumns(row);
            if (!header) {
                continue;
            }
            const int known = Known(*header);
            // An earlier line wins over a later one with more columns. A full tie keeps the
            // separator that stands first in kSeparators: a line with «ФИО» alone counts one
            // column under all three, so «;» stays.
            if (!best || row.number < bestLine || (row.number == bestLine && known > bestKnown)) {
                best = separator;
                bestLine = row.number;
                bestKnown = known;
            }
            // Only the first header row under this separator matters; rows below it are data.
            break;
        }
    }
    // The dereference below relies on this call not returning.
    if (!best) {
        FailTableFile(path, NoHeaderReason().toStdString());
    }
    return *best;
}

// Both limits are included. The whole text must be a number, so "28" passes, while "28,5" and "28
// дней" give nullopt.
std::optional<int> DayCount(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Joins the five texts and notes where each one ends. The loop must follow the order of Field: a
// name of 6 characters and a position of 7 give ends 6 and 13, and Text(kPosition) then takes the
// 7 characters from 6 on.
void StaffLine::SetTexts(const QString& name, const QString& position, const QString& number, const QString& unit,
                         const QString& note) {
    texts_.clear();
    texts_.reserve(name.size() + position.size() + number.size() + unit.size() + note.size());
    int field = 0;
    for (const QString* text : {&name, &position, &number, &unit, &note}) {
        texts_ += *text;
        ends_[static_cast<std::size_t>(field++)] = static_cast<int>(texts_.size());
    }
    // Gives back spare capacity, since one such string is kept for each line of the list.
    texts_.squeeze();
}

QString StaffLine::Text(Field field) const {
    const int begin = field == kName ? 0 : ends_[static_cast<std::size_t>(field) - 1];
    return texts_.mid(begin, ends_[static_cast<std::size_t>(field)] - begin);
}

// Takes the rows as they come: finds the header among the first rows, then makes a line of
// every row below it.
class StaffListBuilder final : public TableRowSink {
public:
    explicit StaffListBuilder(const QString& path) { list_.path_ = path; }

    void Row(const TableRow& row) override {
        if (!header_) {
            // Counts the rows received, not their numbers in the file. The fiftieth is still
            // examined; the next one without a header found before it fails.
            if (++rowsSeen_ > kHeaderSearchRows) {
                FailTableFile(list_.path_, NoHeaderReason().toStdString());
            }
            if (const std::optional<ColumnIndexes> header = HeaderColumns(row)) {
                Header(*header);
            }
            // The header row itself ends here too, so it does not become a staff line.
            return;
        }
        Line(row);
    }

    // Until the header is found any column may hold «ФИО», so all are kept; afterwards only those
    // the header placed are wanted.
    bool Keeps(int column) const override { return !header_ || std::find(at_.begin(), at_.end(), column) != at_.end(); }

    // Drops the lines, problems and flags gathered so far and waits for a header again, keeping
    // only the path. The old at_ may stay, because it is not read until Header has set it anew.
    void Restart() override {
        const QString path = list_.path_;
        list_ = StaffList();
        list_.path_ = path;
        header_ = false;
        rowsSeen_ = 0;
    }

    StaffList Finish() {
        if (!header_) {
            FailTableFile(list_.path_, NoHeaderReason().toStdString());
        }
        // Has to wait until all lines are in, as it compares them with one another.
        NameRepeatedNumbers();
        return std::move(list_);
    }

private:
    // Gathers the missing required columns first, so that one message names them all. The other
    // columns may be absent and keep their -1.
    void Header(const ColumnIndexes& at) {
        QStringList missing;
        for (const Column column : kRequired) {
            if (at[static_cast<std::size_t>(column)] < 0) {
                missing << QStringLiteral("«%1»").arg(
                    QString::fromUtf8(kColumnTitles[static_cast<std::size_t>(column)]));
            }
        }
        if (!missing.isEmpty()) {
            FailTableFile(list_.path_,
                          (missing.size() == 1 ? "в заголовке нет столбца " : "в заголовке нет столбцов ") +
                              missing.join(QStringLiteral(", ")).toStdString());
        }
        at_ = at;
        // From here on Row makes lines and Keeps narrows the columns, so at_ must be set before.
        header_ = true;
        list_.hasUnits_ = at[static_cast<std::size_t>(Column::Unit)] >= 0;
        list_.hasHireDates_ = at[static_cast<std::size_t>(Column::Hired)] >= 0;
    }

    void Add(int line, const QString& employee, const QString& text) {
        list_.problems_.push_back({list_.path_, line, employee, text});
    }

    // An absent column reads as an empty cell, which lets callers treat both alike. A text over
    // the limit is cut and recorded as a problem without an employee, because the name itself is
    // read through here too.
    QString Cell(const TableRow& row, Column column, const char* what) {
        const int index = at_[static_cast<std::size_t>(column)];
        if (index < 0) {
            return {};
        }
        const QString text = row.At(index);
        if (text.size() <= kShownLimit) {
            return text;
        }
        Add(row.number, {},
            QStringLiteral("%1 длиннее %2 знаков: в документе сокращено")
                .arg(QString::fromUtf8(what))
                .arg(kShownLimit));
        return ShownString(text);
    }

    // An empty cell gives nullopt silently, an unusable one gives nullopt and a problem. The
    // consequence is only worded in the message; no value is put in the place of the bad one here.
    std::optional<int> Days(const TableRow& row, const StaffLine& line, const QString& name, Column column, int low,
                            const char* consequence) {
        const QString text = Cell(row, column, kColumnTitles[static_cast<std::size_t>(column)]);
        if (text.isEmpty()) {
            return std::nullopt;
        }
        const std::optional<int> days = DayCount(text, low, column == Column::Entitlement ? kMaxEntitlement : kMaxDays);
        if (!days) {
            Add(line.line, name,
                QStringLiteral("«%1» «%2» — не число дней от %3 до %4: %5")
                    .arg(QString::fromUtf8(kColumnTitles[static_cast<std::size_t>(column)]),
                         ShownString(text, kQuotedLimit))
                    .arg(low)
                    .arg(column == Column::Entitlement ? kMaxEntitlement : kMaxDays)
                    .arg(QString::fromUtf8(consequence)));
        }
        return days;
    }

    void Line(const TableRow& row) {
        StaffLine line;
        line.line = row.number;
        const QString name = Cell(row, Column::Name, "ФИО");
        const QString position = Cell(row, Column::Position, "должность");
        const QString number = Cell(row, Column::Number, "табельный номер");
        const QString unit = Cell(row, Column::Unit, "подразделение");
        const QString note = Cell(row, Column::Note, "примечание");
        // Without a name the row is dropped. It is reported only when it has a position, number or
        // unit, so blank rows and rows with just a note pass quietly.
        if (name.isEmpty()) {
            if (!position.isEmpty() || !number.isEmpty() || !unit.isEmpty()) {
                Add(row.number, {}, QStringLiteral("нет ФИО: строка не используется"));
            }
            return;
        }
        line.SetTexts(name, position, number, unit, note);
        line.entitlement = Days(row, line, name, Column::Entitlement, kMinEntitlement, "взята норма");
        line.basic = Days(row, line, name, Column::Basic, 0, "взята норма");
        line.additional = Days(row, line, name, Column::Additional, 0, "дополнительного отпуска нет");
        // Checked only when all three are given: 35 against 28 and 3 is reported, since the sum is
        // 31. The line keeps the three numbers as they were read.
        if (line.entitlement && line.basic && line.additional && *line.entitlement != *line.basic + *line.additional) {
            Add(line.line, name,
                QStringLiteral("«Дней отпуска» %1 — не сумма основного %2 и дополнительного %3: взята сумма")
                    .arg(*line.entitlement)
                    .arg(*line.basic)
                    .arg(*line.additional));
        }
        const QString hired = Cell(row, Column::Hired, "дата приёма");
        if (!hired.isEmpty()) {
            line.hired = StaffDate(hired);
            if (!line.hired) {
                Add(line.line, name,
                    QStringLiteral("«Дата приёма» «%1» — не дата: период работы в приказе не заполнен")
                        .arg(ShownString(hired, kQuotedLimit)));
            }
        }
        list_.lines_.push_back(std::move(line));
    }

    // A personnel number is one person's: a second line with it is named, as a repeat of the
    // first when the name is the same too.
    void NameRepeatedNumbers() {
        // Sorting by hash brings equal numbers together without comparing each line with all
        // others. Within one hash the index orders the entries, so the line read first comes
        // first.
        std::vector<std::pair<std::size_t, std::size_t>> byNumber;  // (hash, index)
        byNumber.reserve(list_.lines_.size());
        for (std::size_t i = 0; i < list_.lines_.size(); ++i) {
            const QString number = list_.lines_[i].Number();
            if (!number.isEmpty()) {
                byNumber.emplace_back(qHash(number), i);
            }
        }
        std::sort(byNumber.begin(), byNumber.end());
        // Written as k + 1 < size, because size() - 1 would wrap around when no line has a number.
        for (std::size_t k = 0; k + 1 < byNumber.size(); ++k) {
            if (byNumber[k].first != byNumber[k + 1].first) {
                continue;
            }
            // Lines whose numbers share a hash: compared for real, each with every earlier one.
            std::size_t end = k + 1;
            while (end < byNumber.size() && byNumber[end].first == byNumber[k].first) {
                ++end;
            }
            for (std::size_t a = k + 1; a < end; ++a) {
                const StaffLine& later = list_.lines_[byNumber[a].second];
                for (std::size_t b = k; b < a; ++b) {
                    const StaffLine& earlier = list_.lines_[byNumber[b].second];
                    // Different numbers can share a hash, so the texts decide. They are compared
                    // as written: "015" and "15" are two numbers.
                    if (earlier.Number() != later.Number()) {
                        continue;
                    }
                    Add(later.line, later.Name(),
                        NameKeyOf(earlier.Name()) == NameKeyOf(later.Name())
                            ? QStringLiteral("повторяет строку %1: тот же сотрудник с тем же табельным номером %2")
                                  .arg(earlier.line)
                                  .arg(ShownString(later.Number(), kQuotedLimit))
                            : QStringLiteral("табельный номер %1 уже у строки %2 (%3)")
                                  .arg(ShownString(later.Number(), kQuotedLimit))
                                  .arg(earlier.line)
                                  .arg(ShownString(earlier.Name(), kQuotedLimit)));
                    break;
                }
            }
            // The loop's own increment then moves to the first entry of the next hash.
            k = end - 1;
        }
        // Repeats were added after the problems found while reading; this puts them back in file
        // order. A stable sort keeps the order in which problems of one row were found.
        std::stable_sort(list_.problems_.begin(), list_.problems_.end(),
                         [](const Problem& a, const Problem& b) { return a.row < b.row; });
    }

    // Decides only the wording of the problem: the same person listed twice, or one number held by
    // two names.
    static QString NameKeyOf(const QString& name) { return name.simplified().toLower(); }

    StaffList list_;
    ColumnIndexes at_{};
    bool header_ = false;
    int rowsSeen_ = 0;
};

// «Дата приёма» becomes «датаприема». Lower case comes first, so a capital «Ё» turns into «е» as
// well.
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

std::optional<std::chrono::year_month_day> StaffDate(const QString& text) {
    const QString trimmed = text.trimmed();
    bool whole = false;
    const int serial = trimmed.toInt(&whole);
    // A whole number is settled here, out of range included, and is not tried as another form.
    // 42036 days after 30.12.1899 is 01.02.2015.
    if (whole) {
        if (serial < kFirstSerialDay || serial > kLastSerialDay) {
            return std::nullopt;
        }
        return std::chrono::year_month_day(std::chrono::sys_days(kSerialEpoch) + std::chrono::days(serial));
    }
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const QRegularExpressionMatch match = iso.match(trimmed); match.hasMatch()) {
        const std::chrono::year_month_day day{std::chrono::year(match.captured(1).toInt()),
                                              std::chrono::month(match.captured(2).toUInt()),
                                              std::chrono::day(match.captured(3).toUInt())};
        // The pattern checks only the digits; ok() refuses days that do not exist, such as
        // 2015-02-30.
        return day.ok() ? std::optional(day) : std::nullopt;
    }
    const std::string slashed = core::ReadTypedDate(trimmed.toStdString());
    // An empty result means no date was read, and RealDateOf is not asked.
    if (slashed.empty()) {
        return std::nullopt;
    }
    return core::RealDateOf(slashed);
}

StaffList StaffList::Read(const QString& path, const TableLimits& limits) {
    const TableFile file = OpenTableFile(path);
    StaffListBuilder builder(path);
    // The content decides, not the file name. Only CSV needs a separator, which is chosen from the
    // first lines before the builder gets its rows.
    if (IsZipFile(file)) {
        ReadXlsxTable(path, file, builder, limits);
    } else {
        ReadCsvTable(
            path, file, [&](const QString& firstLines) { return ChooseSeparator(path, firstLines); }, builder, limits);
    }
    return builder.Finish();
}

// Feeds the same builder as Read, so header rules, problems and failures are the same; no
// TableLimits apply here.
StaffList StaffList::FromRows(const QString& path, const TableRows& rows) {
    StaffListBuilder builder(path);
    for (const TableRow& row : rows) {
        builder.Row(row);
    }
    return builder.Finish();
}

}  // namespace report
