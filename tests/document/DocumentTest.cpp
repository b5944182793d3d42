// The open schedule without any window: opening, changes gathered into steps that keep only what
// they changed, undo back to the saved state, saving, reading again, the step limit, and a cell
// written on its own.
#include <memory>

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include "core/BarGeometry.h"
#include "core/Errors.h"
#include "core/Plan.h"
#include "document/ScheduleDocument.h"
#include "tests/document/DocumentTestSupport.h"

namespace documenttest {
namespace {

using document::OpenMode;
using document::ScheduleDocument;

// Everything a document shows of rows 1..3, to compare states.
struct Seen {
    // Held by value, as are the other members: a snapshot stays as it was while the document goes
    // on changing.
    core::ScheduleTable table;
    std::vector<std::string> entries;
    std::vector<document::RowShown> shown;
    std::vector<int> totals;
    // Compares every member, so an undo that restored the texts but not, say, the selected period
    // would still count as different.
    bool operator==(const Seen&) const = default;
};

// googletest calls this when a comparison fails. Only the entries are printed, so two states that
// differ just in the table, row states or totals look alike in the message.
void PrintTo(const Seen& seen, std::ostream* out) {
    for (const std::string& entry : seen.entries) {
        *out << entry << " | ";
    }
}

Seen SeenOf(const ScheduleDocument& document) {
    Seen seen{document.Table(), {}, {}, {}};
    // Rows count from 1 but entry indexes from 0, so the text for row r and index i lands at (r -
    // 1) * kPeriods + i.
    for (int row = 1; row <= 3; ++row) {
        for (int index = 0; index < core::kPeriods; ++index) {
            seen.entries.push_back(document.Entry(row, index));
        }
        seen.shown.push_back(document.Row(row));
        seen.totals.push_back(Total(document, row));
    }
    return seen;
}

// Where bar `period` of `row` stands: its start's place on the timeline and its width, as the
// window draws it from the plan.
core::BarSpan BarOf(const ScheduleDocument& document, int row, int period) {
    // The period counts from 1 here, unlike the index that Entry takes.
    const core::Period& held = document.Plan().PeriodOf(row, period);
    return core::BarSpanOf(held.Start(), held.HeldDays());
}

// The tests use this inside EXPECT_TRUE because EXPECT_EQ compares within googletest's own
// templates, where lookup by argument type searches core, not this namespace.
bool operator==(const core::BarSpan& a, const core::BarSpan& b) { return a.left == b.left && a.width == b.width; }

// A bar's left for the start on day `index` of the 2008 timeline (1 = 1 January).
constexpr int LeftOfDay(int index) { return 2 * index + 4; }
// 2008 is a leap year: January to May hold 31 + 29 + 31 + 30 + 31 = 152 days, so 2 June is day 154
// and its bar starts at 2 * 154 + 4 = 312.
constexpr int kJune2 = 154;
constexpr int kJune13 = 165;

class Document : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder to write in.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Write(const QString& name, const std::vector<std::string>& lines) const {
        const QString path = dir.filePath(name);
        WriteBytes(path, ScheduleBytes(lines));
        return path;
    }
    // Row 1 names row 2 as deputy; their first periods share 5 to 7 March.
    QString WriteSample() const {
        // Row 1 holds 10 days in March and 14 in June, which gives the total of 24 the tests
        // expect. Tests that drag move the June period, clear of the March overlap.
        return Write("plan.grf",
                     {ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}, {"02062008", "15062008"}}),
                      ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}})});
    }
    QString OpenSample() {
        const QString path = WriteSample();
        doc->Open(path, OpenMode::Edit);
        return path;
    }

    // Declared before the document, so it is destroyed after it: the folder outlasts the document
    // that has a file open in it.
    QTemporaryDir dir;
    std::unique_ptr<ScheduleDocument> doc = std::make_unique<ScheduleDocument>();
};

TEST_F(Document, StartsEmptyUnchangedAndWithoutAFile) {
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->FilePath().isEmpty());
    EXPECT_EQ(doc->History()->count(), 0);
    EXPECT_EQ(doc->Table(), core::ScheduleTable());
    EXPECT_EQ(doc->Entry(1, 0), "1");
    // Indexes start at 0, so -1 means that no period is selected; opening a file selects index 0.
    EXPECT_EQ(doc->Row(1).selected, -1);
    EXPECT_TRUE(doc->Row(1).Hidden(1));
}

