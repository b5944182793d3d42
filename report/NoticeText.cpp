/*
 * Composes the Russian wording of the notices: the document's title, each notice's title and date
 * line, and its main sentence. NoticeSentence draws on LeaveKindsText, which in turn takes the
 * noun for a number of days from CalendarDaysWords.
 */
#include "report/NoticeText.h"

#include <QStringList>

#include "core/RussianCount.h"
#include "report/NoticeList.h"
#include "report/YearPlan.h"

namespace report {

// The length is passed along because a string_view need not end in a null character.
QString CalendarDaysWords(int count) {
    constexpr core::NounForms kCalendarDays{"календарный день", "календарных дня", "календарных дней"};
    const std::string_view words = core::NounAfter(count, kCalendarDays);
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

QString RangeText(const DateRange& range) {
    return QStringLiteral("с %1 по %2").arg(FormDate(range.from), FormDate(range.to));
}

QString NoticesTitle(const DateRange& range) {
    return QString::fromUtf8(noticetext::kDocumentTitle) + QLatin1Char(' ') + RangeText(range);
}

QString LeaveKindsText(int basicDays, int additionalDays) {
    const auto kind = [](const char* name, int days) {
        return QStringLiteral("ежегодный %1 оплачиваемый отпуск продолжительностью %2 %3")
            .arg(QString::fromUtf8(name))
            .arg(days)
            .arg(CalendarDaysWords(days));
    };
    QStringList kinds;
    // The basic leave is named even when both counts are zero, so the text is never empty. With 28
    // and 3 both kinds are joined by «и»; with 0 and 3 only the additional one appears.
    if (basicDays > 0 || additionalDays <= 0) {
        kinds << kind("основной", basicDays);
    }
    if (additionalDays > 0) {
        kinds << kind("дополнительный", additionalDays);
    }
    return kinds.join(QStringLiteral(" и "));
}

QString NoticeSentence(const VacationNotice& notice) {
    // The kinds are named apart only when they add up to the counted days. With 30 days but parts
    // of 28 and 0, the sentence gives all 30 as basic leave.
    const bool split = notice.basicDays + notice.additionalDays == notice.days;
    return QStringLiteral(
               "Уведомляем Вас, что в соответствии с графиком отпусков на %1 год Вам предоставляется %2 с %3 "
               "по %4 включительно.")
        .arg(notice.ScheduleYear())
        .arg(split ? LeaveKindsText(notice.basicDays, notice.additionalDays) : LeaveKindsText(notice.days, 0),
             FormDate(notice.start), FormDate(notice.end));
}

QString NoticeTitle(int number) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(noticetext::kTitle), QString::fromUtf8(noticetext::kNumberSign))
        .arg(number);
}

QString NoticeDateLine(const std::chrono::year_month_day& date) { return QStringLiteral("от %1").arg(FormDate(date)); }

}  // namespace report
