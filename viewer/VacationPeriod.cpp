/*
 * Keeps each end of a period both as the given text and as a parsed date that may be missing. The
 * texts feed the descriptions, so input that is no date can still be shown, while the day count
 * needs both dates.
 */
#include "viewer/VacationPeriod.h"

#include <utility>

#include "core/Calendar.h"
#include "viewer/ViewerConstants.h"

namespace viewer {

namespace {

// The length and slashes are checked before the date itself, so "1/2/2008", with 8 characters,
// gives nothing.
std::optional<std::chrono::year_month_day> parseSlashed(const QString& text) {
    if (text.size() != kSlashedDateLength || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/')) {
        return std::nullopt;
    }
    return core::RealDateOf(text.toLatin1().toStdString());
}

QString twoDigits(unsigned value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// For the year 2008, 01/06/2008 becomes "01.06" and 10/01/2009 becomes "10.01.2009".
QString shortDate(const QString& text, const std::optional<std::chrono::year_month_day>& date, int year) {
    if (!date) {
        return text;
    }
    const QString day = twoDigits(static_cast<unsigned>(date->day()));
    const QString month = twoDigits(static_cast<unsigned>(date->month()));
    const int dateYear = static_cast<int>(date->year());
    if (dateYear == year) {
        return QString::fromLatin1(kShortDateFormat).arg(day, month);
    }
    return QString::fromLatin1(kFullDateFormat)
        .arg(day, month, QStringLiteral("%1").arg(dateYear, 4, 10, QLatin1Char('0')));
}

}  // namespace

// The dates are parsed from the members, as the arguments are moved from; this relies on the texts
// being declared before the dates in the class.
VacationPeriod::VacationPeriod(QString start, QString end)
    : startText_(std::move(start)),
      endText_(std::move(end)),
      start_(parseSlashed(startText_)),
      end_(parseSlashed(endText_)) {}

std::optional<int> VacationPeriod::days() const {
    if (!start_ || !end_ || *end_ < *start_) {
        return std::nullopt;
    }
    // The difference leaves out one end, hence the 1: 01/02/2008 to 14/02/2008 is 13 days apart
    // and counts 14.
    return static_cast<int>((std::chrono::sys_days(*end_) - std::chrono::sys_days(*start_)).count()) + 1;
}

QString VacationPeriod::describe() const {
    const QString from = QString::fromUtf8(kFrom);
    const QString to = QString::fromUtf8(kTo);
    if (endText_.isEmpty()) {
        return from + QLatin1Char(' ') + startText_;
    }
    if (startText_.isEmpty()) {
        return to + QLatin1Char(' ') + endText_;
    }
    return from + QLatin1Char(' ') + startText_ + QLatin1Char(' ') + to + QLatin1Char(' ') + endText_;
}

QString VacationPeriod::shortText(int year) const {
    return shortDate(startText_, start_, year) + QString::fromUtf8(kDateDash) + shortDate(endText_, end_, year);
}

void VacationPeriod::setCounts(int shownDays, int countedDays) {
    shownDays_ = shownDays;
    countedDays_ = countedDays;
}

}  // namespace viewer
