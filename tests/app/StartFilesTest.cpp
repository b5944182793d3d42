// Schedule files named at start, opened in the real main window offscreen as it is first shown,
// their messages once it has been active: the first file exactly as «Открыть график» opens it,
// names that are no plain file told apart, other files named.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "app/FirstActivationCall.h"
#include "app/StartFiles.h"
#include "core/ScheduleTable.h"
#include "platform/Seams.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/ScheduleLine.h"
#include "window/ScheduleWindow.h"

namespace {

using window::ScheduleWindow;

using testsupport::ScheduleLine;

// Row 1 names row 2 as deputy, and their first vacations share 5 to 7 March.
std::string SampleSchedule() {
    return Cp1251(ScheduleLine("1", "2", "Иванов Иван", {{"01032008", "10032008"}}).c_str()) + "\r\n" +
           Cp1251(ScheduleLine("2", "", "Петрова Анна", {{"05032008", "07032008"}, {"01082008", "14082008"}}).c_str()) +
           "\r\n";
}

// What a user sees of the window's rows, and the schedule table behind them.
QStringList Snapshot(ScheduleWindow& window) {
    static const QRegularExpression rowControl(QStringLiteral("^(Panel|Label|ComboBox|Edit|Image)\\d+$"));
    QStringList seen;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!rowControl.match(name).hasMatch()) {
            continue;
        }
        const QRect place = widget->geometry();
        QString line = QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                           .arg(name)
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(widget->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                           .arg(widget->palette().color(widget->backgroundRole()).name());
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            line += QStringLiteral(" text=") + label->text();
        } else if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
            line += QStringLiteral(" text=") + edit->text();
        } else if (const auto* list = qobject_cast<QComboBox*>(widget)) {
            line += QStringLiteral(" current=%1").arg(list->currentIndex());
            for (int i = 0; i < list->count(); ++i) {
                line += QStringLiteral(" | ") + list->itemText(i);
            }
        }
        seen << line;
    }
    for (int row = 1; row <= core::kCarriedRow; ++row) {
        for (int column = 1; column <= core::kLastColumn; ++column) {
            seen << QStringLiteral("cell %1,%2 ").arg(column).arg(row) +
                        QString::fromStdString(window.Document().Table().Cell(column, row)).toHtmlEscaped();
        }
    }
    seen.sort();
    return seen;
}

class StartFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::Seams& seams = platform::CurrentSeams();
        seams.pause = [this](int milliseconds) { pauses.push_back(milliseconds); };
        seams.showError = [this](QWidget* parent, const QString& message) {
            EXPECT_EQ(parent, expectedParent);
            errors << message;
        };
        seams.askFileName = [this](QWidget*, platform::FileDialogKind) { return dialogAnswer; };
        seams.askLockedFile = [this](QWidget*, const platform::LockNotice& notice) {
            lockQuestions << notice.file;
            return platform::LockedAnswer::ReadOnly;
        };
        seams.startDetached = [](const QString&, const QStringList&, const QString&) { return false; };
        form = MakeShownForm();
        expectedParent = form.get();
    }
    void TearDown() override {
        form.reset();
        platform::ResetSeams();
    }

    static std::unique_ptr<ScheduleWindow> MakeShownForm() {
        auto shown = std::make_unique<ScheduleWindow>();
        shown->show();
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown.get()));
        return shown;
    }

    QString WriteFile(const QString& name, const std::string& bytes) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
        return path;
    }

    QString NameShown(int row) const {
        return form->findChild<QLabel*>(QStringLiteral("Label%1").arg(4 * row - 3))->text();
    }

    QTemporaryDir dir;
    std::unique_ptr<ScheduleWindow> form;
    QWidget* expectedParent = nullptr;  // of the messages
    std::vector<int> pauses;
    QStringList errors;
    std::optional<QString> dialogAnswer;
    QStringList lockQuestions;
};

