// The notices dialog driven with keys: the range it starts with, the vacations it lists with
// their ticks and the late mark, what it cannot give a notice, the header fields it remembers
// with the T-7 export's, and the run from the window through the seams with the PDF read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "platform/Seams.h"
#include "report/QtDates.h"
#include "report/dialogs/DateField.h"
#include "report/dialogs/NoticesDialog.h"
#include "report/dialogs/PlanFilesBox.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/DateTyping.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedState.h"

namespace report {
namespace {

using reporttest::SetEmployee;
using reporttest::SetPeriod;
using testsupport::ClickAndTypeDate;
using testsupport::ShowActive;

std::string Compact(const QDate& date) { return date.toString(QStringLiteral("ddMMyyyy")).toStdString(); }

// The dates as the list shows them.
QString Shown(const QDate& start, const QDate& end) {
    return start.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("–") +
           end.toString(QStringLiteral("dd.MM.yyyy"));
}

struct Row {
    const char* name;
    int startAfter;  // days after today
    int endAfter;
};

// Around `today`: two vacations before two weeks are out (one the day before), one just on
// the fourteenth day, one three weeks ahead, and one whose end is before its start.
const Row kRows[] = {
    {"Иванов Иван", 5, 18},     {"Петров Пётр", 21, 34}, {"Сидоров Сидор", 23, 10},
    {"Кузнецова Анна", 13, 26}, {"Орлов Олег", 14, 14},
};

core::ScheduleTable ScheduleAround(const QDate& today) {
    core::ScheduleTable table;
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        SetEmployee(table, i + 1, QString::fromUtf8(kRows[i].name), "");
        SetPeriod(table, i + 1, 1, Compact(today.addDays(kRows[i].startAfter)),
                  Compact(today.addDays(kRows[i].endAfter)));
    }
    return table;
}

QStringList Column(const QTreeWidget& list, int column) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        texts << list.topLevelItem(i)->text(column);
    }
    return texts;
}

std::vector<Qt::CheckState> Ticks(const QTreeWidget& list) {
    std::vector<Qt::CheckState> ticks;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        ticks.push_back(list.topLevelItem(i)->checkState(kNoticeEmployeeColumn));
    }
    return ticks;
}

// Types any text, Cyrillic too, key by key.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

DateField* Field(QWidget& dialog, const char* name) {
    auto* field = dialog.findChild<DateField*>(QString::fromLatin1(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

// Clicks into the date field and types the date, in the form the main window's edits take.
void Enter(QWidget& dialog, const char* field, const QDate& date) {
    ClickAndTypeDate(Field(dialog, field), date.toString(QStringLiteral("d.M.yyyy")));
}

// Ticks or unticks row `i` of the list with the space bar.
void ToggleRow(QTreeWidget* list, int i) {
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(i));
    QTest::keyClick(list, Qt::Key_Space);
}

class NoticesDialogTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ResetSeams(); }

    QTemporaryDir dir_;
    QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    QDate today_{2027, 5, 20};
    testsupport::FixedToday fixedToday_{report::DayOf(today_)};
    core::ScheduleTable schedule_ = ScheduleAround(today_);
};

// Opened, it looks two to four weeks ahead: the vacations starting there, all ticked, none late;
// the period whose end is before its start named below.
TEST_F(NoticesDialogTest, EveryButtonHasAnAltKeyOfItsOwn) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    reporttest::ExpectOwnButtonKeys(dialog);
}

TEST_F(NoticesDialogTest, IsLaidOutForItsContent) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    ShowActive(&dialog);
    reporttest::ExpectLaidOutForContent(dialog);
}