TEST_F(Document, OpensAsLoadingDoesKeepingColumn25AndRow21) {
    // Both edits lie in cells that loading leaves alone, so their texts must survive Open, while
    // the two steps that made them must not.
    doc->EditField(core::kLastColumn, 1, "keep");
    doc->EditField(core::kNameColumn, 21, "row21");
    // Attached after the edits and before Open, so it counts only what opening sends.
    QSignalSpy replaced(doc.get(), &ScheduleDocument::RowsReplaced);
    const QString path = OpenSample();

    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(doc->FilePath(), path);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->IsReadOnly());
    EXPECT_EQ(doc->History()->count(), 0) << "opening starts a new history";
    EXPECT_EQ(doc->Table().Cell(core::kNameColumn, 1), Cp1251("Иванов"));
    EXPECT_EQ(doc->Table().Cell(core::StartColumn(1), 2), "05032008");
    EXPECT_EQ(doc->Table().Cell(core::kLastColumn, 1), "keep");
    EXPECT_EQ(doc->Table().Cell(core::kNameColumn, 21), "row21");
    EXPECT_EQ(doc->Entry(1, 0), "1 01/03/2008 - 10/03/2008 [ 10 ]");
    // The file has no third line, yet loading rebuilds that row too: its entry turns from a bare
    // number into one with empty dates and 0 days.
    EXPECT_EQ(doc->Entry(3, 0), "1  -  [ 0 ]");
    EXPECT_EQ(doc->Row(1).selected, 0);
    EXPECT_EQ(Total(*doc, 1), 24);
    EXPECT_FALSE(doc->Row(1).Hidden(1));
    // Left is 2 * 61 + 4 = 126, and ten days at 2 each give the width of 20.
    EXPECT_TRUE(BarOf(*doc, 1, 1) == (core::BarSpan{126, 20}));  // 1 March is day 61
    EXPECT_FALSE(doc->Row(3).Hidden(1)) << "loading shows every bar";
    // With no start the bar falls to day 0, so its left is 4, and no days held means no width. It
    // is shown all the same.
    EXPECT_TRUE(BarOf(*doc, 3, 1) == (core::BarSpan{4, 0}));
    // Only row 1 names a deputy, but the overlap is marked on both rows.
    EXPECT_TRUE(doc->Overlaps().Marks().IsMarked(1, 1));
    EXPECT_TRUE(doc->Overlaps().Marks().IsMarked(2, 1));
}

