// A schedule file changed on disk by someone else while it is open: found before a save, told once
// by the watch on the file, forgotten once the file is read or written again; a file only touched
// is no change.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "document/ScheduleDocument.h"
#include "tests/document/DocumentTestSupport.h"

namespace documenttest {
namespace {

using document::OpenMode;
using document::ScheduleDocument;

constexpr int kWatchWaitMs = 10000;  // an upper bound only: the wait ends when the watch tells

class DiskChange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("otdel.grf");
        WriteBytes(path, ScheduleBytes({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})}));
        doc.Open(path, OpenMode::Edit);
    }
    std::string Other() const { return ScheduleBytes({ScheduleLine("1", "", "Петрова", {})}); }

    QTemporaryDir dir;
    QString path;
    ScheduleDocument doc;
};

TEST_F(DiskChange, IsFoundBeforeASaveAndToldOnce) {
    QSignalSpy told(&doc, &ScheduleDocument::DiskFileChanged);
    EXPECT_FALSE(doc.ChangedOnDisk());
    WriteBytes(path, Other());
    EXPECT_TRUE(doc.ChangedOnDisk());
    doc.CheckDiskFile();
    doc.CheckDiskFile();
    EXPECT_EQ(told.count(), 1);
    // Written back as it was: what counts is that someone wrote after it was read.
    WriteBytes(path, ScheduleBytes({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})}));
    EXPECT_TRUE(doc.ChangedOnDisk()) << "once told, remembered until the next save or reading";
    doc.SaveAs(path);
    EXPECT_FALSE(doc.ChangedOnDisk());
    WriteBytes(path, Other());
    doc.Reload();
    EXPECT_FALSE(doc.ChangedOnDisk());
    EXPECT_EQ(doc.Table().Cell(3, 1), Cp1251("Петрова"));
}

struct DiskCase {
    const char* name;
    int change;  // 0: touched only, 1: same size other bytes, 2: removed, 3: longer
    bool changed;
};
void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class DiskChanges : public DiskChange, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(DiskChanges, CountByTheBytes) {
    const DiskCase& c = GetParam();
    const std::string bytes = FileBytes(path);
    switch (c.change) {
    case 0: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime written = QFileInfo(file).lastModified();
        ASSERT_TRUE(file.setFileTime(written.addDays(1), QFileDevice::FileModificationTime));
        break;
    }
    case 1: {
        std::string other = bytes;
        other[2] = 'X';
        WriteBytes(path, other);
        break;
    }
    case 2:
        ASSERT_TRUE(QFile::remove(path));
        break;
    default:
        WriteBytes(path, bytes + "2;;;\r\n");
        break;
    }
    EXPECT_EQ(doc.ChangedOnDisk(), c.changed);
}

INSTANTIATE_TEST_SUITE_P(Document, DiskChanges,
                         ::testing::Values(DiskCase{"TouchedOnly", 0, false}, DiskCase{"SameSizeOtherBytes", 1, true},
                                           DiskCase{"Removed", 2, true}, DiskCase{"Longer", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskChange, TheWatchTellsOfAWriteAndOfAReplacementByAnotherSave) {
    QSignalSpy told(&doc, &ScheduleDocument::DiskFileChanged);
    WriteBytes(path, Other());
    ASSERT_TRUE(told.wait(kWatchWaitMs));
    EXPECT_TRUE(doc.ChangedOnDisk());

    // Read again, then replaced whole by another copy's save (a new file under the same name).
    doc.Reload();
    ScheduleDocument other;
    other.Open(path, OpenMode::TakeOver);
    other.EditCell(3, 1, Cp1251("Орлов"));
    other.SaveAs(path);
    ASSERT_TRUE(told.wait(kWatchWaitMs));
    EXPECT_EQ(told.count(), 2);
    // Its own save is no change.
    other.EditCell(3, 1, Cp1251("Сидоров"));
    QSignalSpy otherTold(&other, &ScheduleDocument::DiskFileChanged);
    other.SaveAs(path);
    other.CheckDiskFile();
    EXPECT_EQ(otherTold.count(), 0);
    EXPECT_FALSE(other.ChangedOnDisk());
}

}  // namespace
}  // namespace documenttest
