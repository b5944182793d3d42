#pragma once
// Small schedules for the report tests, built in the table and written as .grf files.
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QWidget>

#include "core/Clock.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "fileio/FileStore.h"
#include "fileio/TextCodec.h"
#include "tests/support/FixedClock.h"

namespace reporttest {

// Each button's Alt key (as QKeySequence::mnemonic reads its text), with the button's text;
// an empty key for a button without one.
inline std::vector<std::pair<QKeySequence, QString>> ButtonKeys(const QWidget& dialog) {
    std::vector<std::pair<QKeySequence, QString>> keys;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        keys.emplace_back(QKeySequence::mnemonic(button->text()), button->text());
    }
    return keys;
}

// Every button of `dialog` has an Alt key of its own.
inline void ExpectOwnButtonKeys(const QWidget& dialog) {
    const auto keys = ButtonKeys(dialog);
    ASSERT_FALSE(keys.empty());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_FALSE(keys[i].first.isEmpty()) << keys[i].second.toStdString();
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            EXPECT_NE(keys[i].first, keys[j].first)
                << keys[i].second.toStdString() << " / " << keys[j].second.toStdString();
        }
    }
}

// Nothing of a shown dialog's texts is cut: every label is as wide as its text (a wrapped one
// as tall as its lines), every line of its lists of checks is wrapped whole within the list,
// and the staff list's field has room for a folder and a name, the whole path in its tooltip.
inline void ExpectLaidOutForContent(QWidget& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&dialog) || label->text().isEmpty()) {
            continue;
        }
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    for (const QListWidget* list : dialog.findChildren<QListWidget*>()) {
        const int room = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            const QRect place = list->visualItemRect(item);
            const QRect needed =
                list->fontMetrics().boundingRect(QRect(0, 0, place.width(), 100000), Qt::TextWordWrap, item->text());
            EXPECT_LE(place.right(), room) << item->text().toStdString();
            EXPECT_GE(place.height(), needed.height()) << item->text().toStdString();
        }
    }
    auto* staff = dialog.findChild<QLineEdit*>(QStringLiteral("staffEdit"));
    ASSERT_NE(staff, nullptr);
    const QString path = QStringLiteral("/home/kadry/Документы/Отдел кадров/штат 2027.xlsx");
    staff->setText(path);
    EXPECT_EQ(staff->toolTip(), path);
    EXPECT_GE(staff->width(),
              staff->fontMetrics().horizontalAdvance(QStringLiteral("/home/kadry/Документы/штат.xlsx")));
}

using testsupport::FixedToday;

// The day `d` of month `m` of year `y`.
inline std::chrono::year_month_day Day(int d, int m, int y) {
    return std::chrono::year(y) / std::chrono::month(static_cast<unsigned>(m)) /
           std::chrono::day(static_cast<unsigned>(d));
}

inline void SetEmployee(core::ScheduleTable& table, int row, const QString& name, std::string_view deputies) {
    table.SetCell(core::kNumberColumn, row, std::to_string(row));
    table.SetCell(core::kNameColumn, row, *fileio::ToCp1251(name));
    table.SetCell(core::kDeputiesColumn, row, deputies);
}

inline void SetPeriod(core::ScheduleTable& table, int row, int period, std::string_view start, std::string_view end) {
    table.SetCell(core::StartColumn(period), row, start);
    table.SetCell(core::EndColumn(period), row, end);
}

// Three employees in 2027: Иванов names Петров, whose May vacation overlaps his; Сидоров has
// 28 counted days and no conflict.
inline core::ScheduleTable ConflictSchedule() {
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов Иван Иванович"), "2");
    SetPeriod(table, 1, 1, "01052027", "14052027");  // 14 days, 1 and 9 May not counted: 12
    SetPeriod(table, 1, 2, "01082027", "16082027");  // 16
    SetEmployee(table, 2, QStringLiteral("Петров Пётр Петрович"), "");
    SetPeriod(table, 2, 1, "10052027", "23052027");  // 14, no holiday
    SetEmployee(table, 3, QStringLiteral("Сидоров Сидор Сидорович"), "1");
    SetPeriod(table, 3, 1, "01072027", "28072027");  // 28
    return table;
}

// The same people with no overlap: Петров goes in June, 12 June not counted: 13.
inline core::ScheduleTable CalmSchedule() {
    core::ScheduleTable table = ConflictSchedule();
    SetPeriod(table, 2, 1, "07062027", "20062027");
    return table;
}

inline QString WriteSchedule(const QDir& dir, const QString& name, const core::ScheduleTable& table) {
    const QString path = dir.filePath(name);
    fileio::SaveFileSafely(path, core::SaveSchedule(table));
    return path;
}

}  // namespace reporttest

#include <memory>
#include <vector>

#include <map>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "report/PlanChecks.h"
#include "report/YearPlan.h"

namespace reporttest {

// A plan of tables in memory, each named like a file.
inline std::unique_ptr<report::YearPlan> PlanOf(std::vector<std::pair<QString, core::ScheduleTable>> files,
                                                report::StaffList staff = {}, int year = 0,
                                                int norm = report::kDefaultNormDays, const QString& department = {}) {
    std::vector<report::PlanSource> sources;
    for (auto& [name, table] : files) {
        sources.push_back(report::PlanSourceOf(table, name));
    }
    if (!department.isEmpty() && !sources.empty()) {  // the unit the user names for the first file
        sources.front().unit = department;
        sources.front().unitGiven = true;
    }
    return std::make_unique<report::YearPlan>(std::move(sources), std::move(staff), year, norm);
}

inline QString WriteText(const QDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Runs a tool found in PATH and returns its standard output; fails the test when it cannot.
inline QByteArray ToolOutput(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " is missing: run scripts/install-deps.sh test";
    if (program.isEmpty()) {
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

struct Cell {
    QString value;
    QString type;
    int style = 0;
};

// The cells of a sheet by reference ("E18"), shared strings resolved.
inline std::map<QString, Cell> SheetCells(const QString& xlsx, int sheetNumber) {
    QStringList shared;
    QXmlStreamReader strings(
        ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")}));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si")) {
            shared << QString();
        }
        if (strings.tokenType() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t")) {
            shared.last() += strings.readElementText();
        }
    }
    std::map<QString, Cell> cells;
    QXmlStreamReader sheet(
        ToolOutput(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)}));
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.tokenType() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            cells[ref].type = sheet.attributes().value(QStringLiteral("t")).toString();
            cells[ref].style = sheet.attributes().value(QStringLiteral("s")).toInt();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            cells[ref].value = cells[ref].type == QLatin1String("s") ? shared.value(value.toInt()) : value;
        }
    }
    return cells;
}

// The number format of each cell style (index into cellXfs), by its code.
inline QStringList StyleFormats(const QString& xlsx) {
    std::map<int, QString> codes = {{0, QStringLiteral("General")}};
    QStringList formats;
    QXmlStreamReader styles(
        ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")}));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
        if (!styles.isStartElement()) {
            continue;
        }
        if (styles.name() == QLatin1String("numFmt")) {
            codes[styles.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                styles.attributes().value(QStringLiteral("formatCode")).toString();
        } else if (styles.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && styles.name() == QLatin1String("xf")) {
            const int id = styles.attributes().value(QStringLiteral("numFmtId")).toInt();
            formats << (codes.count(id) ? codes[id] : QString::number(id));
        }
    }
    return formats;
}

}  // namespace reporttest