TEST_F(NoticesDialogTest, StartsWithTwoToFourWeeksAhead) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    EXPECT_EQ(Field(dialog, "fromEdit")->text(), QStringLiteral("03.06.2027"));
    EXPECT_EQ(Field(dialog, "toEdit")->text(), QStringLiteral("17.06.2027"));
    EXPECT_EQ(Field(dialog, "noticeDateEdit")->text(), QStringLiteral("20.05.2027"));
    const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"));
    EXPECT_EQ(Column(*list, kNoticeEmployeeColumn),
              (QStringList{QStringLiteral("Орлов Олег"), QStringLiteral("Петров Пётр")}));
    EXPECT_EQ(Column(*list, kNoticeDatesColumn), (QStringList{Shown(today_.addDays(14), today_.addDays(14)),
                                                              Shown(today_.addDays(21), today_.addDays(34))}));
    EXPECT_EQ(Column(*list, kNoticeDaysColumn),
              (QStringList{QStringLiteral("1"), QStringLiteral("13")}));  // 12 June not counted
    EXPECT_EQ(Column(*list, kNoticeMarkColumn), (QStringList{QString(), QString()}));
    EXPECT_EQ(Ticks(*list), (std::vector{Qt::Checked, Qt::Checked}));
    const auto* problems = dialog.findChild<QListWidget*>(QStringLiteral("problemList"));
    ASSERT_EQ(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().contains(QStringLiteral("Сидоров Сидор: отпуск №1: конец")))
        << problems->item(0)->text().toStdString();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("noticeSummary"))->text(),
              QStringLiteral(
                  "Отмечено уведомлений: 2 из 2. Отпусков, которым уведомление составить нельзя: 1 (см. проверку)."));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("writeButton"))->isEnabled());
    // Only the fields the notices print are asked; the T-7's stay as they were.
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("organizationEdit"))->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("hrNameEdit"))->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("okpoEdit"))->isVisibleTo(&dialog));
}

// A vacation starting less than fourteen days after today is marked; one on the fourteenth day
// is not.
TEST_F(NoticesDialogTest, MarksWhatStartsWithinTwoWeeks) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    ShowActive(&dialog);
    Enter(dialog, "fromEdit", today_);
    ASSERT_EQ(dialog.Range().from, (std::chrono::year(2027) / 5 / 20));
    const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"));
    EXPECT_EQ(Column(*list, kNoticeEmployeeColumn),
              (QStringList{QStringLiteral("Иванов Иван"), QStringLiteral("Кузнецова Анна"),
                           QStringLiteral("Орлов Олег"), QStringLiteral("Петров Пётр")}));
    const QString late = QStringLiteral("меньше двух недель");
    EXPECT_EQ(Column(*list, kNoticeMarkColumn), (QStringList{late, late, QString(), QString()}));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("noticeSummary"))
                    ->text()
                    .contains(QStringLiteral("Меньше двух недель до начала отпуска: 2.")));
}

// Unticked vacations are left out, and stay so when the range changes and comes back; with none
// ticked nothing can be written.
TEST_F(NoticesDialogTest, TicksChooseTheNotices) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    ShowActive(&dialog);
    Enter(dialog, "fromEdit", today_);
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"));
    ASSERT_EQ(list->topLevelItemCount(), 4);
    ToggleRow(list, 0);
    ToggleRow(list, 2);
    EXPECT_EQ(Ticks(*list), (std::vector{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked}));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("noticeSummary"))
                    ->text()
                    .startsWith(QStringLiteral("Отмечено уведомлений: 2 из 4.")));
    std::vector<QString> chosen;
    for (const VacationNotice& notice : dialog.Chosen()) {
        chosen.push_back(notice.name);
    }
    EXPECT_EQ(chosen, (std::vector{QStringLiteral("Кузнецова Анна"), QStringLiteral("Петров Пётр")}));

    Enter(dialog, "fromEdit", today_.addDays(14));
    EXPECT_EQ(Column(*list, kNoticeEmployeeColumn),
              (QStringList{QStringLiteral("Орлов Олег"), QStringLiteral("Петров Пётр")}));
    EXPECT_EQ(Ticks(*list), (std::vector{Qt::Unchecked, Qt::Checked}));
    Enter(dialog, "fromEdit", today_);
    EXPECT_EQ(Ticks(*list), (std::vector{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked}));

    auto* write = dialog.findChild<QPushButton*>(QStringLiteral("writeButton"));
    ToggleRow(list, 1);
    EXPECT_TRUE(write->isEnabled());
    ToggleRow(list, 3);
    EXPECT_FALSE(write->isEnabled());
    EXPECT_TRUE(dialog.Chosen().empty());
}

TEST_F(NoticesDialogTest, ARangeEndingBeforeItStartsFindsNothing) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    ShowActive(&dialog);
    Enter(dialog, "toEdit", today_);
    EXPECT_EQ(dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"))->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("noticeSummary"))->text(),
              QStringLiteral("Конец диапазона раньше его начала."));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("writeButton"))->isEnabled());
}

