/*
 * Sets a writer to A4 at a fixed resolution and converts lengths between millimetres and its dots:
 * at 300 dots per inch 25.4 mm is 300 dots.
 */
#include "report/PdfPage.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>

namespace report {

void SetUpPdfPage(QPdfWriter& writer, const PdfPage& page) {
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), page.orientation,
        QMarginsF(page.sideMarginMm, page.topMarginMm, page.sideMarginMm, page.topMarginMm), QPageLayout::Millimeter));
}

double PdfPx(double mm) { return mm * kPdfResolution / kMmPerInch; }

double PdfMm(double px) { return px * kMmPerInch / kPdfResolution; }

}  // namespace report
