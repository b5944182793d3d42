#pragma once
// The content of the unified form T-6a, the order granting vacations to several employees, for
// the vacations starting in a range of days: the header fields and one line per vacation, with
// the form's fixed texts. The PDF and the spreadsheet lay out the same content.
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include <QString>

#include "report/DateRange.h"
#include "report/DocumentHeader.h"
#include "report/Problem.h"

namespace report {

class YearPlan;

inline constexpr int kT6aColumns = 13;

// Fixed texts of the unified form.
namespace t6atext {
inline constexpr char kFormName[] = "Унифицированная форма № Т-6а";
inline constexpr char kFormApproval[] = "Утверждена постановлением Госкомстата России от 05.01.2004 № 1";
inline constexpr char kOkudCode[] = "0301019";
inline constexpr char kTitle[] = "ПРИКАЗ";
inline constexpr char kSubtitle[] = "(распоряжение)";
inline constexpr char kAbout[] = "о предоставлении отпуска работникам";
inline constexpr char kGrant[] = "Предоставить отпуск:";
inline constexpr char kWorkPeriod[] = "за период работы";
inline constexpr char kVacation[] = "Отпуск";
inline constexpr char kBasic[] = "ежегодный основной оплачиваемый";
inline constexpr char kOther[] = "ежегодный дополнительный оплачиваемый отпуск или другие виды отпусков";
inline constexpr char kDate[] = "дата";
inline constexpr char kHead[] = "Руководитель организации";
inline constexpr char kAdditionalKind[] = "ежегодный дополнительный оплачиваемый";
// The thirteen numbered columns; 5 and 6 sit under "за период работы", 7 to 12 under "Отпуск".
inline constexpr std::array<const char*, kT6aColumns> kColumns = {
    "Фамилия, имя, отчество",
    "Табельный номер",
    "Структурное подразделение",
    "Должность (специальность, профессия)",
    "с",
    "по",
    "количество календарных дней",
    "вид отпуска",
    "количество календарных дней",
    "всего календарных дней",
    "начала",
    "окончания",
    "С приказом (распоряжением) работник ознакомлен. Личная подпись. Дата",
};
}  // namespace t6atext

// Column indexes (from 0).
inline constexpr int kT6aNameColumn = 0;
inline constexpr int kT6aNumberColumn = 1;
inline constexpr int kT6aUnitColumn = 2;
inline constexpr int kT6aPositionColumn = 3;
inline constexpr int kT6aWorkFromColumn = 4;
inline constexpr int kT6aWorkToColumn = 5;
inline constexpr int kT6aBasicColumn = 6;
inline constexpr int kT6aKindColumn = 7;
inline constexpr int kT6aAdditionalColumn = 8;
inline constexpr int kT6aTotalColumn = 9;
inline constexpr int kT6aStartColumn = 10;
inline constexpr int kT6aEndColumn = 11;
inline constexpr int kT6aSignatureColumn = 12;

struct T6aLine {
    std::array<QString, kT6aColumns> cells;
    int basic = 0;
    int additional = 0;
    int total = 0;
    std::chrono::year_month_day start;
    std::chrono::year_month_day end;
    std::optional<std::chrono::year_month_day> workFrom;  // the working year, from the hire date
    std::optional<std::chrono::year_month_day> workTo;
};

class T6aForm {
public:
    // One line per real vacation with vacation days starting in `range`, by unit, then name (as
    // Russian sorts them), then start. Every text is cut at 1,000 characters, the header fields too.
    T6aForm(const YearPlan& plan, const DateRange& range, const DocumentHeader& header);

    const DocumentHeader& Header() const { return header_; }
    const DateRange& Range() const { return range_; }
    const std::vector<T6aLine>& Lines() const { return lines_; }
    // The vacations of the range the order leaves out and what its lines lack.
    const report::Problems& Problems() const { return problems_; }

private:
    DocumentHeader header_;
    DateRange range_;
    std::vector<T6aLine> lines_;
    report::Problems problems_;
};

}  // namespace report