// The date fields take a date typed in any form the main window's edits read, from wherever
// they are clicked; a field without a day is empty, asks for one and lets nothing be written.
TEST_F(NoticesDialogTest, DateFieldsTakeTypedDatesAndAnEmptyOneIsSaid) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    ShowActive(&dialog);
    DateField* from = Field(dialog, "fromEdit");
    DateField* to = Field(dialog, "toEdit");
    ClickAndTypeDate(from, QStringLiteral("20052027"));
    EXPECT_EQ(from->text(), QStringLiteral("20.05.2027"));
    ClickAndTypeDate(to, QStringLiteral("3.6.2027"));
    EXPECT_EQ(to->text(), QStringLiteral("03.06.2027"));
    EXPECT_EQ(dialog.Range().from, (std::chrono::year(2027) / 5 / 20));
    EXPECT_EQ(dialog.Range().to, (std::chrono::year(2027) / 6 / 3));
    const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"));
    EXPECT_EQ(
        Column(*list, kNoticeEmployeeColumn),
        (QStringList{QStringLiteral("Иванов Иван"), QStringLiteral("Кузнецова Анна"), QStringLiteral("Орлов Олег")}));
    auto* write = dialog.findChild<QPushButton*>(QStringLiteral("writeButton"));
    auto* summary = dialog.findChild<QLabel*>(QStringLiteral("noticeSummary"));

    // Tabbed into, the next field's whole text is chosen; emptied, it is visibly empty, with no
    // grey date in it, and the notices wait for a day.
    DateField* date = Field(dialog, "noticeDateEdit");
    ASSERT_TRUE(date->hasFocus());
    EXPECT_EQ(date->selectedText(), QStringLiteral("20.05.2027"));
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->text(), QString());
    EXPECT_EQ(date->placeholderText(), QString());
    EXPECT_EQ(summary->text(), QStringLiteral("Укажите дату уведомлений в виде 01.06.2027."));
    EXPECT_FALSE(write->isEnabled());
    EXPECT_EQ(list->topLevelItemCount(), 0);

    // A day the calendar lacks names none; the field keeps the text and says why.
    ClickAndTypeDate(date, QStringLiteral("31.06.2027"));
    EXPECT_EQ(date->text(), QStringLiteral("31.06.2027"));
    EXPECT_FALSE(date->Date());
    EXPECT_FALSE(write->isEnabled());
    ClickAndTypeDate(date, QStringLiteral("1.6.2027"));
    EXPECT_EQ(date->text(), QStringLiteral("01.06.2027"));
    EXPECT_EQ(dialog.Issue().date, (std::chrono::year(2027) / 6 / 1));
    EXPECT_TRUE(write->isEnabled());
}

TEST_F(NoticesDialogTest, AStaffListThatCannotBeReadIsSaid) {
    NoticesDialog dialog(settings_, schedule_, QString(), today_);
    auto* staff = dialog.findChild<QLineEdit*>(QStringLiteral("staffEdit"));
    Type(staff, dir_.filePath(QStringLiteral("нет.csv")));
    QTest::keyClick(staff, Qt::Key_Return);
    EXPECT_EQ(dialog.findChild<QTreeWidget*>(QStringLiteral("noticeList"))->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("noticeSummary"))->text().contains(QStringLiteral("нет.csv")));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("writeButton"))->isEnabled());
}

