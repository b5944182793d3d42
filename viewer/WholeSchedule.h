#pragma once
// The whole schedule the main program leaves beside the print list: read, it pairs every
// period as the table holds it (an empty end stays empty), and adds the main window's day
// counts, the days counted as vacation and the deputy conflicts.
#include <optional>

#include <QString>

#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "viewer/PrintRows.h"

namespace viewer {

class WholeSchedule {
public:
    // The schedule file in `folder`, written with the print list `listName` beside it; nullopt
    // when it is missing, cannot be read, or is older than the list (left by an earlier print),
    // and the print list alone is shown then.
    static std::optional<PrintRows> readFrom(const QString& folder, const QString& listName);
    // The rows of a schedule, as readFrom() makes them.
    static PrintRows fromTable(const core::ScheduleTable& table);

private:
    static PrintRows fromLines(const core::ScheduleLines& lines);
};

}  // namespace viewer
