#pragma once
// The page of every PDF the program writes: A4 with the margins of its kind of document, drawn
// on in millimetres from the printable area's top left corner at the PDF's resolution.
#include <QPageLayout>

class QPdfWriter;

namespace report {

inline constexpr int kPdfResolution = 300;  // dots per inch of the PDF's drawing
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kA4ShortSideMm = 210;
inline constexpr double kA4LongSideMm = 297;

// An A4 page with the same margin left and right, and the same at the top and the bottom.
struct PdfPage {
    QPageLayout::Orientation orientation;
    double sideMarginMm;
    double topMarginMm;

    constexpr double PaperWidthMm() const {
        return orientation == QPageLayout::Landscape ? kA4LongSideMm : kA4ShortSideMm;
    }
    constexpr double PaperHeightMm() const {
        return orientation == QPageLayout::Landscape ? kA4ShortSideMm : kA4LongSideMm;
    }
    // The printable area: what a document draws on.
    constexpr double WidthMm() const { return PaperWidthMm() - 2 * sideMarginMm; }
    constexpr double HeightMm() const { return PaperHeightMm() - 2 * topMarginMm; }
};

// The forms T-7 and T-6a: their tables are wide.
inline constexpr PdfPage kFormPage{QPageLayout::Landscape, 10, 10};

// Gives `writer` the page and the resolution the drawing is measured in.
void SetUpPdfPage(QPdfWriter& writer, const PdfPage& page);

// Millimetres on the page as the writer's dots, and back.
double PdfPx(double mm);
double PdfMm(double px);

}  // namespace report
