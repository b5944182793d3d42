// A schedule on a shared folder, through the real window: the question when someone else holds
// it open, a read-only schedule in the caption and at «Сохранить», the question before a save
// over a file someone changed, the offer to read a changed file again, a folder that takes no
// lock; and the caption and scroll position of an opened schedule.
#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSysInfo>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include "fileio/FileStore.h"
#include "fileio/SaveBackup.h"
#include "fileio/ScheduleLock.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "tests/support/HeldDiskLook.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

constexpr int kWatchWaitMs = 10000;  // an upper bound only: the wait ends when the offer comes

class SharedFile : public WindowTest {
protected:
    // The tests count on this landing at schedule.grf in the fixture's folder: writing that name
    // again later replaces the very file the window has open.
    QString Sample() const {
        return WriteSchedule({ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}}),
                              ScheduleLine("2", "", "Петрова", {{"05062008", "15062008"}})});
    }
    // Differs from Sample() in row 1's name and has no row 2, so a single look at the labels or
    // the bytes tells whose schedule is there.
    std::string Theirs() const { return ScheduleText({ScheduleLine("1", "", "Орлов", {{"01022008", "05022008"}})}); }
    // A drag of a row's first bar by 20 days (of row 2: 5 June to 25 June): an unsaved change.
    void Drag(int row = 2) {
        // The bar is gripped 1 pixel in and the same 1 is added to the target, so the bar itself
        // moves 40 pixels, at 2 pixels a day 20 days. Row 2's 05.06–15.06 becomes 25.06–05.07, the
        // "25062008;05072008" looked for in saved files. The target is counted from where the bar
        // stands now, so a second call moves it a further 20 days.
        PressBar(row, 1, 1);
        MoveOverPanel(row, 1, Bar(row, 1)->x() + 1 + 40);
        ReleaseBar(row, 1, 1);
        ASSERT_TRUE(form->isWindowModified());
    }
    void SaveKeys() { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); }
};

