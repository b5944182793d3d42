// A schedule open in one place only: the lock beside the file, what it names, two documents and
// two processes on one file, the stale lock of a killed process, read-only opening, taking a lock
// over, and folders that take no lock.
#include <memory>

#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "document/ScheduleDocument.h"
#include "fileio/ScheduleLock.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/FixedClock.h"

namespace documenttest {
namespace {

using document::OpenMode;
using document::ScheduleDocument;
using fileio::ScheduleLock;

constexpr int kProcessWaitMs = 30000;  // an upper bound only: the waits end on the event

// Each test gets a fresh folder with one schedule in it and the path where its lock is expected.
class Lock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("otdel.grf");
        WriteBytes(path, ScheduleBytes({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})}));
        lockPath = dir.filePath(".~lock.otdel.grf#");
    }
    // The names in the folder besides the schedule.
    QStringList Beside() const {
        // The lock's name begins with a dot, so it is listed only with the Hidden filter.
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll("otdel.grf");
        return names;
    }

    QTemporaryDir dir;
    QString path;
    QString lockPath;
};

TEST_F(Lock, StandsBesideTheOpenScheduleNamingWhoOpenedItAndGoesWithIt) {
    EXPECT_EQ(ScheduleLock::LockPath(path), lockPath);
    // The clock is fixed before the schedule is opened, because the lock records the time of
    // opening.
    const testsupport::FixedToday today(std::chrono::year(2027) / 3 / 10);
    {
        ScheduleDocument doc;
        doc.Open(path, OpenMode::Edit);
        EXPECT_TRUE(doc.HoldsLock());
        EXPECT_EQ(Beside(), QStringList{".~lock.otdel.grf#"}) << "nothing else is left beside it";
        EXPECT_TRUE(QFileInfo(lockPath).isFile());
        const std::optional<fileio::LockOwner> owner = ScheduleLock::ReadOwner(path);
        ASSERT_TRUE(owner.has_value());
        EXPECT_FALSE(owner->user.isEmpty());
        EXPECT_EQ(owner->host, QSysInfo::machineHostName());
        EXPECT_EQ(owner->pid, QCoreApplication::applicationPid());
        EXPECT_EQ(owner->since, QDateTime(QDate(2027, 3, 10), QTime(12, 0))) << "the clock's local noon";
        EXPECT_FALSE(doc.OtherHolder(path).has_value()) << "its own lock is nobody else's";
    }
    // The document went out of scope just above, and its destruction alone must remove the lock.
    EXPECT_TRUE(Beside().isEmpty());
}

TEST_F(Lock, MovesWithASaveUnderAnotherName) {
    ScheduleDocument doc;
    doc.Open(path, OpenMode::Edit);
    const QString other = dir.filePath("copy.grf");
    doc.SaveAs(other);
    // The lock follows the name the document is now saved under: the old one goes and one for the
    // copy appears.
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(".~lock.copy.grf#")));
    EXPECT_TRUE(doc.HoldsLock());
}

TEST_F(Lock, ASecondDocumentSeesTheHolderAndOpensReadOnlyWithoutTouchingTheLock) {
    auto first = std::make_unique<ScheduleDocument>();
    first->Open(path, OpenMode::Edit);
    // Kept to compare byte for byte later, so that even a rewrite of the lock by the second
    // document would show.
    const std::string lockBytes = FileBytes(lockPath);
    ScheduleDocument second;
    const std::optional<fileio::LockOwner> holder = second.OtherHolder(path);
    ASSERT_TRUE(holder.has_value()) << "another schedule of this very process holds it";
    // The lock names this very process, yet it counts as another's: the process id alone does not
    // tell two documents apart.
    EXPECT_EQ(holder->pid, QCoreApplication::applicationPid());

    second.Open(path, OpenMode::ReadOnly);
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(second.HoldsLock());
    EXPECT_EQ(FileBytes(lockPath), lockBytes);
    EXPECT_THROW(second.SaveAs(path), core::FileError) << "never over its own file";
    second.SaveAs(dir.filePath("mine.grf"));
    EXPECT_FALSE(second.IsReadOnly()) << "saved elsewhere, it is an editable schedule of its own";
    // Saving the second document elsewhere must not release or alter the first one's lock.
    EXPECT_EQ(FileBytes(lockPath), lockBytes);
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

TEST_F(Lock, OpenedAllTheSameTheLockIsTakenOverAndTheFormerHolderLeavesIt) {
    auto first = std::make_unique<ScheduleDocument>();
    first->Open(path, OpenMode::Edit);
    auto second = std::make_unique<ScheduleDocument>();
    second->Open(path, OpenMode::TakeOver);
    EXPECT_TRUE(second->HoldsLock());
    EXPECT_FALSE(second->IsReadOnly());
    EXPECT_TRUE(second->OtherHolder(path) == std::nullopt);
    ASSERT_TRUE(first->OtherHolder(path).has_value()) << "the first one now sees the second as holder";
    // The order matters: the former holder closes first, while the lock belongs to the second
    // document. Both share one process id, so a check by process alone would let the first remove
    // a lock that is no longer its own.
    first.reset();
    EXPECT_TRUE(QFileInfo::exists(lockPath)) << "the lock it lost is not its to remove";
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

// Another copy of the program: this test program, holding the schedule open until told to end.
class Holder {
public:
    explicit Holder(const QString& path) {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments({QString::fromLatin1(kHoldArgument), path});
        process_.start();
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function with a void
        // value, which a constructor does not allow.
        EXPECT_TRUE(process_.waitForStarted(kProcessWaitMs));
        // One wait may deliver only part of the line, so it waits on until a whole line is there.
        // The loop also ends when the child exits or the time runs out, and the text is then
        // whatever arrived.
        while (!process_.canReadLine() && process_.waitForReadyRead(kProcessWaitMs)) {
        }
        said_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Ends the child if a failed assertion left the test early; after Kill or End it is no longer
    // running and nothing is done.
    ~Holder() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kProcessWaitMs);
        }
    }
    const QString& Said() const { return said_; }
    // Valid only while the child runs: QProcess gives 0 once it has ended.
    qint64 Pid() const { return process_.processId(); }
    void Kill() {
        // A kill gives the child no chance to clean up, so its document is never destroyed and the
        // lock stays.
        process_.kill();
        EXPECT_TRUE(process_.waitForFinished(kProcessWaitMs));
    }
    void End() {
        // Closing the channel gives the child the end of input it waits for, so it ends in the
        // ordinary way and removes its lock.
        process_.closeWriteChannel();
        EXPECT_TRUE(process_.waitForFinished(kProcessWaitMs));
        EXPECT_EQ(process_.exitCode(), 0);
    }

private:
    QProcess process_;
    QString said_;
};

