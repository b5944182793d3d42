#pragma once
// What a report is asked for, from the command line or the export dialog alike: the schedule
// files, the staff list, the year, the norm, the header fields and where the document goes.
#include <QString>
#include <QStringList>

#include "report/DocumentHeader.h"
#include "report/VacationDays.h"

namespace report {

struct ReportRequest {
    QStringList files;            // schedule files, in the order given
    QString staffList;            // empty: no staff list
    int year = 0;                 // 0: the year most periods start in
    int norm = kDefaultNormDays;  // the entitlement of an employee the staff list gives none
    QString department;           // the unit of every employee the staff list gives none (one file only)
    DocumentHeader header;
    QString output;  // the document, .pdf or .xlsx
};

}  // namespace report
