#pragma once
// One employee row of the main window: the row panel (Tag = its row number) with the name, the
// period list, the start and end edits, the total and the timeline, and above the timeline the
// ten bars (Tag = their period number), every control named by the control naming scheme. The
// row shows what the document holds for it; the main window's handlers serve its events.
#include <array>
#include <optional>
#include <string_view>

#include <QString>

#include "core/BarDrag.h"
#include "core/ScheduleTable.h"
#include "window/TaggedPanel.h"

class PeriodListModel;
class QComboBox;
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
    // The last press of the left button on bar `period`, kept until the next one on that bar;
    // nothing until the bar is first pressed.
    std::optional<core::DragPress>& Press(int period) { return presses_[static_cast<std::size_t>(period - 1)]; }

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

private:
    void BuildBar(int period);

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
    std::array<std::optional<core::DragPress>, core::kPeriods> presses_{};
    std::array<bool, core::kPeriods> maroon_{};
};
