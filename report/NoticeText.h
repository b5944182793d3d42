#pragma once
// What a notice of the vacation start says: its fixed texts and its one sentence.
#include <chrono>

#include <QString>

namespace report {

struct DateRange;
struct VacationNotice;

namespace noticetext {
inline constexpr char kOrganizationCaption[] = "(наименование организации)";
inline constexpr char kPositionCaption[] = "(должность)";
inline constexpr char kUnitCaption[] = "(структурное подразделение)";
inline constexpr char kNameCaption[] = "(фамилия, имя, отчество)";
inline constexpr char kNumberSign[] = "№";
inline constexpr char kNumberCaption[] = "(табельный номер)";
inline constexpr char kTitle[] = "УВЕДОМЛЕНИЕ";
inline constexpr char kSubtitle[] = "о начале ежегодного оплачиваемого отпуска";
inline constexpr char kSignatureCaption[] = "(личная подпись)";
inline constexpr char kSignerNameCaption[] = "(расшифровка подписи)";
inline constexpr char kAcknowledged[] = "С уведомлением ознакомлен(а): ________ / ________ «__» ________ 20__ г.";
inline constexpr char kDocumentTitle[] = "Уведомления о начале отпуска";
}  // namespace noticetext

// «Уведомляем Вас, что в соответствии с графиком отпусков на 2027 год Вам предоставляется
// ежегодный основной оплачиваемый отпуск продолжительностью 28 календарных дней и ежегодный
// дополнительный оплачиваемый отпуск продолжительностью 7 календарных дней с 01.06.2027 по
// 05.07.2027 включительно.»: each kind of leave the part holds, basic first, the words after a
// number agreeing with it (21 календарный день, 3 календарных дня).
QString NoticeSentence(const VacationNotice& notice);

// «ежегодный основной оплачиваемый отпуск продолжительностью 28 календарных дней и …»
QString LeaveKindsText(int basicDays, int additionalDays);

// «УВЕДОМЛЕНИЕ № 12»
QString NoticeTitle(int number);
// «от 18.05.2027»
QString NoticeDateLine(const std::chrono::year_month_day& date);

// «с 01.06.2027 по 14.06.2027»
QString RangeText(const DateRange& range);
// «Уведомления о начале отпуска с 01.06.2027 по 14.06.2027»: the document's title and name.
QString NoticesTitle(const DateRange& range);

// «календарный день», «календарных дня» or «календарных дней», as Russian says it after `count`.
QString CalendarDaysWords(int count);

}  // namespace report
