#pragma once
// The Russian message the user is shown for an error that stopped a handler, and the other
// texts that tell the user what the program could not take.
#include <exception>
#include <vector>

#include <QString>

#include "core/DeputyList.h"
#include "core/MissingDates.h"

namespace platform {

QString ErrorMessage(const std::exception& error);
// For a thrown value that is no exception at all.
QString UnknownErrorMessage();

// The hint at an edit or a grid cell that was given a date the calendar does not have
// (32.13.2027, 29.02.2027): «Даты «…» нет в календаре. Введите её в виде 01.06.2027».
QString NoSuchDateHint(const QString& typed);

// Told once when a schedule is opened, in one message: each deputy list that is no list of
// numbers, by its row and text, and that those lists are left out of the check; then each date
// that names no day of the calendar, by row, period and text, and that it is kept as the file
// holds it. Empty when there is neither.
QString OpeningProblemsMessage(const std::vector<core::UnreadableDeputyList>& lists,
                               const std::vector<core::MissingDate>& dates);

}  // namespace platform
