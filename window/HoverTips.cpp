#include "window/HoverTips.h"

#include "core/BarDrag.h"
#include "core/BarGeometry.h"
#include "core/DateText.h"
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

QString DayTip(int rowX) {
    const int dayIndex = core::DayIndexOfLeft(rowX);
    if (rowX < core::kBarLeftMin || dayIndex > core::kMaxDaySpan) {
        return {};
    }
    const core::DayMonth date = core::DayMonthOfIndex(dayIndex);
    return QString::number(date.day) + QLatin1Char(' ') + QString::fromUtf8(kMonthsOfDate[date.month - 1]);
}

QString DragTip(std::string_view start, std::string_view end) {
    return fileio::FromCp1251(start) + QString::fromUtf8(kDragTipDash) + fileio::FromCp1251(end);
}

QString UnreadDateTip(const QString& typed) { return QString::fromUtf8(kUnreadDateTip).arg(typed); }

}  // namespace window
