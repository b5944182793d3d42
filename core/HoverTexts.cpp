#include "core/HoverTexts.h"

#include "core/DateText.h"
#include "core/ShownText.h"

namespace core {

namespace {

constexpr std::string_view kDash = " – ";
constexpr std::string_view kDaysLabel = ", дней: ";
constexpr std::string_view kConflictLabel = "Пересекается с ";
constexpr std::string_view kOtherIsDeputy = " (заместитель этого сотрудника)";
constexpr std::string_view kOtherNamesThisRow = " (называет этого сотрудника заместителем)";
constexpr std::string_view kDeputiesLabel = "Замещают: ";
constexpr std::string_view kNoDate = "без даты";
constexpr char kListSeparator = ' ';

void AppendDate(std::string& out, std::string_view cell) {
    const std::string slashed = CompactToSlashed(cell);
    out += slashed.empty() ? kNoDate : std::string_view(slashed);
}

void AppendPeriod(std::string& out, const ScheduleTable& table, int row, int period) {
    const std::string& start = table.Cell(StartColumn(period), row);
    const std::string& end = table.Cell(EndColumn(period), row);
    AppendDate(out, start);
    out += kDash;
    AppendDate(out, end);
    out += kDaysLabel;
    out += std::to_string(DaySpan(start, end));
}

// "n Name", or "n" alone when the row has no name.
void AppendEmployee(std::string& out, std::string_view number, const ScheduleTable& table, int row,
                    NameDecoder decode) {
    out += number;
    const std::string& name = table.Cell(kNameColumn, row);
    if (!name.empty()) {
        out += ' ';
        out += decode(ShownText(name));
    }
}

// A deputy field that is a plain row number 1..20, or 0.
int PlainRow(std::string_view field) {
    if (field.empty() || field.size() > 2) return 0;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= kEmployeeRows ? value : 0;
}

}  // namespace

std::string BarHoverText(const ScheduleTable& table, const OverlapResult& overlaps, int row, int period,
                         NameDecoder decode) {
    std::string out;
    AppendPeriod(out, table, row, period);
    for (const OverlapPair& pair : overlaps.PairsOf(row, period)) {
        out += '\n';
        out += kConflictLabel;
        AppendEmployee(out, std::to_string(pair.otherRow), table, pair.otherRow, decode);
        out += ": ";
        AppendPeriod(out, table, pair.otherRow, pair.otherPeriod);
        out += pair.way == OverlapWay::OtherIsDeputy ? kOtherIsDeputy : kOtherNamesThisRow;
    }
    return out;
}

std::string DeputiesHoverText(const ScheduleTable& table, int row, NameDecoder decode) {
    const std::string& list = table.Cell(kDeputiesColumn, row);
    std::string out;
    std::size_t begin = 0;
    for (int f = 1; f <= kDeputyFieldsRead && begin <= list.size(); ++f) {
        std::size_t end = list.find(kListSeparator, begin);
        if (end == std::string::npos) end = list.size();
        const std::string_view field(list.data() + begin, end - begin);
        begin = end + 1;
        if (field.empty()) continue;
        out += out.empty() ? kDeputiesLabel : std::string_view(", ");
        const int deputy = PlainRow(field);
        if (deputy > 0) {
            AppendEmployee(out, field, table, deputy, decode);
        } else {
            out += decode(ShownText(field));
        }
    }
    return out;
}

}  // namespace core
