// The employees grid's edits taken into the document: one step through the work file, or nothing
// at all; a row's number only where a row gets an edit and has none.
#include <memory>

#include <gtest/gtest.h>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include "core/EmployeesGrid.h"
#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "document/ScheduleDocument.h"
#include "tests/document/DocumentTestSupport.h"

namespace documenttest {
namespace {

using document::OpenMode;
using document::ScheduleDocument;

// The schedule holds a row with a number, one with the odd number "x7" and one with none; the rows
// below are left blank. The grid is default-constructed and never filled from the document, so a
// test sees only the values it typed.
class EmployeesEdits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("otdel.grf");
        WriteBytes(path, ScheduleBytes({ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}}),
                                        ScheduleLine("x7", "", "Петрова", {{"05032008", "07032008"}}),
                                        ScheduleLine("", "", "Сидоров", {})}));
        doc.Open(path, OpenMode::Edit);
    }
    // A grid cell typed over, as the window hands it over.
    void Type(int gridColumn, int row, const std::string& utf8) {
        // The value and its mark go together: Take hands over both, and the marks say which cells
        // count as edited.
        grid.Cell(gridColumn, row) = utf8;
        edited.Mark(gridColumn, row);
    }
    bool Take() { return doc.TakeEmployeesGrid(grid, edited, WorkFile()); }
    QString WorkFile() const { return dir.filePath("temp.st"); }

    QTemporaryDir dir;
    QString path;
    ScheduleDocument doc;
    core::EmployeesGrid grid;
    core::EditedCells edited;
};

TEST_F(EmployeesEdits, AreOneStepThroughTheWorkFileWithTheRowsShownAsLoadingShowsThem) {
    // Row 1 gets its second period chosen, so that the selection has something to lose: it reads 0
    // after the edits are taken and 2 again after the undo.
    doc.ChoosePeriod(1, 2);
    QSignalSpy replaced(&doc, &ScheduleDocument::RowsReplaced);
    Type(core::kGridNameColumn, 4, "Орлов");
    // One date is typed with dots and the other with slashes; both end as bare digits, here
    // 01062008 and 14062008.
    Type(core::kGridFirstDateColumn, 4, "01.06.2008");
    Type(core::kGridFirstDateColumn + 1, 4, "14/06/2008");
    const core::ScheduleTable before = doc.Table();

    ASSERT_TRUE(Take());
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(doc.History()->count(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Table().Cell(core::kNameColumn, 4), Cp1251("Орлов"));
    EXPECT_EQ(doc.Table().Cell(core::StartColumn(1), 4), "01062008");
    EXPECT_EQ(doc.Entry(4, 0), "1 01/06/2008 - 14/06/2008 [ 14 ]");
    EXPECT_FALSE(doc.Row(4).Hidden(1));
    // Both ends count: 1 June to 14 June is 14 - 1 + 1 = 14 days.
    EXPECT_EQ(doc.Plan().PeriodOf(4, 1).HeldDays(), 14);
    EXPECT_EQ(doc.Row(1).selected, 0) << "every row as loading shows it";
    const std::string work = FileBytes(WorkFile());
    // Row 4 had no number, so it gets its own row number, 4, as the first field.
    EXPECT_NE(work.find("4;;" + Cp1251("Орлов") + ";;01062008;14062008;"), std::string::npos) << work;

    // One undo must bring back more than the cells: the chosen period, the entry text and the
    // unmodified state return with them.
    doc.Undo();
    EXPECT_EQ(doc.Table(), before);
    EXPECT_EQ(doc.Row(1).selected, 2);
    EXPECT_EQ(doc.Entry(4, 0), "1  -  [ 0 ]");
    EXPECT_FALSE(doc.IsModified());
}

struct NumberCase {
    const char* name;
    int row;
    bool edit;
    const char* number;  // column 1 afterwards
};
// Without this, GoogleTest would print a failing case as the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class RowNumbers : public EmployeesEdits, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(RowNumbers, AreSetOnlyForAnEditedRowWithoutOne) {
    const NumberCase& c = GetParam();
    // The grid typed here carries nothing for this column, so the date works as a tracer: it is
    // gone if the row was rewritten and still there if the row was left alone.
    doc.EditField(core::kLastColumn, c.row, "31122008");
    Type(core::kGridNameColumn, 5, "Другой");  // some row is always edited
    if (c.edit) {
        Type(core::kGridDeputiesColumn, c.row, "1");
    }
    ASSERT_TRUE(Take());
    EXPECT_EQ(doc.Table().Cell(core::kNumberColumn, c.row), c.number);
    EXPECT_EQ(doc.Table().Cell(core::kLastColumn, c.row), c.edit ? "" : "31122008")
        << "an edited row is written whole, as the grid writes rows";
}

// Row 3 has no number and shows both outcomes: edited it becomes "3", unedited it stays blank.
// "x7" is kept because any existing number counts, not just a numeric one.
INSTANTIATE_TEST_SUITE_P(Document, RowNumbers,
                         ::testing::Values(NumberCase{"EditedWithANumber", 1, true, "1"},
                                           NumberCase{"EditedWithAnOddNumber", 2, true, "x7"},
                                           NumberCase{"EditedWithout", 3, true, "3"},
                                           NumberCase{"UneditedWithout", 3, false, ""},
                                           NumberCase{"UneditedLastRow", 20, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmployeesEdits, NoneTakesNothingButStillGoesThroughTheWorkFile) {
    doc.EditField(core::EndColumn(1), 2, "07.03.2008");  // a date the work file would carry as digits
    const int steps = doc.History()->count();
    const core::ScheduleTable before = doc.Table();
    QSignalSpy replaced(&doc, &ScheduleDocument::RowsReplaced);

    // No cell was marked, so the result is false and no step or signal follows. Had the table been
    // read back from the work file, the dotted date would have come back as digits and the next
    // comparison would fail.
    EXPECT_FALSE(Take());
    EXPECT_EQ(doc.Table(), before);
    EXPECT_EQ(doc.History()->count(), steps);
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(FileBytes(WorkFile()), core::SaveSchedule(before));
}

TEST_F(EmployeesEdits, ThatCannotGoThroughTheWorkFileChangeNothing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("temp.st"));  // root ignores permissions; a folder it cannot replace
    // A real edit is pending, so the unchanged document below comes from the failure and not from
    // having nothing to take.
    Type(core::kGridNameColumn, 1, "Сидоров");
    const core::ScheduleTable before = doc.Table();
    const std::string entry = doc.Entry(1, 0);

    EXPECT_THROW(Take(), core::FileError);
    EXPECT_EQ(doc.Table(), before);
    EXPECT_EQ(doc.Entry(1, 0), entry);
    EXPECT_EQ(doc.History()->count(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EmployeesEdits, WithoutAKnownFolderChangeNothing) {
    Type(core::kGridNameColumn, 1, "Сидоров");
    // The parent folder does not exist, so the work file cannot be created there.
    EXPECT_THROW(doc.TakeEmployeesGrid(grid, edited, dir.filePath("missing/temp.st")), core::FileError);
    EXPECT_EQ(doc.Table().Cell(core::kNameColumn, 1), Cp1251("Иванов"));
    EXPECT_EQ(doc.History()->count(), 0);
}

}  // namespace
}  // namespace documenttest
