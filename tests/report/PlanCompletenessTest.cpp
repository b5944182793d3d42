// The year's plan as the personnel office needs it whole: the staff list's employees of the
// plan's units who have no vacation stand on the form and are named; a part of holidays only is
// left off and named; namesakes are told apart by their units; one person planned twice is named;
// the header's dates are checked against the year; the kinds of leave of each part.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "report/PlanChecks.h"
#include "report/T7Export.h"
#include "report/T7Form.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::Day;
using reporttest::SetEmployee;
using reporttest::SetPeriod;

TableRows StaffRows(std::vector<std::vector<const char*>> lines) {
    TableRows rows{{1,
                    {{0, QStringLiteral("ФИО")},
                     {1, QStringLiteral("Должность")},
                     {2, QStringLiteral("Табельный номер")},
                     {3, QStringLiteral("Подразделение")},
                     {4, QStringLiteral("Основной отпуск")},
                     {5, QStringLiteral("Дополнительный отпуск")}}}};
    int number = 2;
    for (const auto& cells : lines) {
        TableRow row{number++, {}};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // An empty string produces no cell at all, so the entry looks like one whose cell was
            // never filled in. The column index comes from the position, so the cells after a gap
            // keep their columns.
            if (*cells[c] != '\0') {
                row.cells.emplace_back(static_cast<int>(c), QString::fromUtf8(cells[c]));
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Builds a plan for 2027 from several tables, pairing files and units by index. A unit that is
// empty or beyond the end of the list leaves its source as PlanSourceOf made it, which is how the
// tests get a plan whose unit was not given.
std::unique_ptr<YearPlan> PlanWithUnits(std::vector<std::pair<QString, core::ScheduleTable>> files,
                                        const std::vector<QString>& units, StaffList staff) {
    std::vector<PlanSource> sources;
    for (std::size_t i = 0; i < files.size(); ++i) {
        sources.push_back(PlanSourceOf(files[i].second, files[i].first));
        if (i < units.size() && !units[i].isEmpty()) {
            sources.back().unit = units[i];
            // Set along with the unit, so that the plan can tell a unit somebody gave from a
            // file's name standing in for it.
            sources.back().unitGiven = true;
        }
    }
    return std::make_unique<YearPlan>(std::move(sources), std::move(staff), 2027, kDefaultNormDays);
}

// Turns problems into full lines with file, row and employee, so a test can look for a whole
// message whatever its place in the list.
QStringList Texts(const Problems& problems) {
    QStringList texts;
    for (const Problem& problem : problems) {
        texts << ProblemLine(problem);
    }
    return texts;
}

// Two units with a namesake each, a person of the list with no vacation, a holiday-only part.
class Organisation : public ::testing::Test {
protected:
    // The days of each person add up to the entitlement in Staff(): 35 is 28 + 7 for the first
    // Иванов, 28 for Петрова, and 13 + 15 + 3 = 31 is 28 + 3 for the second. A change to one date
    // here shifts the sums that several tests expect.
    Organisation() {
        SetEmployee(accounts_, 1, QStringLiteral("Иванов Иван Иванович"), "");
        SetPeriod(accounts_, 1, 1, "01072027", "04082027");  // 35 days: 28 basic, 7 additional
        SetEmployee(accounts_, 2, QStringLiteral("Петрова Анна Сергеевна"), "");
        SetPeriod(accounts_, 2, 1, "01082027", "28082027");
        SetPeriod(accounts_, 2, 2, "04112027", "04112027");  // 4 November alone: a holiday
        SetEmployee(shop_, 1, QStringLiteral("Иванов Иван Иванович"), "");
        SetPeriod(shop_, 1, 1, "01032027", "14032027");  // 8 March inside: 13
        SetPeriod(shop_, 1, 2, "01092027", "15092027");  // 15
        SetPeriod(shop_, 1, 3, "01102027", "03102027");  // 3
    }
    StaffList Staff() const {
        return StaffList::FromRows(
            QStringLiteral("штат.csv"),
            StaffRows({{"Иванов Иван Иванович", "Главный бухгалтер", "101", "Бухгалтерия", "28", "7"},
                       {"Петрова Анна Сергеевна", "Кассир", "102", "Бухгалтерия", "28", ""},
                       {"Иванов Иван Иванович", "Токарь", "201", "Цех № 2", "28", "3"},
                       {"Соколов Пётр Ильич", "Слесарь", "202", "Цех № 2", "28", ""},
                       {"Сидоров Семён", "Кладовщик", "301", "Склад", "28", ""}}));
    }
    core::ScheduleTable accounts_;
    core::ScheduleTable shop_;
};

TEST_F(Organisation, NamesakesByUnitAndEveryoneOfTheUnitsOnTheForm) {
    // The second unit is written with a small letter and two spaces, unlike the list's «Цех № 2».
    // It must match all the same, and the form further down shows the list's spelling.
    const auto plan = PlanWithUnits({{QStringLiteral("buh.grf"), accounts_}, {QStringLiteral("ceh2.grf"), shop_}},
                                    {QStringLiteral("Бухгалтерия"), QStringLiteral("цех №  2")}, Staff());
    // Each Иванов is the one of his unit's list line.
    ASSERT_NE(plan->EmployeeAt(0, 1)->staff, nullptr);
    EXPECT_EQ(plan->EmployeeAt(0, 1)->staff->Number(), QStringLiteral("101"));
    ASSERT_NE(plan->EmployeeAt(1, 1)->staff, nullptr);
    EXPECT_EQ(plan->EmployeeAt(1, 1)->staff->Number(), QStringLiteral("201"));
    // Соколов of «Цех № 2» has no vacation: on the form, named; Сидоров of «Склад» is not.
    ASSERT_EQ(plan->Unplanned().size(), 1U);
    // Сидоров would make this two if people were taken from the whole list instead of the plan's
    // units.
    EXPECT_EQ(plan->Unplanned()[0].name, QStringLiteral("Соколов Пётр Ильич"));
    const Problems problems = CheckPlan(*plan, {});
    const QStringList texts = Texts(problems);
    // Соколов is in no table, so the message points to the staff list's file and to his line
    // there, 5, rather than to a plan file and row.
    EXPECT_TRUE(
        texts.contains(QStringLiteral("«штат.csv», строка 5, Соколов Пётр Ильич: нет отпуска в графике на 2027 год")))
        << texts.join(QLatin1Char('\n')).toStdString();
    // The period is in the calendar and in the right year, but 4 November is a holiday and nothing
    // is left to count. It is reported and does not reach the form.
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "«buh.grf», строка 2, Петрова Анна Сергеевна: отпуск №2: 04.11.2027–04.11.2027 — одни нерабочие праздничные "
        "дни, дней отпуска нет — в форму не включён")));
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("несколько")));
    // Both files were given a unit, so the complaint about a missing one must not appear.
    // WithoutUnitsTheFilesNamesAreNamed covers the opposite case.
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("подразделение графика не указано")));

    const T7Form form(*plan, {});
    QStringList lines;
    for (const T7Line& line : form.Lines()) {
        // Five columns joined into one string make each line of the form comparable at a glance,
        // and an empty cell shows as nothing between two bars.
        lines << QStringList{line.cells[kUnitColumn], line.cells[kNameColumn], line.cells[kNumberColumn],
                             line.cells[kDaysColumn], line.cells[kPlannedColumn]}
                     .join(QLatin1Char('|'));
    }
    // There is one line for each vacation part that counts, so the second Иванов takes three.
    // Someone without a vacation still gets a line, with days and date empty rather than 0.
    const QStringList expected = {
        QStringLiteral("Бухгалтерия|Иванов Иван Иванович|101|35|01.07.2027"),
        QStringLiteral("Бухгалтерия|Петрова Анна Сергеевна|102|28|01.08.2027"),  // no 0-day line for 4 November
        QStringLiteral("Цех № 2|Иванов Иван Иванович|201|13|01.03.2027"),
        QStringLiteral("Цех № 2|Иванов Иван Иванович|201|15|01.09.2027"),
        QStringLiteral("Цех № 2|Иванов Иван Иванович|201|3|01.10.2027"),
        QStringLiteral("Цех № 2|Соколов Пётр Ильич|202||"),  // the days left empty
    };
    // Compares the whole list, so an extra line, a lost one or a different order fails as well.
    EXPECT_EQ(lines, expected);
}

