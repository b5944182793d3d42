#pragma once
// What a report is asked for, from the command line or a dialog alike: the schedule files with
// the unit each stands for, the staff list, the year, the norm, the header fields and where the
// document goes.
#include <QHash>
#include <QString>
#include <QStringList>

#include "report/DocumentHeader.h"
#include "report/VacationDays.h"

namespace report {

struct ReportRequest {
    QStringList files;            // schedule files, in the order given
    QString staffList;            // empty: no staff list
    int year = 0;                 // 0: the year most periods start in
    int norm = kDefaultNormDays;  // the basic vacation of an employee the staff list gives none
    // The structural unit a schedule stands for, by its path as written in `files` (a schedule
    // in memory by its own path): the unit of those of its employees the staff list gives none,
    // and the one its namesakes are told apart by. A schedule without one takes its file's name.
    QHash<QString, QString> units;
    DocumentHeader header;  // the notices' date and the order's number and date among them
    int firstNumber = 1;    // the notices' numbers run from it
    QString output;         // the document, .pdf or .xlsx
};

}  // namespace report
