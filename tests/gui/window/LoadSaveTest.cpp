// "Открыть график" and "Сохранить график": what a load shows in the rows, the overlap colours
// after it, the pause, the file names the dialogs give, and the saved file's bytes.
#include <QDir>
#include <QFile>
#include <QTest>

#include "core/DateText.h"
#include "fileio/TextCodec.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "tests/support/DateTyping.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

std::string EmptyLine() { return std::string(25, ';'); }

// Row 1 names row 2 as deputy and their first periods share 5 to 7 March; row 2's third
// period runs into the next year; row 3's first period has dates without digits.
std::vector<std::string> SampleLines() {
    return {
        ScheduleLine("1", "2", "Иванов Иван", {{"01032008", "10032008"}, {"", ""}}),
        ScheduleLine("2", "", "Петрова Анна", {{"05032008", "07032008"}, {"", ""}, {"20122008", "10012009"}}),
        ScheduleLine("3", "", "Сидоров", {{"-", "-"}}),
    };
}

// What opening SampleLines tells: row 3's dates without digits are no days of the calendar.
const char* const kSampleOpeningMessage =
    "Даты, которых нет в календаре:\n"
    "Сотрудник 3, период 1, начало: «-»\n"
    "Сотрудник 3, период 1, конец: «-»\n"
    "Эти даты оставлены такими, как в файле, и дни их периодов считаются по цифрам даты. "
    "Исправьте их: дата в виде 01.06.2027.";

class LoadSchedule : public WindowTest {
protected:
    void ExpectBar(int row, int period, int left, int width) {
        TaggedPanel* bar = Bar(row, period);
        EXPECT_TRUE(bar->isVisible()) << row << "/" << period;
        EXPECT_EQ(bar->x(), left) << row << "/" << period;
        EXPECT_EQ(bar->width(), width) << row << "/" << period;
        EXPECT_EQ(bar->y(), 35);
        EXPECT_EQ(bar->height(), 21);
    }
    void ExpectEmptyRow(int row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(NameLabel(row)->text().isEmpty());
        for (int period = 1; period <= 10; ++period) {
            EXPECT_EQ(PeriodList(row)->itemText(period - 1), QStringLiteral("%1  -  [ 0 ]").arg(period));
            ExpectBar(row, period, 4, 0);
        }
        EXPECT_EQ(TotalEdit(row)->text(), QStringLiteral("0"));
        EXPECT_TRUE(StartEdit(row)->text().isEmpty());
        EXPECT_TRUE(EndEdit(row)->text().isEmpty());
        EXPECT_EQ(PeriodList(row)->currentIndex(), 0);
    }
};

TEST_F(LoadSchedule, FillsNamesEntriesBarsTotalsEditsAndColours) {
    PeriodList(1)->setCurrentIndex(3);
    OpenWithMenu(WriteSchedule(SampleLines()));

    EXPECT_EQ(errors, QStringList{QString::fromUtf8(kSampleOpeningMessage)});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], platform::FileDialogKind::Open);
    EXPECT_EQ(pauses, std::vector<int>{1000});

    EXPECT_EQ(NameLabel(1)->text(), QStringLiteral("Иванов Иван"));
    EXPECT_EQ(NameLabel(2)->text(), QStringLiteral("Петрова Анна"));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
    EXPECT_EQ(PeriodList(1)->itemText(1), QStringLiteral("2  -  [ 0 ]"));
    EXPECT_EQ(PeriodList(2)->itemText(2), QStringLiteral("3 20/12/2008 - 10/01/2009 [ 22 ]"));
    EXPECT_EQ(PeriodList(3)->itemText(0), QStringLiteral("1  -  [ 1 ]"));

    ExpectBar(1, 1, 126, 20);  // 1 March is day 61
    ExpectBar(1, 2, 4, 0);     // no dates: shown, but without width
    ExpectBar(2, 1, 134, 6);
    ExpectBar(2, 3, 714, 24);  // runs into the next year: 22 days, cut at the timeline's right end
    ExpectBar(3, 1, 4, 2);     // dates without digits count one day at the timeline's start
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(TotalEdit(2)->text(), QStringLiteral("25"));
    EXPECT_EQ(TotalEdit(3)->text(), QStringLiteral("1"));

    for (int row = 1; row <= 20; ++row) {
        EXPECT_EQ(PeriodList(row)->currentIndex(), 0) << row;
    }
    EXPECT_EQ(PeriodList(1)->currentText(), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/03/2008"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("10/03/2008"));
    EXPECT_TRUE(StartEdit(3)->text().isEmpty());

    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(BarColour(2, 1), kMaroon);
    EXPECT_EQ(BarColour(1, 2), kNavy);
    EXPECT_EQ(BarColour(2, 3), kNavy);
    EXPECT_EQ(BarColour(3, 1), kNavy);

    EXPECT_EQ(Cell(1, 1), "1");
    EXPECT_EQ(Cell(2, 1), "2");
    EXPECT_EQ(Utf8(fileio::FromCp1251(Cell(3, 1))), "Иванов Иван");
    EXPECT_EQ(Cell(5, 1), "01032008");
    EXPECT_EQ(Cell(5, 3), "-");  // kept exactly as read
    for (int row = 4; row <= 20; ++row) {
        ExpectEmptyRow(row);
    }
}

