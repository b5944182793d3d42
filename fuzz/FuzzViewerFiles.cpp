// The viewer's reading of the request file "hlp" and the print list "temp.fl". Any bytes:
// neither parse crashes, and what a request gives is a plain file name and the kind its second
// line says. Built by the program: a request of a plain name and a title, and the print list of
// a table, read back to the same name, title and kind, and to the table's numbers, names and
// dates, each date read as the calendar has it.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/PrintList.h"
#include "core/ScheduleTable.h"
#include "core/ViewerRequestFile.h"
#include "fuzz/FuzzSupport.h"
#include "viewer/PrintRows.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerRequest.h"

namespace {

constexpr int kDateColumnsEnd = core::kLastColumn;  // date cells are columns 5..25

[[noreturn]] void Fail(const char* what) { fuzzing::Fail("fuzz_viewer_files", what); }

// Windows-1251 bytes as text, by the table of FuzzSupport.h.
QString Decoded(const std::string& bytes) {
    QString text;
    for (const char c : bytes) {
        text += QChar(fuzzing::Cp1251Unit(static_cast<unsigned char>(c)));
    }
    return text;
}

// A number or a name as the list carries it: a Ctrl+Z, which would end the file for its reader,
// and a NUL, which no text holds, written as a space (the fields below hold no ";", CR or LF).
QString Listed(const std::string& cell) {
    QString text = Decoded(cell);
    text.replace(QChar(u'\x1a'), QLatin1Char(' '));
    text.replace(QChar(u'\0'), QLatin1Char(' '));
    return text.trimmed();
}

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

void AnyRequest(const QByteArray& bytes) {
    try {
        const viewer::ViewerRequest request = viewer::ViewerRequest::parse(bytes, QStringLiteral("hlp"));
        const QString& name = request.fileName();
        if (name.isEmpty() || name != name.trimmed()) {
            Fail("a request gave an empty or untrimmed file name");
        }
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")) ||
            name.contains(QLatin1Char('+')) || name == QLatin1String(".")) {
            Fail("a request gave a file name that is no plain name");
        }
        for (const QChar c : name) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                Fail("a request gave a file name with a control character");
            }
        }
        if (request.title() != request.title().trimmed()) {
            Fail("a request gave an untrimmed title");
        }
        // Lines end at LF; the CR before it goes with the trimming.
        const QString flag = Decoded(bytes.toStdString()).split(QLatin1Char('\n')).value(1).trimmed();
        const bool print = flag == QLatin1String(core::kPrintFlag);
        if ((request.kind() == core::RequestKind::Print) != print) {
            Fail("not the kind the second line says");
        }
    } catch (const viewer::ViewerError& e) {
        if (e.message().isEmpty()) {
            Fail("an error without a message");
        }
    }
}

void AnyPrintList(const QByteArray& bytes) {
    const viewer::PrintRows list = viewer::PrintRows::parse(bytes);
    int previous = 0;
    for (const viewer::PrintRows::Row& row : list.rows()) {
        if (row.line <= previous || row.line > core::kRowCount) {
            Fail("rows out of order or past the 21st line");
        }
        previous = row.line;
        if (row.name.isEmpty() && row.periods.isEmpty()) {
            Fail("a row with neither name nor dates");
        }
        for (const viewer::VacationPeriod& period : row.periods) {
            if (period.days() && *period.days() < 1) {
                Fail("a period of fewer than one day");
            }
            (void)period.describe();
        }
    }
    (void)list.totalDays();
    (void)list.planYear();
}

// Text of bytes the program's files can hold in a field: no ";", CR, LF or Ctrl+Z.
std::string FieldText(FuzzedDataProvider& in, std::size_t most) {
    std::string text = in.ConsumeRandomLengthString(most);
    std::erase_if(text, [](char c) { return c == ';' || c == '\r' || c == '\n' || c == '\x1a'; });
    return text;
}

// A plain file name: letters, digits, Cyrillic and a few signs, no folder, no "..".
std::string PlainName(FuzzedDataProvider& in) {
    static const std::string kSigns = "._- ~()!#$%&=,";
    std::string name;
    const int length = in.ConsumeIntegralInRange(1, 16);
    for (int i = 0; i < length; ++i) {
        char c;
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            c = static_cast<char>(in.ConsumeIntegralInRange(0xC0, 0xFF));
            break;
        case 1:
            c = kSigns[in.ConsumeIntegralInRange<std::size_t>(0, kSigns.size() - 1)];
            break;
        case 2:
            c = static_cast<char>(in.ConsumeIntegralInRange('0', '9'));
            break;
        default:
            c = static_cast<char>(in.ConsumeIntegralInRange('a', 'z'));
            break;
        }
        if (c == '.' && !name.empty() && name.back() == '.') {
            c = '_';
        }
        name += c;
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    while (!name.empty() && name.front() == ' ') {
        name.erase(0, 1);
    }
    if (name.empty() || name == ".") {
        name = "temp.fl";
    }
    return name;
}

