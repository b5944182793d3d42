// The vacations a range of start days gives notices for: the range's ends, the year end, 29
// February, periods that are no real vacation, the staff list's data and the notice's sentence.
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "report/NoticeList.h"
#include "report/NoticeText.h"
#include "report/StaffList.h"
#include "report/YearPlan.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using namespace std::chrono;
using reporttest::SetEmployee;
using reporttest::SetPeriod;

using reporttest::Day;

// A day the notices are given long before every vacation here: none of them is late.
const year_month_day kLongBefore = year_month_day(std::chrono::year(2020), std::chrono::January, std::chrono::day(1));

// "01062027" as the notices show it: "01.06.2027".
QString Dotted(const char* compact) {
    const QString text = QString::fromLatin1(compact);
    return text.mid(0, 2) + QLatin1Char('.') + text.mid(2, 2) + QLatin1Char('.') + text.mid(4);
}

// Builds a plan from in-memory schedules, as if each had been read from its own file. The names
// count from 1, so tables[0] is «отдел1.grf» and tables[1] is «отдел2.grf», while a notice's
// source counts from 0. Left out, the staff list is empty and no employee's data is looked up.
YearPlan PlanOf(std::vector<core::ScheduleTable> tables, StaffList staff = {}) {
    std::vector<PlanSource> sources;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        sources.push_back(PlanSourceOf(tables[i], QStringLiteral("отдел%1.grf").arg(i + 1)));
    }
    return YearPlan(std::move(sources), std::move(staff), 0, kDefaultNormDays);
}

// One vacation, one range and what must come of them. There are three outcomes: a notice (days of
// 0 or more), a refusal (days -1, named true), or silence (days -1, named false), when the
// vacation is simply not the range's concern.
struct RangeCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores, or GoogleTest rejects it.
    const char* name;
    // Text in the schedule's compact form and not a date type, so that a case can hold what no
    // date can: "31022027", "abc" or nothing.
    const char* start;
    const char* end;
    year_month_day from;
    year_month_day to;
    int days;    // of the notice; -1: no notice
    bool named;  // named among the periods that get none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it a failure would show the struct's raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class NoticeRange : public ::testing::TestWithParam<RangeCase> {};

// The same body serves all three outcomes: the sizes are checked first, then the details of
// whichever list has an entry.
TEST_P(NoticeRange, StartsWithinTheRangeBothEndsIncluded) {
    const RangeCase& c = GetParam();
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов Иван Иванович"), "");
    // The only vacation stands in slot 3 of row 1, so a notice that counted vacations found, or
    // mixed up row and period, would show a wrong number.
    SetPeriod(table, 1, 3, c.start, c.end);
    const YearPlan plan = PlanOf({table});
    const NoticeList notices(plan, {c.from, c.to}, kLongBefore);
    // Asserted and not merely expected: front() below on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(notices.Notices().size(), c.days < 0 ? 0U : 1U);
    ASSERT_EQ(notices.Refused().size(), c.named ? 1U : 0U);
    if (c.days >= 0) {
        const VacationNotice& notice = notices.Notices().front();
        EXPECT_EQ(notice.days, c.days);
        EXPECT_EQ(FormDate(notice.start), Dotted(c.start));
        EXPECT_EQ(FormDate(notice.end), Dotted(c.end));
        EXPECT_EQ(notice.name, QStringLiteral("Иванов Иван Иванович"));
        EXPECT_EQ(notice.row, 1);
        EXPECT_EQ(notice.period, 3);
    }
    if (c.named) {
        const Problem& refused = notices.Refused().front();
        EXPECT_EQ(refused.file, QStringLiteral("отдел1.grf"));
        EXPECT_EQ(refused.row, 1);
        EXPECT_EQ(refused.employee, QStringLiteral("Иванов Иван Иванович"));
        // Only the start and end of the text are checked here, as the reason between them differs
        // from case to case; RefusalsSayWhy compares whole texts.
        EXPECT_TRUE(refused.text.startsWith(QStringLiteral("отпуск №3: "))) << refused.text.toStdString();
        EXPECT_TRUE(refused.text.endsWith(QStringLiteral("уведомление не составлено"))) << refused.text.toStdString();
    }
}

const year_month_day kJune1 = Day(1, 6, 2027);
const year_month_day kJune14 = Day(14, 6, 2027);