TEST_F(Lock, AnotherProcessHoldingTheScheduleIsNamedAndItsLockGoesWhenItEnds) {
    Holder other(path);
    ASSERT_EQ(other.Said(), "ready locked");
    ScheduleDocument doc;
    const std::optional<fileio::LockOwner> holder = doc.OtherHolder(path);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, other.Pid());
    EXPECT_EQ(holder->host, QSysInfo::machineHostName());
    EXPECT_FALSE(ScheduleLock::IsStale(*holder));
    // Opening for editing beside a live holder is no error: the document opens but goes without
    // the lock, which still names the other process.
    doc.Open(path, OpenMode::Edit);
    EXPECT_FALSE(doc.HoldsLock()) << "a live holder keeps its lock";
    EXPECT_EQ(ScheduleLock::ReadOwner(path)->pid, other.Pid());

    other.End();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    EXPECT_FALSE(doc.OtherHolder(path).has_value());
}

TEST_F(Lock, TheLockOfAKilledProcessIsStaleAndTakenOverWithoutAQuestion) {
    Holder other(path);
    ASSERT_EQ(other.Said(), "ready locked");
    // Read before the kill, as the process id is not available afterwards.
    const qint64 killed = other.Pid();
    other.Kill();
    ASSERT_TRUE(QFileInfo::exists(lockPath)) << "a killed process leaves its lock behind";
    const std::optional<fileio::LockOwner> left = ScheduleLock::ReadOwner(path);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->pid, killed);
    EXPECT_TRUE(ScheduleLock::IsStale(*left));

    ScheduleDocument doc;
    // A stale lock counts as no holder, so a plain Edit open is enough to replace it and TakeOver
    // is not needed.
    EXPECT_FALSE(doc.OtherHolder(path).has_value());
    doc.Open(path, OpenMode::Edit);
    EXPECT_TRUE(doc.HoldsLock());
    EXPECT_EQ(ScheduleLock::ReadOwner(path)->pid, QCoreApplication::applicationPid());
}

struct ForeignLockCase {
    const char* name;
    const char* text;
    bool holder;  // read as a live holder
};
void PrintTo(const ForeignLockCase& c, std::ostream* out) { *out << c.name; }

class ForeignLock : public Lock, public ::testing::WithParamInterface<ForeignLockCase> {};

TEST_P(ForeignLock, IsReadAsItSaysAndReplacedOnlyWhenItHoldsNothing) {
    const ForeignLockCase& c = GetParam();
    std::string text = c.text;
    // The case table is built from constants, so the name of this computer is put in here, in
    // place of the six characters of @HOST@.
    if (const std::size_t at = text.find("@HOST@"); at != std::string::npos) {
        text.replace(at, 6, QSysInfo::machineHostName().toStdString());
    }
    WriteBytes(lockPath, text);
    ScheduleDocument doc;
    EXPECT_EQ(doc.OtherHolder(path).has_value(), c.holder);
    // Opened with Edit in each case: a lock read as live must stay untouched to the byte, while
    // one that names no live holder is replaced by the document's own.
    doc.Open(path, OpenMode::Edit);
    EXPECT_EQ(doc.HoldsLock(), !c.holder);
    if (c.holder) {
        EXPECT_EQ(FileBytes(lockPath), text);
    }
}

