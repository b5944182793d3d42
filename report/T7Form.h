#pragma once
// The content of form T-7 for a year's plan: the header fields, the year and the table lines,
// with the form's fixed texts. The PDF and the spreadsheet lay out the same content.
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include <QString>

#include "report/DocumentHeader.h"
#include "report/YearPlan.h"

namespace report {

inline constexpr int kT7Columns = 10;

// Fixed texts of the unified form.
namespace t7text {
inline constexpr char kFormName[] = "Унифицированная форма № Т-7";
inline constexpr char kFormApproval[] = "Утверждена постановлением Госкомстата России от 05.01.2004 № 1";
inline constexpr char kCode[] = "Код";
inline constexpr char kOkudLabel[] = "Форма по ОКУД";
inline constexpr char kOkudCode[] = "0301020";
inline constexpr char kOkpoLabel[] = "по ОКПО";
inline constexpr char kOrganizationCaption[] = "(наименование организации)";
inline constexpr char kUnionOpinion[] = "Мнение выборного профсоюзного органа";
inline constexpr char kDocumentNumber[] = "Номер документа";
inline constexpr char kDocumentDate[] = "Дата составления";
inline constexpr char kForYear[] = "На год";
inline constexpr char kApprove[] = "УТВЕРЖДАЮ";
inline constexpr char kHead[] = "Руководитель";
inline constexpr char kPositionCaption[] = "(должность)";
inline constexpr char kSignatureCaption[] = "(личная подпись)";
inline constexpr char kNameCaption[] = "(расшифровка подписи)";
inline constexpr char kTitle[] = "ГРАФИК ОТПУСКОВ";
inline constexpr char kVacation[] = "ОТПУСК";
inline constexpr char kDate[] = "дата";
inline constexpr char kPostponement[] = "ПЕРЕНЕСЕНИЕ ОТПУСКА";
inline constexpr char kHrHead[] = "Руководитель кадровой службы";
// The ten numbered columns; 6 and 7 sit under "дата", 5 to 7 under "ОТПУСК", 8 and 9 under
// "ПЕРЕНЕСЕНИЕ ОТПУСКА".
inline constexpr std::array<const char*, kT7Columns> kColumns = {
    "Структурное подразделение",
    "Должность (специальность, профессия) по штатному расписанию",
    "Фамилия, имя, отчество",
    "Табельный номер",
    "количество календарных дней",
    "запланированная",
    "фактическая",
    "основание (документ)",
    "дата предполагаемого отпуска",
    "Примечание",
};
}  // namespace t7text

// Column indexes (from 0) of the cells the plan fills.
inline constexpr int kUnitColumn = 0;
inline constexpr int kPositionColumn = 1;
inline constexpr int kNameColumn = 2;
inline constexpr int kNumberColumn = 3;
inline constexpr int kDaysColumn = 4;
inline constexpr int kPlannedColumn = 5;
inline constexpr int kNoteColumn = 9;

struct T7Line {
    int employee = 0;  // the plan's employees, then its unplanned ones: an employee's lines go together
    std::array<QString, kT7Columns> cells;
    int days = -1;                                       // the counted days of column 5, -1 when blank
    std::optional<std::chrono::year_month_day> planned;  // the date of column 6
};

class T7Form {
public:
    // One line per period on the form (a valid period with vacation days starting in the plan's
    // year); an employee without one, and each of the staff list's employees of the plan's units
    // whom no schedule plans, gets one line with the staff data alone. Lines go by unit, then name, then
    // planned date. Column 10 holds only the staff list's note; every text is cut at 1,000
    // characters, the header fields too.
    T7Form(const YearPlan& plan, const DocumentHeader& header);

    const DocumentHeader& Header() const { return header_; }
    int Year() const { return year_; }
    const std::vector<T7Line>& Lines() const { return lines_; }
    // The text of "Мнение выборного профсоюзного органа от … № … учтено" after its first words.
    QString UnionOpinionTail() const;
    // "«__» ________ 20__ г." with the date given, or the blank to fill in by hand.
    static QString DateOrBlank(const QString& date);

private:
    DocumentHeader header_;
    int year_;
    std::vector<T7Line> lines_;
};

}  // namespace report