// The parts as kinds of leave: the year's basic days first, in date order, then the additional.
TEST_F(Organisation, BasicDaysFirstThenAdditional) {
    const auto plan = PlanWithUnits({{QStringLiteral("buh.grf"), accounts_}, {QStringLiteral("ceh2.grf"), shop_}},
                                    {QStringLiteral("Бухгалтерия"), QStringLiteral("Цех № 2")}, Staff());
    const PlanPeriod& ivanov = plan->EmployeeAt(0, 1)->periods.at(0);
    // One part can hold both kinds of leave: its 35 days use up the 28 basic ones and the other 7
    // are additional.
    EXPECT_EQ(ivanov.basicDays, 28);
    EXPECT_EQ(ivanov.additionalDays, 7);
    // The basic days run on from part to part: 13 leaves 15 of the 28, the second part takes
    // exactly those 15, and the last 3 days are additional.
    const auto& shop = plan->EmployeeAt(1, 1)->periods;  // 13 + 15 + 3 of 28 + 3
    EXPECT_EQ(std::pair(shop.at(0).basicDays, shop.at(0).additionalDays), std::pair(13, 0));
    EXPECT_EQ(std::pair(shop.at(1).basicDays, shop.at(1).additionalDays), std::pair(15, 0));
    EXPECT_EQ(std::pair(shop.at(2).basicDays, shop.at(2).additionalDays), std::pair(0, 3));
    // 28 basic and 3 additional days from the list's two columns.
    EXPECT_EQ(plan->EmployeeAt(1, 1)->entitlement, 31);
}