// readOnly implies opened, which leaves three outcomes: read-only, editable, and not opened at
// all.
struct HeldCase {
    const char* name;
    platform::LockedAnswer answer;
    bool opened;
    bool readOnly;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldElsewhere : public SharedFile, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldElsewhere, IsAskedAboutNamingWhoAndSinceWhenAndOpenedAsAnswered) {
    const HeldCase& c = GetParam();
    const QString path = Sample();
    // The second window stands for the other person. It has to live to the end of the test,
    // because a window's lock file goes when the window does. Both windows run in this process, so
    // the host named in the question is this machine.
    auto other = MakeShownForm();
    ASSERT_TRUE(other->OpenSchedule(path));
    // Taken before the window under test comes near the file, so that the read-only case can show
    // the holder's lock unchanged byte for byte.
    const std::string lock = FileBytes(fileio::ScheduleLock::LockPath(path));
    Activate(form.get());
    lockedAnswer = c.answer;
    // From here on only the opening under test is counted: one pause if it goes through, none if
    // it is cancelled.
    pauses.clear();

    OpenWithMenu(path);
    ASSERT_EQ(lockQuestions.size(), 1u);
    const platform::LockNotice& notice = lockQuestions[0];
    EXPECT_EQ(notice.file, path);
    EXPECT_FALSE(notice.user.isEmpty());
    EXPECT_EQ(notice.host, QSysInfo::machineHostName());
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$").match(notice.since).hasMatch())
        << Utf8(notice.since);
    // Compares two truths: the schedule's name must show when the answer opens it and must not
    // show when it does not.
    EXPECT_EQ(NameLabel(1)->text() == "Иванов", c.opened);
    EXPECT_EQ(pauses.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(form->Document().IsReadOnly(), c.readOnly);
    if (c.readOnly) {
        // windowTitle() returns the text as it was set, with Qt's "[*]" placeholder still in it;
        // Qt puts an asterisk there on screen only while the window is modified.
        EXPECT_EQ(form->windowTitle(), "Пересечение отпусков — schedule.grf (только для чтения)[*]");
        EXPECT_EQ(FileBytes(fileio::ScheduleLock::LockPath(path)), lock) << "the holder keeps its lock";
    } else if (c.opened) {
        EXPECT_EQ(form->windowTitle(), "Пересечение отпусков — schedule.grf[*]");
        // The other window still has the file open, yet after OpenAnyway the lock counts as this
        // window's.
        EXPECT_TRUE(form->Document().HoldsLock());
    } else {
        // After Cancel the window is as it was before: no file name, no placeholder, and row 1
        // with its initial label.
        EXPECT_EQ(form->windowTitle(), "Пересечение отпусков");
        EXPECT_EQ(NameLabel(1)->text(), "..");
    }
    EXPECT_TRUE(errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, HeldElsewhere,
                         ::testing::Values(HeldCase{"ReadOnly", platform::LockedAnswer::ReadOnly, true, true},
                                           HeldCase{"OpenAnyway", platform::LockedAnswer::OpenAnyway, true, false},
                                           HeldCase{"Cancel", platform::LockedAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedFile, AReadOnlyScheduleRefusesItsOwnFileAndIsSavedUnderAnotherName) {
    const QString path = Sample();
    const std::string original = FileBytes(path);
    auto other = MakeShownForm();
    ASSERT_TRUE(other->OpenSchedule(path));
    Activate(form.get());
    lockedAnswer = platform::LockedAnswer::ReadOnly;
    OpenWithMenu(path);
    // Forgets the dialogs recorded while opening, so that the emptiness check below speaks of the
    // save alone.
    dialogs.clear();
    Drag();

    refusalAnswer = false;
    SaveKeys();
    EXPECT_EQ(readOnlyRefusals, QStringList{path});
    EXPECT_TRUE(dialogs.empty());
    // «Сохранить график» onto its own file is refused the same way.
    SaveWithMenu(path);
    // One refusal from Ctrl+S and one from the menu; the file and the unsaved mark stay as they
    // were after both.
    EXPECT_EQ(readOnlyRefusals.size(), 2);
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(form->isWindowModified());

    // Accepting the refusal's offer leads to the save dialog, which answers with mine.grf. The
    // document then belongs to that file and is no longer read-only.
    refusalAnswer = true;
    const QString mine = dir.filePath("mine.grf");
    dialogAnswer = mine;
    dialogs.clear();
    SaveKeys();
    EXPECT_EQ(dialogs, std::vector<platform::FileDialogKind>{platform::FileDialogKind::Save});
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_NE(FileBytes(mine).find("25062008;05072008"), std::string::npos) << "the dragged period";
    EXPECT_EQ(form->windowTitle(), "Пересечение отпусков — mine.grf[*]");
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(form->Document().IsReadOnly());
    EXPECT_TRUE(errors.isEmpty());
}

// ours and savedAs are never both true. With both false, the Cancel case, the work is still
// unsaved and the window must stay modified.
struct ChangedCase {
    const char* name;
    platform::ChangedFileAnswer answer;
    bool ours;     // the file holds this window's schedule afterwards
    bool savedAs;  // written under the name the dialog gave
};
void PrintTo(const ChangedCase& c, std::ostream* out) { *out << c.name; }

class ChangedBeforeASave : public SharedFile, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedBeforeASave, AsksAndKeepsTheOtherWorkUnlessToldToReplaceIt) {
    const ChangedCase& c = GetParam();
    const QString path = Sample();
    OpenWithMenu(path);
    // The drag comes before the file is changed: with unsaved work no reload is offered, so the
    // rows cannot be swapped before the save asks.
    Drag();
    // Written past the document, as another person's save would be.
    WriteFile(QStringLiteral("schedule.grf"), Theirs());
    changedAnswer = c.answer;
    const QString elsewhere = dir.filePath("elsewhere.grf");
    // Set for every answer, so that the file's existence afterwards shows whether the dialog's
    // name was really used; only SaveAs may create it.
    dialogAnswer = elsewhere;
    dialogs.clear();

    SaveKeys();
    EXPECT_EQ(changedQuestions, QStringList{path});
    const bool replaced = FileBytes(path) != Theirs();
    EXPECT_EQ(replaced, c.ours);
    EXPECT_EQ(QFileInfo::exists(elsewhere), c.savedAs);
    EXPECT_EQ(form->isWindowModified(), !c.ours && !c.savedAs);
    if (c.ours) {
        // Saved now: the next save over the same file asks nothing.
        Drag();
        SaveKeys();
        EXPECT_EQ(changedQuestions.size(), 1);
    }
    EXPECT_TRUE(errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, ChangedBeforeASave,
                         ::testing::Values(ChangedCase{"Replace", platform::ChangedFileAnswer::Replace, true, false},
                                           ChangedCase{"SaveAs", platform::ChangedFileAnswer::SaveAs, false, true},
                                           ChangedCase{"Cancel", platform::ChangedFileAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedFile, AChangeSeenOnDiskWithNothingUnsavedOffersToReadTheFileAgain) {
    const QString path = Sample();
    OpenWithMenu(path);
    // Set before the file changes, since the offer may come at any moment the event loop runs.
    reloadAnswer = true;
    pauses.clear();
    WriteFile(QStringLiteral("schedule.grf"), Theirs());
    // qWaitFor keeps the event loop running, which the watch needs to notice the change and make
    // its offer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !reloadOffers.isEmpty(); }, kWatchWaitMs));
    EXPECT_EQ(reloadOffers, QStringList{path});
    EXPECT_EQ(NameLabel(1)->text(), "Орлов");
    EXPECT_EQ(NameLabel(2)->text(), "");
    EXPECT_EQ(pauses, std::vector<int>{1000});
    EXPECT_FALSE(form->isWindowModified());
    // Reading the file again leaves nothing to undo, so Ctrl+Z cannot bring back rows of the
    // replaced content.
    EXPECT_EQ(form->Document().History()->count(), 0);
    // Read again, it is saved over without a question.
    Drag(1);
    SaveKeys();
    EXPECT_TRUE(changedQuestions.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SharedFile, AnOfferDeclinedOrUnsavedWorkLeavesTheRowsAndTheSaveAsks) {
    const QString path = Sample();
    OpenWithMenu(path);
    Drag();
    WriteFile(QStringLiteral("schedule.grf"), Theirs());
    form->Document().CheckDiskFile();  // what the watch does when it notices
    // Delivers whatever the check has queued; without it an empty list of offers could just mean
    // that the offer was still waiting.
    QCoreApplication::processEvents();
    EXPECT_TRUE(reloadOffers.isEmpty()) << "unsaved work is never offered away";
    EXPECT_EQ(NameLabel(1)->text(), "Иванов");
    SaveKeys();
    EXPECT_EQ(changedQuestions.size(), 1);
    EXPECT_EQ(FileBytes(path), Theirs()) << "cancelled";

    // Nothing unsaved, the offer declined: still the question before a save.
    saveAnswer = platform::SaveAnswer::Discard;
    // The drag is still unsaved here, so opening asks about it first; Discard lets the opening go
    // on and read Орлов's schedule.
    OpenWithMenu(path);
    WriteFile(QStringLiteral("schedule.grf"), ScheduleText({ScheduleLine("1", "", "Сидоров", {})}));
    form->Document().CheckDiskFile();
    QCoreApplication::processEvents();
    EXPECT_EQ(reloadOffers.size(), 1);
    EXPECT_EQ(NameLabel(1)->text(), "Орлов");
    SaveKeys();
    // One question from the first half and one from here: a declined offer does not count as
    // having accepted the new content, even with nothing unsaved.
    EXPECT_EQ(changedQuestions.size(), 2);
}

TEST_F(SharedFile, AFolderThatTakesNoLockOpensTheScheduleEditableWithoutAMessage) {
    const QString path = Sample();
    // A directory takes the lock file's own name, so no lock file can be created there, while the
    // schedule beside it can still be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(fileio::ScheduleLock::LockPath(path)).fileName()));
    OpenWithMenu(path);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(lockQuestions.empty());
    EXPECT_EQ(form->windowTitle(), "Пересечение отпусков — schedule.grf[*]");
    Drag();
    SaveKeys();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_NE(FileBytes(path).find("25062008;05072008"), std::string::npos);
}

TEST_F(SharedFile, TheLockGoesWithTheWindowAndMovesWithASaveUnderAnotherName) {
    const QString path = Sample();
    OpenWithMenu(path);
    EXPECT_TRUE(QFileInfo::exists(fileio::ScheduleLock::LockPath(path)));
    // The name is given without a suffix; the lock is then looked for beside other.grf, the name
    // the save really used.
    SaveWithMenu(dir.filePath("other"));
    EXPECT_FALSE(QFileInfo::exists(fileio::ScheduleLock::LockPath(path)));
    const QString otherLock = fileio::ScheduleLock::LockPath(dir.filePath("other.grf"));
    EXPECT_TRUE(QFileInfo::exists(otherLock));
    // Destroys the window, so nothing after this may use form or the helpers that reach through
    // it.
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(otherLock));
}

TEST_F(SharedFile, AChangedScheduleWithoutAFileIsMarkedInTheCaption) {
    StartEdit(1)->setFocus();
    QTest::keyClicks(StartEdit(1), QStringLiteral("01032008"));
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(form->windowTitle(), "Пересечение отпусков[*]");
    EXPECT_TRUE(form->isWindowModified());
    // The native window's title is what the user sees: here Qt has already turned the placeholder
    // into an asterisk.
    EXPECT_EQ(form->windowHandle()->title(), "Пересечение отпусков*");
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->windowTitle(), "Пересечение отпусков");
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(SharedFile, OpeningAScheduleShowsItsFirstRow) {
    QScrollBar* scroll = form->findChild<QScrollArea*>()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    // Guards the test itself: if all rows fitted, the maximum would be 0 and the last check would
    // pass without any scrolling back.
    ASSERT_GT(scroll->value(), 0);
    OpenWithMenu(Sample());
    EXPECT_EQ(scroll->value(), 0);
}

// A member's `truncate -s 1T .x; mv -f .x schedule.grf` while the schedule is open with unsaved
// work: Ctrl+S is served while the change is still being looked at, asks, and saves.
TEST_F(SharedFile, CtrlSIsServedWhileATerabyteSwappedInIsLookedAt) {
    const QString path = Sample();
    OpenWithMenu(path);
    Drag();
    // Made after the schedule is opened and before the swap, and alive to the end of the test, so
    // that the save comes while the look is still going on.
    const testsupport::HeldDiskLook held;
    const QString swap = dir.filePath(QStringLiteral(".x"));
    WriteFile(QStringLiteral(".x"), Theirs());
    // Lengthens the file to 2^40 bytes without writing them. The shift is done in off_t because 40
    // places are too many for a 32-bit int.
    if (truncate(QFile::encodeName(swap).constData(), off_t{1} << 40) != 0) {
        GTEST_SKIP() << "this file system takes no file of a terabyte";
    }
    // rename() replaces the name in one step, so the path never goes missing and never shows a
    // half-made file.
    ASSERT_EQ(rename(QFile::encodeName(swap).constData(), QFile::encodeName(path).constData()), 0);
    form->Document().CheckDiskFile();  // what the watch does when it notices
    changedAnswer = platform::ChangedFileAnswer::Replace;
    SaveKeys();
    EXPECT_EQ(changedQuestions, QStringList{path});
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_NE(FileBytes(path).find("25062008"), std::string::npos) << "not saved";
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join(u'\n'));
}

// A link put at the open schedule's name: the reload offer and the question before a save name
// where it points; «Заменить» puts the schedule at the name and leaves the link's target alone.
TEST_F(SharedFile, ALinkPutAtTheNameIsNamedByTheQuestionsAndNeverWrittenThrough) {
    const QString path = Sample();
    OpenWithMenu(path);
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    WriteFile(QStringLiteral("victim.txt"), Theirs());
    const QString link = dir.filePath(QStringLiteral(".l"));
    // symlink() fails on a name that exists, so the link is made as .l and then renamed over the
    // schedule; rename() moves the link itself, not its target.
    ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(rename(QFile::encodeName(link).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !reloadOffers.isEmpty(); }, kWatchWaitMs));
    EXPECT_EQ(reloadLinks, QStringList{victim});
    EXPECT_EQ(NameLabel(1)->text(), "Иванов") << "declined, nothing read";

    Drag();
    changedAnswer = platform::ChangedFileAnswer::Replace;
    SaveKeys();
    EXPECT_EQ(changedLinks, QStringList{victim});
    EXPECT_EQ(FileBytes(victim), Theirs());
    struct stat named {};
    // lstat() does not follow links. stat() would report a regular file even if the name were
    // still a link to victim.txt.
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &named), 0);
    EXPECT_TRUE(S_ISREG(named.st_mode));
    EXPECT_NE(FileBytes(path).find("25062008"), std::string::npos);
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join(u'\n'));
}

// A save in place killed half-way (a file with two names is always rewritten in place): opening
// the file puts its whole old content back, says so, and shows it.
TEST_F(SharedFile, OpeningAFileWhoseSaveWasKilledPutsItRightAndSaysSo) {
    const QString path = Sample();
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("copy.grf")).constData()), 0);
    const std::string old = FileBytes(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set in the child only; the parent's own copy of the hook is untouched. SIGKILL cannot be
        // caught, so no destructor or handler gets to tidy up after the broken save.
        fileio::SetSaveStepHook([](fileio::SaveStep step) {
            if (step == fileio::SaveStep::FirstPieceWritten) {
                raise(SIGKILL);
            }
        });
        try {
            // The x's come first, so the first piece alone already makes the file differ from its
            // old content, as the parent checks below.
            fileio::SaveFileSafely(path, std::string(100'000, 'x') + Theirs());
        } catch (...) {
        }
        // Leaves without the exit handlers and buffered output copied from the parent. Reaching
        // this line means the hook did not fire, and the parent then fails on WIFSIGNALED.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(FileBytes(path), old) << "the save was not stopped half-way";

    OpenWithMenu(path);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front().contains(QStringLiteral("его прежнее содержимое восстановлено")))
        << Utf8(notices.front());
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(NameLabel(1)->text(), "Иванов");
    // Hidden is needed for names that begin with a dot to be listed at all; no file with ".old-"
    // in its name may be left after the recovery.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".old-")), QStringList{});
}

}  // namespace
}  // namespace window_test
