/*
 * Reads the schedule file's bytes into lines, cuts lines into fields, fills the table along with
 * what each row shows, and writes the table back as text. Bytes may reach the reader in chunks of
 * any size, since its place in the file is kept between calls. Loading stores the fields as they
 * were read; saving is stricter, removing breaks from the text columns and everything but digits
 * from the rest.
 */
#include "core/ScheduleFile.h"

#include <algorithm>
#include <cstring>

#include "core/BarGeometry.h"
#include "core/DateText.h"
#include "core/FileBreaks.h"
#include "core/PeriodEntry.h"
#include "core/ShownText.h"

namespace core {

namespace {
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr int kTextColumns = 4;  // number, deputies, name, carried text: written as held
}  // namespace

void ScheduleLineReader::EndLine() {
    ++current_;
    // Stops Feed before `current_` could be used as an index past the last line.
    if (current_ == kLinesRead) {
        done_ = true;  // later lines are never read
    }
}

void ScheduleLineReader::Reserve(const LineSizes& sizes) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A stated size never reserves more for a line than the characters the reader may still
        // take.
        lines_[i].reserve(std::min(sizes[i], left_));
    }
}

// Returns how many bytes were used, which is less than the chunk's size when reading ends inside
// it. A CR LF pair may be split between chunks: "a", CR and then LF, "b" gives the lines "a" and
// "b", with no empty line between.
std::size_t ScheduleLineReader::Feed(std::string_view chunk) {
    std::size_t used = 0;
    while (used < chunk.size() && !done_) {
        const char c = chunk[used];
        if (afterCr_) {
            // Cleared whatever follows, so only an LF directly after the CR is swallowed; CR CR
            // still ends two lines.
            afterCr_ = false;
            if (c == kLf) {  // the LF of a CR LF pair belongs to the line end
                ++used;
                continue;
            }
        }
        if (c == kEndOfFile) {
            // What the current line has gathered so far stays, though no line end followed it.
            done_ = true;
            ++used;
            break;
        }
        if (c == kCr || c == kLf) {
            afterCr_ = c == kCr;
            ++used;
            EndLine();
            continue;
        }
        // Take the whole run up to the next line end or Ctrl+Z at once; memchr keeps a line of
        // megabytes fast.
        std::size_t stop = chunk.size();
        // Each search looks only in front of the nearest end found so far. In "ab", LF, "cd", CR
        // the CR sets the stop to 5, then the LF lowers it to 2.
        for (const char end : {kCr, kLf, kEndOfFile}) {
            if (const void* found = std::memchr(chunk.data() + used, end, stop - used)) {
                stop = static_cast<std::size_t>(static_cast<const char*>(found) - chunk.data());
            }
        }
        std::size_t take = stop - used;
        // The limit is shared by all lines. With 3 characters left, a run of 5 gives its first 3
        // and ends the reading; a run of exactly 3 is not too long.
        if (take > left_) {
            take = left_;
            tooLong_ = true;
            done_ = true;
        }
        // Without Keep::Lines no text is stored, yet sizes and the limit are counted just the
        // same.
        if (keep_ == Keep::Lines) {
            lines_[static_cast<std::size_t>(current_)].append(chunk.data() + used, take);
        }
        sizes_[static_cast<std::size_t>(current_)] += take;
        left_ -= take;
        used += take;
    }
    return used;
}

ScheduleLines SplitScheduleLines(std::string_view bytes) {
    ScheduleLineReader reader(kNoHeldLimit);
    reader.Feed(bytes);
    return reader.TakeLines();
}

LineFields FieldsOfLine(std::string_view line) {
    // Walk the fields once instead of searching the line from its start for each field.
    LineFields fields{};
    std::size_t begin = 0;
    // A line with two field ends fills three fields and leaves the rest empty. When a field end is
    // the last character, `begin` equals the line's size, where substr gives an empty text rather
    // than throwing.
    for (int field = 0; field < kColumnsLoaded && begin <= line.size(); ++field) {
        const std::size_t end = line.find(kFieldEnd, begin);
        if (end == std::string_view::npos) {
            fields[static_cast<std::size_t>(field)] = line.substr(begin);
            break;
        }
        fields[static_cast<std::size_t>(field)] = line.substr(begin, end - begin);
        begin = end + 1;
    }
    return fields;
}

