/*
 * Shows one SchedulePages value as a window and passes that same value on to be printed or saved,
 * so the table and the paper come from the same rows. The constructor builds the widgets and calls
 * fillTable once, which turns each row into six cells; the two delegates draw the periods and
 * timeline cells from data stored in the items. The print and PDF slots get a printer or a path
 * through the platform seams and do nothing more if none is given. A ViewerError from the pages
 * ends as an error dialog, a success as text in the status line.
 */
#include "viewer/ScheduleView.h"

#include <utility>

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Seams.h"
#include "viewer/PeriodLinesDelegate.h"
#include "viewer/TimelineDelegate.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"

namespace viewer {

namespace {

// The order is the left-to-right order on screen, and the header labels in fillTable must follow
// it. kColumns stays last because its value is the column count, here 6.
enum Column { kNumberColumn, kNameColumn, kPeriodsColumn, kDaysColumn, kTotalColumn, kTimelineColumn, kColumns };

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The flags leave out Qt::ItemIsEditable. Top alignment keeps the first lines of a row level when
// its cells hold different numbers of lines.
QTableWidgetItem* readOnlyItem(const QString& value, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(value);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignTop);
    return item;
}

}  // namespace

ScheduleView::ScheduleView(SchedulePages pages, QWidget* parent) : QWidget(parent), pages_(std::move(pages)) {
    setObjectName(QStringLiteral("ScheduleView"));
    // Read from pages_, because the pages argument has already been moved from.
    setWindowTitle(pages_.title());
    resize(kWindowWidth, kWindowHeight);
    // Escape closes the viewer, as its close box does, wherever the focus is in it.
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    auto* title = new QLabel(pages_.title(), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * kTitleScale);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* summary = new QLabel(text(kYearCaption).arg(pages_.year()) + QStringLiteral(".   ") +
                                   text(kSummaryLine).arg(pages_.list().rows().size()).arg(pages_.list().totalDays()),
                               this);
    summary->setObjectName(QStringLiteral("summaryLabel"));

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("scheduleTable"));
    // Needs both pages_ and table_, so it comes after the table is created.
    fillTable();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLabel"));
    // Lets the user copy the saved PDF's path out of the message.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* printButton = new QPushButton(text(kPrintButton), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    auto* pdfButton = new QPushButton(text(kPdfButton), this);
    pdfButton->setObjectName(QStringLiteral("pdfButton"));
    auto* closeButton = new QPushButton(text(kCloseButton), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(printButton, &QPushButton::clicked, this, &ScheduleView::printSchedule);
    connect(pdfButton, &QPushButton::clicked, this, &ScheduleView::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    // The stretch of 1 gives the status text the spare width and pushes the buttons to the right
    // edge.
    buttons->addWidget(status_, 1);
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(summary);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    printButton->setFocus();
}

void ScheduleView::fillTable() {
    const auto& rows = pages_.list().rows();
    table_->setColumnCount(kColumns);
    table_->setRowCount(static_cast<int>(rows.size()));
    table_->setHorizontalHeaderLabels({text(kColumnNumber), text(kColumnName), text(kColumnPeriods),
                                       text(pages_.list().wholeSchedule() ? kColumnDaysCounted : kColumnDays),
                                       text(kColumnTotal), text(kYearCaption).arg(pages_.year())});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    // The table does not take ownership of a delegate set this way, so passing table_ as parent is
    // what frees both.
    table_->setItemDelegateForColumn(kTimelineColumn, new TimelineDelegate(pages_.year(), table_));
    table_->setItemDelegateForColumn(kPeriodsColumn, new PeriodLinesDelegate(table_));

    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PrintRows::Row& row = rows.at(r);
        QStringList periods;
        // Maroon line by line, as the printed page colours them: a clashing period and the clashes.
        QList<int> lineKinds;
        QStringList days;
        // Each period adds one entry to periods, lineKinds and days, so the same line number in
        // the periods and days cells means the same period.
        for (const VacationPeriod& period : row.periods) {
            periods << period.describe();
            lineKinds << (period.conflict() ? PeriodLinesDelegate::kConflictLine : PeriodLinesDelegate::kPlainLine);
            // setCounts stores both counts together, so a period with 14 shown and 12 counted days
            // reads "14 / 12". Without them the calendar length is used, or a dash when the dates
            // give none.
            if (period.shownDays()) {
                days << text(kPeriodCounts).arg(*period.shownDays()).arg(period.countedDays().value_or(0));
                continue;
            }
            const auto count = period.days();
            days << (count ? QString::number(*count) : text(kNoCount));
        }
        QString total = QString::number(row.totalDays());
        if (row.countedTotal) {
            total += QLatin1Char('\n') + text(kCountedTotal).arg(*row.countedTotal);
        }
        // Goes after the period lines, so those still match the days column, and adds its own kind
        // to keep lineKinds as long as periods.
        if (!row.conflicts.isEmpty()) {
            periods << row.conflicts;
            lineKinds << PeriodLinesDelegate::kConflictLine;
        }
        table_->setItem(r, kNumberColumn, readOnlyItem(row.shownNumber(), Qt::AlignHCenter));
        table_->setItem(r, kNameColumn, readOnlyItem(row.name, Qt::AlignLeft));
        QTableWidgetItem* periodsItem = readOnlyItem(periods.join(QLatin1Char('\n')), Qt::AlignLeft);
        periodsItem->setData(PeriodLinesDelegate::kLineKindsRole, QVariant::fromValue(lineKinds));
        table_->setItem(r, kPeriodsColumn, periodsItem);
        table_->setItem(r, kDaysColumn, readOnlyItem(days.join(QLatin1Char('\n')), Qt::AlignRight));
        table_->setItem(r, kTotalColumn, readOnlyItem(total, Qt::AlignRight));
        // The text stays empty because TimelineDelegate draws this cell from the periods stored
        // under its role.
        QTableWidgetItem* timeline = readOnlyItem(QString(), Qt::AlignLeft);
        timeline->setData(TimelineDelegate::kPeriodsRole, QVariant::fromValue(row.periods));
        table_->setItem(r, kTimelineColumn, timeline);
    }
    QHeaderView* header = table_->horizontalHeader();
    // This call sets the mode of every column, so the two exceptions must follow it. The name
    // column is fitted once and can then be dragged, and the timeline takes the remaining width.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(kTimelineColumn, QHeaderView::Stretch);
    table_->resizeColumnToContents(kNameColumn);
    // Wrapped text gets its height from the column width, so rows are measured after the columns
    // are set.
    table_->resizeRowsToContents();
    // With no rows the table would be blank, so one row spanning all the columns carries the
    // message instead.
    if (rows.isEmpty()) {
        table_->setRowCount(1);
        table_->setSpan(0, 0, 1, kColumns);
        table_->setItem(0, 0, readOnlyItem(text(kEmptyList), Qt::AlignLeft));
    }
}