// A date the calendar lacks is told once, when the file is opened, in the one message that
// names unreadable deputy lists; the file's text stays in the table and is counted as before.
TEST_F(LoadSchedule, DatesTheCalendarLacksAreToldOnceAtOpening) {
    const QString path =
        WriteSchedule({ScheduleLine("1", "", "Иванов", {{"01062027", "14062027"}}),
                       ScheduleLine("2", "1,3", "Петрова", {{"01072027", "14072027"}}),
                       ScheduleLine("3", "", "Сидоров", {{"01082027", "14082027"}}),
                       ScheduleLine("4", "", "Козлов", {{"29022027", "10062027"}, {"01092027", "31092027"}})});
    OpenWithMenu(path);
    ASSERT_EQ(errors.size(), 1) << Utf8(errors.join("\n"));
    const QString message = errors.front();
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Списки замов, которые не удалось прочитать:\n"
                                          "Список замов сотрудника 2: «1,3» — не номер сотрудника\n")))
        << Utf8(message);
    EXPECT_TRUE(
        message.contains(QStringLiteral("\n\nДаты, которых нет в календаре:\n"
                                        "Сотрудник 4, период 1, начало: «29/02/2027»\n"
                                        "Сотрудник 4, период 2, конец: «31/09/2027»\n")))
        << Utf8(message);
    EXPECT_EQ(Cell(5, 4), "29022027");
    EXPECT_EQ(Cell(8, 4), "31092027");
    EXPECT_EQ(PeriodList(4)->itemText(0), QStringLiteral("1 29/02/2027 - 10/06/2027 [ 102 ]"));
    EXPECT_TRUE(Bar(4, 1)->isVisible());

    // Nothing more is said while the schedule is worked on, nor when it is saved.
    TriggerMenu("N9");
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(FileBytes(path).find(";29022027;10062027;01092027;31092027;") != std::string::npos, true);
}

TEST_F(LoadSchedule, AnotherLoadRepaintsBarsThatNoLongerOverlap) {
    OpenWithMenu(WriteSchedule(SampleLines()));
    ASSERT_EQ(BarColour(1, 1), kMaroon);
    errors.clear();
    OpenWithMenu(WriteFile(QStringLiteral("apart.grf"),
                           ScheduleText({ScheduleLine("1", "2", "Иванов", {{"01032008", "04032008"}}),
                                         ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}})})));
    ASSERT_TRUE(errors.isEmpty());
    EXPECT_EQ(BarColour(1, 1), kNavy);
    EXPECT_EQ(BarColour(2, 1), kNavy);
    // Row 3 had a line before and has none now: an empty row.
    ExpectEmptyRow(3);
}

TEST_F(LoadSchedule, EmptyFileGivesTwentyEmptyRows) {
    OpenWithMenu(WriteFile(QStringLiteral("empty.grf"), std::string()));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(pauses, std::vector<int>{1000});
    for (int row = 1; row <= 20; ++row) {
        ExpectEmptyRow(row);
    }
}

struct ChosenName {
    const char* name;
    QString (*answer)(const QString& schedulePath, const QString& folder);
    bool loads;
};
void PrintTo(const ChosenName& c, std::ostream* out) { *out << c.name; }

class OpenDialogAnswer : public LoadSchedule, public ::testing::WithParamInterface<ChosenName> {};

