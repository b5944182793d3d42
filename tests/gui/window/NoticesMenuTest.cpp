// "Файл" → "Уведомления о начале отпуска…": the dialog lists the vacations of the schedule the
// window shows, a typed date not yet saved included; cancelling it writes nothing.
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include "report/QtDates.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "tests/support/DateTyping.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedState.h"

namespace window_test {
namespace {

// The day the window takes for today.
const QDate kToday(2027, 5, 20);

std::string DaysAhead(int days) { return kToday.addDays(days).toString(QStringLiteral("ddMMyyyy")).toStdString(); }

TEST_F(WindowTest, TheNoticesMenuItemListsTheScheduleShown) {
    const testsupport::ScopedSettingsFolder settingsFolder(dir.path());
    const testsupport::FixedToday today(report::DayOf(kToday));
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов Иван", {{DaysAhead(20), DaysAhead(33)}}),
                                ScheduleLine("2", "", "Петров Пётр", {{DaysAhead(60), DaysAhead(73)}})}));
    // Петров's vacation typed into the window, three weeks ahead, and not saved.
    QLineEdit* start = StartEdit(2);
    testsupport::TypeDate(start, QString::fromStdString(DaysAhead(21)));
    QStringList listed;
    int dialogs = 0;
    platform::CurrentSeams().runDialog = [&](QDialog& dialog) {
        ++dialogs;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("NoticesDialog"));
        if (const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"))) {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                listed << list->topLevelItem(i)->text(0);
            }
        }
        return false;
    };
    TriggerMenu("VacationNotices");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Иванов Иван"), QStringLiteral("Петров Пётр")}));
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

}  // namespace
}  // namespace window_test