TEST_F(Document, AFileThatCannotBeReadChangesNothing) {
    OpenSample();
    // An unsaved step is made first, so the test can tell a failed Open that kept everything from
    // one that cleared the history or the unsaved mark.
    DragBar(*doc, 1, 2, LeftOfDay(kJune13));
    const Seen before = SeenOf(*doc);
    const QString path = doc->FilePath();
    EXPECT_THROW(doc->Open(dir.filePath("missing.grf"), OpenMode::Edit), core::FileError);
    EXPECT_EQ(SeenOf(*doc), before);
    EXPECT_EQ(doc->FilePath(), path);
    EXPECT_EQ(doc->History()->count(), 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Document, ADragIsOneStepUndoneAndRedoneWholeAndUndoBackIsUnmodified) {
    OpenSample();
    const Seen opened = SeenOf(*doc);
    // Attached after opening, so the signals that Open sends are not counted as the drag's.
    QSignalSpy state(doc.get(), &ScheduleDocument::FileStateChanged);
    // Three moves of one drag: one step, made at the first move and grown by the others.
    doc->PressBar(1, 2);
    MoveBar(*doc, 1, LeftOfDay(kJune2 + 3));
    MoveBar(*doc, 1, LeftOfDay(kJune2 + 7));
    MoveBar(*doc, 1, LeftOfDay(kJune13));
    doc->ReleaseBar();
    const Seen dragged = SeenOf(*doc);
    // Guards the comparisons below: had the drag changed nothing, undo and redo would match
    // without proving anything.
    ASSERT_NE(dragged.table, opened.table);
    EXPECT_EQ(doc->History()->count(), 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GE(state.count(), 1) << "the unsaved mark is told";
    EXPECT_EQ(doc->Table().Cell(core::StartColumn(2), 1), "13062008");

    doc->Undo();
    EXPECT_EQ(SeenOf(*doc), opened);
    EXPECT_FALSE(doc->IsModified()) << "undone back to the opened file";
    doc->Redo();
    EXPECT_EQ(SeenOf(*doc), dragged);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Document, AStepKeepsOnlyTheCellsEntriesAndRowStatesItChanged) {
    OpenSample();
    DragBar(*doc, 1, 2, LeftOfDay(kJune13));
    ASSERT_EQ(doc->History()->count(), 1);
    // The history owns the step, so this pointer holds only while the step stays on the stack.
    const auto* step = dynamic_cast<const document::ScheduleStep*>(doc->History()->command(0));
    ASSERT_NE(step, nullptr);
    EXPECT_NE(dynamic_cast<const document::BarDragStep*>(step), nullptr) << "a drag's own kind of step";
    const document::StepChanges& changes = step->Changes();
    // A drag records its dates as a changed period, not as separate cell texts.
    EXPECT_TRUE(changes.fields.empty());
    ASSERT_EQ(changes.periods.size(), 1u);
    EXPECT_EQ(changes.periods[0].row, 1);
    EXPECT_EQ(changes.periods[0].period, 2);
    // The drag runs from day 154 to day 165, so both ends move by 11 days, 2 to 13 and 15 to 26
    // June, and the length stays 14.
    EXPECT_EQ(changes.periods[0].before.Start(), "02062008");
    EXPECT_EQ(changes.periods[0].after.Start(), "13062008");
    EXPECT_EQ(changes.periods[0].before.End(), "15062008");
    EXPECT_EQ(changes.periods[0].after.End(), "26062008");
    EXPECT_EQ(core::PeriodEntryText(2, changes.periods[0].before), "2 02/06/2008 - 15/06/2008 [ 14 ]");
    EXPECT_EQ(core::PeriodEntryText(2, changes.periods[0].after), "2 13/06/2008 - 26/06/2008 [ 14 ]");
    // The drag chose the second period of row 1: that is the only row state it changed.
    ASSERT_EQ(changes.shown.size(), 1u);
    EXPECT_EQ(changes.shown[0].row, 1);
    // The selection counts from 0, so index 1 is the period numbered 2 above.
    EXPECT_EQ(changes.shown[0].before.selected, 0);
    EXPECT_EQ(changes.shown[0].after.selected, 1);
}

TEST_F(Document, NothingChangedMakesNoStep) {
    OpenSample();
    // A press without a move, a period chosen, a row rebuilt as it was, a drag back to its place.
    doc->PressBar(1, 1);
    doc->ReleaseBar();
    // ChoosePeriod takes an index from 0, PressBar a number from 1: this chooses the June period,
    // and a choice alone is no step.
    doc->ChoosePeriod(1, 1);
    doc->RefreshRow(2);
    doc->PressBar(1, 2);
    MoveBar(*doc, 1, LeftOfDay(kJune13));
    // Both moves belong to one press and cancel out, so the drag as a whole must leave no step
    // behind.
    MoveBar(*doc, 1, LeftOfDay(kJune2));
    doc->ReleaseBar();
    EXPECT_EQ(doc->History()->count(), 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(Document, AnUndoShowsTheRowsAsTheyWereBeforeTheStepWithThePeriodChosenBeforeIt) {
    OpenSample();
    doc->ChoosePeriod(1, 1);  // the June period chosen, then its start typed after its end
    // The end stays at 15 June, so the period runs backwards: it holds 0 days, its bar is hidden
    // and the total falls from 24 to 10.
    TypeStart(*doc, 1, 2, "30.06.2008");
    ASSERT_EQ(doc->History()->count(), 1);
    ASSERT_TRUE(doc->Row(1).Hidden(2));
    EXPECT_EQ(Total(*doc, 1), 10);
    doc->ChoosePeriod(1, 0);  // chosen after the step: its undo does not show it
    doc->Undo();
    EXPECT_EQ(doc->Row(1).selected, 1);
    EXPECT_FALSE(doc->Row(1).Hidden(2));
    // The bar is back at 312, and its 14 days give the width of 28.
    EXPECT_TRUE(BarOf(*doc, 1, 2) == (core::BarSpan{LeftOfDay(kJune2), 28}));
    EXPECT_EQ(Total(*doc, 1), 24);
    EXPECT_EQ(doc->Entry(1, 1), "2 02/06/2008 - 15/06/2008 [ 14 ]");
    EXPECT_FALSE(doc->IsModified());
    doc->Redo();
    EXPECT_TRUE(doc->Row(1).Hidden(2));
    EXPECT_EQ(doc->Row(1).selected, 1);
    EXPECT_EQ(Total(*doc, 1), 10);
    EXPECT_EQ(doc->Entry(1, 1), "2 30/06/2008 - 15/06/2008 [ 0 ]");
}

TEST_F(Document, SavingMarksTheCleanStateAndAnUndoPastItIsAChange) {
    const QString path = OpenSample();
    DragBar(*doc, 1, 2, LeftOfDay(kJune13));
    const QString saved = dir.filePath("saved.grf");
    doc->SaveAs(saved);
    EXPECT_EQ(doc->FilePath(), saved);
    EXPECT_FALSE(doc->IsModified());
    // A period is stored as start and end next to each other, eight digits each, so this finds the
    // dragged dates in the file.
    EXPECT_NE(FileBytes(saved).find("13062008;26062008"), std::string::npos);
    doc->Undo();
    EXPECT_TRUE(doc->IsModified());
    doc->Redo();
    EXPECT_FALSE(doc->IsModified());
    // A new step after an undo past the saved state: that state can no longer be reached.
    doc->Undo();
    // The new step drops the undone one, and with it the position marked as saved. The undo that
    // follows leads back to the opened state, which is not what the saved file holds.
    DragBar(*doc, 2, 1, 200);
    doc->Undo();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(FileBytes(path), FileBytes(saved)) << "the opened file stays as it was";
}

TEST_F(Document, ASaveThatFailsChangesNeitherTheFileStateNorTheHistory) {
    const QString path = OpenSample();
    DragBar(*doc, 1, 2, LeftOfDay(kJune13));
    // The parent folders do not exist, so the file cannot be created.
    EXPECT_THROW(doc->SaveAs(dir.filePath("no/such/folder.grf")), core::FileError);
    EXPECT_EQ(doc->FilePath(), path);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Document, ReadingAgainShowsTheFileAsItIsNowAndStartsANewHistory) {
    const QString path = OpenSample();
    DragBar(*doc, 1, 2, LeftOfDay(kJune13));
    // The file now has one line, while the document still holds the unsaved drag. Reading again
    // must drop that drag and also empty row 2, which the file no longer has.
    WriteBytes(path, ScheduleBytes({ScheduleLine("1", "", "Орлов", {{"01012008", "02012008"}})}));
    doc->Reload();
    EXPECT_EQ(doc->Table().Cell(core::kNameColumn, 1), Cp1251("Орлов"));
    EXPECT_EQ(doc->Table().Cell(core::kNameColumn, 2), "");
    EXPECT_EQ(Total(*doc, 1), 2);
    EXPECT_EQ(doc->History()->count(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->ChangedOnDisk());
}

TEST_F(Document, KeepsAtMostAThousandStepsAndLosesTheSavedStateWithTheOldest) {
    OpenSample();
    const int extra = 5;
    for (int step = 0; step < ScheduleDocument::kStepLimit + extra; ++step) {
        // Each text differs from the one before, since writing the same text makes no step. The
        // edits hit one cell in a row and still must not merge.
        doc->EditField(core::kCarriedColumn, 1, std::to_string(step));
    }
    EXPECT_EQ(doc->History()->count(), ScheduleDocument::kStepLimit);
    while (doc->History()->canUndo()) {
        doc->Undo();
    }
    // Five steps more than the limit push out the first five, which wrote 0 to 4, so undoing all
    // the rest stops at "4".
    EXPECT_EQ(doc->Table().Cell(core::kCarriedColumn, 1), std::to_string(extra - 1)) << "the oldest steps are gone";
    EXPECT_TRUE(doc->IsModified()) << "the opened state went with them";
}

TEST_F(Document, AFieldWrittenOnItsOwnIsAStepTheRowsDoNotFollow) {
    OpenSample();
    QSignalSpy rows(doc.get(), &ScheduleDocument::PeriodChanged);
    doc->EditField(core::StartColumn(1), 1, "05012008");
    EXPECT_EQ(doc->Table().Cell(core::StartColumn(1), 1), "05012008");
    // EditField writes the table cell alone: the entry still shows the old start, and no
    // PeriodChanged is sent.
    EXPECT_EQ(doc->Entry(1, 0), "1 01/03/2008 - 10/03/2008 [ 10 ]");
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(doc->History()->count(), 1);
    doc->EditField(core::StartColumn(1), 1, "05012008");
    EXPECT_EQ(doc->History()->count(), 1) << "the same text is no change";
    doc->Undo();
    EXPECT_EQ(doc->Table().Cell(core::StartColumn(1), 1), "01032008");
    EXPECT_THROW(doc->EditField(-1, 1, "x"), core::RangeError);
}

TEST_F(Document, ADragInProgressIsAStepForAnUndoOrASave) {
    OpenSample();
    doc->PressBar(1, 2);
    MoveBar(*doc, 1, LeftOfDay(kJune13));  // the button still held
    // Undo first closes the unfinished drag as a step and then takes it back. The count stays 1
    // because the undone step can still be redone.
    doc->Undo();
    EXPECT_EQ(doc->Table().Cell(core::StartColumn(2), 1), "02062008");
    EXPECT_EQ(doc->History()->count(), 1);
    // The same press goes on after the undo: this move makes a new step in place of the undone
    // one, so the index is 1 after the save.
    MoveBar(*doc, 1, LeftOfDay(kJune13));
    doc->SaveAs(dir.filePath("saved.grf"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->History()->index(), 1) << "the move became a step before the save";
}

}  // namespace
}  // namespace documenttest
