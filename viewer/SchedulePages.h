#pragma once
// The printed vacation schedule's pages: a title, then a table of employees with their periods, day
// counts and year timelines, split into pages with the column headers repeated on each page.
#include <QString>

#include "viewer/PrintRows.h"

class QPagedPaintDevice;
class QPrinter;

namespace viewer {

class SchedulePages {
public:
    SchedulePages(QString title, PrintRows list, int year);

    // A4 landscape with even margins: the table is wide.
    static void setUpPage(QPagedPaintDevice& device);
    // Paints every page onto a device whose page is already set up; returns the page count.
    // Throws ViewerError when the device cannot be painted on.
    int paint(QPagedPaintDevice& device) const;
    // Writes a PDF to `path` through a temporary file, so a failed save leaves an older file as
    // it was. Throws ViewerError naming the file and the reason.
    void savePdf(const QString& path) const;
    // Sends the pages to a printer chosen by the user.
    void print(QPrinter& printer) const;

    const QString& title() const { return title_; }
    const PrintRows& list() const { return list_; }
    int year() const { return year_; }

private:
    QString title_;
    PrintRows list_;
    int year_;
};

}  // namespace viewer
