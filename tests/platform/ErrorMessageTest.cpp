// The messages the guard shows: every error of the rules in Russian, naming what and where.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <QString>
#include <QStringList>

#include "core/Errors.h"
#include "platform/ErrorMessage.h"

// Pins the Russian wording shown for errors, mistyped dates and problems met on opening a
// schedule. Conversion errors are table-driven: kCases pairs a code and its data with the full
// expected text, and one parameterised body compares them. The plain tests after it cover
// shortening, other exception types, the date hint and the opening report. Nearly every comparison
// is on a whole string, so a changed comma in a message has to be repeated here. PrintTo makes
// GoogleTest print a QString as readable text when a comparison fails.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

struct MessageCase {
    // Becomes the test's suffix through the lambda at INSTANTIATE_TEST_SUITE_P, so it must be
    // unique in the table and free of spaces and punctuation other than the underscore.
    const char* name;
    core::ErrorCode code;
    // A row names just the fields its message uses; the rest keep the defaults of ErrorData.
    core::ErrorData data;
    const char* expected;
};

// DeputyNotANumber has two wordings. With text "2,5" alone the list is quoted once; with part "x"
// the whole list "1 x 4" is quoted first and the offending piece after it. An empty text still
// gets its quotation marks, as in drag_without_year.
const MessageCase kCases[] = {
    {"not_an_integer", core::ErrorCode::NotAnInteger, {.text = "2,5"}, "«2,5» — не целое число"},
    {"date_without_year",
     core::ErrorCode::DateWithoutYear,
     {.text = "0103"},
     "Дата «0103» не годится: в ней меньше пяти цифр"},
    {"drag_without_days",
     core::ErrorCode::DragWithoutDays,
     {.row = 3, .period = 2, .text = "2"},
     "Сотрудник 3, период 2: число дней периода «2» не найдено"},
    {"drag_without_year",
     core::ErrorCode::DragWithoutYear,
     {.row = 4, .period = 1, .text = ""},
     "Сотрудник 4, период 1: дата начала «» не годится: в ней нет года"},
    {"no_such_row", core::ErrorCode::NoSuchRow, {.row = -2}, "Строки -2 в графике нет"},
    {"no_such_cell",
     core::ErrorCode::NoSuchCell,
     {.row = -1, .column = 3},
     "Обращение к строке -1, столбцу 3 таблицы графика: такой строки нет"},
    {"deputy_not_a_number",
     core::ErrorCode::DeputyNotANumber,
     {.row = 3, .text = "2,5"},
     "Список замов сотрудника 3: «2,5» — не номер сотрудника"},
    {"deputy_piece",
     core::ErrorCode::DeputyNotANumber,
     {.row = 3, .text = "1 x 4", .part = "x"},
     "Список замов сотрудника 3: «1 x 4» — «x» не номер сотрудника"},
    {"deputy_negative",
     core::ErrorCode::DeputyNegative,
     {.row = 7, .text = "-1"},
     "Список замов сотрудника 7: «-1» — отрицательный номер, такого сотрудника нет"},
    // Table texts are Windows-1251 bytes: "Иван" here.
    {"cyrillic_text", core::ErrorCode::NotAnInteger, {.text = "Иван"}, "«Иван» — не целое число"},
};