void RequestRoundTrip(FuzzedDataProvider& in) {
    const std::string name = PlainName(in);
    std::string title;
    for (int i = in.ConsumeIntegralInRange(0, 30); i > 0; --i) {
        title += in.ConsumeBool() ? static_cast<char>(in.ConsumeIntegralInRange(0x20, 0x7E))
                                  : static_cast<char>(in.ConsumeIntegralInRange(0xC0, 0xFF));
    }
    const core::RequestKind kind = in.ConsumeBool() ? core::RequestKind::Print : core::RequestKind::Help;
    const std::string text = core::RequestFileText(name + core::kRequestSeparator + title, kind);
    try {
        const viewer::ViewerRequest request = viewer::ViewerRequest::parse(Bytes(text), QStringLiteral("hlp"));
        if (request.fileName() != Decoded(name)) {
            Fail("the request's file name came back changed");
        }
        if (request.title() != Decoded(title).trimmed()) {
            Fail("the request's title came back changed");
        }
        if (request.kind() != kind) {
            Fail("the request's kind came back changed");
        }
    } catch (const viewer::ViewerError&) {
        Fail("a request the program wrote was refused");
    }
}

// "dd/mm/yyyy" of a cell holding exactly eight digits, else the empty text.
std::string SlashedModel(const std::string& cell) {
    std::string digits;
    for (const char c : cell) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    if (digits.size() != 8) {
        return {};
    }
    return digits.substr(0, 2) + "/" + digits.substr(2, 2) + "/" + digits.substr(4);
}

// Whether a slashed text of digits is a real date (the viewer has no year 0).
bool RealDate(const std::string& slashed) {
    using namespace std::chrono;
    if (slashed.size() != 10) {
        return false;
    }
    const int y = std::stoi(slashed.substr(6));
    const year_month_day date{year{y}, month{static_cast<unsigned>(std::stoi(slashed.substr(3, 2)))},
                              day{static_cast<unsigned>(std::stoi(slashed.substr(0, 2)))}};
    return y >= 1 && date.ok();
}

std::string DateCell(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return "";
    case 1:
        return FieldText(in, 12);
    case 2: {
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%04d", in.ConsumeIntegralInRange(0, 32),
                      in.ConsumeIntegralInRange(0, 13), in.ConsumeIntegralInRange(0, 9999));
        return text;
    }
    default: {
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%04d", in.ConsumeIntegralInRange(1, 28),
                      in.ConsumeIntegralInRange(1, 12), in.ConsumeIntegralInRange(2000, 2030));
        return text;
    }
    }
}

void PrintListRoundTrip(FuzzedDataProvider& in) {
    core::ScheduleTable table;
    for (int row = 1; row <= core::kRowCount; ++row) {
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            continue;
        }
        table.SetCell(core::kNumberColumn, row, in.ConsumeBool() ? std::to_string(row) : FieldText(in, 4));
        table.SetCell(core::kNameColumn, row, FieldText(in, 24));
        for (int column = core::StartColumn(1); column <= kDateColumnsEnd; ++column) {
            if (in.ConsumeBool()) {
                table.SetCell(column, row, DateCell(in));
            }
        }
    }
    const viewer::PrintRows list = viewer::PrintRows::parse(Bytes(core::PrintListText(table)));

    qsizetype at = 0;
    for (int row = 1; row <= core::kRowCount; ++row) {
        // The row's dates in the order they stand, a pair per period; a pair of nothing is no period.
        std::vector<std::string> items;
        for (int column = core::StartColumn(1); column <= kDateColumnsEnd; ++column) {
            if (!table.Cell(column, row).empty()) {
                items.push_back(SlashedModel(table.Cell(column, row)));
            }
        }
        std::vector<std::pair<std::string, std::string>> periods;
        for (std::size_t i = 0; i < items.size(); i += 2) {
            const std::string end = i + 1 < items.size() ? items[i + 1] : std::string();
            if (!items[i].empty() || !end.empty()) {
                periods.emplace_back(items[i], end);
            }
        }
        const QString name = Listed(table.Cell(core::kNameColumn, row));
        if (name.isEmpty() && periods.empty()) {
            continue;
        }

        if (at >= list.rows().size()) {
            Fail("a row of the table is missing from the list");
        }
        const viewer::PrintRows::Row& got = list.rows().at(at++);
        if (got.line != row) {
            Fail("a row came back on another line");
        }
        if (got.number != Listed(table.Cell(core::kNumberColumn, row))) {
            Fail("a row's number changed");
        }
        if (got.name != name) {
            Fail("a name changed");
        }
        if (got.periods.size() != static_cast<qsizetype>(periods.size())) {
            Fail("not the row's periods");
        }
        for (std::size_t p = 0; p < periods.size(); ++p) {
            const viewer::VacationPeriod& period = got.periods.at(static_cast<qsizetype>(p));
            if (period.startText() != QString::fromLatin1(periods[p].first) ||
                period.endText() != QString::fromLatin1(periods[p].second)) {
                Fail("a period's dates changed");
            }
            if (period.start().has_value() != RealDate(periods[p].first) ||
                period.end().has_value() != RealDate(periods[p].second)) {
                Fail("a date read as real or not real against the calendar");
            }
        }
    }
    if (at != list.rows().size()) {
        Fail("the list holds a row the table does not");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    AnyRequest(bytes);
    AnyPrintList(bytes);
    FuzzedDataProvider in(data, size);
    RequestRoundTrip(in);
    PrintListRoundTrip(in);
    return 0;
}