// Touches only the employee rows and the loaded columns; other cells keep what they held.
LoadedSchedule LoadSchedule(ScheduleTable& table, const ScheduleLines& lines) {
    LoadedSchedule loaded;
    for (int i = 1; i <= kEmployeeRows; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i - 1)];
        LoadedRow& row = loaded[static_cast<std::size_t>(i - 1)];
        const LineFields fields = FieldsOfLine(line);
        for (int column = 1; column <= kTextColumns; ++column) {
            table.SetCell(column, i, fields[static_cast<std::size_t>(column - 1)]);
        }
        row.name.assign(fields[kNameColumn - 1]);
        row.total = 0;
        for (int k = 1; k <= kPeriods; ++k) {
            const std::string_view start = fields[static_cast<std::size_t>(StartColumn(k) - 1)];
            const std::string_view end = fields[static_cast<std::size_t>(EndColumn(k) - 1)];
            // The cells take the dates as read; only the entry below gets them with slashes.
            table.SetCell(StartColumn(k), i, start);
            table.SetCell(EndColumn(k), i, end);
            LoadedPeriod& period = row.periods[static_cast<std::size_t>(k - 1)];
            period.days = DaySpan(start, end);
            row.total += period.days;
            const BarSpan span = BarSpanOf(start, period.days);
            period.barLeft = span.left;
            period.barWidth = span.width;
            period.entry = BuildPeriodEntry(k, CompactToSlashed(start), CompactToSlashed(end), period.days);
        }
        // The row's first texts are those of period 1, copied out of its entry.
        const EditTexts first = EditTextsOf(row.periods[0].entry);
        row.firstStart.assign(first.start);
        row.firstEnd.assign(first.end);
    }
    return loaded;
}

// Each field, the last one included, is closed by a field end, and texts go in unfiltered.
// FieldsOfLine gives the same texts back as long as no cell holds a field end.
ScheduleLines ScheduleLinesOf(const ScheduleTable& table) {
    ScheduleLines lines;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        std::string& line = lines[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= kColumnsLoaded; ++column) {
            line += table.Cell(column, row);
            line += kFieldEnd;
        }
    }
    return lines;
}

ScheduleTable WithShownColumnsCut(const ScheduleTable& table) {
    ScheduleTable cut;
    for (int row = 1; row <= kLinesWritten; ++row) {
        for (int column = 1; column <= kLastColumn; ++column) {
            const std::string& text = table.Cell(column, row);
            // Deputies and dates are copied whole, because other code computes with them and a cut
            // would change the result.
            const bool shownOnly = column == kNumberColumn || column == kNameColumn || column == kCarriedColumn;
            if (shownOnly && text.size() > kShownTextLimit) {
                cut.SetCell(column, row, ShownText(text));
            } else {
                cut.SetCell(column, row, text);
            }
        }
    }
    return cut;
}

std::string SaveSchedule(const ScheduleTable& table) {
    std::string out;
    // A starting size only; longer texts make the string grow.
    out.reserve(kLinesWritten * 128);
    for (int r = 1; r <= kLinesWritten; ++r) {
        for (int column = 1; column <= kTextColumns; ++column) {
            // No field can carry a field end or a line end: those would break every later row.
            AppendWithoutFileBreaks(out, table.Cell(column, r));
            out += kFieldEnd;
        }
        for (int column = StartColumn(1); column <= kLastColumn; ++column) {
            // "01/02/2024" is written as 01022024. An empty cell still gets its field end, which
            // keeps the later columns in place.
            for (char c : table.Cell(column, r)) {
                if (c >= '0' && c <= '9') {
                    out += c;
                }
            }
            out += kFieldEnd;
        }
        out += kCr;
        out += kLf;
    }
    return out;
}

}  // namespace core
