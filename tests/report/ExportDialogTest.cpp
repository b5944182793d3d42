// The export dialog: the fields it remembers, today's date as the hint, the checks shown
// before anything is written, files added and taken away; and the whole export through it.
#include <gtest/gtest.h>

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "platform/Seams.h"
#include "report/dialogs/ExportDialog.h"
#include "report/dialogs/PlanFilesBox.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/DateTyping.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedState.h"

namespace report {
namespace {

using reporttest::CalmSchedule;
using reporttest::ConflictSchedule;

// Drives the export dialog through its real widgets, found by object name, so a renamed widget
// shows up when the tests run and not when they are built. Settings live in an INI file in a
// temporary folder, which lets one dialog save and the next one load. Questions to the user are
// replaced by callbacks: the ones on Files() for a single dialog, the platform seams for the whole
// path through RunExportDialog. The tests follow a request from typed fields and added files,
// through the checks, to the text inside the written workbook.
template <typename T>
T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Reads the first column of the top-level rows, in the order in which they are shown.
QStringList Items(QTreeWidget* list) {
    QStringList items;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        items << list->topLevelItem(i)->text(0);
    }
    return items;
}

class ExportDialogTest : public ::testing::Test {
protected:
    // A test may leave callbacks in the seams that refer to its own local variables. They must be
    // gone before another test runs.
    void TearDown() override { platform::ResetSeams(); }