TEST_F(StartFiles, FirstFileShowsAsTheOpenCommandShowsIt) {
    const QString path = WriteFile(QStringLiteral("отдел.grf"), SampleSchedule());
    const QStringList empty = Snapshot(*form);

    app::OpenStartFiles(*form, {path});

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(pauses, std::vector<int>{1000});
    EXPECT_EQ(NameShown(1), QStringLiteral("Иванов Иван"));
    EXPECT_EQ(NameShown(2), QStringLiteral("Петрова Анна"));
    EXPECT_EQ(form->Document().Table().Cell(core::kNameColumn, 2), Cp1251("Петрова Анна"));
    const QStringList opened = Snapshot(*form);
    EXPECT_NE(opened, empty);

    // The same file through the menu in a second window: every row control and cell the same.
    // The first window holds it open, so the second one asks and opens it read-only.
    auto viaMenu = MakeShownForm();
    expectedParent = viaMenu.get();
    dialogAnswer = path;
    viaMenu->findChild<QAction*>(QStringLiteral("N7"))->trigger();
    EXPECT_EQ(lockQuestions, QStringList{path});
    EXPECT_TRUE(viaMenu->Document().IsReadOnly());
    EXPECT_EQ(pauses, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(Snapshot(*viaMenu), opened);
}

// A file named at start is opened as the window is first shown, before it reaches the screen:
// the pause is over when the window appears, and once the first activation has laid the rows out
// they show what «Открыть график» shows.
TEST_F(StartFiles, OpenedBeforeTheWindowAppearsAndShownAsTheOpenCommandShowsIt) {
    const QString path = WriteFile(QStringLiteral("отдел.grf"), SampleSchedule());
    ScheduleWindow early;
    expectedParent = &early;
    std::vector<bool> onScreenInPause;
    platform::CurrentSeams().pause = [&](int milliseconds) {
        pauses.push_back(milliseconds);
        onScreenInPause.push_back(early.windowHandle() != nullptr && early.windowHandle()->isVisible());
    };

    app::FirstActivationCall::Install(early, [&] { app::OpenStartFiles(early, {path}); });
    early.show();

    EXPECT_EQ(pauses, std::vector<int>{1000});
    EXPECT_EQ(onScreenInPause, std::vector<bool>{false});
    EXPECT_EQ(early.windowTitle(), QStringLiteral("Пересечение отпусков — отдел.grf[*]"));
    early.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&early));
    QTest::qWait(0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(early.isWindowModified());
    EXPECT_EQ(early.findChild<QWidget*>(QStringLiteral("Panel34"))->y(), 210);

    dialogAnswer = path;
    form->findChild<QAction*>(QStringLiteral("N7"))->trigger();
    EXPECT_EQ(Snapshot(early), Snapshot(*form));
    EXPECT_EQ(pauses, (std::vector<int>{1000, 1000}));
}

struct HeldMessage {
    const char* name;
    // Makes the file in `dir` and returns its name.
    QString (*make)(const QTemporaryDir& dir);
    const char* contains;
};

void PrintTo(const HeldMessage& c, std::ostream* out) { *out << c.name; }

class StartMessages : public StartFiles, public ::testing::WithParamInterface<HeldMessage> {};

// What opening the file at start has to say waits until the window's first activation has laid
// its rows out: a message box shown earlier would take that activation, and the rows would keep
// their built places.
TEST_P(StartMessages, WaitForTheFirstActivationToLayTheRowsOut) {
    const QString name = GetParam().make(dir);
    ScheduleWindow early;
    expectedParent = &early;
    QList<int> row4Tops;  // where row 4 stood when each message came up
    platform::CurrentSeams().showError = [&](QWidget* parent, const QString& message) {
        EXPECT_EQ(parent, &early);
        errors << message;
        row4Tops << early.findChild<QWidget*>(QStringLiteral("Panel34"))->y();
    };

    app::FirstActivationCall::Install(early, [&] { app::OpenStartFiles(early, {name}); });
    early.show();
    EXPECT_TRUE(errors.isEmpty());
    early.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&early));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QString::fromUtf8(GetParam().contains))) << errors.front().toStdString();
    EXPECT_EQ(row4Tops, QList<int>{210});  // 70 x 3, not the built 155
    QTest::qWait(0);
    EXPECT_EQ(errors.size(), 1);  // shown once
    // The program's own message box is back for whatever comes later.
    early.close();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartMessages,
    ::testing::Values(HeldMessage{"Missing",
                                  [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("missing.grf")); },
                                  "файл не найден"},
                      HeldMessage{"LoadError",
                                  [](const QTemporaryDir& d) {
                                      const QString path = d.filePath(QStringLiteral("bad.grf"));
                                      QFile file(path);
                                      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                                      file.write(
                                          (Cp1251(ScheduleLine("1", "-3", "Иванов", {}).c_str()) + "\r\n").c_str());
                                      return path;
                                  },
                                  "-3"}),
    [](const ::testing::TestParamInfo<HeldMessage>& info) { return std::string(info.param.name); });

// Messages held while the window was being shown go to the seam the test set, not elsewhere,
// and later messages are shown at once again.
TEST_F(StartFiles, MessagesAfterTheStartAreShownAtOnce) {
    ScheduleWindow early;
    expectedParent = &early;
    app::FirstActivationCall::Install(early,
                                      [&] { app::OpenStartFiles(early, {dir.filePath(QStringLiteral("gone.grf"))}); });
    early.show();
    EXPECT_TRUE(errors.isEmpty());
    app::OpenStartFiles(early, {dir.filePath(QStringLiteral("also gone.grf"))});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("also gone.grf")));
}

