/*
 * Parses the space-separated row numbers of an employee's deputies and tells what is wrong with
 * them. Parsing is one pass that yields either the numbers or the first bad field. The problem
 * report parses the text again, then walks it beside the parsed numbers to quote fields as
 * written. Which rows stand for somebody is worked out beforehand, from the table or the plan, and
 * handed to that report as a bit set indexed by row number.
 */
#include "core/DeputyList.h"

#include <climits>

#include "core/Plan.h"

namespace core {

DeputyList ReadDeputyList(std::string_view text) {
    DeputyList list;
    std::size_t at = 0;
    // An empty field uses up one of the 20 as well, so "3  7" takes three. With `<=` an empty
    // text, or the end after a final separator, is visited as one more empty field; stepping past
    // it then ends the loop.
    for (int field = 1; field <= kDeputyFieldsRead && at <= text.size(); ++field) {
        // An optional sign and decimal digits within the signed 32-bit range, nothing else, read
        // in one pass up to the next separator.
        const std::size_t begin = at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negative = text[at] == '-';
            ++at;
        }
        const std::size_t digitsBegin = at;
        // The value is gathered without its sign, so the limit below zero is 2147483648, one more
        // than INT_MAX; widening before the negation keeps it from overflowing.
        const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
        long long value = 0;
        bool whole = true;
        // Once `whole` is false the scan still runs to the separator, so that `piece` holds the
        // entire bad field.
        for (; at < text.size() && text[at] != kDeputySeparator; ++at) {
            whole = whole && text[at] >= '0' && text[at] <= '9';
            value = whole ? value * 10 + (text[at] - '0') : value;
            whole = whole && value <= limit;  // checked at every digit, so the value never grows past it
        }
        const std::string_view piece = text.substr(begin, at - begin);
        ++at;  // past the separator
        if (piece.empty()) {
            continue;
        }
        // A lone sign has no digits and is refused. "-0" passes as 0, while "-3" drops the numbers
        // gathered so far, since a fresh list is returned.
        if (!whole || at - 1 == digitsBegin || (negative && value != 0)) {
            return DeputyList{.readable = false, .badField = piece};
        }
        list.numbers[static_cast<std::size_t>(list.count++)] = static_cast<int>(negative ? -value : value);
    }
    return list;
}

namespace {

// A field that is a negative whole number, as the list reader would take it but for its sign.
bool IsNegativeNumber(std::string_view field) {
    // No range is checked here, so "-99999999999" still counts as negative; a lone "-" does not.
    if (field.size() < 2 || field.front() != '-') {
        return false;
    }
    for (const char c : field.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Where the fields past the ones read begin, or npos.
std::size_t UnreadFrom(std::string_view text) {
    std::size_t at = 0;
    for (int field = 1; field <= kDeputyFieldsRead; ++field) {
        // Each turn steps over one separator, so the result lies just past the 20th and equals the
        // text's size when nothing follows it.
        at = text.find(kDeputySeparator, at);
        if (at == std::string_view::npos) {
            return at;
        }
        ++at;
    }
    return at;
}

}  // namespace

bool IsNamed(std::string_view name) {
    // The blanks a name field may hold around nothing: spaces, tabs, line breaks, a no-break space.
    return name.find_first_not_of(" \t\r\n\v\f\xa0") != std::string_view::npos;
}

EmployeeRows RowsWithEmployees(const ScheduleTable& table) {
    EmployeeRows rows;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        bool somebody = IsNamed(table.Cell(kNameColumn, row));
        for (int period = 1; period <= kPeriods && !somebody; ++period) {
            somebody = !table.Cell(StartColumn(period), row).empty() || !table.Cell(EndColumn(period), row).empty();
        }
        rows[static_cast<std::size_t>(row)] = somebody;
    }
    return rows;
}

EmployeeRows RowsWithEmployees(const Plan& plan) {
    EmployeeRows rows;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        const Employee& employee = plan.Row(row);
        bool somebody = IsNamed(employee.name);
        for (const Period& period : employee.periods) {
            somebody = somebody || !period.Start().empty() || !period.End().empty();
        }
        rows[static_cast<std::size_t>(row)] = somebody;
    }
    return rows;
}

std::vector<DeputyFieldProblem> DeputyListProblems(std::string_view text, int row, const EmployeeRows& employees) {
    std::vector<DeputyFieldProblem> problems;
    const DeputyList list = ReadDeputyList(text);
    if (!list.readable) {
        problems.push_back({IsNegativeNumber(list.badField) ? DeputyProblem::Negative : DeputyProblem::NotANumber,
                            std::string(list.badField)});
        return problems;
    }
    // The numbers as written: the fields read, empty ones skipped, in order.
    std::size_t begin = 0;
    // The reader skips empty fields without counting them, so number i belongs to the i-th field
    // that is not empty: for "3  25" the second turn passes two spaces and quotes "25". A number
    // still to visit means a field lies ahead, which keeps text[begin] inside the text.
    for (int i = 0; i < list.count; ++i) {
        while (text[begin] == kDeputySeparator) {
            ++begin;
        }
        std::size_t end = text.find(kDeputySeparator, begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const int number = list.numbers[static_cast<std::size_t>(i)];
        // The range test must come first, because the bit set's [] does not check its index: 25
        // stops there and is never looked up.
        if (!NamesOtherEmployee(number, row) || !employees[static_cast<std::size_t>(number)]) {
            problems.push_back({number == row ? DeputyProblem::OwnRow : DeputyProblem::NoSuchEmployee,
                                std::string(text.substr(begin, end - begin))});
        }
        begin = end;
    }
    const std::size_t unread = UnreadFrom(text);
    // Separators alone past the 20th field hold nothing that was missed, so they are not reported.
    if (unread != std::string_view::npos &&
        text.find_first_not_of(kDeputySeparator, unread) != std::string_view::npos) {
        problems.push_back({DeputyProblem::NotRead, std::string(text.substr(unread))});
    }
    return problems;
}

std::vector<UnreadableDeputyList> UnreadableDeputyLists(const ScheduleTable& table) {
    std::vector<UnreadableDeputyList> lists;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        const std::string& text = table.Cell(kDeputiesColumn, row);
        const DeputyList list = ReadDeputyList(text);
        if (list.readable) {
            continue;
        }
        // The bad field is a view into the cell's text, so the entry takes its own copy.
        lists.push_back({row, text, std::string(list.badField), IsNegativeNumber(list.badField)});
    }
    return lists;
}

std::vector<UnreadableDeputyList> UnreadableDeputyLists(const Plan& plan) {
    std::vector<UnreadableDeputyList> lists;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        const Deputies& deputies = plan.Row(row).deputies;
        if (!deputies.Readable()) {
            lists.push_back({row, deputies.Text(), deputies.BadField(), IsNegativeNumber(deputies.BadField())});
        }
    }
    return lists;
}

}  // namespace core