TEST_P(OpenDialogAnswer, LoadsOnlyAnExistingFile) {
    const QString schedule = WriteSchedule(SampleLines());
    const ChosenName& c = GetParam();
    if (c.answer != nullptr) {
        dialogAnswer = c.answer(schedule, dir.path());
    }
    TriggerMenu("N7");
    EXPECT_EQ(errors, c.loads ? QStringList{QString::fromUtf8(kSampleOpeningMessage)} : QStringList());
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(NameLabel(1)->text(), c.loads ? QStringLiteral("Иванов Иван") : QStringLiteral(".."));
    EXPECT_EQ(pauses.size(), c.loads ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Window, OpenDialogAnswer,
    ::testing::Values(
        ChosenName{"AsGiven", [](const QString& p, const QString&) { return p; }, true},
        ChosenName{"BlanksAndControlsAround", [](const QString& p, const QString&) { return " \t" + p + "\r\n \x01"; },
                   true},
        ChosenName{"NoSuchFile", [](const QString&, const QString& d) { return d + "/нет.grf"; }, false},
        ChosenName{"Folder", [](const QString&, const QString& d) { return d; }, false},
        ChosenName{"DeviceFile", [](const QString&, const QString&) { return QStringLiteral("/dev/null"); }, false},
        ChosenName{"OnlyBlanks", [](const QString&, const QString&) { return QStringLiteral("  \t "); }, false},
        ChosenName{"Cancelled", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadDeputies {
    const char* name;
    const char* list;
};
void PrintTo(const BadDeputies& c, std::ostream* out) { *out << c.name; }

class BadDeputyList : public LoadSchedule, public ::testing::WithParamInterface<BadDeputies> {};

// A deputy list that is no list of numbers names nobody: the check goes on with every other
// row, the load ends as any load does, and the list is named once.
TEST_P(BadDeputyList, RowsAfterItKeepTheirConflictsAndTheLoadGoesOn) {
    const BadDeputies& c = GetParam();
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}}),
                                ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}}),
                                ScheduleLine("3", c.list, "Сидоров", {{"05032008", "07032008"}}),
                                ScheduleLine("4", "5", "Орлов", {{"01042008", "05042008"}}),
                                ScheduleLine("5", "", "Котов", {{"03042008", "04042008"}})}));
    // Told once, naming the row and its list.
    ASSERT_EQ(errors.size(), 1) << Utf8(errors.join("\n"));
    EXPECT_TRUE(errors.front().contains(QStringLiteral("сотрудника 3: «") + QString::fromUtf8(c.list) + "»"))
        << Utf8(errors.front());
    EXPECT_EQ(pauses, std::vector<int>{1000});
    EXPECT_EQ(NameLabel(3)->text(), QStringLiteral("Сидоров"));
    EXPECT_EQ(TotalEdit(3)->text(), QStringLiteral("3"));
    EXPECT_EQ(StartEdit(3)->text(), QStringLiteral("05/03/2008"));
    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(BarColour(2, 1), kMaroon);
    EXPECT_EQ(BarColour(3, 1), kNavy);
    EXPECT_EQ(BarColour(4, 1), kMaroon);
    EXPECT_EQ(BarColour(5, 1), kMaroon);
    pauses.clear();

    // Told at the opening only: work on the schedule keeps quiet about the list, and the rows
    // after it go on being checked.
    errors.clear();
    PressBar(4, 1, 0);
    MoveOverPanel(4, 1, Bar(4, 1)->x() + 40);
    ReleaseBar(4, 1, 40);
    EXPECT_EQ(BarColour(4, 1), kNavy);
    EXPECT_EQ(BarColour(5, 1), kNavy);
    StartEdit(5)->setFocus();
    StartEdit(5)->setText(QStringLiteral("15.04.2008"));
    QTest::keyClick(StartEdit(5), Qt::Key_Return);
    TriggerMenu("Undo");
    TriggerMenu("Undo");
    EXPECT_EQ(BarColour(4, 1), kMaroon);
    EXPECT_EQ(BarColour(5, 1), kMaroon);
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));

    // The program goes on: a good file loads and recolours.
    errors.clear();
    OpenWithMenu(WriteFile(QStringLiteral("good.grf"),
                           ScheduleText({ScheduleLine("1", "", "Новый", {{"01052008", "02052008"}})})));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(NameLabel(1)->text(), QStringLiteral("Новый"));
    EXPECT_EQ(BarColour(1, 1), kNavy);
    EXPECT_EQ(pauses, std::vector<int>{1000});
}

