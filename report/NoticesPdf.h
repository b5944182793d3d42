#pragma once
// Notices of the vacation start as one PDF: A4 portrait, two notices a page with a cut line
// between them, fonts embedded. A notice never goes over two pages: one whose texts are too
// long for half a page is drawn smaller. Needs a QGuiApplication.
#include <chrono>
#include <vector>

#include <QByteArray>
#include <QString>

#include "report/DocumentHeader.h"

namespace report {

struct VacationNotice;

// The numbers and the date the notices bear: numbered in their order from `firstNumber`.
struct NoticeIssue {
    int firstNumber = 1;
    std::chrono::year_month_day date;
};

// The organisation and the personnel head's position and name come from `header`; `title` is
// the document's title in its properties. Each notice names its employee in the dative.
QByteArray RenderNoticesPdf(const std::vector<VacationNotice>& notices, const DocumentHeader& header,
                            const QString& title, const NoticeIssue& issue);

// Writes the document to `path`, replacing a file there only once the new one is complete.
// Throws core::FileError (path and reason, Russian) when it cannot be written.
void WriteNoticesPdf(const std::vector<VacationNotice>& notices, const DocumentHeader& header, const QString& title,
                     const NoticeIssue& issue, const QString& path);

}  // namespace report
