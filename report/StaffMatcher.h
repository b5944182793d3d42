#pragma once
// Which staff list line is which schedule employee, by the name: case does not matter, «ё» is
// «е», runs of spaces count as one. A name with initials («Иванов С. П.») also matches the full
// name it abbreviates («Иванов Сергей Петрович»): a staff line with initials when exactly one
// schedule employee (not matched by the full name already) fits it, a schedule name with
// initials when exactly one staff line fits it. Where several lines fit a name (namesakes), the
// one in the unit the employee's schedule stands for is taken.
#include <vector>

#include <QString>

#include "report/StaffList.h"

namespace report {

enum class StaffMatchKind { Found, Missing, Ambiguous };

struct StaffMatch {
    StaffMatchKind kind = StaffMatchKind::Missing;
    int index = -1;               // into StaffList::Lines() when Found
    std::vector<int> candidates;  // the lines of the file that fit when Ambiguous
    bool operator==(const StaffMatch&) const = default;
};

class StaffMatcher {
public:
    explicit StaffMatcher(const StaffList& staff) : staff_(staff) {}

    // One match per name, in the order given; the names are those of every employee in the
    // schedules together, since a staff line with initials must fit exactly one of them.
    // `units` (empty, or one per name) tell the unit each name's schedule stands for.
    std::vector<StaffMatch> Match(const std::vector<QString>& names, const std::vector<QString>& units = {}) const;

private:
    const StaffList& staff_;
};

// A name made comparable: lower case, «ё» as «е», each run of spaces one space, no spaces at
// the ends.
QString NameKey(const QString& name);

}  // namespace report