TEST_F(StartFiles, AnActiveWindowGetsTheCallFromTheEventLoop) {
    const QString path = WriteFile(QStringLiteral("schedule.grf"), SampleSchedule());
    ASSERT_TRUE(form->isActiveWindow());
    app::FirstActivationCall::Install(*form, [&] { app::OpenStartFiles(*form, {path}); });
    EXPECT_TRUE(pauses.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pauses.empty(); }));
    EXPECT_EQ(NameShown(1), QStringLiteral("Иванов Иван"));
}

struct NotOpened {
    const char* name;
    // Makes the name in `dir` and returns it.
    QString (*make)(const QTemporaryDir& dir);
    const char* reason;
};

void PrintTo(const NotOpened& c, std::ostream* out) { *out << c.name; }

class NamesThatAreNoFile : public StartFiles, public ::testing::WithParamInterface<NotOpened> {};

TEST_P(NamesThatAreNoFile, TellTheNameAndTheReasonAndLeaveTheWindowEmpty) {
    const QString name = GetParam().make(dir);
    const QStringList empty = Snapshot(*form);

    app::OpenStartFiles(*form, {name});  // returns: a pipe is never read

    EXPECT_EQ(errors,
              QStringList{
                  QStringLiteral("Не удалось открыть файл «%1»: %2").arg(name, QString::fromUtf8(GetParam().reason))});
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(Snapshot(*form), empty);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamesThatAreNoFile,
    ::testing::Values(
        NotOpened{"Missing", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("нет такого.grf")); },
                  "файл не найден"},
        NotOpened{"DanglingLink",
                  [](const QTemporaryDir& d) {
                      const QString link = d.filePath(QStringLiteral("link.grf"));
                      EXPECT_TRUE(QFile::link(d.filePath(QStringLiteral("gone.grf")), link));
                      return link;
                  },
                  "файл не найден"},
        NotOpened{"Folder",
                  [](const QTemporaryDir& d) {
                      EXPECT_TRUE(QDir(d.path()).mkdir(QStringLiteral("folder.grf")));
                      return d.filePath(QStringLiteral("folder.grf"));
                  },
                  "это папка, а не файл"},
        NotOpened{"Pipe",
                  [](const QTemporaryDir& d) {
                      const QString pipe = d.filePath(QStringLiteral("pipe.grf"));
                      EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                      return pipe;
                  },
                  "это не обычный файл"},
        NotOpened{"Device", [](const QTemporaryDir&) { return QStringLiteral("/dev/zero"); }, "это не обычный файл"}),
    [](const ::testing::TestParamInfo<NotOpened>& info) { return std::string(info.param.name); });

// A deputy number below 0 names nobody: the file opens as from the menu, its rows filled, and
// the list is named once.
TEST_F(StartFiles, ANegativeDeputyNumberDoesNotStopTheLoad) {
    const QString path =
        WriteFile(QStringLiteral("bad.grf"), Cp1251(ScheduleLine("1", "-3", "Иванов", {}).c_str()) + "\r\n");
    app::OpenStartFiles(*form, {path});
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("сотрудника 1: «-3»"))) << errors.front().toStdString();
    EXPECT_EQ(form->Document().Table().Cell(core::kNameColumn, 1), Cp1251("Иванов"));
}

TEST_F(StartFiles, OnlyTheFirstFileOpensAndTheOthersAreNamed) {
    const QString first = WriteFile(QStringLiteral("first.grf"), SampleSchedule());
    const QString second =
        WriteFile(QStringLiteral("second.grf"), Cp1251(ScheduleLine("1", "", "Второй", {}).c_str()) + "\r\n");

    app::OpenStartFiles(*form, {first, second, QStringLiteral("third %1.grf")});

    // A name holding "%1" is shown as it is.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Открывается только один график; не открыты: «") + second +
                                  QStringLiteral("», «third %1.grf»")});
    EXPECT_EQ(pauses, std::vector<int>{1000});
    EXPECT_EQ(NameShown(1), QStringLiteral("Иванов Иван"));
}

TEST_F(StartFiles, AMissingFirstFileAndTheOthersAreBothTold) {
    const QString second = WriteFile(QStringLiteral("second.grf"), SampleSchedule());
    const QString missing = dir.filePath(QStringLiteral("missing.grf"));
    const QStringList empty = Snapshot(*form);

    app::OpenStartFiles(*form, {missing, second});

    EXPECT_EQ(errors, (QStringList{QStringLiteral("Не удалось открыть файл «%1»: файл не найден").arg(missing),
                                   QStringLiteral("Открывается только один график; не открыты: «%1»").arg(second)}));
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(Snapshot(*form), empty);
}

TEST_F(StartFiles, NoFileLeavesTheEmptyWindowAlone) {
    const QStringList empty = Snapshot(*form);
    app::OpenStartFiles(*form, {});
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(Snapshot(*form), empty);
}

}  // namespace
