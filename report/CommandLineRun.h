#pragma once
// The runs of the command line that need no window: --check prints the problems of the plan,
// --export writes form T-7 and tells the problems on the error stream, --notices writes the
// notices of the vacations starting within a range, --order the order T-6a for them. Nothing thrown leaves them:
// anything unexpected is exit status 2 with a message.
#include <iosfwd>

#include "report/ReportRequest.h"

namespace report {
struct DateRange;
}

namespace report {

inline constexpr int kExitClean = 0;     // no problem (and the document written)
inline constexpr int kExitProblems = 1;  // problems found (the document written all the same)
inline constexpr int kExitFailure = 2;   // a file that cannot be read, nothing written

// One line per problem on `out`; 0 without problems, 1 with, 2 when a file cannot be read or
// holds no schedule.
int RunCheck(const ReportRequest& request, std::ostream& out, std::ostream& err);

// The problems on `err`, then «Записан график отпусков «…»» on `out`; 0 without problems, 1
// with (the document written all the same), 2 when nothing could be written. A PDF needs a
// QGuiApplication.
int RunExport(const ReportRequest& request, std::ostream& out, std::ostream& err);

// The periods in `range` that get no notice, what the notices lack and every notice given less
// than two weeks before its vacation on `err`, then «Записаны уведомления …» on `out`; 0 when
// every period in the range got its notice in time, 1 when some did not or came late (the others
// written all the same), 2 when nothing could be written: a file that cannot be read, no notice
// to write, a document that cannot be saved. The notices bear the header's document date (today
// when it is empty) and are numbered from the request's first number. Needs a QGuiApplication.
int RunNotices(const ReportRequest& request, const DateRange& range, std::ostream& out, std::ostream& err);

// The order T-6a for the vacations starting in `range`: what it leaves out on `err`, then
// «Записан приказ …» on `out`; 0 when every vacation of the range is in it, 1 when some could
// not be (the order written all the same), 2 when nothing could be written. A PDF needs a
// QGuiApplication.
int RunOrder(const ReportRequest& request, const DateRange& range, std::ostream& out, std::ostream& err);

}  // namespace report
