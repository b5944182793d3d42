// The program's own open and save dialogs (no test seam for them): named OpenDialog1 and
// SaveDialog1, filtered to schedules, the chosen name taken exactly as given.
#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include "tests/gui/window/WindowTestFixture.h"

namespace window_test {
namespace {

class FileDialogs : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Keep the fixture's message and pause seams, but let the real dialogs show.
        const platform::Seams recorded = platform::CurrentSeams();
        platform::ResetSeams();
        const auto realDialog = platform::CurrentSeams().askFileName;
        platform::CurrentSeams() = recorded;
        platform::CurrentSeams().askFileName = realDialog;
    }

    // Answers the dialog named `name` as soon as it shows: `answer` gets the dialog.
    void AnswerDialog(const char* name, std::function<void(QFileDialog*)> answer) {
        QTimer::singleShot(0, [this, name, answer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) {
                    seen = dialog->objectName();
                    filters = dialog->nameFilters();
                    answer(dialog);
                    return;
                }
            }
            // No such dialog: close whatever modal window there is so the test cannot hang.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
    }

    QString seen;
    QStringList filters;
};

TEST_F(FileDialogs, OpenDialogLoadsTheChosenFile) {
    const QString schedule = WriteSchedule({ScheduleLine("1", "", "Иванов Иван", {{"01032008", "10032008"}})});
    AnswerDialog("OpenDialog1", [&](QFileDialog* dialog) {
        dialog->selectFile(schedule);
        static_cast<QDialog*>(dialog)->accept();  // public on QDialog, as the OK button calls it
    });
    TriggerMenu("N7");
    EXPECT_EQ(seen, QStringLiteral("OpenDialog1"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Графики (.grf) (*.grf)")});
    EXPECT_EQ(NameLabel(1)->text(), QStringLiteral("Иванов Иван"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(FileDialogs, CancelledOpenDialogChangesNothing) {
    AnswerDialog("OpenDialog1", [](QFileDialog* dialog) { dialog->reject(); });
    TriggerMenu("N7");
    EXPECT_EQ(seen, QStringLiteral("OpenDialog1"));
    EXPECT_EQ(NameLabel(1)->text(), QStringLiteral(".."));
    EXPECT_TRUE(pauses.empty());
}

TEST_F(FileDialogs, SaveDialogAddsTheExtensionAndAsksBeforeReplacingAFile) {
    const QString target = WriteFile(QStringLiteral("plan.grf"), "old contents");
    replaceAnswer = true;
    AnswerDialog("SaveDialog1", [&](QFileDialog* dialog) {
        dialog->selectFile(target.chopped(4));    // typed without the extension
        static_cast<QDialog*>(dialog)->accept();  // public on QDialog, as the OK button calls it
    });
    TriggerMenu("N8");
    EXPECT_EQ(seen, QStringLiteral("SaveDialog1"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Графики (.grf) (*.grf)")});
    EXPECT_EQ(replaceQuestions, QStringList{target});
    EXPECT_FALSE(QFileInfo::exists(target.chopped(4)));
    std::string empty;
    for (int line = 0; line < 21; ++line) {
        empty += std::string(25, ';') + "\r\n";
    }
    EXPECT_EQ(FileBytes(target), empty);
}

}  // namespace
}  // namespace window_test
