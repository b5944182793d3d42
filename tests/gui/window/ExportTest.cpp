// "Файл" → "Экспорт графика (Т-7)…": the header fields asked, a file name asked, the document
// written from the schedule shown; cancelling either question writes nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "tests/gui/window/WindowTestFixture.h"
#include "tests/support/DateTyping.h"
#include "tests/support/ScopedState.h"

namespace window_test {
namespace {

class ExportT7 : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The fields the dialog remembers go to a settings file of this test alone.
        settingsFolder_.emplace(dir.path());
        platform::Seams& seams = platform::CurrentSeams();
        seams.runDialog = [this](QDialog& dialog) {
            ++dialogsRun;
            if (auto* organization = dialog.findChild<QLineEdit*>(QStringLiteral("organizationEdit"))) {
                organization->setText(QStringLiteral("ООО «Ромашка»"));
            }
            return confirmHeader;
        };
        seams.askExportPath = [this](QWidget*) { return exportPath; };
    }

    std::optional<testsupport::ScopedSettingsFolder> settingsFolder_;
    int dialogsRun = 0;
    bool confirmHeader = true;
    std::optional<QString> exportPath;
};

TEST_F(ExportT7, WritesTheDocumentOfTheScheduleShown) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов Иван", {{"01062027", "14062027"}})}));
    exportPath = dir.filePath(QStringLiteral("t7.pdf"));
    TriggerMenu("ExportT7");
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    EXPECT_EQ(dialogsRun, 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), *exportPath, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("Иванов Иван"))) << Utf8(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("01.06.2027"))) << Utf8(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("Ромашка"))) << "the header fields reach the document";
    EXPECT_EQ(written, QStringList{*exportPath});
}

// Once written, the document is told with its place, and a button that opens its folder (the
// file manager's seam stands in for the desktop); a folder that cannot be opened is said.
TEST_F(ExportT7, TheWrittenDocumentIsToldWithAButtonThatOpensItsFolder) {
    // The program's own message box, the rest of the test's seams kept.
    const platform::Seams kept = platform::CurrentSeams();
    platform::ResetSeams();
    const auto programsBox = platform::CurrentSeams().showWrittenFile;
    platform::CurrentSeams() = kept;
    platform::CurrentSeams().showWrittenFile = programsBox;
    QStringList opened;
    bool opens = true;
    platform::CurrentSeams().openFolder = [&](const QString& folder) {
        opened << folder;
        return opens;
    };
    QString told;
    const auto clickOpenFolder = [&told] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("WrittenFileBox"));
        told = box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Открыть &папку")) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button opens the folder";
        box->reject();
    };
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов Иван", {{"01062027", "14062027"}})}));
    exportPath = dir.filePath(QStringLiteral("t7.pdf"));
    QTimer::singleShot(0, form.get(), clickOpenFolder);
    TriggerMenu("ExportT7");
    EXPECT_EQ(told, QStringLiteral("Записан файл «%1»").arg(QDir::toNativeSeparators(*exportPath)));
    EXPECT_EQ(opened, QStringList{dir.path()});
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));

    opens = false;
    QTimer::singleShot(0, form.get(), clickOpenFolder);
    TriggerMenu("ExportT7");
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Не удалось открыть папку «%1»").arg(dir.path())});
}

// A date typed and not yet applied is taken in before the export: the document has it.
TEST_F(ExportT7, TakesInADateStillBeingTyped) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов Иван", {{"01062027", "14062027"}})}));
    testsupport::TypeText(StartEdit(1), QStringLiteral("20.01.2027"));
    exportPath = dir.filePath(QStringLiteral("t7.pdf"));
    TriggerMenu("ExportT7");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), *exportPath, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("20.01.2027"))) << Utf8(shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("01.06.2027"))) << Utf8(shown);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("20/01/2027"));
}

TEST_F(ExportT7, CancellingEitherQuestionWritesNothing) {
    const QString path = dir.filePath(QStringLiteral("t7.xlsx"));
    confirmHeader = false;
    exportPath = path;
    TriggerMenu("ExportT7");
    confirmHeader = true;
    exportPath.reset();
    TriggerMenu("ExportT7");
    EXPECT_EQ(dialogsRun, 2);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
}  // namespace window_test