class ErrorMessageCases : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessageCases, NamesWhatAndWhere) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(platform::ErrorMessage(core::ConversionError(c.code, c.data)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorMessageCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorMessage, LongTextIsShortened) {
    const std::string text(500, '7');
    const QString message =
        platform::ErrorMessage(core::ConversionError(core::ErrorCode::NotAnInteger, {.text = text}));
    // Of the 500 digits the first 60 are quoted, and the ellipsis stands inside the quotation
    // marks.
    EXPECT_EQ(message, QStringLiteral("«") + QString(60, u'7') + QStringLiteral("…» — не целое число"));
}

TEST(ErrorMessage, FinishedMessagesAndOtherErrorsAreShownAsTheyStand) {
    EXPECT_EQ(platform::ErrorMessage(core::FileError("Не удалось открыть файл «a»")),
              QStringLiteral("Не удалось открыть файл «a»"));
    EXPECT_EQ(platform::ErrorMessage(std::runtime_error("boom")), QStringLiteral("boom"));
    // The text of bad_alloc is up to the standard library, so this type gets a wording of its own
    // instead of its what().
    EXPECT_EQ(platform::ErrorMessage(std::bad_alloc()), QStringLiteral("Непредвиденная ошибка: недостаточно памяти"));
}

TEST(NoSuchDateHint, QuotesWhatWasTyped) {
    EXPECT_EQ(platform::NoSuchDateHint(QStringLiteral("29.02.2027")),
              QStringLiteral("Даты «29.02.2027» нет в календаре. Введите её в виде 01.06.2027"));
    // The same limit of 60 characters holds here: the date takes 10 of them, which leaves 50 of
    // the 100 x.
    EXPECT_EQ(platform::NoSuchDateHint(QStringLiteral("31.04.2027") + QString(100, u'x')),
              QStringLiteral("Даты «31.04.2027") + QString(50, u'x') +
                  QStringLiteral("…» нет в календаре. Введите её в виде 01.06.2027"));
}

TEST(OpeningProblemsMessage, EachListByRowAndTextThenEachDateTheCalendarLacks) {
    EXPECT_TRUE(platform::OpeningProblemsMessage({}, {}).isEmpty());
    // The wording depends on badField: equal to the whole text it is not repeated (row 3),
    // otherwise the list and the bad piece are both quoted (row 5). The negative flag selects the
    // ending about a negative number (row 9).
    const std::vector<core::UnreadableDeputyList> lists = {
        {.row = 3, .text = "2,4", .badField = "2,4"},
        {.row = 5, .text = "1 Петров", .badField = "Петров"},
        {.row = 9, .text = "2 -1", .badField = "-1", .negative = true},
    };
    const QString listsText = QStringLiteral(
        "Списки замов, которые не удалось прочитать:\n"
        "Список замов сотрудника 3: «2,4» — не номер сотрудника\n"
        "Список замов сотрудника 5: «1 Петров» — «Петров» не номер сотрудника\n"
        "Список замов сотрудника 9: «2 -1» — «-1» отрицательный номер, такого сотрудника нет\n"
        "Эти списки не учитываются при проверке пересечений. Исправьте их в окне «Сотрудники»: "
        "номера сотрудников через пробел.");
    EXPECT_EQ(platform::OpeningProblemsMessage(lists, {}), listsText);

    // Eight digits are shown split as day, month and year, so 29022027 reads 29/02/2027, while a
    // text of another shape is quoted unchanged. The end flag chooses between the words for start
    // and end.
    const std::vector<core::MissingDate> dates = {
        {.row = 4, .period = 1, .end = false, .text = "29022027"},
        {.row = 7, .period = 10, .end = true, .text = "осенью"},
    };
    const QString datesText = QStringLiteral(
        "Даты, которых нет в календаре:\n"
        "Сотрудник 4, период 1, начало: «29/02/2027»\n"
        "Сотрудник 7, период 10, конец: «осенью»\n"
        "Эти даты оставлены такими, как в файле, и дни их периодов считаются по цифрам даты. "
        "Исправьте их: дата в виде 01.06.2027.");
    EXPECT_EQ(platform::OpeningProblemsMessage({}, dates), datesText);
    // With both kinds present the lists come first, and a blank line parts the two sections.
    EXPECT_EQ(platform::OpeningProblemsMessage(lists, dates), listsText + QStringLiteral("\n\n") + datesText);

    // Hundreds of such cells name the first twenty and count the rest.
    const std::vector<core::MissingDate> many(45, core::MissingDate{.row = 1, .period = 1, .end = false, .text = "x"});
    const QStringList lines = platform::OpeningProblemsMessage({}, many).split(QLatin1Char('\n'));
    // One heading, 20 dates, the line counting the other 45 - 20 = 25, and the closing advice make
    // 23 lines, so the count stands at index 21. ASSERT stops the test before that index is used
    // on a shorter list.
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[21], QStringLiteral("… и ещё 25"));
}

}  // namespace
