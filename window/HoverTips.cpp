#include "window/HoverTips.h"

#include <QDate>

#include "core/HoverTexts.h"
#include "fileio/TextCodec.h"
#include "window/WindowConstants.h"

namespace window {

namespace {

std::string Decoded(std::string_view cp1251) { return fileio::FromCp1251(cp1251).toStdString(); }

}  // namespace

QString BarTip(const core::Schedule& schedule, int row, int period) {
    return QString::fromStdString(core::BarHoverText(schedule.Table(), schedule.Overlaps(), row, period, &Decoded));
}

QString DeputiesTip(const core::Schedule& schedule, int row) {
    const std::string text = core::DeputiesHoverText(schedule.Table(), row, &Decoded);
    return text.empty() ? QString::fromUtf8(kNoDeputiesTip) : QString::fromStdString(text);
}

QString DayTip(const core::ScheduleTable& table, int rowX) {
    return QString::fromStdString(core::TimelineDateText(rowX, core::ScheduleYear(table, QDate::currentDate().year())));
}

QString DragTip(std::string_view start, std::string_view end) {
    return fileio::FromCp1251(start) + QString::fromUtf8(kDragTipDash) + fileio::FromCp1251(end);
}

QString UnreadDateTip(const QString& typed) { return QString::fromUtf8(kUnreadDateTip).arg(typed); }

}  // namespace window
