#pragma once
// Texts, limits, geometry and colours of the viewer, kept in one place.
#include <QColor>
#include <QLatin1StringView>

#include "core/ScheduleFile.h"
#include "core/ShownText.h"
#include "core/ViewerRequestFile.h"

namespace viewer {

// Files and limits.
// The request file's name, separator and flags are the program's own: core/ViewerRequestFile.h.
inline constexpr QLatin1StringView kRequestFileName{core::kRequestFileName};
inline constexpr QLatin1StringView kPrintFlag{core::kPrintFlag};
inline constexpr QLatin1StringView kHelpFlag{core::kHelpFlag};
inline constexpr qint64 kMaxRequestBytes = 4 * 1024;
inline constexpr qint64 kMaxPrintListBytes = 1024 * 1024;
inline constexpr qint64 kMaxHelpBytes = 1024 * 1024;
// What the program hands over: the request, then at most a schedule's 64 MB of lines with
// their field and line ends.
inline constexpr std::size_t kMaxHandedBytes = kMaxRequestBytes + core::kMaxHeldBytes + (1 << 20);
inline constexpr int kMaxPrintListLines = 21;  // the main program writes table rows 1 to 21
inline constexpr const char* kCodecName = "windows-1251";
inline constexpr qsizetype kSlashedDateLength = 10;         // dd/mm/yyyy
inline constexpr const char* kShortDateFormat = "%1.%2";    // day, month
inline constexpr const char* kFullDateFormat = "%1.%2.%3";  // day, month, year
inline constexpr const char* kDateDash = "–";
// Qt's translation of its own dialogs, in Qt's translations folder.

// Window and message texts.
inline constexpr const char* kAppTitle = "Просмотр";
inline constexpr const char* kPrintButton = "Печать…";
inline constexpr const char* kPdfButton = "Сохранить в PDF…";
inline constexpr const char* kCloseButton = "Закрыть";
inline constexpr const char* kPdfSuffix = ".pdf";
inline constexpr const char* kPrintedStatus = "Отправлено на печать.";
inline constexpr const char* kPdfSavedStatus = "PDF сохранён: %1";
inline constexpr const char* kEmptyList = "В списке нет ни одного сотрудника с именем или датами отпуска.";
inline constexpr char kBadArguments[] =
    "Программа просмотра запущена с неверными параметрами. Печать и помощь открываются из программы "
    "планирования отпусков.";
inline constexpr char kHandedWhat[] = "данные от программы планирования отпусков";
inline constexpr char kHandedRequest[] = "запрос от программы планирования";
inline constexpr char kHandedTooLong[] = "График для печати больше 64 МБ: такой график не показывается.";
// A text longer than this is shown cut, ending with "…".
inline constexpr qsizetype kShownTextLimit = static_cast<qsizetype>(core::kShownTextLimit);

// Column headers, shared by the window's table and the printed pages.
inline constexpr const char* kColumnNumber = "№";
inline constexpr const char* kColumnName = "Сотрудник";
inline constexpr const char* kColumnPeriods = "Периоды отпуска";
inline constexpr const char* kColumnDays = "Дней";
inline constexpr const char* kColumnTotal = "Всего";
inline constexpr const char* kYearCaption = "%1 год";
inline constexpr const char* kPageFooter = "Страница %1 из %2";
inline constexpr const char* kSummaryLine = "Сотрудников: %1, дней отпуска всего: %2";
inline constexpr const char* kFrom = "с";
inline constexpr const char* kTo = "по";
inline constexpr const char* kNoCount = "—";
// With the whole schedule: each period's days as the main window counts them and the days
// counted as vacation, and the deputies whose periods share a day with the employee's.
inline constexpr const char* kColumnPeriodsCounted = "Периоды отпуска (дней / засчитано)";
inline constexpr const char* kColumnDaysCounted = "Дней / засч.";
inline constexpr const char* kPeriodCounts = "%1 / %2";
inline constexpr const char* kCountedTotal = "засч. %1";
inline constexpr const char* kConflictsPrefix = "пересекается с: ";
inline constexpr const char* kConflictTimes = "×%1: ";
inline constexpr const char* kConflictGroupSeparator = "; ";
inline constexpr const char* kConflictNameSeparator = ", ";
// Singular and plural of each way two employees are linked.
inline constexpr const char* kWayDeputy[2] = {"заместитель", "заместители"};
inline constexpr const char* kWayDeputyOf[2] = {"замещаемый", "замещаемые"};
inline constexpr const char* kWayMutual[2] = {"взаимно", "взаимно"};

// Month marks of the timeline, January first.
inline constexpr const char* kMonthShort[12] = {"янв", "фев", "мар", "апр", "май", "июн",
                                                "июл", "авг", "сен", "окт", "ноя", "дек"};
inline constexpr const char* kMonthLetter[12] = {"Я", "Ф", "М", "А", "М", "И", "И", "А", "С", "О", "Н", "Д"};

// Colours: the bars keep the main window's navy.
inline const QColor kBarColour{0, 0, 128};
inline const QColor kMonthShadeA{236, 240, 247};
inline const QColor kMonthShadeB{255, 255, 255};
inline const QColor kMonthLine{160, 168, 184};
inline const QColor kTimelineFrame{90, 90, 90};
inline const QColor kGridLine{150, 150, 150};
inline const QColor kHeaderFill{225, 229, 236};
inline const QColor kZebraFill{246, 247, 250};
inline const QColor kMutedText{90, 90, 90};
inline const QColor kConflictColour{128, 0, 0};  // maroon, as the main window marks a clash

// Printed page, in millimetres and points.
inline constexpr double kPageMarginMm = 12.0;
inline constexpr double kCellPaddingMm = 1.4;
inline constexpr double kTimelineBarInsetMm = 1.2;
inline constexpr double kTimelineMinHeightMm = 6.0;
inline constexpr double kLoneStartMarkMm = 0.8;
inline constexpr double kHeaderGapMm = 3.0;
inline constexpr double kFooterHeightMm = 6.0;
inline constexpr double kGridPenMm = 0.2;
inline constexpr double kFramePenMm = 0.3;
inline constexpr double kMonthLinePenMm = 0.15;
inline constexpr double kTimelineFramePenMm = 0.2;
inline constexpr double kMmPerInch = 25.4;
// Column widths as shares of the printable width; the timeline takes what is left, but never
// less than kTimelineMinShare, and the name column gives way first.
inline constexpr double kNumberMaxShare = 0.06;
inline constexpr double kPeriodsMaxShare = 0.30;
inline constexpr double kNameMinShare = 0.12;
inline constexpr double kNameMaxShare = 0.22;
inline constexpr double kNameFloorShare = 0.08;
inline constexpr double kTimelineMinShare = 1.0 / 3.0;
// Widest values a column must hold: a row number, a period's days, an employee's total.
inline constexpr const char* kWidestNumber = "21";
inline constexpr const char* kWidestDays = "366";
inline constexpr const char* kWidestTotal = "3660";
// Short month names are used while each fits its cell with this much room to spare.
inline constexpr double kMonthNameRoom = 1.15;
inline constexpr const char* kPrintFontFamily = "DejaVu Sans";
inline constexpr double kTitlePt = 16.0;
inline constexpr double kSubtitlePt = 9.5;
inline constexpr double kBodyPt = 9.0;
inline constexpr double kHeaderPt = 8.5;
inline constexpr double kMonthPt = 6.5;
inline constexpr double kFooterPt = 7.5;
inline constexpr double kConflictPt = 6.0;
inline constexpr double kGridPt = 8.0;
inline constexpr double kGridPaddingMm = 0.8;
// Room between a period's dates and its counts, and between periods of the grid.
inline constexpr double kPeriodGapMm = 1.5;
// With the whole schedule the period grid takes a larger share of the page.
inline constexpr double kGridMaxShare = 0.6;
inline constexpr double kGridTimelineMinShare = 0.15;

// Window geometry, in pixels.
inline constexpr int kWindowWidth = 1100;
inline constexpr int kWindowHeight = 640;
inline constexpr int kHelpWidth = 760;
inline constexpr int kHelpHeight = 640;
inline constexpr int kHelpMarginPx = 10;
inline constexpr double kHelpTextScale = 1.15;
inline constexpr double kHelpHeadingScale = 1.25;
inline constexpr int kTimelineColumnWidth = 420;
inline constexpr int kTimelineMinRowHeight = 34;
inline constexpr int kTimelinePaddingPx = 4;
inline constexpr int kTimelineBarHeightPx = 16;
inline constexpr double kMonthLabelScale = 0.8;
inline constexpr double kTitleScale = 1.6;
inline constexpr int kPdfResolutionDpi = 300;

}  // namespace viewer
