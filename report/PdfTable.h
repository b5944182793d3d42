#pragma once
// A form's table laid out over the PDF's pages: its header (cells spanning columns and rows, and
// a row of column numbers) on every page; the columns' widths fitted, page by page, to the texts
// on that page (a column of long texts wide, an empty one narrow, columns filled in by hand at
// their width); rows as tall as their wrapped text, nothing cut: a row that does not fit the
// room left moves to the next page, one taller than a page goes on over as many as it needs, a
// group of rows (one employee's) stays on one page when it fits on one, and the room the
// footer needs stays under the last row.
#include <functional>
#include <vector>

#include <QString>

#include "report/PdfPainter.h"

namespace report {

struct PdfColumn {
    double minMm = 10;   // never narrower
    double maxMm = 60;   // never wider than that for its texts (it may get a share of spare room)
    bool fitted = true;  // the width follows the page's texts; otherwise it stays at minMm
    bool spare = false;  // takes a share of the room the others leave
    double points = 8;
    Qt::Alignment align = Qt::AlignHCenter;
};

struct PdfHeaderCell {
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int rows = 1;
    QString text;
};

class PdfTable {
public:
    using CellText = std::function<const QString&(int row, int column)>;
    using GroupOf = std::function<int(int row)>;

    PdfTable(PdfPainter& painter, std::vector<PdfColumn> columns, std::vector<PdfHeaderCell> header, int headerRows,
             double pageWidthMm, double pageHeightMm);

    // Places rows [0, count) from `top` of the current page on; `footerMm` stays free under the
    // last row. Returns the y under the last row (on the last page).
    double Flow(int count, const CellText& cell, const GroupOf& group, double top, double footerMm);

    // The column widths of the last page laid out (for tests and the footer).
    const std::vector<double>& Widths() const { return widths_; }

private:
    struct Prepared;

    std::vector<double> FitWidths(int from, int to, const CellText& cell);
    double HeaderHeight();
    void DrawHeader(double y);
    Prepared Prepare(int row, const CellText& cell);
    double X(int column) const;
    double Span(int first, int last) const;

    PdfPainter& p_;
    std::vector<PdfColumn> columns_;
    std::vector<PdfHeaderCell> header_;
    int headerRows_;
    double pageWidthMm_;
    double pageHeightMm_;
    std::vector<double> widths_;
    std::vector<double> headerRowHeights_;
};

}  // namespace report
