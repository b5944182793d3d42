// What one step of the history costs: a drag of one bar keeps under a kilobyte, measured on the
// heap as the step is made (the step's own object, its lists and every text in them).
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QUndoStack>

#include "document/ScheduleDocument.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/HeapCounter.h"

namespace documenttest {
namespace {

constexpr std::int64_t kDragStepBudget = 1024;

// The heaviest row: ten periods, a long name and a deputy list naming every row.
std::vector<std::string> HeavySchedule() {
    std::vector<std::string> lines;
    std::string everyone;
    for (int row = 1; row <= 20; ++row) {
        everyone += std::to_string(row) + " ";
    }
    for (int row = 1; row <= 20; ++row) {
        std::vector<Period> periods;
        for (int period = 0; period < 10; ++period) {
            const int month = period + 1;
            const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
            periods.push_back({"01" + mm + "2008", "10" + mm + "2008"});
        }
        lines.push_back(
            ScheduleLine(std::to_string(row), everyone, "Константинопольский Александр Сергеевич", periods));
    }
    return lines;
}

TEST(StepSize, ADragOfOneBarKeepsUnderAKilobyte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("heavy.grf");
    WriteBytes(path, ScheduleBytes(HeavySchedule()));
    document::ScheduleDocument doc;
    doc.Open(path, document::OpenMode::Edit);
    // One drag first: what the document reuses from drag to drag is then in place.
    doc.PressBar(7, 5);
    for (int left = 130; left <= 190; left += 6) {
        MoveBar(doc, 7, left);
    }
    doc.ReleaseBar();
    ASSERT_EQ(doc.History()->count(), 1);

    const std::int64_t before = LiveHeapBytes();
    doc.PressBar(7, 5);
    for (int left = 250; left <= 330; left += 4) {
        MoveBar(doc, 7, left);
    }
    doc.ReleaseBar();
    const std::int64_t step = LiveHeapBytes() - before;
    ASSERT_EQ(doc.History()->count(), 2);
    RecordProperty("DragStepBytes", static_cast<int>(step));
    std::cout << "[ measured ] one drag step holds " << step << " bytes" << std::endl;
    EXPECT_GT(step, 0);
    EXPECT_LT(step, kDragStepBudget);
}

}  // namespace
}  // namespace documenttest
