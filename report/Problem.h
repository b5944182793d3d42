#pragma once
// One problem the checks found, named as the user finds it: the file, the line in it and the
// employee. The checks' list goes beside the form (the dialog, a sheet of its own, --check),
// never onto it.
#include <vector>

#include <QString>

namespace report {

inline constexpr qsizetype kProblemLineLimit = 1000;  // characters of one printed problem

struct Problem {
    QString file;      // as the user named it; empty for the document's own fields
    int row = 0;       // the line of the file (a schedule row, a staff list line); 0 for none
    QString employee;  // empty when no one employee is concerned
    QString text;      // what is wrong, in Russian
    bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

// «file», строка N, employee: text — at most kProblemLineLimit characters, control
// characters shown as escapes, no line breaks.
QString ProblemLine(const Problem& problem);

}  // namespace report