// Without the units the namesakes stay open, the files' names stand in and each is named.
TEST_F(Organisation, WithoutUnitsTheFilesNamesAreNamed) {
    // With no units passed, unitGiven is not set here for either file.
    const auto plan =
        PlanWithUnits({{QStringLiteral("buh.grf"), accounts_}, {QStringLiteral("ceh2.grf"), shop_}}, {}, Staff());
    const QStringList texts = Texts(CheckPlan(*plan, {}));
    // The complaint belongs to the file and not to its employees, so it is expected exactly once
    // for each file, however many people are in it.
    for (const char* file : {"buh", "ceh2"}) {
        EXPECT_EQ(texts
                      .filter(QStringLiteral("«%1.grf»: подразделение графика не указано: у сотрудников, которым "
                                             "список сотрудников его не даёт, стоит имя файла «%1»")
                                  .arg(QString::fromLatin1(file)))
                      .size(),
                  1)
            << file;
    }
    EXPECT_EQ(texts.filter(QStringLiteral("подходит к нескольким строкам списка сотрудников (строки 2, 4)")).size(), 2);
}

// One person planned twice: the same list line from two files, or one name twice in a file.
TEST(PlanChecksTwice, OnePersonPlannedTwiceIsNamed) {
    // Two ways to be planned twice. Иванов is in both files and matches the same line of the staff
    // list; Петров is not in that list at all and can be recognised only by his name within one
    // file.
    core::ScheduleTable first;
    SetEmployee(first, 1, QStringLiteral("Иванов Иван Иванович"), "");
    SetPeriod(first, 1, 1, "01062027", "28062027");
    SetEmployee(first, 2, QStringLiteral("Петров Пётр"), "");
    SetPeriod(first, 2, 1, "01072027", "28072027");
    // Small letters and a double space, against «Петров Пётр» in row 2: the names are compared
    // without regard to either, while the message keeps the spelling of the row.
    SetEmployee(first, 3, QStringLiteral("петров  пётр"), "");
    SetPeriod(first, 3, 1, "01082027", "28082027");
    core::ScheduleTable second;
    SetEmployee(second, 1, QStringLiteral("Иванов Иван Иванович"), "");
    SetPeriod(second, 1, 1, "01092027", "28092027");
    const auto plan = PlanWithUnits(
        {{QStringLiteral("a.grf"), first}, {QStringLiteral("b.grf"), second}},
        {QStringLiteral("Склад"), QStringLiteral("Склад")},
        StaffList::FromRows(QStringLiteral("s.csv"), StaffRows({{"Иванов Иван Иванович", "Кладовщик", "7", "Склад"}})));
    const QStringList texts = Texts(CheckPlan(*plan, {}));
    // The later entry is the one reported, and it points back to the earlier one by file and row.
    // The "(строка 2)" is the line of the staff list, not a row of a plan.
    EXPECT_TRUE(
        texts.contains(QStringLiteral("«b.grf», строка 1, Иванов Иван Иванович: тот же сотрудник списка "
                                      "(строка 2) уже в графике: «a.grf», строка 1")))
        << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "«a.grf», строка 3, петров  пётр: то же ФИО, что в строке 2 этого графика: один сотрудник дважды?")));
}

