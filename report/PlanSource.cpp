/*
 * Turns the text lines of a schedule file into a table with a unit name. ReadPlanSource first
 * looks for at least one line that IsScheduleLine accepts, and only then fills the table; both cut
 * lines with ForEachField, so they agree on where a field lies.
 */
#include "report/PlanSource.h"

#include <QFileInfo>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"

namespace report {

namespace {

constexpr int kFirstDateField = 5;
constexpr int kLastDateField = 24;

bool IsDateCharacter(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-' || c == ' '; }

bool AllDigits(std::string_view text) {
    // Empty or blank text passes, which is how a line without a row number is accepted.
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != ' ') {
            return false;
        }
    }
    return true;
}

// Calls `take(field number, text)` for fields 1..24 of a line, in one pass.
template <typename Take>
void ForEachField(std::string_view line, Take take) {
    std::size_t begin = 0;
    for (int field = 1; field <= kLastDateField; ++field) {
        const std::size_t end = line.find(core::kFieldEnd, begin);
        if (end == std::string_view::npos) {
            // The last field may lack its separator. The fields after it are passed as empty, so
            // `take` runs for all 24 fields however short the line is.
            take(field, begin < line.size() ? line.substr(begin) : std::string_view());
            for (int rest = field + 1; rest <= kLastDateField; ++rest) {
                take(rest, std::string_view());
            }
            return;
        }
        take(field, line.substr(begin, end - begin));
        begin = end + 1;
    }
}

}  // namespace

bool IsScheduleLine(std::string_view line) {
    std::size_t separators = 0;
    // Counting stops at the sixth separator, the one that closes field 6, so the first period's
    // start and end are both present, even if empty.
    for (std::size_t at = line.find(core::kFieldEnd); at != std::string_view::npos && separators <= kFirstDateField;
         at = line.find(core::kFieldEnd, at + 1)) {
        ++separators;
    }
    if (separators <= kFirstDateField) {
        return false;  // not even one period's start and end
    }
    bool fits = true;
    ForEachField(line, [&](int field, std::string_view text) {
        if (field == core::kNumberColumn) {
            fits = fits && AllDigits(text);
        }
        if (field < kFirstDateField) {
            return;
        }
        for (const char c : text) {
            fits = fits && IsDateCharacter(c);
        }
    });
    return fits;
}

PlanSource PlanSourceOf(const core::ScheduleTable& table, const QString& path) {
    return {path, path.isEmpty() ? QString() : QFileInfo(path).completeBaseName(), false, table};
}

PlanSource ReadPlanSource(const QString& path) {
    const core::ScheduleLines lines = fileio::ReadScheduleFile(path);
    bool schedule = false;
    // One fitting line is enough for the whole file; the lines that do not fit are still loaded
    // below.
    for (const std::string& line : lines) {
        schedule = schedule || IsScheduleLine(line);
    }
    if (!schedule) {
        throw core::FileError("Не удалось прочитать график " + fileio::QuotedPath(path) +
                              ": в файле нет ни одной строки графика (это не файл графика .grf?)");
    }
    PlanSource source = PlanSourceOf(core::ScheduleTable(), path);
    // Rows count from 1 and lines from 0, hence the shift.
    for (int row = 1; row <= core::kLinesRead; ++row) {
        ForEachField(lines[static_cast<std::size_t>(row - 1)], [&](int field, std::string_view text) {
            if (!text.empty()) {
                source.table.SetCell(field, row, text);
            }
        });
    }
    return source;
}

}  // namespace report
