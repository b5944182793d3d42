#include "report/NoticeText.h"

#include "report/NoticeList.h"
#include "report/YearPlan.h"

namespace report {

QString CalendarDaysWords(int count) {
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return QStringLiteral("календарных дней");
    }
    if (last == 1) {
        return QStringLiteral("календарный день");
    }
    if (last >= 2 && last <= 4) {
        return QStringLiteral("календарных дня");
    }
    return QStringLiteral("календарных дней");
}

QString RangeText(const DateRange& range) {
    return QStringLiteral("с %1 по %2").arg(FormDate(range.from), FormDate(range.to));
}

QString NoticesTitle(const DateRange& range) {
    return QString::fromUtf8(noticetext::kDocumentTitle) + QLatin1Char(' ') + RangeText(range);
}

QString NoticeSentence(const VacationNotice& notice) {
    return QStringLiteral(
               "Уведомляем Вас, что в соответствии с графиком отпусков на %1 год Вам предоставляется ежегодный "
               "основной "
               "оплачиваемый отпуск продолжительностью %2 %3 с %4 по %5 включительно.")
        .arg(notice.ScheduleYear())
        .arg(notice.days)
        .arg(CalendarDaysWords(notice.days), FormDate(notice.start), FormDate(notice.end));
}

}  // namespace report