    QTemporaryDir dir_;
    // Comes after dir_ because its path lies in that folder. The INI format keeps the values in
    // this file, away from the settings of the user who runs the tests.
    QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

TEST_F(ExportDialogTest, EveryButtonHasAnAltKeyOfItsOwn) {
    ExportDialog dialog(settings_, ConflictSchedule(), QStringLiteral("Склад.grf"));
    reporttest::ExpectOwnButtonKeys(dialog);
}

TEST_F(ExportDialogTest, RemembersConfirmedFieldsOnlyAndLeavesEmptyDatesEmpty) {
    // Today is fixed although the date fields must not show it: they have to be empty whatever the
    // day.
    const testsupport::FixedToday today(reporttest::Day(20, 5, 2027));
    const QString added = reporttest::WriteSchedule(QDir(dir_.path()), QStringLiteral("Касса.grf"), CalmSchedule());
    {
        // This dialog lives in a block of its own, so the second one can learn the values only
        // from the settings.
        ExportDialog dialog(settings_, ConflictSchedule(), QStringLiteral("Склад.grf"));
        // No grey date that looks filled in: an empty date field is a blank on the form.
        for (const char* name : {"documentDateEdit", "approvalDateEdit", "unionOpinionDateEdit"}) {
            EXPECT_EQ(Child<QLineEdit>(dialog, name)->text(), QString()) << name;
            EXPECT_EQ(Child<QLineEdit>(dialog, name)->placeholderText(), QString()) << name;
        }
        // The typing below goes through the keyboard, so the window has to be shown and active
        // first. The day typed as 1 comes back as 01.
        testsupport::ShowActive(&dialog);
        testsupport::ClickAndTypeDate(Child<QLineEdit>(dialog, "documentDateEdit"), QStringLiteral("1.12.2026"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "documentDateEdit")->text(), QStringLiteral("01.12.2026"));
        // The spaces around the name are deliberate: it is expected back trimmed.
        Child<QLineEdit>(dialog, "organizationEdit")->setText(QStringLiteral("  ООО «Ромашка» "));
        Child<QLineEdit>(dialog, "hrNameEdit")->setText(QStringLiteral("Кадрова К. К."));
        Child<QSpinBox>(dialog, "yearSpin")->setValue(2027);
        // Answers the question for files, so that the click on the add button opens no chooser
        // that would wait for a user.
        dialog.Files().askScheduleFiles = [&](QWidget*) { return QStringList{added}; };
        QTest::mouseClick(Child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(dialog, "exportButton"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        // The empty third argument stands for a schedule with no file yet, which the list shows
        // under a caption instead of a path.
        ExportDialog dialog(settings_, ConflictSchedule(), QString());
        const ReportRequest request = dialog.Request();
        EXPECT_EQ(request.header.organization, QStringLiteral("ООО «Ромашка»"));
        EXPECT_EQ(request.header.hrName, QStringLiteral("Кадрова К. К."));
        EXPECT_EQ(request.year, 2027);
        // The open schedule is handed over as a table, so files holds just the added path, while
        // the list below shows both.
        EXPECT_EQ(request.files, QStringList{added});
        EXPECT_EQ(Items(Child<QTreeWidget>(dialog, "scheduleList")),
                  (QStringList{QStringLiteral("Открытый график (не сохранён)"), added}));
        Child<QLineEdit>(dialog, "organizationEdit")->setText(QStringLiteral("Другое"));
        // The organization was changed just before, and rejecting must drop that change: the
        // settings read after the block still hold the name confirmed in the first dialog.
        dialog.reject();
    }
    EXPECT_EQ(DocumentHeader::Load(settings_).organization, QStringLiteral("ООО «Ромашка»"));
    EXPECT_EQ(DocumentHeader::Load(settings_).documentDate, QStringLiteral("01.12.2026"));
}

// Laid out for what it shows: a schedule file's whole path in its column, the unit's column
// named whole, check lines wrapped even for a name of 150 characters.
TEST_F(ExportDialogTest, IsLaidOutForItsContent) {
    core::ScheduleTable schedule = ConflictSchedule();
    // The long name goes to row 2, the deputy in the conflict of row 1, so it lengthens the lines
    // of the check.
    reporttest::SetEmployee(schedule, 2,
                            QStringLiteral("Константинопольский-Преображенский Александр Владимирович (ведущий "
                                           "научный сотрудник управления перспективного развития систем связи)"),
                            "");
    const QString added = reporttest::WriteSchedule(QDir(dir_.path()), QStringLiteral("Касса.grf"), CalmSchedule());
    ExportDialog dialog(settings_, schedule, QStringLiteral("Склад.grf"));
    dialog.Files().SetAddedFiles({added});
    // Widths and row heights are measured below, and they are settled only once the dialog has
    // been laid out on show.
    testsupport::ShowActive(&dialog);
    reporttest::ExpectLaidOutForContent(dialog);
    auto* files = Child<QTreeWidget>(dialog, "scheduleList");
    EXPECT_GE(files->columnWidth(kPlanFileColumn), files->fontMetrics().horizontalAdvance(added));
    EXPECT_GE(files->header()->sectionSize(kPlanUnitColumn), files->header()->sectionSizeHint(kPlanUnitColumn));
    // A line longer than the list is wide is there, wrapped.
    QListWidget* problems = Child<QListWidget>(dialog, "problemList");
    bool wrapped = false;
    for (int i = 0; i < problems->count(); ++i) {
        // An item at least two font heights tall must have broken its text; one such item is
        // enough.
        wrapped =
            wrapped || problems->visualItemRect(problems->item(i)).height() >= 2 * problems->fontMetrics().height();
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(ExportDialogTest, TheChecksStandBeforeAnythingIsWritten) {
    ExportDialog dialog(settings_, ConflictSchedule(), QStringLiteral("Склад.grf"));
    QListWidget* problems = Child<QListWidget>(dialog, "problemList");
    // Without a unit the file's name stands in and is named first.
    ASSERT_GE(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().startsWith(QStringLiteral("«Склад.grf»: подразделение графика не указано")))
        << problems->item(0)->text().toStdString();
    // The unit is set under the name given to the constructor. The checks are renewed at once,
    // with no button pressed: the line about the unit goes, and the conflict moves to the first
    // place.
    dialog.Files().SetUnit(QStringLiteral("Склад.grf"), QStringLiteral("Склад"));
    QPushButton* exportButton = Child<QPushButton>(dialog, "exportButton");
    ASSERT_GE(problems->count(), 2);
    EXPECT_TRUE(problems->item(0)->text().startsWith(
        QStringLiteral("«Склад.grf», строка 1, Иванов Иван Иванович: пересечение с заместителем")))
        << problems->item(0)->text().toStdString();
    EXPECT_TRUE(
        Child<QLabel>(dialog, "checkSummary")->text().contains(QStringLiteral("Проблем: %1").arg(problems->count())));
    // Problems in the plan are shown but do not block the export.
    EXPECT_TRUE(exportButton->isEnabled());

    // A staff list that cannot be read: said, and nothing can be exported until it is mended.
    dialog.Files().askStaffList = [&](QWidget*) {
        return std::optional<QString>(dir_.filePath(QStringLiteral("нет.csv")));
    };
    QTest::mouseClick(Child<QPushButton>(dialog, "staffButton"), Qt::LeftButton);
    EXPECT_TRUE(Child<QLabel>(dialog, "checkSummary")
                    ->text()
                    .contains(QStringLiteral("Не удалось прочитать список сотрудников")));
    EXPECT_FALSE(exportButton->isEnabled());
    Child<QLineEdit>(dialog, "staffEdit")->clear();
    // Clearing the text from code does not make QLineEdit emit editingFinished, which normally
    // follows Enter or loss of focus. It is emitted by hand so that the dialog takes up the empty
    // path.
    emit Child<QLineEdit>(dialog, "staffEdit")->editingFinished();
    EXPECT_TRUE(exportButton->isEnabled());

    // The open schedule taken away: no schedule, nothing to export.
    QTreeWidget* files = Child<QTreeWidget>(dialog, "scheduleList");
    // Item 0 is the open schedule, the only row here. With it gone there is nothing to check, so
    // the problems vanish too and the export is disabled.
    files->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(Child<QPushButton>(dialog, "removeButton"), Qt::LeftButton);
    EXPECT_EQ(files->topLevelItemCount(), 0);
    EXPECT_EQ(problems->count(), 0);
    EXPECT_FALSE(exportButton->isEnabled());
}

TEST_F(ExportDialogTest, RunExportDialogWritesTheOpenScheduleAsShown) {
    // RunExportDialog receives no settings object, unlike the dialogs above, so the settings
    // folder is redirected for the length of this test.
    const testsupport::ScopedSettingsFolder settingsFolder(dir_.path());
    const QString path = dir_.filePath(QStringLiteral("t7.xlsx"));
    int asked = 0;
    // Fixed to a day that no field is given, so that its absence from the workbook means something
    // at the end.
    const testsupport::FixedToday today(reporttest::Day(20, 5, 2027));
    QString approvalShown;
    // Takes the place of showing the dialog: it fills in the fields as a user would, and returning
    // true counts as confirming.
    platform::CurrentSeams().runDialog = [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("organizationEdit"))->setText(QStringLiteral("ООО «Ромашка»"));
        // One date typed compactly, the others left empty.
        testsupport::ShowActive(&dialog);
        auto* approval = dialog.findChild<QLineEdit*>(QStringLiteral("approvalDateEdit"));
        testsupport::ClickAndTypeDate(approval, QStringLiteral("15122026"));
        // Copied now, while the dialog exists; it is compared with the workbook after the run.
        approvalShown = approval->text();
        return true;
    };
    platform::CurrentSeams().askExportPath = [&](QWidget*) {
        ++asked;
        return std::optional<QString>(path);
    };
    QStringList written;
    platform::CurrentSeams().showWrittenFile = [&](QWidget*, const QString& file) { written << file; };
    RunExportDialog(nullptr, ConflictSchedule(), QStringLiteral("Склад.grf"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(written, QStringList{path});
    // An xlsx file is a ZIP package that keeps cell texts in this shared table. The unzip tool
    // prints that one entry to its output, so the test needs it installed.
    const QString sheet = QString::fromUtf8(reporttest::ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}));
    EXPECT_TRUE(sheet.contains(QStringLiteral("ООО «Ромашка»")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Иванов Иван Иванович")));
    // The form shows the dates exactly as the fields did: the typed one, and no other day.
    EXPECT_EQ(approvalShown, QStringLiteral("15.12.2026"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("15.12.2026"))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("20.05.2027"))) << "no date of today the fields never showed";

    platform::CurrentSeams().runDialog = [](QDialog&) { return false; };
    // The first run's document is removed so that the last check speaks of the cancelled run
    // alone. The counter is not reset: it must still be 1.
    QFile::remove(path);
    RunExportDialog(nullptr, ConflictSchedule(), QStringLiteral("Склад.grf"));
    EXPECT_EQ(asked, 1) << "a cancelled dialog asks for no file";
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace report
