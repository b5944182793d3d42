#pragma once
// The schedule file text: 21 lines written (table rows 1..21), 20 read (rows 1..20); each
// line 25 fields, every field followed by ";", lines ended by CR LF. Bytes are Windows-1251.
//
// Reading: a line ends at CR LF, at a lone CR or at a lone LF (files written by Linux tools
// keep all their rows), byte 26 ends the file, lines may be of any length up to what the reader
// holds in all. Writing: every line ends with CR LF.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/ScheduleTable.h"

namespace core {

inline constexpr int kLinesRead = 20;
inline constexpr int kLinesWritten = 21;
inline constexpr int kFieldsPerLine = 25;
inline constexpr char kFieldEnd = ';';
inline constexpr char kEndOfFile = 26;  // Ctrl+Z
// The most a file reader holds of the lines it reads: a schedule is never near it, and a file
// without line ends can no longer take all memory.
inline constexpr std::size_t kMaxHeldBytes = std::size_t{64} << 20;
inline constexpr std::size_t kNoHeldLimit = static_cast<std::size_t>(-1);

using ScheduleLines = std::array<std::string, kLinesRead>;

// Splits the first 20 lines off a file's bytes, fed in chunks of any size. A file read in
// pieces can stop reading as soon as Done(): nothing after that point is ever looked at.
class ScheduleLineReader {
public:
    using LineSizes = std::array<std::size_t, kLinesRead>;
    // Lines: keeps the lines. SizesOnly: keeps nothing but how long each line is, so that a
    // second reading can take each line in one piece (Reserve), and a file too long for the
    // limit is found without holding any of it.
    enum class Keep { Lines, SizesOnly };

    // `heldLimit`: the most bytes the lines may hold in all. Reaching past it ends the reading
    // with TooLong() set; the lines then hold exactly `heldLimit` bytes.
    explicit ScheduleLineReader(std::size_t heldLimit = kMaxHeldBytes, Keep keep = Keep::Lines)
        : left_(heldLimit), keep_(keep) {}

    // Room for lines of these sizes, before any is fed.
    void Reserve(const LineSizes& sizes);
    // Takes the next chunk; returns how many of its bytes were needed.
    std::size_t Feed(std::string_view chunk);
    bool Done() const { return done_; }
    // The first 20 lines need more than the limit: what was read is no whole schedule.
    bool TooLong() const { return tooLong_; }
    const LineSizes& Sizes() const { return sizes_; }
    const ScheduleLines& Lines() const { return lines_; }
    ScheduleLines TakeLines() { return std::move(lines_); }

private:
    void EndLine();

    ScheduleLines lines_{};
    LineSizes sizes_{};
    std::size_t left_;
    Keep keep_;
    int current_ = 0;
    bool afterCr_ = false;
    bool done_ = false;
    bool tooLong_ = false;
};

// The lines of bytes already in memory; no limit applies.
ScheduleLines SplitScheduleLines(std::string_view bytes);

// The fields loading reads of a line: columns 1..24, those the line lacks empty. The views point
// into `line`.
inline constexpr int kColumnsLoaded = 24;
using LineFields = std::array<std::string_view, kColumnsLoaded>;
LineFields FieldsOfLine(std::string_view line);

// What loading shows for one period: its entry, day count and bar.
struct LoadedPeriod {
    std::string entry;
    int days = 0;
    int barLeft = 0;
    int barWidth = 0;  // the bar is shown even at width 0
};

// What loading shows for one row: name label, ten periods, total, and the start and end
// edits (fields 2 and 4 of the first entry, which loading selects).
struct LoadedRow {
    std::string name;
    std::array<LoadedPeriod, kPeriods> periods{};
    int total = 0;
    std::string firstStart;
    std::string firstEnd;
};

using LoadedSchedule = std::array<LoadedRow, kEmployeeRows>;  // index 0 is row 1

// Stores columns 1..24 of rows 1..20 exactly as read and computes everything the window
// shows for them. Column 25 and row 21 keep what they held. Never fails on content.
LoadedSchedule LoadSchedule(ScheduleTable& table, const ScheduleLines& lines);

// Rows 1..20 of the table as the lines loading reads: columns 1..24 as held, each ended by ";".
// Loading them shows the table's rows exactly as loading its file would.
ScheduleLines ScheduleLinesOf(const ScheduleTable& table);

// Rows 1..21 of `table` as a file carries them, with the columns that are only ever shown
// (number, name, carried text) cut as ShownText cuts a shown text; the deputy lists and dates,
// which the rules read, stay whole.
ScheduleTable WithShownColumnsCut(const ScheduleTable& table);

// The file text of rows 1..21. Columns 1..4 are written as held, except that ";" becomes ","
// and CR, LF or byte 26 become a space, so every line keeps its 25 fields; date columns
// 5..25 are written as their digits.
std::string SaveSchedule(const ScheduleTable& table);

}  // namespace core