INSTANTIATE_TEST_SUITE_P(Window, BadDeputyList,
                         ::testing::Values(BadDeputies{"Comma", "2,3"}, BadDeputies{"Negative", "-1"},
                                           BadDeputies{"Word", "два"}),
                         [](const auto& info) { return std::string(info.param.name); });

using SaveSchedule = LoadSchedule;

TEST_F(SaveSchedule, RightAfterStartWritesTwentyOneEmptyLines) {
    const QString path = dir.filePath(QStringLiteral("plan"));
    SaveWithMenu(path);
    ASSERT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], platform::FileDialogKind::Save);
    std::string expected;
    for (int line = 0; line < 21; ++line) {
        expected += EmptyLine() + "\r\n";
    }
    EXPECT_EQ(FileBytes(path + ".grf"), expected);  // a name without an extension gets ".grf"
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SaveSchedule, WritesTheTableWithDatesAsDigits) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "2 5", "Сотрудник 1", {{"01.07.2008", "14/07/2008"}}),
                                ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}, {"x", "-"}})}));
    ASSERT_EQ(errors.size(), 1);  // period 2 of row 2 holds no dates of the calendar
    errors.clear();
    const QString path = dir.filePath(QStringLiteral("saved.grf"));
    SaveWithMenu(path);
    ASSERT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    std::vector<std::string> expected{
        "1;2 5;Сотрудник 1;;01072008;14072008;;;;;;;;;;;;;;;;;;;;",
        ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}}),
    };
    while (expected.size() < 21) {
        expected.push_back(EmptyLine());
    }
    EXPECT_EQ(FileBytes(path), ScheduleText(expected));
}

TEST_F(SaveSchedule, SavedFileLoadsBackIntoTheSameTable) {
    OpenWithMenu(WriteSchedule(SampleLines()));
    const QString path = dir.filePath(QStringLiteral("again.grf"));
    SaveWithMenu(path);
    // Texts come back as they were, dates as their digits.
    const auto kept = [this](int column, int row) {
        return column <= 4 ? Cell(column, row) : core::DigitsOnly(Cell(column, row));
    };
    std::vector<std::string> before;
    for (int row = 1; row <= 20; ++row) {
        for (int column = 1; column <= 24; ++column) {
            before.push_back(kept(column, row));
        }
    }
    auto fresh = MakeShownForm();
    form.swap(fresh);
    fresh.reset();  // its schedule closed: the fresh window opens the file for editing
    OpenWithMenu(path);
    ASSERT_TRUE(lockQuestions.empty());
    std::size_t i = 0;
    for (int row = 1; row <= 20; ++row) {
        for (int column = 1; column <= 24; ++column) {
            EXPECT_EQ(kept(column, row), before[i++]) << column << "," << row;
        }
    }
    EXPECT_EQ(Cell(5, 3), "");  // "-" had no digits to save
}

// A date still being typed is taken in before the save, as leaving the edit would take it in.
TEST_F(SaveSchedule, DateStillBeingTypedIsSaved) {
    OpenWithMenu(WriteSchedule(SampleLines()));
    StartEdit(1)->setFocus();
    StartEdit(1)->selectAll();
    QTest::keyClicks(StartEdit(1), QStringLiteral("02032008"));
    EXPECT_TRUE(form->isWindowModified()) << "marked unsaved from the first key";
    const QString path = dir.filePath(QStringLiteral("typed.grf"));
    SaveWithMenu(path);
    EXPECT_NE(FileBytes(path).find("02032008;10032008"), std::string::npos);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("02/03/2008"));
    EXPECT_FALSE(form->isWindowModified());
}

// Closing the window with a date still being typed asks about saving it, as about any change.
TEST_F(SaveSchedule, ClosingWithADateStillBeingTypedAsksFirst) {
    OpenWithMenu(WriteSchedule(SampleLines()));
    testsupport::TypeText(StartEdit(1), QStringLiteral("02032008"));
    saveAnswer = platform::SaveAnswer::Cancel;
    EXPECT_FALSE(form->close());
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(Cell(5, 1), "02032008");
}

TEST_F(SaveSchedule, FailureNamesTheFileAndLeavesNoFile) {
    const QString path = dir.filePath(QStringLiteral("нет/график.grf"));
    SaveWithMenu(path);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("график.grf"))) << Utf8(errors.front());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SaveSchedule, CancelledDialogWritesNothing) {
    dialogAnswer.reset();
    TriggerMenu("N8");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

}  // namespace
}  // namespace window_test