// The organisation and the personnel head are the T-7 export's fields: what one dialog was
// confirmed with, the other shows; the staff list is remembered too.
TEST_F(NoticesDialogTest, RemembersTheHeaderFieldsSharedWithTheExport) {
    DocumentHeader t7;
    t7.okpo = QStringLiteral("12345678");
    t7.organization = QStringLiteral("ООО «Старое»");
    t7.Save(settings_);
    {
        NoticesDialog dialog(settings_, schedule_, QString(), today_);
        auto* organization = dialog.findChild<QLineEdit*>(QStringLiteral("organizationEdit"));
        EXPECT_EQ(organization->text(), QStringLiteral("ООО «Старое»"));
        organization->selectAll();
        Type(organization, QStringLiteral("ООО «Ромашка»"));
        Type(dialog.findChild<QLineEdit*>(QStringLiteral("hrNameEdit")), QStringLiteral("Кадрова К. К."));
        dialog.Files().SetStaffList(QStringLiteral("/нет/штат.csv"));
        dialog.accept();
    }
    const DocumentHeader saved = DocumentHeader::Load(settings_);
    EXPECT_EQ(saved.organization, QStringLiteral("ООО «Ромашка»"));
    EXPECT_EQ(saved.hrName, QStringLiteral("Кадрова К. К."));
    EXPECT_EQ(saved.okpo, QStringLiteral("12345678")) << "a field the notices do not ask is kept";
    NoticesDialog again(settings_, schedule_, QString(), today_);
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("hrNameEdit"))->text(), QStringLiteral("Кадрова К. К."));
    EXPECT_EQ(again.Files().StaffList(), QStringLiteral("/нет/штат.csv"));
}

// From the window: the dialog confirmed with one vacation unticked, the PDF's name asked, and
// the document holds the ticked ones, without the late mark the list showed.
TEST_F(NoticesDialogTest, TheRunWritesTheTickedNotices) {
    const testsupport::ScopedSettingsFolder settingsFolder(dir_.path());
    const QDate today = today_;
    const QString pdf = dir_.filePath(QStringLiteral("уведомления.pdf"));
    QString suggested;
    int dialogs = 0;
    platform::CurrentSeams().runDialog = [&](QDialog& shown) {
        ++dialogs;
        auto* dialog = qobject_cast<NoticesDialog*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) {
            return false;
        }
        ShowActive(dialog);
        Enter(*dialog, "fromEdit", today);
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("noticeList"));
        EXPECT_EQ(Column(*list, kNoticeMarkColumn).count(QStringLiteral("меньше двух недель")), 2);
        ToggleRow(list, 3);  // Петров Пётр
        Type(dialog->findChild<QLineEdit*>(QStringLiteral("organizationEdit")), QStringLiteral("ООО «Ромашка»"));
        ClickAndTypeDate(Field(*dialog, "noticeDateEdit"), QStringLiteral("19052027"));
        dialog->askPdfPath = [&](QWidget*, const QString& offered) -> std::optional<QString> {
            suggested = offered;
            return pdf;
        };
        dialog->accept();
        return true;
    };
    QStringList written;
    platform::CurrentSeams().showWrittenFile = [&](QWidget*, const QString& path) { written << path; };
    RunNoticesDialog(nullptr, ScheduleAround(today), dir_.filePath(QStringLiteral("Бухгалтерия.grf")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(written, QStringList{pdf});
    EXPECT_EQ(suggested, dir_.filePath(QStringLiteral("Уведомления о начале отпуска с %1 по %2.pdf")
                                           .arg(today.toString(QStringLiteral("dd.MM.yyyy")),
                                                today.addDays(28).toString(QStringLiteral("dd.MM.yyyy")))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* name : {"Иванову Ивану", "Кузнецовой Анне", "Орлову Олегу"}) {  // in the dative
        EXPECT_TRUE(shown.contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("Петров"))) << "unticked";
    EXPECT_FALSE(shown.contains(QStringLiteral("Сидоров"))) << "no notice for an end before the start";
    EXPECT_FALSE(shown.contains(QStringLiteral("недел"))) << "the late mark stays in the list";
    EXPECT_EQ(shown.count(QStringLiteral("ООО «Ромашка»")), 3);
    EXPECT_TRUE(shown.contains(QStringLiteral("19.05.2027"))) << "the notices' date as its field showed it";
}

TEST_F(NoticesDialogTest, CancellingWritesNothing) {
    const testsupport::ScopedSettingsFolder settingsFolder(dir_.path());
    for (const bool confirm : {false, true}) {
        platform::CurrentSeams().runDialog = [&](QDialog& shown) {
            auto* dialog = qobject_cast<NoticesDialog*>(&shown);
            if (dialog != nullptr) {
                dialog->askPdfPath = [](QWidget*, const QString&) -> std::optional<QString> { return std::nullopt; };
            }
            return confirm;
        };
        RunNoticesDialog(nullptr, ScheduleAround(today_), QString());
    }
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

}  // namespace
}  // namespace report
