#pragma once
// One schedule file as the reports read it: its table and the structural unit its name gives.
#include <QString>

#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"

namespace report {

struct PlanSource {
    QString path;  // as the user named it; empty for a schedule never saved
    QString unit;  // as the user named it, else the file's base name: «Отдел продаж.grf» -> «Отдел продаж»
    bool unitGiven = false;  // the user named the unit; otherwise it is the base name's guess
    core::ScheduleTable table;
};

// Reads a schedule file. Throws core::FileError naming the file and the reason when it cannot
// be read or holds no schedule line at all (a picture, a table of another shape).
PlanSource ReadPlanSource(const QString& path);

// A schedule already in memory (the window's, unsaved edits included).
PlanSource PlanSourceOf(const core::ScheduleTable& table, const QString& path);

// Whether a line of a file reads as a schedule line: a row number or nothing in its first field,
// at least one period's two fields, and nothing but date characters in the date fields.
bool IsScheduleLine(std::string_view line);

}  // namespace report
