/*
 * Lays the schedule out on pages and paints them to a PDF or a printer. paint() builds a Layout,
 * which measures the texts on the target device and fixes the column edges; paginate() spreads the
 * rows over pages by its row heights, and PagePainter draws by the same measures. What is drawn in
 * a row and what rowHeight() counts must therefore change together. The list's wholeSchedule()
 * picks one of two forms: one line per period, or a grid of periods with counts, two totals and
 * conflicts.
 */
#include "viewer/SchedulePages.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>

#include "core/Errors.h"
#include "fileio/FileStore.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"
#include "viewer/YearTimeline.h"

namespace viewer {

namespace {

// The order is the order on the page and also indexes the widths, edges and captions. kTimeline
// has to stay the last real column, because its value is used as the number of text columns.
enum Column { kNumber, kName, kPeriods, kDays, kTotal, kTimeline, kColumnCount };

struct Fonts {
    QFont title;
    QFont subtitle;
    QFont header;
    QFont body;
    QFont bodyBold;
    QFont month;
    QFont footer;
    QFont conflict;
    QFont grid;
    QFont gridBold;
};

QFont printFont(double points, bool bold = false) {
    // If the family is not installed, the style hint makes Qt look for another sans-serif font.
    QFont font(QString::fromLatin1(kPrintFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

Fonts makeFonts() {
    // The values are matched to the fields of Fonts by position, so both lists must keep the same
    // order.
    return Fonts{printFont(kTitlePt, true), printFont(kSubtitlePt),  printFont(kHeaderPt, true), printFont(kBodyPt),
                 printFont(kBodyPt, true),  printFont(kMonthPt),     printFont(kFooterPt),       printFont(kConflictPt),
                 printFont(kGridPt),        printFont(kGridPt, true)};
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QString periodCountsText(const VacationPeriod& period) {
    // A count that is missing prints as 0 here, while dayCountText() prints kNoCount for a period
    // without a day count.
    return text(kPeriodCounts).arg(period.shownDays().value_or(0)).arg(period.countedDays().value_or(0));
}

QString dayCountText(const VacationPeriod& period) {
    const auto days = period.days();
    return days ? QString::number(*days) : text(kNoCount);
}

// Sizes of one document on one device, in device pixels.
class Layout {
public:
    // Measuring against the device itself is what makes the sizes hold on paper: at 254 dpi a
    // millimetre is 10 pixels, at 508 dpi it is 20, and the font metrics scale likewise.
    Layout(const PrintRows& list, int year, QPaintDevice& device, const Fonts& fonts)
        : grid(list.wholeSchedule()),
          year(year),
          mm(device.logicalDpiX() / kMmPerInch),
          width(device.width()),
          height(device.height()),
          pad((grid ? kGridPaddingMm : kCellPaddingMm) * mm),
          body(fonts.body, &device),
          bodyBold(fonts.bodyBold, &device),
          header(fonts.header, &device),
          conflict(fonts.conflict, &device),
          gridText(fonts.grid, &device),
          gridBoldText(fonts.gridBold, &device),
          lineHeight(body.lineSpacing()),
          gridLineHeight(gridText.lineSpacing()),
          timelineHeight(kTimelineMinHeightMm * mm) {
        const QFontMetricsF title(fonts.title, &device);
        const QFontMetricsF subtitle(fonts.subtitle, &device);
        tableTop = title.lineSpacing() + subtitle.lineSpacing() + kHeaderGapMm * mm;
        // Rows end here; the strip below belongs to the footer.
        tableBottom = height - kFooterHeightMm * mm;
        headerHeight = header.lineSpacing() + 2.0 * pad;
        // Has to come after the initialisers, since it uses the padding, the page width and the
        // font metrics.
        placeColumns(list);
    }

    // Needs the columns placed, because the name wraps to its column's width. In the plain form,
    // with a name of 80, three periods of 40 each, a timeline of 50 and a padding of 10, the row
    // is 120 + 20 = 140 high.
    double rowHeight(const PrintRows::Row& row) const {
        const double nameHeight =
            body.boundingRect(QRectF(0, 0, columnWidth(kName) - 2.0 * pad, 1e6), Qt::TextWordWrap, row.name).height();
        if (grid) {
            return std::max(nameHeight, upperHeight(row)) + conflictsHeight(row) + 2.0 * pad;
        }
        // A row without periods still takes one line.
        const double periodsHeight = static_cast<double>(std::max<qsizetype>(1, row.periods.size())) * lineHeight;
        return std::max({nameHeight, periodsHeight, timelineHeight}) + 2.0 * pad;
    }

    // With the whole schedule: the periods in a grid of `perLine` columns, the two totals, and
    // under them the conflicts, as wide as the row.
    qsizetype gridLines(const PrintRows::Row& row) const {
        // Division rounded up: 7 periods at 3 to a line give (7 + 2) / 3 = 3 lines, and no periods
        // count as one line.
        return std::max<qsizetype>(1, (row.periods.size() + perLine - 1) / perLine);
    }
    // The part of a grid row above the conflicts: as high as the tallest of the period lines, the
    // two totals, the timeline and the wrapped name.
    double upperHeight(const PrintRows::Row& row) const {
        const double totals = 2.0 * lineHeight;  // the main window's total over the counted one
        const double name =
            body.boundingRect(QRectF(0, 0, columnWidth(kName) - 2.0 * pad, 1e6), Qt::TextWordWrap, row.name).height();
        return std::max({static_cast<double>(gridLines(row)) * gridLineHeight, totals, timelineHeight, name});
    }
    QRectF conflictsRect(double top, const PrintRows::Row& row) const {
        const double left = edges[kNumber] + pad;
        // Starts right under the upper part and ends one padding above the row's lower edge, as
        // rowHeight() adds the same heights and two paddings.
        return QRectF(left, top + pad + upperHeight(row), width - left - pad, conflictsHeight(row));
    }
    double conflictsHeight(const PrintRows::Row& row) const {
        if (row.conflicts.isEmpty()) {
            return 0.0;
        }
        const double left = edges[kNumber] + pad;
        // The width must equal that of conflictsRect(), or the text would wrap into a different
        // number of lines than the row has room for.
        return conflict.boundingRect(QRectF(0, 0, width - left - pad, 1e6), Qt::TextWordWrap, row.conflicts).height();
    }

    double columnLeft(int column) const { return edges[column]; }
    // The edges array has one entry more than there are columns, so the last column has a right
    // edge too.
    double columnWidth(int column) const { return edges[column + 1] - edges[column]; }
    QRectF cell(int column, double top, double cellHeight) const {
        return QRectF(edges[column] + pad, top + pad, columnWidth(column) - 2.0 * pad, cellHeight - 2.0 * pad);
    }
    QRectF timelineRect(double top, double cellHeight) const {
        // Level with the first text line, however many lines the row holds.
        const QRectF inner = cell(kTimeline, top, cellHeight);
        // With a line height of 40, a padding of 5 and a timeline of 30, the first line is 50 high
        // and the strip starts 10 below the row's top. A timeline higher than that line starts at
        // the top itself.
        const double firstLine = std::min(cellHeight, lineHeight + 2.0 * pad);
        const double offset = std::max(0.0, (firstLine - timelineHeight) / 2.0);
        return QRectF(inner.left(), top + offset, inner.width(), timelineHeight);
    }

    // Members are initialised in the order they are declared, and later ones use earlier ones: the
    // padding needs the form and the millimetre, the line heights need their metrics. Keep that
    // order when adding fields.
    const bool grid;
    const int year;
    const double mm;
    const double width;
    const double height;
    const double pad;
    const QFontMetricsF body;
    const QFontMetricsF bodyBold;
    const QFontMetricsF header;
    const QFontMetricsF conflict;
    const QFontMetricsF gridText;
    const QFontMetricsF gridBoldText;
    const double lineHeight;
    const double gridLineHeight;
    const double timelineHeight;
    double tableTop = 0.0;
    double tableBottom = 0.0;
    double headerHeight = 0.0;
    double datesWidth = 0.0;   // the widest dates of a period in the grid
    double periodWidth = 0.0;  // one period of the grid with its counts and the gap after it
    // Used as a divisor, so it must never drop below 1; the clamp in placeGrid() keeps it there.
    qsizetype perLine = 1;

private:
    // Measures the widest text of each kind over the whole list, not page by page, so the columns
    // stand at the same places on every page.
    void placeColumns(const PrintRows& list) {
        double widest = 0.0;
        double widestName = 0.0;
        double widestNumber =
            std::max(header.horizontalAdvance(text(kColumnNumber)), body.horizontalAdvance(text(kWidestNumber)));
        for (const PrintRows::Row& row : list.rows()) {
            widestName = std::max(widestName, body.horizontalAdvance(row.name));
            widestNumber = std::max(widestNumber, body.horizontalAdvance(row.shownNumber()));
            for (const VacationPeriod& period : row.periods) {
                widest = std::max(widest, body.horizontalAdvance(period.describe()));
            }
        }
        std::array<double, kColumnCount> widths{};
        if (grid) {
            placeGrid(list, widestName, widestNumber, widths);
            return;
        }
        // A long number may not take more than its share of the page; the share is taken before
        // the padding is added.
        widths[kNumber] = std::min(widestNumber, kNumberMaxShare * width) + 2.0 * pad;
        widths[kDays] =
            std::max(header.horizontalAdvance(text(kColumnDays)), body.horizontalAdvance(text(kWidestDays))) +
            2.0 * pad;
        widths[kTotal] =
            std::max(header.horizontalAdvance(text(kColumnTotal)), bodyBold.horizontalAdvance(text(kWidestTotal))) +
            2.0 * pad;
        // std::clamp needs its lower bound to be no greater than the upper one, so the caption has
        // to fit into the column's largest share.
        widths[kPeriods] =
            std::clamp(widest, header.horizontalAdvance(text(kColumnPeriods)), kPeriodsMaxShare * width) + 2.0 * pad;
        widths[kName] = std::clamp(widestName + 2.0 * pad, kNameMinShare * width, kNameMaxShare * width);
        const double fixed = widths[kNumber] + widths[kDays] + widths[kTotal] + widths[kPeriods];
        // The name gives way so that the timeline keeps its least share, but not below its own
        // floor. For example, with a width of 1000, a timeline share of 0.3 and 450 taken by the
        // other columns, a name that wants 300 gets 1000 * 0.7 - 450 = 250.
        widths[kName] =
            std::max(kNameFloorShare * width, std::min(widths[kName], width * (1.0 - kTimelineMinShare) - fixed));
        // The timeline takes what is left; if the floor of the name has used up the page, it gets
        // no width rather than a negative one.
        widths[kTimeline] = std::max(0.0, width - fixed - widths[kName]);
        placeEdges(widths);
    }

    // Besides the widths it sets datesWidth, periodWidth and perLine, which gridLines() and
    // paintGridRow() rely on.
    void placeGrid(const PrintRows& list, double widestName, double widestNumber,
                   std::array<double, kColumnCount>& widths) {
        double widestCounts = 0.0;
        // Starts at 1 so that the clamp of perLine has valid bounds even for a list without
        // periods.
        qsizetype most = 1;
        for (const PrintRows::Row& row : list.rows()) {
            most = std::max(most, row.periods.size());
            for (const VacationPeriod& period : row.periods) {
                // Measured in bold because the dates of a clashing period are printed in bold; the
                // plain ones use the same column.
                datesWidth = std::max(datesWidth, gridBoldText.horizontalAdvance(period.shortText(year)));
                widestCounts = std::max(widestCounts, gridText.horizontalAdvance(periodCountsText(period)));
            }
        }
        const double gap = kPeriodGapMm * mm;
        periodWidth = datesWidth + gap + widestCounts + gap;
        widths[kNumber] = std::min(widestNumber, kNumberMaxShare * width) + 2.0 * pad;
        // The grid prints the counts beside the dates, so the days column is closed; paintHeader()
        // leaves out its caption.
        widths[kDays] = 0.0;
        widths[kTotal] = std::max(header.horizontalAdvance(text(kColumnTotal)),
                                  body.horizontalAdvance(text(kCountedTotal).arg(text(kWidestTotal)))) +
                         2.0 * pad;
        const double gridRoom = kGridMaxShare * width - 2.0 * pad;
        // As many periods as fit, but no more than the longest row has: room for 1000 at 300 each
        // gives 3, or 2 if no row has more than two. A period wider than the room still gets its
        // line.
        perLine = std::clamp<qsizetype>(static_cast<qsizetype>(gridRoom / periodWidth), 1, most);
        widths[kPeriods] = std::max(static_cast<double>(perLine) * periodWidth,
                                    header.horizontalAdvance(text(kColumnPeriodsCounted))) +
                           2.0 * pad;
        widths[kName] = std::clamp(widestName + 2.0 * pad, kNameMinShare * width, kNameMaxShare * width);
        const double fixed = widths[kNumber] + widths[kTotal] + widths[kPeriods];
        // The same bargain between name and timeline as in placeColumns(), with the grid's own
        // least share for the timeline.
        widths[kName] =
            std::max(kNameFloorShare * width, std::min(widths[kName], width * (1.0 - kGridTimelineMinShare) - fixed));
        widths[kTimeline] = std::max(0.0, width - fixed - widths[kName]);
        placeEdges(widths);
    }

    void placeEdges(const std::array<double, kColumnCount>& widths) {
        edges[0] = 0.0;
        for (int column = 0; column < kColumnCount; ++column) {
            // A running sum: widths of 50 and 200 give the edges 0, 50 and 250, and a column of
            // width 0 has both its edges at one place.
            edges[column + 1] = edges[column] + widths[column];
        }
    }

    std::array<double, kColumnCount + 1> edges{};
};

// Holds indexes into the whole list, not copies of rows, so a page is valid only with the list it
// was made from.
struct Page {
    QList<qsizetype> rows;
};

QList<Page> paginate(const PrintRows& list, const Layout& layout) {
    // There is one page from the start, so an empty list still prints its title, header and
    // notice.
    QList<Page> pages(1);
    // The header is repeated on each page, so its height is taken off every time. With room for
    // 500, three rows of 200 go two on the first page and one on the second.
    const double room = layout.tableBottom - layout.tableTop - layout.headerHeight;
    double used = 0.0;
    for (qsizetype i = 0; i < list.rows().size(); ++i) {
        const double rowHeight = layout.rowHeight(list.rows().at(i));
        // A row taller than a whole page still gets a page of its own.
        if (used + rowHeight > room && !pages.last().rows.isEmpty()) {
            pages.append(Page{});
            used = 0.0;
        }
        pages.last().rows.append(i);
        used += rowHeight;
    }
    return pages;
}

// Keeps references only, so the painter, pages, layout and fonts must outlive it. The painter must
// already be active, as paintTitle() asks it for its device.
class PagePainter {
public:
    PagePainter(QPainter& painter, const SchedulePages& pages, const Layout& layout, const Fonts& fonts)
        : painter_(painter), pages_(pages), layout_(layout), fonts_(fonts) {}

    // y moves down the page as each part is painted and ends as the table's lower edge. The grid
    // is drawn after the rows because their background fills would cover its lines.
    void paint(const Page& page, int pageNumber, int pageCount) {
        paintTitle();
        double y = layout_.tableTop;
        paintHeader(y);
        y += layout_.headerHeight;
        const auto& rows = pages_.list().rows();
        if (rows.isEmpty()) {
            const double emptyHeight = layout_.lineHeight + 2.0 * layout_.pad;
            painter_.setFont(fonts_.body);
            painter_.setPen(kMutedText);
            painter_.drawText(QRectF(layout_.pad, y, layout_.width - 2.0 * layout_.pad, emptyHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, text(kEmptyList));
            y += emptyHeight;
        }
        for (const qsizetype index : page.rows) {
            // The same call that paginate() made, so the rows fill just the space that was
            // reckoned for the page.
            const double rowHeight = layout_.rowHeight(rows.at(index));
            paintRow(rows.at(index), index, y, rowHeight);
            y += rowHeight;
        }
        paintGrid(layout_.tableTop, y);
        paintFooter(pageNumber, pageCount);
    }

private:
    void paintTitle() {
        const QFontMetricsF title(fonts_.title, painter_.device());
        painter_.setPen(Qt::black);
        painter_.setFont(fonts_.title);
        painter_.drawText(QRectF(0, 0, layout_.width, title.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                          pages_.title());
        // The counts cover the whole list, not the rows of this page.
        const QString summary = text(kYearCaption).arg(pages_.year()) + QStringLiteral(".   ") +
                                text(kSummaryLine).arg(pages_.list().rows().size()).arg(pages_.list().totalDays());
        painter_.setFont(fonts_.subtitle);
        painter_.setPen(kMutedText);
        const QFontMetricsF subtitle(fonts_.subtitle, painter_.device());
        painter_.drawText(QRectF(0, title.lineSpacing(), layout_.width, subtitle.lineSpacing()),
                          Qt::AlignLeft | Qt::AlignVCenter, summary);
    }

    void paintHeader(double top) {
        const double height = layout_.headerHeight;
        painter_.fillRect(QRectF(0, top, layout_.width, height), kHeaderFill);
        painter_.setPen(Qt::black);
        painter_.setFont(fonts_.header);
        const bool grid = layout_.grid;
        // One caption for each column before the timeline, in the order of Column; the timeline
        // gets the month names instead.
        const std::array<const char*, kTimeline> captions{
            kColumnNumber, kColumnName, grid ? kColumnPeriodsCounted : kColumnPeriods, kColumnDays, kColumnTotal};
        for (int column = 0; column < kTimeline; ++column) {
            // Skips the days column that the grid form closes; its cell would have a negative
            // width.
            if (layout_.columnWidth(column) <= 0.0) {
                continue;
            }
            const Qt::Alignment horizontal = column == kName || column == kPeriods ? Qt::AlignLeft : Qt::AlignHCenter;
            painter_.drawText(layout_.cell(column, top, height), horizontal | Qt::AlignVCenter,
                              text(captions[static_cast<std::size_t>(column)]));
        }
        const QRectF months = layout_.cell(kTimeline, top, height);
        YearTimeline::paintMonthNames(painter_, QRectF(months.left(), top, months.width(), height), pages_.year(),
                                      fonts_.header);
    }

    void paintRow(const PrintRows::Row& row, qsizetype index, double top, double height) {
        // The index counts through the whole list, so the stripes carry on from one page to the
        // next.
        if (index % 2 == 1) {
            painter_.fillRect(QRectF(0, top, layout_.width, height), kZebraFill);
        }
        painter_.setPen(Qt::black);
        painter_.setFont(fonts_.body);
        painter_.drawText(layout_.cell(kNumber, top, height), Qt::AlignHCenter | Qt::AlignTop, row.shownNumber());
        painter_.drawText(layout_.cell(kName, top, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.name);
        // Number and name are common to both forms; the rest of a grid row, its lower line
        // included, is drawn by paintGridRow().
        if (layout_.grid) {
            paintGridRow(row, top, height);
            return;
        }
        const QRectF periods = layout_.cell(kPeriods, top, height);
        const QRectF days = layout_.cell(kDays, top, height);
        for (qsizetype i = 0; i < row.periods.size(); ++i) {
            const VacationPeriod& period = row.periods.at(i);
            // The dates and the day count of a period share this line position, which keeps them
            // level across the two columns.
            const double lineTop = periods.top() + static_cast<double>(i) * layout_.lineHeight;
            // The column's width is capped, so long dates end in an ellipsis instead of running
            // into the days.
            const QString shown = layout_.body.elidedText(period.describe(), Qt::ElideRight, periods.width());
            painter_.drawText(QRectF(periods.left(), lineTop, periods.width(), layout_.lineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, shown);
            painter_.drawText(QRectF(days.left(), lineTop, days.width(), layout_.lineHeight),
                              Qt::AlignRight | Qt::AlignVCenter, dayCountText(period));
        }
        painter_.setFont(fonts_.bodyBold);
        const QRectF total = layout_.cell(kTotal, top, height);
        painter_.drawText(QRectF(total.left(), total.top(), total.width(), layout_.lineHeight),
                          Qt::AlignRight | Qt::AlignVCenter, QString::number(row.totalDays()));
        YearTimeline::paint(painter_, layout_.timelineRect(top, height), row.periods, pages_.year(), layout_.mm);
        painter_.setPen(QPen(kGridLine, kGridPenMm * layout_.mm));
        painter_.drawLine(QPointF(0, top + height), QPointF(layout_.width, top + height));
    }

    // Each period with its own start and end, maroon where it clashes with a deputy's; its
    // counts beside it; the totals; the timeline; and the clashes named under them all.
    void paintGridRow(const PrintRows::Row& row, double top, double height) {
        const QRectF periods = layout_.cell(kPeriods, top, height);
        // Must use the same gap as periodWidth in placeGrid(), otherwise the counts would not fit
        // the space measured for them.
        const double countsLeft = layout_.datesWidth + kPeriodGapMm * layout_.mm;
        for (qsizetype i = 0; i < row.periods.size(); ++i) {
            const VacationPeriod& period = row.periods.at(i);
            // Periods fill the grid line by line: with 3 to a line, the period at index 4 stands
            // in the second column of the second line.
            const double left = periods.left() + static_cast<double>(i % layout_.perLine) * layout_.periodWidth;
            const double lineTop = periods.top() + static_cast<double>(i / layout_.perLine) * layout_.gridLineHeight;
            painter_.setFont(period.conflict() ? fonts_.gridBold : fonts_.grid);
            painter_.setPen(period.conflict() ? kConflictColour : QColor(Qt::black));
            painter_.drawText(QRectF(left, lineTop, countsLeft, layout_.gridLineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, period.shortText(pages_.year()));
            // Font and pen are set anew for the counts, which stay muted even beside a clashing
            // period.
            painter_.setFont(fonts_.grid);
            painter_.setPen(kMutedText);
            painter_.drawText(
                QRectF(left + countsLeft, lineTop, layout_.periodWidth - countsLeft, layout_.gridLineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, periodCountsText(period));
        }
        const QRectF total = layout_.cell(kTotal, top, height);
        painter_.setPen(Qt::black);
        painter_.setFont(fonts_.bodyBold);
        painter_.drawText(QRectF(total.left(), total.top(), total.width(), layout_.lineHeight),
                          Qt::AlignRight | Qt::AlignVCenter, QString::number(row.totalDays()));
        painter_.setFont(fonts_.body);
        // The second of the two lines that upperHeight() reserves for totals; a row without a
        // counted total prints 0.
        painter_.drawText(QRectF(total.left(), total.top() + layout_.lineHeight, total.width(), layout_.lineHeight),
                          Qt::AlignRight | Qt::AlignVCenter, text(kCountedTotal).arg(row.countedTotal.value_or(0)));
        YearTimeline::paint(painter_, layout_.timelineRect(top, height), row.periods, pages_.year(), layout_.mm);
        const QRectF conflicts = layout_.conflictsRect(top, row);
        if (!row.conflicts.isEmpty()) {
            painter_.setFont(fonts_.conflict);
            painter_.setPen(kConflictColour);
            painter_.drawText(conflicts, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.conflicts);
        }
        // The column lines stop where the conflicts begin.
        painter_.setPen(QPen(kGridLine, kGridPenMm * layout_.mm));
        for (int column = 1; column < kColumnCount; ++column) {
            const double x = layout_.columnLeft(column);
            // The conflicts text runs across all columns, so lines drawn to the bottom of the row
            // would cut through it.
            const double bottom = row.conflicts.isEmpty() ? top + height : conflicts.top();
            painter_.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
        painter_.drawLine(QPointF(0, top + height), QPointF(layout_.width, top + height));
    }

    void paintGrid(double top, double bottom) {
        painter_.setPen(QPen(kGridLine, kGridPenMm * layout_.mm));
        // drawRect() below would otherwise fill the frame with whatever brush the painter has and
        // cover the table.
        painter_.setBrush(Qt::NoBrush);
        // With the whole schedule each row draws its own column lines.
        const double linesBottom = layout_.grid ? top + layout_.headerHeight : bottom;
        // Starts at 1 because the left edge of the first column belongs to the outer frame.
        for (int column = 1; column < kColumnCount; ++column) {
            const double x = layout_.columnLeft(column);
            painter_.drawLine(QPointF(x, top), QPointF(x, linesBottom));
        }
        painter_.drawLine(QPointF(0, top + layout_.headerHeight), QPointF(layout_.width, top + layout_.headerHeight));
        painter_.setPen(QPen(kTimelineFrame, kFramePenMm * layout_.mm));
        // Drawn last so that the frame lies over the ends of the inner lines.
        painter_.drawRect(QRectF(0, top, layout_.width, bottom - top));
    }

    void paintFooter(int pageNumber, int pageCount) {
        painter_.setFont(fonts_.footer);
        painter_.setPen(kMutedText);
        // Uses the strip that Layout keeps free below tableBottom.
        painter_.drawText(QRectF(0, layout_.tableBottom, layout_.width, layout_.height - layout_.tableBottom),
                          Qt::AlignRight | Qt::AlignBottom, text(kPageFooter).arg(pageNumber).arg(pageCount));
    }

    QPainter& painter_;
    const SchedulePages& pages_;
    const Layout& layout_;
    const Fonts& fonts_;
};

}  // namespace

SchedulePages::SchedulePages(QString title, PrintRows list, int year)
    : title_(std::move(title)), list_(std::move(list)), year_(year) {}

// Has to run before paint(), which takes the page size from the device. print() does not call it,
// so a printer is painted with the page layout its caller gave it.
void SchedulePages::setUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                     QPageLayout::Millimeter));
}

int SchedulePages::paint(QPagedPaintDevice& device) const {
    const Fonts fonts = makeFonts();
    // Fixes all sizes from the device as it is now; its resolution and page layout must not change
    // until the last page is painted.
    const Layout layout(list_, year_, device, fonts);
    const QList<Page> pages = paginate(list_, layout);
    QPainter painter;
    // begin() fails when the device cannot be painted on, for instance when a printer cannot start
    // its job.
    if (!painter.begin(&device)) {
        throw ViewerError(QStringLiteral("Не удалось начать вывод страниц графика."));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter pagePainter(painter, *this, layout, fonts);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first page, so a new one is asked for only between pages;
        // otherwise the document would start with a blank sheet.
        if (i > 0) {
            device.newPage();
        }
        pagePainter.paint(pages.at(i), static_cast<int>(i) + 1, static_cast<int>(pages.size()));
    }
    painter.end();
    return static_cast<int>(pages.size());
}

void SchedulePages::savePdf(const QString& path) const {
    // The whole document is made first and then saved as any file of the program is: the old
    // file stays as it was unless every byte of the new one reached the disk.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Set before painting because Layout derives the millimetre and the font sizes from it.
        writer.setResolution(kPdfResolutionDpi);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("help.exe"));
        setUpPage(writer);
        paint(writer);
    }
    try {
        // The writer is gone by now, so the buffer holds the finished document. The view points
        // into that buffer, which lives until the function ends.
        fileio::SaveFileSafely(path, std::string_view(pdf.data().constData(), static_cast<std::size_t>(pdf.size())));
    } catch (const core::FileError& error) {
        // Callers then have one error type to handle, whether the painting or the saving failed.
        throw ViewerError(QString::fromUtf8(error.what()));
    }
}

void SchedulePages::print(QPrinter& printer) const { paint(printer); }

}  // namespace viewer