void ScheduleView::printSchedule() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages_.title());
    // The page is set up before the seam receives the printer, so the dialog is handed the A4
    // landscape layout.
    SchedulePages::setUpPage(printer);
    if (!platform::CurrentSeams().askPrinter(this, printer)) {
        return;
    }
    try {
        pages_.print(printer);
        status_->setText(text(kPrintedStatus));
    } catch (const ViewerError& error) {
        platform::CurrentSeams().showError(this, error.message());
    }
}

void ScheduleView::savePdf() {
    QString baseName = pages_.title();
    // A slash in the title would be read as a folder separator: "2008/2009" becomes "2008-2009"
    // before the suffix is added.
    baseName.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QString suggested = QDir::home().filePath(baseName + QLatin1String(kPdfSuffix));
    const std::optional<QString> path = platform::CurrentSeams().askPdfPath(this, suggested);
    if (!path) {
        return;
    }
    try {
        pages_.savePdf(*path);
        status_->setText(text(kPdfSavedStatus).arg(QDir::toNativeSeparators(*path)));
    } catch (const ViewerError& error) {
        // Removes the message of an earlier successful save, which would otherwise stand beside
        // this failure.
        status_->clear();
        platform::CurrentSeams().showError(this, error.message());
    }
}

}  // namespace viewer
