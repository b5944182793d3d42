#pragma once
// A real main window on the offscreen platform, shown and active, with the platform seams
// replaced: no pause, error messages and pauses recorded, file dialogs answered by the test.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/Seams.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/ScheduleLine.h"
#include "window/ScheduleWindow.h"
#include "window/TaggedPanel.h"

inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QColor& c, std::ostream* out) {
    *out << "QColor(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

namespace window_test {

using window::ScheduleWindow;
using window::TaggedPanel;

inline const QColor kNavy(0, 0, 128);
inline const QColor kMaroon(128, 0, 0);
// The timeline's colours: its lines and month names, and the seasons.
inline const QColor kBlack(0, 0, 0);
inline const QColor kSilver(192, 192, 192);
inline const QColor kYellow(255, 255, 0);
inline const QColor kLime(0, 255, 0);
inline const QColor kRed(255, 0, 0);
// The months' names stand in picture rows 28 to 38 of the timeline.
inline constexpr int kNameTopRow = 28;
inline constexpr int kNameBottomRow = 38;

using testsupport::Period;
using testsupport::ScheduleLine;
// Lines joined with CR LF, as Windows-1251 bytes.
std::string ScheduleText(const std::vector<std::string>& utf8Lines);
std::string Utf8(const QString& text);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and shows a main window; the fixture's own window is made in SetUp.
    std::unique_ptr<ScheduleWindow> MakeShownForm();
    // Brings `widget`'s window to the front and waits until the window system made it active.
    static void Activate(QWidget* widget);

    template <typename T>
    T* Find(const QString& name) const {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QWidget* RowPanel(int row) const;
    QLabel* NameLabel(int row) const;
    QComboBox* PeriodList(int row) const;
    QLineEdit* StartEdit(int row) const;
    QLineEdit* EndEdit(int row) const;
    QLineEdit* TotalEdit(int row) const;
    TaggedPanel* Bar(int row, int period) const;
    QColor BarColour(int row, int period) const;

    QString WriteFile(const QString& name, const std::string& bytes) const;
    QString WriteSchedule(const std::vector<std::string>& utf8Lines) const;
    // Chooses "Открыть график" with the dialog answering `path`.
    void OpenWithMenu(const QString& path);
    // Opens a schedule of these lines as the menu does; no error may be shown.
    void Load(const std::vector<std::string>& utf8Lines);
    void SaveWithMenu(const QString& path);
    void TriggerMenu(const char* name);

    std::string Cell(int column, int row) { return form->Document().Table().Cell(column, row); }
    // Writes a table cell through the hidden grid StringGrid2, behind the rows' back.
    void SetCell(int column, int row, const QString& text);

    // The point of the bar's row panel under which the pointer stands, for drags.
    void PressBar(int row, int period, int x, Qt::MouseButton button = Qt::LeftButton);
    void ReleaseBar(int row, int period, int x, Qt::MouseButton button = Qt::LeftButton);
    // A move of the pointer to `panelX` of the bar's row panel, the left button held; `dy`
    // pixels below the line the presses are made on.
    void MoveOverPanel(int row, int period, int panelX, Qt::MouseButtons held = Qt::LeftButton, int dy = 0);

    QTemporaryDir dir;
    std::unique_ptr<ScheduleWindow> form;
    QStringList errors;
    std::vector<int> pauses;
    std::optional<QString> dialogAnswer;
    std::vector<platform::FileDialogKind> dialogs;
    int saveQuestions = 0;
    platform::SaveAnswer saveAnswer = platform::SaveAnswer::Cancel;
    QStringList replaceQuestions;
    bool replaceAnswer = false;
    std::vector<platform::LockNotice> lockQuestions;
    platform::LockedAnswer lockedAnswer = platform::LockedAnswer::Cancel;
    QStringList changedQuestions;
    QStringList changedLinks;  // the link each question named, or ""
    platform::ChangedFileAnswer changedAnswer = platform::ChangedFileAnswer::Cancel;
    QStringList reloadOffers;
    QStringList reloadLinks;
    bool reloadAnswer = false;
    QStringList notices;
    QStringList written;  // the documents told as written
    QStringList readOnlyRefusals;
    bool refusalAnswer = false;
};

}  // namespace window_test
