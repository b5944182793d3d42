#pragma once
// One employee row of the main window: the row panel (Tag = its row number) with the name, the
// period list, the start and end edits, the total and the timeline, and above the timeline the
// ten bars (Tag = their period number), every control named by the control naming scheme. The
// row shows what the document holds for it and tells what the user does with its controls —
// a date edit left or Enter pressed in it, a period chosen, a bar pressed, dragged, let go — as
// signals the main window connects to the document; it answers the pointer resting on its
// controls itself.
#include <array>
#include <optional>
#include <string_view>

#include <QString>

#include "core/BarDrag.h"
#include "core/ScheduleTable.h"
#include "core/TypedDate.h"
#include "window/TaggedPanel.h"

class PeriodListModel;
class QComboBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QPixmap;

namespace document {
class ScheduleDocument;
struct RowShown;
}  // namespace document

class ScheduleRow : public TaggedPanel {
    Q_OBJECT

public:
    // Made as built: the list without a selection, the bars hidden.
    ScheduleRow(int number, document::ScheduleDocument& document, const QPixmap& timeline, QWidget* parent);

    int Number() const { return Tag(); }
    QLabel* Name() const { return name_; }
    // The name as the schedule holds it; the label ends a name too long for it with "…".
    const QString& FullName() const { return fullName_; }
    bool NameCut() const;
    QComboBox* Periods() const { return periods_; }
    QLineEdit* Start() const { return start_; }
    QLineEdit* End() const { return end_; }
    QLineEdit* Total() const { return total_; }
    QLabel* Timeline() const { return timeline_; }
    // Period 1..10.
    TaggedPanel* Bar(int period) const { return bars_[static_cast<std::size_t>(period - 1)]; }
    // The date edit of `which`, and which one an edit is.
    QLineEdit* DateEdit(core::DateField which) const { return which == core::DateField::Start ? start_ : end_; }

    // The one-time layout of the first activation: the row at its place, the list a plain list
    // with the first period chosen, the total pulled left, the row narrowed.
    void LayOut();

    // The bars and the total as the document holds them; a hidden bar keeps its place.
    void ShowBars();
    // Everything the document holds for the row: name, items, bars, total, the chosen period
    // and its dates in the edits.
    void ShowWhole();
    void ShowEntry(int index);
    // The dates of period `index` (0..9) as its item shows them, in the start and end edits; both
    // empty for no period.
    void ShowInEdits(int index);
    void ShowEditTexts(std::string_view start, std::string_view end);
    // Selects period `index` in the list, raising no choice of the user.
    void Select(int index);
    // Only a colour that changed is painted again.
    void PaintBar(int period, bool maroon);

signals:
    // The start or end edit left for another control of the window (Tab, a click, a shortcut).
    void DateEditLeft(QLineEdit* edit, core::DateField which);
    // A key pressed in the start or end edit; Enter goes no further.
    void DateEditKey(QLineEdit* edit, core::DateField which, int key);
    // A period chosen in the list by the user.
    void PeriodChosen(int index);
    // A button pressed on bar `period`; `buttons` as held with it.
    void BarPressed(int period, Qt::MouseButtons buttons);
    // Bar `period` dragged to where it stands now, the pointer at `pointer` on the screen.
    void BarDragged(int period, QPoint pointer);
    // A button let go over bar `period`.
    void BarReleased(int period);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBar(int period);
    void PressBar(TaggedPanel* bar, Qt::MouseButtons buttons, QPoint pointer);
    void MoveBar(TaggedPanel* bar, Qt::MouseButtons buttons, QPoint pointer);
    // What the pointer resting on `widget` is told; false for a control that tells nothing.
    bool ShowTip(QWidget* widget, QHelpEvent* help);

    document::ScheduleDocument& document_;
    QLabel* name_ = nullptr;
    QString fullName_;
    QComboBox* periods_ = nullptr;
    PeriodListModel* model_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLabel* timeline_ = nullptr;
    std::array<TaggedPanel*, core::kPeriods> bars_{};
    // The last press of the left button on each bar, kept until the next one on that bar.
    std::array<std::optional<core::DragPress>, core::kPeriods> presses_{};
    std::array<bool, core::kPeriods> maroon_{};
};
