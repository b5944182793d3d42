// The print list "temp.fl": rows, period pairing, day counts and the plan's year.
#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <QStringList>

#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/PrintRows.h"
#include "viewer/ViewerConstants.h"

namespace viewer {
namespace {

using testing::Cp1251;

// One row as "number|name|period=days|period=days"; a period without a count shows "-".
QString Describe(const PrintRows::Row& row) {
    // The number is the one shown to the user, which falls back to the row's line in the file when
    // the field is empty.
    QStringList parts{row.shownNumber(), row.name};
    for (const VacationPeriod& period : row.periods) {
        // No value means the period cannot be counted: one end is missing, a date is not real, or
        // the end lies before the start. The "-" keeps that apart from a number.
        const auto days = period.days();
        parts << period.describe() + QLatin1Char('=') + (days ? QString::number(*days) : QStringLiteral("-"));
    }
    return parts.join(QLatin1Char('|'));
}

struct ListCase {
    const char* label;
    const char* text;      // UTF-8 here, Windows-1251 in the file
    const char* expected;  // the kept rows, Describe()d, one per line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }

class PrintListParse : public ::testing::TestWithParam<ListCase> {};

// Each case goes through the whole parser, and the kept rows are compared as one text, so a
// missing, extra or misplaced row fails as well.
TEST_P(PrintListParse, KeepsRowsAndPairsDates) {
    const ListCase& c = GetParam();
    const PrintRows list = PrintRows::parse(Cp1251(QString::fromUtf8(c.text)));
    QStringList rows;
    for (const PrintRows::Row& row : list.rows()) {
        rows << Describe(row);
    }
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), std::string(c.expected));
}

// Dates pair by position, so an empty item still holds its place and the pairs after it do not
// shift. Both end days count and holidays are not taken off: 20/12/2008 to 10/01/2009 is 12 + 10 =
// 22. A dropped row still uses up its line number, which is why the row after ";;" shows 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintListParse,
    ::testing::Values(
        ListCase{"one period", "3;Иванов;01/02/2008;14/02/2008;\r\n", "3|Иванов|с 01/02/2008 по 14/02/2008=14"},
        ListCase{"two periods", "1;Петров;01/02/2008;14/02/2008;10/07/2008;30/07/2008;\r\n",
                 "1|Петров|с 01/02/2008 по 14/02/2008=14|с 10/07/2008 по 30/07/2008=21"},
        ListCase{"lone start at the end", "4;Петров;01/02/2008;14/02/2008;01/03/2008;\r\n",
                 "4|Петров|с 01/02/2008 по 14/02/2008=14|с 01/03/2008=-"},
        ListCase{"empty item in place of a start", "5;Сидоров;;14/02/2008;\r\n", "5|Сидоров|по 14/02/2008=-"},
        ListCase{"empty item in place of an end", "5;Сидоров;01/02/2008;;01/03/2008;02/03/2008;\r\n",
                 "5|Сидоров|с 01/02/2008=-|с 01/03/2008 по 02/03/2008=2"},
        ListCase{"two empty items make no period", "5;Сидоров;;;01/03/2008;02/03/2008;\r\n",
                 "5|Сидоров|с 01/03/2008 по 02/03/2008=2"},
        ListCase{"rows without name and dates left out", ";;\r\n7;;\r\n8;Орлова;\r\n;;\r\n", "8|Орлова"},
        ListCase{"dates without a name kept", "2;;01/05/2008;03/05/2008;\r\n", "2||с 01/05/2008 по 03/05/2008=3"},
        ListCase{"empty number shows the line", ";;\r\n;Без номера;\r\n", "2|Без номера"},
        ListCase{"lines ended by LF alone", "1;А;\n2;Б;\n", "1|А\n2|Б"},
        ListCase{"no semicolon after the last item", "3;Иванов;01/02/2008;14/02/2008",
                 "3|Иванов|с 01/02/2008 по 14/02/2008=14"},
        ListCase{"leap February", "1;А;28/02/2008;01/03/2008;\r\n", "1|А|с 28/02/2008 по 01/03/2008=3"},
        ListCase{"plain February", "1;А;28/02/2009;01/03/2009;\r\n", "1|А|с 28/02/2009 по 01/03/2009=2"},
        ListCase{"across the new year", "1;А;20/12/2008;10/01/2009;\r\n", "1|А|с 20/12/2008 по 10/01/2009=22"},
        ListCase{"one day", "1;А;05/03/2008;05/03/2008;\r\n", "1|А|с 05/03/2008 по 05/03/2008=1"},
        ListCase{"end before start", "1;А;10/03/2008;01/03/2008;\r\n", "1|А|с 10/03/2008 по 01/03/2008=-"},
        ListCase{"no real date", "1;А;31/04/2008;05/05/2008;\r\n", "1|А|с 31/04/2008 по 05/05/2008=-"},
        ListCase{"empty file", "", ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "one period"
        // becomes "one_period". Labels must still differ after that, since two equal names are
        // refused.
        std::string name = info.param.label;
        for (char& c : name) {
            // The cast is needed because std::isalnum is undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(PrintRows, ReadsNoMoreThanTwentyOneLines) {
    QString text;
    for (int line = 1; line <= 23; ++line) {
        // One arg call fills both places marked %1, so the name carries the line's number and
        // shows below which line was kept last.
        text += QStringLiteral("%1;Сотрудник %1;\r\n").arg(line);
    }
    const PrintRows list = PrintRows::parse(Cp1251(text));
    ASSERT_EQ(list.rows().size(), 21);
    EXPECT_EQ(list.rows().last().name, QStringLiteral("Сотрудник 21"));
}

// Every text of a line is shown cut at 1000 characters with "…".
TEST(PrintRows, LongTextsAreCut) {
    const QString longName(3000, QChar(0x044F));
    const QString exact(kShownTextLimit, QChar(0x0431));
    // The three texts go in with a single arg call, so nothing inside an inserted text can be
    // taken for a place marker.
    const PrintRows list = PrintRows::parse(Cp1251(
        QStringLiteral("%1;%2;01/02/2008;14/02/2008;\r\n2;%3;\r\n").arg(QString(1500, QChar('7')), longName, exact)));
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows().at(0).number, QString(kShownTextLimit, QChar('7')) + QChar(0x2026));
    EXPECT_EQ(list.rows().at(0).name, longName.left(kShownTextLimit) + QChar(0x2026));
    // Cutting the name must not disturb the fields after it: the dates still make their period.
    EXPECT_EQ(list.rows().at(0).periods.size(), 1);
    // A text of exactly the limit stays whole and gets no "…".
    EXPECT_EQ(list.rows().at(1).name, exact);
}

// The lone start adds nothing to the first row's 14. In the second, 20/02 to 04/04/2008 is 10 + 31
// + 4 = 45 days, February having 29, and the pair that begins on 31/04 adds nothing. Together 14 +
// 45 = 59.
TEST(PrintRows, TotalsCountOnlyPeriodsWithDays) {
    const PrintRows list = PrintRows::parse(Cp1251(QStringLiteral(
        "1;А;01/02/2008;14/02/2008;01/03/2008;\r\n2;Б;20/02/2008;04/04/2008;31/04/2008;05/05/2008;\r\n")));
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows().at(0).totalDays(), 14);
    EXPECT_EQ(list.rows().at(1).totalDays(), 45);
    EXPECT_EQ(list.totalDays(), 59);
}

// The first list has one start in 2008 and two in 2009; the end in January 2009 adds no vote for
// its year. In the second, the start in 2010 and the lone end in 2009 stand one to one, and 2009
// wins as the earlier.
TEST(PrintRows, PlanYearIsWhereMostPeriodsStart) {
    EXPECT_EQ(PrintRows::parse(Cp1251(QStringLiteral("1;А;20/12/2008;10/01/2009;01/03/2009;02/03/2009;\r\n"
                                                     "2;Б;05/05/2009;06/05/2009;\r\n")))
                  .planYear(),
              2009);
    // A tie goes to the earlier year; a lone end still says which year it is.
    EXPECT_EQ(PrintRows::parse(Cp1251(QStringLiteral("1;А;01/03/2010;02/03/2010;;05/05/2009;\r\n"))).planYear(), 2009);
    // 31/04/2008 is no real date, so its 2008 does not count and no year is left to give.
    EXPECT_FALSE(PrintRows::parse(Cp1251(QStringLiteral("1;А;31/04/2008;;\r\n2;Б;\r\n"))).planYear());
}

TEST(PrintRows, ReadsTheFixture) {
    const PrintRows list = PrintRows::parse(testing::ReadFile(testing::FixturePath(QStringLiteral("temp.fl"))));
    QStringList names;
    for (const PrintRows::Row& row : list.rows()) {
        names << row.shownNumber() + QLatin1Char(' ') + row.name;
    }
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(),
              "1 Иванов Иван Иванович,2 Петрова Анна Сергеевна,3 Сидоров Пётр Алексеевич,"
              "4 Кузнецова Мария Викторовна,6 Смирнов Алексей Николаевич,7 Волков Дмитрий Олегович,"
              "8 Новикова Елена Павловна,9 Без номера,10 Морозов Кирилл Андреевич");
    EXPECT_EQ(list.rows().last().periods.size(), 10);
    EXPECT_EQ(list.planYear(), 2008);
}

}  // namespace
}  // namespace viewer
