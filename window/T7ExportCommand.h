#pragma once
// «Экспорт графика (Т-7)…»: the header fields (remembered for next time), a file name, then the
// approved vacation schedule written as PDF or XLSX. Throws core::Error; the caller shows it.
class QWidget;

namespace core {
class ScheduleTable;
}  // namespace core

namespace window {

void ExportT7Document(QWidget* parent, const core::ScheduleTable& table);

}  // namespace window