// The dates are texts, as they would be typed into the header, so a case can also hold one that
// does not exist, such as 32.12.2026. An empty text leaves that date out and brings no problem of
// its own.
struct HeaderDatesCase {
    const char* name;
    const char* document;
    const char* approval;
    const char* opinion;
    std::vector<const char*> said;  // parts of the problems, in order
};

// Gives GoogleTest a readable name to print for a case, and must stay in the same namespace as the
// struct to be found.
void PrintTo(const HeaderDatesCase& c, std::ostream* out) { *out << c.name; }

class HeaderDates : public ::testing::TestWithParam<HeaderDatesCase> {};

// The plan itself has nothing to complain about: one employee, 28 days in one part, a unit that
// was given and no staff list. What CheckPlan reports can then come only from the header's dates.
TEST_P(HeaderDates, AgainstTheYearAndEachOther) {
    const HeaderDatesCase& c = GetParam();
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов"), "");
    SetPeriod(table, 1, 1, "01072027", "28072027");
    const auto plan = PlanWithUnits({{QStringLiteral("a.grf"), table}}, {QStringLiteral("Склад")}, {});
    DocumentHeader header;
    header.documentDate = QString::fromUtf8(c.document);
    header.approvalDate = QString::fromUtf8(c.approval);
    header.unionOpinionDate = QString::fromUtf8(c.opinion);
    const Problems problems = CheckPlan(*plan, header);
    // A different count ends the case here, before the loop reads c.said by the same index, and
    // prints all the problems.
    ASSERT_EQ(problems.size(), c.said.size()) << Texts(problems).join(QLatin1Char('\n')).toStdString();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].file, QString());
        EXPECT_TRUE(problems[i].text.contains(QString::fromUtf8(c.said[i]))) << problems[i].text.toStdString();
    }
}

