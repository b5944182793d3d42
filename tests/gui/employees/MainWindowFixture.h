#pragma once
// A real main window made in its own start directory, shown and active, with the seams
// answering for the user: no pause, messages and questions recorded, file dialogs answered.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QTemporaryDir>

#include "platform/Seams.h"
#include "tests/gui/GuiTestSupport.h"
#include "window/ScheduleWindow.h"

namespace employees {
class EmployeesWindow;
}  // namespace employees
using employees::EmployeesWindow;

namespace employees_test {

using window::ScheduleWindow;

inline const QColor kNavy(0, 0, 128);
inline const QColor kMaroon(128, 0, 0);

class WithMainWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Trigger(const char* name);
    // "Сотрудники" from the menu; the window it made.
    EmployeesWindow* OpenEmployees();
    static QList<EmployeesWindow*> EmployeesWindows();
    // "Открыть график" with the dialog answering `path`.
    void OpenWithMenu(const QString& path);
    // A schedule file in the start directory: UTF-8 lines, each of 25 fields.
    QString WriteSchedule(const QString& name, const std::vector<std::string>& utf8Lines) const;

    template <typename T>
    T* Find(const QString& name) const {
        T* found = main_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLabel* NameLabel(int row) const { return Find<QLabel>(QStringLiteral("Label%1").arg(4 * row - 3)); }
    QComboBox* PeriodList(int row) const { return Find<QComboBox>(QStringLiteral("ComboBox%1").arg(row)); }
    QLineEdit* StartEdit(int row) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(3 * row - 2)); }
    QLineEdit* EndEdit(int row) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(3 * row - 1)); }
    QLineEdit* TotalEdit(int row) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(3 * row)); }
    QWidget* Bar(int row, int period) const {
        return Find<QWidget>(QStringLiteral("Panel%1").arg(11 * row - 10 + period));
    }
    QColor BarColour(int row, int period) const;
    // Presses the bar, moves it `dx` pixels with the left button held, releases it.
    void DragBar(int row, int period, int dx);
    core::ScheduleTable Table() const { return main_->Document().Table(); }
    int Steps() const;
    QString WorkFile() const { return dir_.path() + "/temp.st"; }

    QTemporaryDir dir_;
    QString previousDirectory_;
    std::unique_ptr<ScheduleWindow> main_;
    std::vector<QString> errors_;
    std::vector<QString> notices_;
    std::vector<QString> starts_;
    int saveQuestions_ = 0;
    platform::SaveAnswer saveAnswer_ = platform::SaveAnswer::Cancel;
    std::optional<QString> dialogAnswer_;
};

// "1" and 25 ";": a line with no more than the name, in Windows-1251, as the file writer writes it.
std::string NamedLine(const std::string& number, const std::string& utf8Name);

}  // namespace employees_test