// Days are counted with both ends and without public holidays. 7 to 20 June is 14 days less 12
// June, so 13; 28 December to 10 January is 14 less 1–8 January, so 6; 29 February to 13 March
// 2028 is 14 less 8 March, so 13. 1–8 January leaves nothing to count and is refused. An
// impossible start still has its place in the year: 29.02.2027 is named for a range from 20
// February to 5 March, but not for one in June. Without a readable start there is nothing to
// place, so nothing is named.
INSTANTIATE_TEST_SUITE_P(
    Table, NoticeRange,
    ::testing::Values(
        RangeCase{"OnTheFirstDay", "01062027", "10062027", kJune1, kJune14, 10, false},
        RangeCase{"OnTheLastDay", "14062027", "20062027", kJune1, kJune14, 7, false},
        RangeCase{"TheDayBeforeThoughItRunsIntoTheRange", "31052027", "13062027", kJune1, kJune14, -1, false},
        RangeCase{"TheDayAfter", "15062027", "28062027", kJune1, kJune14, -1, false},
        RangeCase{"OneDayRange", "01062027", "01062027", kJune1, kJune1, 1, false},
        RangeCase{"RussiaDayNotCounted", "07062027", "20062027", kJune1, kJune14, 13, false},
        RangeCase{"DecemberStartOfARangeOverTheYearEnd", "28122027", "10012028", Day(20, 12, 2027), Day(10, 1, 2028), 6,
                  false},
        RangeCase{"JanuaryStartOfARangeOverTheYearEnd", "10012028", "23012028", Day(20, 12, 2027), Day(10, 1, 2028), 14,
                  false},
        RangeCase{"AfterARangeOverTheYearEnd", "11012028", "24012028", Day(20, 12, 2027), Day(10, 1, 2028), -1, false},
        RangeCase{"TwentyNinthFebruaryOfALeapYear", "29022028", "13032028", Day(20, 2, 2028), Day(5, 3, 2028), 13,
                  false},
        RangeCase{"TwentyNinthFebruaryOfAnotherYearIsNamed", "29022027", "13032027", Day(20, 2, 2027), Day(5, 3, 2027),
                  -1, true},
        RangeCase{"TwentyNinthFebruaryOfAnotherYearOutsideTheRange", "29022027", "13032027", kJune1, kJune14, -1,
                  false},
        RangeCase{"ThirtyFirstFebruaryIsNamed", "31022027", "13032027", Day(20, 2, 2027), Day(5, 3, 2027), -1, true},
        RangeCase{"EndBeforeStart", "10062027", "01062027", kJune1, kJune14, -1, true},
        RangeCase{"EndTheCalendarLacks", "10062027", "31062027", kJune1, kJune14, -1, true},
        RangeCase{"NoEnd", "10062027", "", kJune1, kJune14, -1, true},
        RangeCase{"LongerThanAYear", "10062027", "10062029", kJune1, kJune14, -1, true},
        RangeCase{"OnlyHolidays", "01012028", "08012028", Day(1, 1, 2028), Day(8, 1, 2028), -1, true},
        RangeCase{"NoStart", "", "10062027", kJune1, kJune14, -1, false},
        RangeCase{"AStartThatIsNoDate", "abc", "10062027", kJune1, kJune14, -1, false}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(NoticeList, RefusalsSayWhy) {
    core::ScheduleTable table;
    SetEmployee(table, 4, QStringLiteral("Петров Пётр"), "");
    // The calendar lacks 31 February, yet the range from 20 February to 10 March takes it in, so
    // it is refused and not passed over.
    SetPeriod(table, 4, 1, "31022027", "10032027");
    SetPeriod(table, 4, 2, "05032027", "01032027");
    SetPeriod(table, 4, 3, "06032027", "");
    const YearPlan plan = PlanOf({table});
    const NoticeList notices(plan, {Day(20, 2, 2027), Day(10, 3, 2027)}, kLongBefore);
    ASSERT_EQ(notices.Refused().size(), 3U);
    // ProblemLine puts the file, row and employee before the text; the two checks after it compare
    // the text alone.
    EXPECT_EQ(ProblemLine(notices.Refused()[0]),
              QStringLiteral("«отдел1.grf», строка 4, Петров Пётр: отпуск №1: даты «31.02.2027» нет в календаре — "
                             "уведомление не составлено"));
    EXPECT_EQ(notices.Refused()[1].text,
              QStringLiteral("отпуск №2: конец 01.03.2027 раньше начала 05.03.2027 — уведомление не составлено"));
    EXPECT_EQ(notices.Refused()[2].text,
              QStringLiteral("отпуск №3: есть начало 06.03.2027, нет конца — уведомление не составлено"));
    EXPECT_TRUE(notices.Notices().empty());
}

// Several files, the open schedule first: notices by start day, then by name.
TEST(NoticeList, ByStartThenName) {
    // Rows and files are filled against the expected order: Яковлев stands above Борисов though
    // both start on 7 June, and the earliest start, 2 June, is in the last row of the second file.
    core::ScheduleTable first;
    SetEmployee(first, 1, QStringLiteral("Яковлев Яков"), "");
    SetPeriod(first, 1, 1, "07062027", "20062027");
    SetEmployee(first, 2, QStringLiteral("Борисов Борис"), "");
    SetPeriod(first, 2, 1, "07062027", "11062027");
    // Starts after 14 June, so Борисов appears once in the expected list although he has two
    // vacations.
    SetPeriod(first, 2, 2, "01072027", "14072027");
    core::ScheduleTable second;
    SetEmployee(second, 1, QStringLiteral("абрамов Абрам"), "");
    SetPeriod(second, 1, 5, "08062027", "21062027");
    SetEmployee(second, 2, QStringLiteral("Андреев Андрей"), "");
    SetPeriod(second, 2, 1, "02062027", "15062027");
    const YearPlan plan = PlanOf({first, second});
    const NoticeList notices(plan, {kJune1, kJune14}, kLongBefore);
    std::vector<QString> order;
    for (const VacationNotice& notice : notices.Notices()) {
        order.push_back(notice.name + QStringLiteral(" ") + FormDate(notice.start));
    }
    const std::vector<QString> expected = {
        QStringLiteral("Андреев Андрей 02.06.2027"),
        QStringLiteral("Борисов Борис 07.06.2027"),
        QStringLiteral("Яковлев Яков 07.06.2027"),
        QStringLiteral("абрамов Абрам 08.06.2027"),
    };
    EXPECT_EQ(order, expected);
    // The second schedule, counted from 0. The period is the slot's own number, 5, though it is
    // this employee's only vacation.
    EXPECT_EQ(notices.Notices()[3].source, 1);
    EXPECT_EQ(notices.Notices()[3].period, 5);
}

// Gives its tests a staff list that has gone through a real file, so reading and matching are
// tested together.
class NoticeStaff : public ::testing::Test {
protected:
    StaffList Staff(const QString& text) {
        const QString path = dir_.filePath(QStringLiteral("штат.csv"));
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal assertion returns void and cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing flushes what QFile has buffered; read before that, the list could come out empty
        // or cut short.
        file.close();
        return StaffList::Read(path);
    }

    // Removes the folder and the list in it when the test's fixture is destroyed.
    QTemporaryDir dir_;
};

// Position and personnel number from the matched line; an employee the list lacks, or matches
// twice, gets a notice to complete by hand and a note that says so, once.
TEST_F(NoticeStaff, DataFromTheListAndNotesForWhatItLacks) {
    core::ScheduleTable table;
    // Full name here, initials in the list: «Иванов С. П.» must still be found as his line.
    SetEmployee(table, 1, QStringLiteral("Иванов Сергей Петрович"), "");
    SetPeriod(table, 1, 1, "01062027", "14062027");
    SetEmployee(table, 2, QStringLiteral("Новиков Ной"), "");
    SetPeriod(table, 2, 1, "02062027", "05062027");
    // A second vacation of the employee the list lacks: two notices, but a single note.
    SetPeriod(table, 2, 2, "09062027", "10062027");
    // The initials fit both Семён Семёнович and Савва Саввич, so neither line's data may be taken.
    SetEmployee(table, 3, QStringLiteral("Сидоров С. С."), "");
    SetPeriod(table, 3, 1, "03062027", "06062027");
    // In the list but without a vacation, so he adds neither a notice nor a note.
    SetEmployee(table, 4, QStringLiteral("Без Отпуска"), "");
    const YearPlan plan = PlanOf({table}, Staff(QStringLiteral("ФИО;Должность;Табельный номер;Подразделение\n"
                                                               "Иванов С. П.;Бухгалтер;0042;Бухгалтерия\n"
                                                               "Сидоров Семён Семёнович;Кладовщик;7;Склад\n"
                                                               "Сидоров Савва Саввич;Грузчик;8;Склад\n"
                                                               "Без Отпуска;Кассир;9;Касса\n")));
    const NoticeList notices(plan, {kJune1, kJune14}, kLongBefore);
    ASSERT_EQ(notices.Notices().size(), 4U);
    const VacationNotice& ivanov = notices.Notices()[0];
    EXPECT_EQ(ivanov.name, QStringLiteral("Иванов Сергей Петрович"));
    EXPECT_EQ(ivanov.position, QStringLiteral("Бухгалтер"));
    // The number stays text; read as a number it would lose its leading zeros and become 42.
    EXPECT_EQ(ivanov.number, QStringLiteral("0042"));
    for (std::size_t i = 1; i < notices.Notices().size(); ++i) {
        EXPECT_EQ(notices.Notices()[i].position, QString());
        EXPECT_EQ(notices.Notices()[i].number, QString());
    }
    ASSERT_EQ(notices.Notes().size(), 2U);
    EXPECT_EQ(notices.Notes()[0].employee, QStringLiteral("Новиков Ной"));
    EXPECT_TRUE(notices.Notes()[0].text.startsWith(QStringLiteral("нет в списке сотрудников")));
    EXPECT_EQ(notices.Notes()[1].employee, QStringLiteral("Сидоров С. С."));
    EXPECT_TRUE(notices.Notes()[1].text.contains(QStringLiteral("строки 3, 4")))
        << notices.Notes()[1].text.toStdString();
    EXPECT_TRUE(notices.Refused().empty());
}

TEST(NoticeList, ANameOfMegabytesIsShortenedAndSaidSo) {
    core::ScheduleTable table;
    // One byte a letter in this encoding, so the cell holds a name of three million letters.
    table.SetCell(core::kNameColumn, 1, std::string(3'000'000, '\xc6'));  // «Ж» in Windows-1251
    SetPeriod(table, 1, 1, "01062027", "14062027");
    const YearPlan plan = PlanOf({table});
    const NoticeList notices(plan, {kJune1, kJune14}, kLongBefore);
    ASSERT_EQ(notices.Notices().size(), 1U);
    // The first 1000 letters and an ellipsis, 1001 characters in all. The notice is still given,
    // and the shortening is its only note, since no staff list was passed for the name to be
    // absent from.
    EXPECT_EQ(notices.Notices()[0].name, QString(1000, QChar(0x0416)) + QChar(0x2026));
    ASSERT_EQ(notices.Notes().size(), 1U);
    EXPECT_TRUE(notices.Notes()[0].text.contains(QStringLiteral("сокращено")));
}

// The last digit chooses the form: 1 takes the singular, 2 to 4 the second form, the rest and 0
// the third. Numbers ending in 11 to 14 take the third whatever their last digit, hence 111 beside
// 101.
TEST(CalendarDaysWords, AgreeWithTheNumber) {
    const std::pair<int, const char*> cases[] = {
        {1, "календарный день"},  {2, "календарных дня"},   {4, "календарных дня"},    {5, "календарных дней"},
        {11, "календарных дней"}, {12, "календарных дней"}, {14, "календарных дней"},  {21, "календарный день"},
        {22, "календарных дня"},  {28, "календарных дней"}, {111, "календарных дней"}, {101, "календарный день"},
        {0, "календарных дней"},
    };
    for (const auto& [count, words] : cases) {
        EXPECT_EQ(CalendarDaysWords(count), QString::fromUtf8(words)) << count;
    }
}

TEST(NoticeSentence, NamesTheScheduleYearTheDaysAndBothDates) {
    VacationNotice notice;
    // The vacation runs over the year end, and the sentence names the schedule of the year it
    // starts in, 2027.
    notice.start = Day(28, 12, 2027);
    notice.end = Day(10, 1, 2028);
    // Neither basicDays nor additionalDays is set here, and the sentence then calls all the days
    // basic leave.
    notice.days = 6;
    EXPECT_EQ(
        NoticeSentence(notice),
        QStringLiteral(
            "Уведомляем Вас, что в соответствии с графиком отпусков на 2027 год Вам предоставляется ежегодный основной "
            "оплачиваемый отпуск продолжительностью 6 календарных дней с 28.12.2027 по 10.01.2028 включительно."));
    // The dates stay as they were: the sentence prints the count it is given and does not work it
    // out from them.
    notice.days = 21;
    EXPECT_TRUE(NoticeSentence(notice).contains(QStringLiteral("продолжительностью 21 календарный день с 28.12.2027")));
}

// The kinds of leave a part holds, basic first: a 35-day part of 28 basic and 7 additional days,
// a part of additional days alone.
TEST(NoticeSentence, NamesEachKindOfLeaveThePartHolds) {
    VacationNotice notice;
    notice.start = Day(1, 7, 2027);
    // 1 July to 4 August is 31 + 4 = 35 days, the sum of the two kinds below.
    notice.end = Day(4, 8, 2027);
    notice.days = 35;
    notice.basicDays = 28;
    notice.additionalDays = 7;
    EXPECT_EQ(NoticeSentence(notice),
              QStringLiteral("Уведомляем Вас, что в соответствии с графиком отпусков на 2027 год Вам предоставляется "
                             "ежегодный основной оплачиваемый отпуск продолжительностью 28 календарных дней и "
                             "ежегодный дополнительный оплачиваемый отпуск продолжительностью 7 календарных дней с "
                             "01.07.2027 по 04.08.2027 включительно."));
    notice.days = 3;
    // A kind with no days must drop out of the sentence altogether, not appear with a zero.
    notice.basicDays = 0;
    notice.additionalDays = 3;
    EXPECT_TRUE(NoticeSentence(notice).contains(
        QStringLiteral("предоставляется ежегодный дополнительный оплачиваемый отпуск продолжительностью 3 календарных "
                       "дня с")));
    EXPECT_FALSE(NoticeSentence(notice).contains(QStringLiteral("основной")));
}

}  // namespace
}  // namespace report
