#pragma once
// A calendar day as the core counts it and as Qt's date fields show it.
#include <chrono>

#include <QDate>

namespace report {

inline std::chrono::year_month_day DayOf(const QDate& date) {
    return {std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
            std::chrono::day(static_cast<unsigned>(date.day()))};
}

inline QDate QDateOf(const std::chrono::year_month_day& day) {
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

}  // namespace report
