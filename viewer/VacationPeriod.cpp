#include "viewer/VacationPeriod.h"

#include <utility>

#include "viewer/ViewerConstants.h"

namespace viewer {

namespace {

QDate parseSlashed(const QString& text) {
    if (text.size() != 10) {
        return {};
    }
    return QDate::fromString(text, QString::fromLatin1(kSlashedDateFormat));
}

QString shortDate(const QString& text, const QDate& date, int year) {
    if (!date.isValid()) {
        return text;
    }
    return date.toString(QString::fromLatin1(date.year() == year ? kShortDateFormat : kFullDateFormat));
}

}  // namespace

VacationPeriod::VacationPeriod(QString start, QString end)
    : startText_(std::move(start)),
      endText_(std::move(end)),
      start_(parseSlashed(startText_)),
      end_(parseSlashed(endText_)) {}

std::optional<int> VacationPeriod::days() const {
    if (!start_.isValid() || !end_.isValid() || end_ < start_) {
        return std::nullopt;
    }
    return static_cast<int>(start_.daysTo(end_)) + 1;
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