// A process on another computer cannot be looked up from here, so its lock is expected to count as
// live. The id 2147483647 is the largest signed 32-bit number, far above what Linux hands out, so
// on this computer it names no process. Text without the fields, or no text, names nobody.
INSTANTIATE_TEST_SUITE_P(
    Document, ForeignLock,
    ::testing::Values(
        ForeignLockCase{"OtherComputer", "user=petrova\nhost=elsewhere.example\npid=4711\ntime=2027-03-01T10:15:00\n",
                        true},
        ForeignLockCase{"ThisComputerNoSuchProcess", "user=petrova\nhost=@HOST@\npid=2147483647\n", false},
        ForeignLockCase{"NoLockAtAll", "just some text\n", false}, ForeignLockCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A forged lock cannot steer the question that quotes it: controls, a mark that turns the text
// around (U+202E) and a line separator (U+2028) are shown escaped, and a value is cut.
TEST_F(Lock, QuotedValuesAreEscapedAndCut) {
    // The host literal is split because a hex escape takes in every hex digit after it: "\xae"
    // followed directly by "elsewhere" would swallow the e.
    WriteBytes(lockPath, "user=a\x1b[31mb\rc" + std::string(500, 'x') +
                             "\nhost=\xe2\x80\xae"
                             "elsewhere\xe2\x80\xa8"
                             "second line\npid=1\n");
    const std::optional<fileio::LockOwner> owner = ScheduleLock::ReadOwner(path);
    ASSERT_TRUE(owner.has_value());
    // The cut counts characters before escaping: a, ESC, [31mb, CR and c make 9, and 191 of the
    // 500 x's bring it to 200. Escaping then lengthens the shown text to 206.
    EXPECT_EQ(owner->user, "a\\x1B[31mb\\x0Dc" + QString(191, 'x'));
    EXPECT_EQ(owner->host, "\\u202Eelsewhere\\u2028second line");
    // The lock has no time line: the owner is still read, only without a valid time.
    EXPECT_FALSE(owner->since.isValid());
}

TEST_F(Lock, IsNeverWrittenThroughALinkAtItsName) {
    const QString victim = dir.filePath("victim.txt");
    WriteBytes(victim, "keep");
    // The link stands exactly where the lock goes; a write that followed it would overwrite the
    // other file's text.
    ASSERT_TRUE(QFile::link(victim, lockPath));
    ScheduleDocument doc;
    EXPECT_FALSE(doc.OtherHolder(path).has_value()) << "a link is no lock";
    doc.Open(path, OpenMode::Edit);
    EXPECT_TRUE(doc.HoldsLock());
    EXPECT_EQ(FileBytes(victim), "keep");
    EXPECT_FALSE(QFileInfo(lockPath).isSymLink()) << "the link itself was replaced";
}

TEST_F(Lock, AFolderThatTakesNoLockLeavesTheScheduleEditableWithoutAnError) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(".~lock.otdel.grf#"));  // root ignores permissions, not a folder
    ScheduleDocument doc;
    EXPECT_NO_THROW(doc.Open(path, OpenMode::Edit));
    EXPECT_FALSE(doc.HoldsLock());
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_EQ(doc.Table().Cell(3, 1), Cp1251("Иванов"));
    // The schedule is edited before the save, so the test covers the whole course of work without
    // a lock: open, change, save.
    DragBar(doc, 1, 1, 2 * 70 + 4);
    EXPECT_NO_THROW(doc.SaveAs(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Beside(), QStringList{".~lock.otdel.grf#"}) << "no lock, no leftover beside it";
}

TEST_F(Lock, AReadOnlyFolderLeavesTheScheduleEditableWithoutAnError) {
    const QString folder = dir.filePath("mnt");
    ASSERT_TRUE(QDir().mkdir(folder));
    QProcess probe;
    // Run in a second process, which opens the schedule in the folder and reports what it saw as
    // one line of text.
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kReadOnlyFolderArgument), folder});
    ASSERT_TRUE(probe.waitForFinished(kProcessWaitMs));
    // The output stays a byte array up to the std::string, so the Windows-1251 name in it arrives
    // unchanged; a detour through QString would decode it.
    const std::string said = probe.readAllStandardOutput().trimmed().toStdString();
    // rfind from position 0 tests only the beginning of the text. The child answers this way when
    // it could not set the case up, and the test is then skipped rather than failed.
    if (said.rfind("skip ", 0) == 0) {
        GTEST_SKIP() << said;
    }
    EXPECT_EQ(said, "opened lock=0 read-only=0 modified=0 other-sees-holder=0 name=" + Cp1251("Иванов"));
}

}  // namespace
}  // namespace documenttest