// The last date in time for 2027 is 17.12.2026, which leaves the 14 days from 18 to 31 December
// before the year starts; the 18th is a day late. Equal dates are accepted, as OnTheLastDay shows.
// In InTheYearItself both dates are late but only the document's is reported; a late approval is
// named by itself when the document was in time, as in ApprovedLate.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderDates,
    ::testing::Values(
        HeaderDatesCase{"InTime", "01.12.2026", "05.12.2026", "30.11.2026", {}},
        HeaderDatesCase{"OnTheLastDay", "17.12.2026", "17.12.2026", "17.12.2026", {}},
        HeaderDatesCase{"ADayLate",
                        "18.12.2026",
                        "",
                        "",
                        {"дата составления 18.12.2026 позже 17.12.2026: график отпусков на 2027 год утверждается не "
                         "позднее чем за две недели до начала года (ст. 123 ТК РФ)"}},
        HeaderDatesCase{"InTheYearItself", "15.03.2027", "15.03.2027", "", {"дата составления 15.03.2027 позже"}},
        HeaderDatesCase{
            "ApprovedLate", "10.12.2026", "20.12.2026", "", {"дата утверждения 20.12.2026 позже 17.12.2026"}},
        HeaderDatesCase{"ApprovedBeforeItWasMade",
                        "10.12.2026",
                        "01.12.2026",
                        "",
                        {"дата утверждения 01.12.2026 раньше даты составления 10.12.2026"}},
        HeaderDatesCase{"OpinionAfterTheDocument",
                        "10.12.2026",
                        "",
                        "11.12.2026",
                        {"мнение профсоюзного органа от 11.12.2026 дано позже даты составления 10.12.2026"}},
        HeaderDatesCase{"NoDate", "32.12.2026", "", "", {"поле «Дата составления»: «32.12.2026» — не дата"}}),
    [](const ::testing::TestParamInfo<HeaderDatesCase>& info) { return std::string(info.param.name); });

struct WorkingYearCase {
    std::chrono::year_month_day hired;
    std::chrono::year_month_day start;
    // The first and last day of the working year, both inclusive. No value means that the vacation
    // starts before the hire date and lies in no working year.
    std::optional<std::pair<std::chrono::year_month_day, std::chrono::year_month_day>> year;
};

// Working years run from one anniversary of the hire date to the day before the next, and
// WorkingYearOf must pick the one in which the vacation starts.
TEST(WorkingYear, TheYearOfWorkThatHoldsTheStart) {
    // The second and third cases stand on both sides of a border: 14 March 2027 is still the last
    // day of the old year, 15 March the first of the new one. Someone hired on 29 February starts
    // on 1 March in a year without that day, so the year from 1 March 2027 ends on 28 February
    // 2028, just before the real anniversary on the 29th.
    const WorkingYearCase cases[] = {
        {Day(15, 3, 2019), Day(1, 6, 2027), std::pair(Day(15, 3, 2027), Day(14, 3, 2028))},
        {Day(15, 3, 2019), Day(14, 3, 2027), std::pair(Day(15, 3, 2026), Day(14, 3, 2027))},
        {Day(15, 3, 2019), Day(15, 3, 2027), std::pair(Day(15, 3, 2027), Day(14, 3, 2028))},
        {Day(1, 9, 2026), Day(1, 12, 2026), std::pair(Day(1, 9, 2026), Day(31, 8, 2027))},  // the first year
        {Day(29, 2, 2016), Day(1, 6, 2027), std::pair(Day(1, 3, 2027), Day(28, 2, 2028))},
        {Day(29, 2, 2016), Day(1, 6, 2028), std::pair(Day(29, 2, 2028), Day(28, 2, 2029))},
        {Day(1, 7, 2027), Day(1, 6, 2027), std::nullopt},  // before the hire date
    };
    for (const WorkingYearCase& c : cases) {
        const std::optional<WorkingYear> year = WorkingYearOf(c.hired, c.start);
        // Both must have a value or both must have none. After this, checking year alone is enough
        // to read c.year too.
        ASSERT_EQ(year.has_value(), c.year.has_value()) << FormDate(c.start).toStdString();
        if (year) {
            // Compared as formatted text, so that a failure prints the two dates.
            EXPECT_EQ(FormDate(year->from), FormDate(c.year->first)) << FormDate(c.hired).toStdString();
            EXPECT_EQ(FormDate(year->to), FormDate(c.year->second)) << FormDate(c.hired).toStdString();
        }
    }
}

