/*
 * Carries out the four windowless commands and turns their outcome into an exit status. Each run
 * first has interrupted saves of its input files put right, then works inside Guarded, which turns
 * a thrown error into a message and kExitFailure. The work itself reads the plan, collects its
 * problems and, except for the check, writes a document. RunCheck prints the problems on `out`,
 * since they are its result; the other runs keep `out` for the line naming the written document
 * and send problems to `err`.
 */
#include "report/CommandLineRun.h"

#include <exception>
#include <new>
#include <ostream>

#include "core/Clock.h"
#include "core/Errors.h"
#include "fileio/SaveBackup.h"
#include "report/NoticeList.h"
#include "report/NoticeText.h"
#include "report/NoticesPdf.h"
#include "report/PlanRequest.h"
#include "report/ShownString.h"
#include "report/T6aExport.h"
#include "report/T6aForm.h"
#include "report/T7Export.h"
#include "report/YearPlan.h"

namespace report {

namespace {

// The caller picks the stream, so one list can be a result or a warning. An empty list prints
// nothing and only flushes.
void PrintProblems(const Problems& problems, std::ostream& stream) {
    for (const Problem& problem : problems) {
        stream << ProblemLine(problem).toStdString() << '\n';
    }
    stream.flush();
}

// A message from a file error names paths the user gave: shown with visible escapes too.
void PrintError(std::ostream& err, const QString& message) {
    // Escapes are made visible first, so kProblemLineLimit is applied to the longer, escaped text.
    err << ShownString(WithVisibleEscapes(message), kProblemLineLimit).toStdString() << '\n';
    err.flush();
}

// A save in place of a schedule stopped half-way is put right before the file is read, and said.
void PutRightInterruptedSaves(const QStringList& files, std::ostream& err) {
    for (const QString& file : files) {
        // The answer may hold several lines; each is printed as an error line of its own, and an
        // empty answer prints nothing.
        const QString done = fileio::RecoverInterruptedSave(file);
        for (const QString& line : done.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            PrintError(err, line);
        }
    }
}

// Returns what `run` returns, or kExitFailure after an exception. The handlers go from special to
// general: std::bad_alloc is a std::exception, so behind the general handler its own message would
// never be reached.
template <typename Run>
int Guarded(std::ostream& err, Run run) {
    try {
        return run();
    } catch (const core::FileError& error) {
        PrintError(err, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        PrintError(err, QStringLiteral("Не хватает памяти: работа прервана"));
    } catch (const std::exception& error) {
        PrintError(err, QStringLiteral("Внутренняя ошибка: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        PrintError(err, QStringLiteral("Внутренняя ошибка: работа прервана"));
    }
    return kExitFailure;
}

}  // namespace

int RunCheck(const ReportRequest& request, std::ostream& out, std::ostream& err) {
    PutRightInterruptedSaves(request.files, err);
    return Guarded(err, [&] {
        const CheckedPlan checked = CheckRequest(request);
        PrintProblems(checked.problems, out);
        return checked.problems.empty() ? kExitClean : kExitProblems;
    });
}

int RunExport(const ReportRequest& request, std::ostream& out, std::ostream& err) {
    PutRightInterruptedSaves(request.files, err);
    return Guarded(err, [&] {
        const CheckedPlan checked = CheckRequest(request);
        // Writing comes before both lists are printed. If ExportT7 throws, neither list appears,
        // only the message from Guarded, and the line on `out` is not reached.
        const Problems written = ExportT7(*checked.plan, request.header, checked.problems, request.output);
        PrintProblems(checked.problems, err);
        PrintProblems(written, err);
        out << "Записан график отпусков "
            << QStringLiteral("«%1»").arg(WithVisibleEscapes(request.output)).toStdString() << '\n';
        out.flush();
        return checked.problems.empty() && written.empty() ? kExitClean : kExitProblems;
    });
}

int RunNotices(const ReportRequest& request, const DateRange& range, std::ostream& out, std::ostream& err) {
    PutRightInterruptedSaves(request.files, err);
    return Guarded(err, [&] {
        const std::unique_ptr<YearPlan> plan = ReadPlan(request);
        // An empty date field, or one that names no day, gives nullopt and so today. The same day
        // decides which notices are late and is handed to the PDF writer, so the two cannot
        // disagree.
        const std::chrono::year_month_day given = DayOfField(request.header.documentDate).value_or(core::Today());
        const NoticeList notices(*plan, range, given);
        PrintProblems(notices.Refused(), err);
        PrintProblems(notices.Notes(), err);
        // Without a notice no document is begun. The message depends on the refusals: none means
        // that no vacation starts in the range, some means that vacations were found but none
        // could get a notice.
        if (notices.Notices().empty()) {
            PrintError(
                err,
                notices.Refused().empty()
                    ? QStringLiteral("Уведомления не записаны: %1 не начинается ни один отпуск").arg(RangeText(range))
                    : QStringLiteral("Уведомления не записаны: ни одному отпуску, который начинается %1, уведомление "
                                     "составить нельзя")
                          .arg(RangeText(range)));
            return kExitFailure;
        }
        PrintProblems(notices.Late(), err);
        WriteNoticesPdf(notices.Notices(), request.header, NoticesTitle(range), {request.firstNumber, given},
                        request.output);
        out << QStringLiteral("Записаны уведомления о начале отпуска (%1) «%2»")
                   .arg(notices.Notices().size())
                   .arg(WithVisibleEscapes(request.output))
                   .toStdString()
            << '\n';
        out.flush();
        // Notes do not count here: a notice lacking, say, a personnel number still gives
        // kExitClean, while one refused or late vacation gives kExitProblems.
        return notices.Refused().empty() && notices.Late().empty() ? kExitClean : kExitProblems;
    });
}

int RunOrder(const ReportRequest& request, const DateRange& range, std::ostream& out, std::ostream& err) {
    PutRightInterruptedSaves(request.files, err);
    return Guarded(err, [&] {
        const std::unique_ptr<YearPlan> plan = ReadPlan(request);
        const T6aForm form(*plan, range, request.header);
        PrintProblems(form.Problems(), err);
        // The form's problems are already printed at this point, so this message only sums up.
        // ExportT6a is not reached for an order without lines.
        if (form.Lines().empty()) {
            PrintError(err,
                       form.Problems().empty()
                           ? QStringLiteral("Приказ не записан: %1 не начинается ни один отпуск").arg(RangeText(range))
                           : QStringLiteral("Приказ не записан: ни один отпуск, который начинается %1, в приказ "
                                            "включить нельзя")
                                 .arg(RangeText(range)));
            return kExitFailure;
        }
        const Problems written = ExportT6a(form, request.output);
        PrintProblems(written, err);
        out << QStringLiteral("Записан приказ о предоставлении отпуска (%1 стр. таблицы) «%2»")
                   .arg(form.Lines().size())
                   .arg(WithVisibleEscapes(request.output))
                   .toStdString()
            << '\n';
        out.flush();
        // What the form left out and what the export reported weigh the same: either gives
        // kExitProblems although the order was written.
        return form.Problems().empty() && written.empty() ? kExitClean : kExitProblems;
    });
}

}  // namespace report