// The form read back: every employee of the staff list's units present, planned or not; no word
// of the columns broken but between syllables with a hyphen.
TEST_F(Organisation, ThePdfHoldsEveryoneAndBreaksNoWordWithoutAHyphen) {
    // The directory and the PDF in it are removed when dir goes out of scope, so the file has to
    // be read before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t7.pdf"));
    // All four people share one unit, and only the first two have a vacation in accounts_. The
    // long words of the jobs and the unit are there to overrun narrow columns. The rows stay in a
    // variable because the word check at the end reads them again.
    TableRows rows = StaffRows(
        {{"Иванов Иван Иванович", "Ведущий специалист по налогообложению", "101",
          "Производственный цех механической обработки", "28", "7"},
         {"Петрова Анна Сергеевна", "Бухгалтер-кассир", "102", "Производственный цех механической обработки", "28", ""},
         {"Соколов Пётр Ильич", "Слесарь-ремонтник механосборочных работ", "103",
          "Производственный цех механической обработки", "28", ""},
         {"Кузнецова Мария Ильинична", "Мастер производственного участка", "104",
          "Производственный цех механической обработки", "28", ""}});
    // No unit is given for the file, so «Производственный цех механической обработки» can come
    // only from the list lines of Иванов and Петрова. It has to be found that way for Соколов and
    // Кузнецова to get on the form.
    const auto plan = PlanWithUnits({{QStringLiteral("buh.grf"), accounts_}}, {},
                                    StaffList::FromRows(QStringLiteral("штат.csv"), rows));
    ExportT7(*plan, {}, CheckPlan(*plan, {}), path);
    // Needs the pdftotext program on the machine. With -raw the text comes in the order of the
    // PDF's content stream instead of being laid out as on the page, and the final "-" sends it to
    // standard output.
    const QString raw = QString::fromUtf8(
        reporttest::ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")}));
    // Lines ending in a hyphen go on in the next line of their cell; joined, every word is whole.
    QString joined = raw;
    joined.replace(QRegularExpression(QStringLiteral("(\\w)-\\n")), QStringLiteral("\\1"));
    // Each run of whitespace, line ends included, becomes one space, so a full name set on two
    // successive lines can still be found as one string.
    joined = joined.simplified();
    for (const char* name :
         {"Иванов Иван Иванович", "Петрова Анна Сергеевна", "Соколов Пётр Ильич", "Кузнецова Мария Ильинична"}) {
        EXPECT_TRUE(joined.contains(QString::fromUtf8(name))) << name;
    }
    for (const char* word :
         {"налогообложению", "Производственный", "механической", "механосборочных", "производственного"}) {
        EXPECT_TRUE(joined.contains(QString::fromUtf8(word))) << word << "\n" << raw.toStdString();
    }
    // No piece of a word stands at a line's end without its hyphen: every token of the text that
    // is no whole word of these texts and has no hyphen is the last piece of one.
    QStringList words;
    // Collects the words that may stand whole in the PDF, from the header and every entry of the
    // staff list.
    for (const TableRow& row : rows) {
        for (const auto& cell : row.cells) {
            // Splits at hyphens too, so «Бухгалтер-кассир» gives two words and a break at its own
            // hyphen leaves pieces that are known.
            words << cell.second.split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts);
        }
    }
    // Works on the raw text, since the hyphens at the line ends must still be there to tell a
    // proper break from a bare one.
    for (const QString& token : raw.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // Tokens of one or two characters are passed over, because a short word or number could
        // begin a longer word by chance. A hyphen at the end marks a permitted break, and a known
        // word is whole.
        if (token.size() < 3 || token.endsWith(QLatin1Char('-')) || words.contains(token)) {
            continue;
        }
        // Looks for a longer word that begins with the token. If «Производственный» were cut bare
        // into «Производ» and «ственный», the first piece would be caught here; the second begins
        // no word and passes, so one break is reported once.
        const bool firstPiece = std::any_of(words.begin(), words.end(), [&](const QString& word) {
            return word.size() > token.size() && word.startsWith(token);
        });
        EXPECT_FALSE(firstPiece) << "broken without a hyphen: " << token.toStdString();
    }
}

}  // namespace
}  // namespace report
