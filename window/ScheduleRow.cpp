#include "window/ScheduleRow.h"

#include <cmath>
#include <limits>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QToolTip>

#include "core/BarGeometry.h"
#include "core/PeriodEntry.h"
#include "document/ScheduleDocument.h"
#include "window/HoverTips.h"
#include "window/PeriodListModel.h"
#include "window/WindowConstants.h"

namespace window {

namespace {

constexpr int kMostUtf8Bytes = 4;  // of one character

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Leaving an edit for another control of the window applies its date; switching windows,
// opening a menu or a popup leaves the typed text as it is.
bool AppliesTypedDate(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::OtherFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

QString ControlObjectName(ControlName name, int row, int extra = 0) {
    return QString::fromLatin1(name.word) + QString::number(NameNumber(name, row) + extra);
}

QString Shown(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Setting a text repaints and resets the cursor, so only a different text is set.
void SetEditText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

void SetLabelText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

QPalette BarPalette(const QColor& colour) {
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    return palette;
}

}  // namespace

ScheduleRow::ScheduleRow(int number, document::ScheduleDocument& document, const QPixmap& timeline, QWidget* parent)
    : TaggedPanel(number, parent), document_(document) {
    setObjectName(ControlObjectName(kRowPanelName, number));
    setGeometry(0, kBuiltRowTops[static_cast<std::size_t>(number - 1)], kBuiltRowWidth, kRowHeight);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);

    for (const RowControlDef& item : kRowControls) {
        QWidget* control = nullptr;
        switch (item.kind) {
        case RowControl::NameLabel:
        case RowControl::FromLabel:
        case RowControl::ToLabel:
        case RowControl::TotalLabel: {
            auto* label = new QLabel(this);
            // A name from a file is shown as it stands: "<b>" or "<img src=...>" is no markup.
            label->setTextFormat(Qt::PlainText);
            label->setText(QString::fromUtf8(item.caption));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(item.kind == RowControl::TotalLabel);
            if (item.kind == RowControl::NameLabel) {
                name_ = label;
                fullName_ = label->text();
            } else if (item.kind == RowControl::TotalLabel) {
                totalLabel_ = label;
            }
            control = label;
            break;
        }
        case RowControl::PeriodList: {
            auto* list = new QComboBox(this);
            // Built as the plain list the one-time layout makes of it, only without a selection:
            // a typable field made here would be thrown away unseen at the first activation, and
            // making twenty of them is a tenth of the start.
            list->setMaxVisibleItems(kPeriodListVisibleItems);
            // The wheel over a list scrolls the rows; only a click or Tab gives it the focus.
            list->setFocusPolicy(Qt::StrongFocus);
            model_ = new PeriodListModel(document, number, list);
            list->setModel(model_);
            // The document knows the period the list shows, however it came to be selected.
            connect(list, &QComboBox::currentIndexChanged, this,
                    [this](int index) { document_.SelectPeriod(Number(), index); });
            list->setCurrentIndex(-1);
            periods_ = list;
            control = list;
            break;
        }
        case RowControl::StartEdit:
        case RowControl::EndEdit: {
            auto* edit = new QLineEdit(this);
            edit->setMaxLength(std::numeric_limits<int>::max());
            (item.kind == RowControl::StartEdit ? start_ : end_) = edit;
            control = edit;
            break;
        }
        case RowControl::TotalEdit: {
            auto* edit = new QLineEdit(this);
            edit->setReadOnly(true);
            total_ = edit;
            control = edit;
            break;
        }
        case RowControl::Timeline: {
            auto* picture = new QLabel(this);
            picture->setPixmap(timeline);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            timeline_ = picture;
            control = picture;
            break;
        }
        }
        control->setObjectName(ControlObjectName(item.name, number));
        control->setGeometry(item.built);
    }
    // Made after the picture and in period order: bars lie above it, the higher period on top.
    for (int period = 1; period <= core::kPeriods; ++period) {
        BuildBar(period);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{start_, end_, periods_, name_, timeline_, total_}) {
        control->installEventFilter(this);
    }
    // Only a choice of the user, never a selection made here, is told.
    connect(periods_, &QComboBox::activated, this, &ScheduleRow::PeriodChosen);
}

void ScheduleRow::BuildBar(int period) {
    auto* bar = new TaggedPanel(period, this);
    bar->setObjectName(ControlObjectName(kRowPanelName, Number(), period));
    bar->setGeometry(kBuiltBarLefts[static_cast<std::size_t>(period - 1)], kBarTop, kBuiltBarWidth, kBarHeight);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setAutoFillBackground(true);
    bar->setPalette(BarPalette(kNavy));
    bar->hide();
    bar->installEventFilter(this);
    bars_[static_cast<std::size_t>(period - 1)] = bar;
}

bool ScheduleRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
        if ((watched == start_ || watched == end_) && AppliesTypedDate(static_cast<QFocusEvent*>(event)->reason())) {
            auto* edit = static_cast<QLineEdit*>(watched);
            emit DateEditLeft(edit, edit == start_ ? core::DateField::Start : core::DateField::End);
        }
        return false;  // the edit still handles losing the focus itself
    case QEvent::KeyPress: {
        if (watched != start_ && watched != end_) {
            return false;
        }
        auto* edit = static_cast<QLineEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        emit DateEditKey(edit, edit == start_ ? core::DateField::Start : core::DateField::End, key);
        return IsEnterKey(key);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* bar = qobject_cast<TaggedPanel*>(watched);
        if (bar == nullptr) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // On the screen, so that the press point holds still while the bar moves.
        const QPointF global = mouse->globalPosition();
        const QPoint pointer(static_cast<int>(std::floor(global.x())), static_cast<int>(std::floor(global.y())));
        if (event->type() == QEvent::MouseMove) {
            MoveBar(bar, mouse->buttons(), pointer);
        } else {
            PressBar(bar, mouse->buttons(), pointer);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (auto* bar = qobject_cast<TaggedPanel*>(watched)) {
            emit BarReleased(bar->Tag());
        }
        return false;
    case QEvent::ToolTip:
        return ShowTip(static_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event));
    case QEvent::Wheel:
        // Over a list without the focus the wheel scrolls the rows, as over any other control:
        // the row lies on the scrolled content, whose parent is the scroll area's viewport.
        if (watched == periods_ && !periods_->hasFocus() && parentWidget() != nullptr &&
            parentWidget()->parentWidget() != nullptr) {
            QCoreApplication::sendEvent(parentWidget()->parentWidget(), event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ScheduleRow::PressBar(TaggedPanel* bar, Qt::MouseButtons buttons, QPoint pointer) {
    if (buttons & Qt::LeftButton) {
        presses_[static_cast<std::size_t>(bar->Tag() - 1)] = core::DragPress{pointer.x(), pointer.y(), bar->x(), false};
    }
    emit BarPressed(bar->Tag(), buttons);
}

void ScheduleRow::MoveBar(TaggedPanel* bar, Qt::MouseButtons buttons, QPoint pointer) {
    if (!(buttons & Qt::LeftButton)) {
        return;
    }
    std::optional<core::DragPress>& press = presses_[static_cast<std::size_t>(bar->Tag() - 1)];
    if (!press) {
        return;  // held over a bar never pressed: there is no point to drag from
    }
    // Measured from the press, wherever the last rebuild put the bar; a press that has not yet
    // gone the start distance is no drag and changes nothing.
    const std::optional<int> left =
        core::DraggedLeft(*press, pointer.x(), pointer.y(), QApplication::startDragDistance(), bar->width(), bar->x());
    if (!left) {
        return;
    }
    if (*left != bar->x()) {
        bar->move(*left, bar->y());
    }
    emit BarDragged(bar->Tag(), pointer);
}

bool ScheduleRow::ShowTip(QWidget* widget, QHelpEvent* help) {
    // A date edit shows its own tooltip: what it could not read; the list shows none.
    if (widget == start_ || widget == end_ || widget == periods_) {
        return false;
    }
    QString text;
    if (auto* bar = qobject_cast<TaggedPanel*>(widget); bar != nullptr) {
        text = BarTip(document_.Plan(), document_.Overlaps(), Number(), bar->Tag());
    } else if (widget == name_) {
        text = DeputiesTip(document_.Plan(), Number());
        if (NameCut()) {
            text = FullName() + QString::fromUtf8(kNameTipSeparator) + text;
        }
    } else if (widget == total_) {
        if (!total_->text().isEmpty()) {
            text = TotalTip(document_.Plan(), Number());
        }
    } else if (widget == timeline_) {
        text = DayTip(document_.Plan(), widget->x() + help->pos().x());
    } else {
        return false;
    }
    // An empty text takes a tooltip of another place away at once.
    QToolTip::showText(help->globalPos(), text, widget);
    return true;
}

void ScheduleRow::LayOut() {
    move(x(), kRowPitch * (Number() - 1));
    name_->move(name_->x(), kNameLabelTop);
    periods_->setEditable(false);
    periods_->setCurrentIndex(0);
    total_->move(total_->x() - kLayoutShift, total_->y());
    totalLabel_->move(totalLabel_->x() - kLayoutShift, totalLabel_->y());
    resize(width() - kLayoutShift, height());
}

void ScheduleRow::ShowBars() {
    const document::RowShown& shown = document_.Row(Number());
    int total = 0;
    for (int period = 1; period <= core::kPeriods; ++period) {
        const core::Period& held = document_.Plan().PeriodOf(Number(), period);
        const int days = held.HeldDays();
        total += days;
        TaggedPanel* bar = Bar(period);
        if (shown.Hidden(period)) {
            if (!bar->isHidden()) {
                bar->hide();  // keeps its place and width
            }
            continue;
        }
        const core::BarSpan span = core::BarSpanOf(held.Start(), days);
        const QRect geometry(span.left, kBarTop, span.width, kBarHeight);
        if (bar->geometry() != geometry) {
            bar->setGeometry(geometry);
        }
        if (bar->isHidden()) {
            bar->show();  // even at width 0
        }
    }
    SetEditText(total_, QString::number(total));
}

void ScheduleRow::ShowWhole() {
    const std::string& name = document_.Plan().Row(Number()).name;
    // A name of megabytes is laid out no further than a label could ever show.
    fullName_ = Shown(std::string_view(name).substr(0, kNameShownLimit * kMostUtf8Bytes)).left(kNameShownLimit);
    SetLabelText(name_, name_->fontMetrics().elidedText(fullName_, Qt::ElideRight, name_->width()));
    model_->EntriesReplaced();
    ShowBars();
    const int selected = document_.Row(Number()).selected;
    Select(selected);
    ShowInEdits(selected);
}

bool ScheduleRow::NameCut() const { return name_->text() != fullName_; }

void ScheduleRow::ShowEntry(int index) { model_->EntryChanged(index); }

void ScheduleRow::ShowInEdits(int index) {
    if (index < 0 || index >= core::kPeriods) {
        ShowEditTexts({}, {});
        return;
    }
    const std::string entry = document_.Entry(Number(), index);
    const core::EditTexts texts = core::EditTextsOf(entry);
    ShowEditTexts(texts.start, texts.end);
}

void ScheduleRow::ShowEditTexts(std::string_view start, std::string_view end) {
    SetEditText(start_, Shown(start));
    SetEditText(end_, Shown(end));
}

void ScheduleRow::Select(int index) {
    if (periods_->currentIndex() != index) {
        periods_->setCurrentIndex(index);
    }
}

void ScheduleRow::PaintBar(int period, bool maroon) {
    bool& painted = maroon_[static_cast<std::size_t>(period - 1)];
    if (painted == maroon) {
        return;
    }
    painted = maroon;
    static const QPalette navyPalette = BarPalette(kNavy);
    static const QPalette maroonPalette = BarPalette(kMaroon);
    Bar(period)->setPalette(maroon ? maroonPalette : navyPalette);
    Bar(period)->SetMarked(maroon);
}

}  // namespace window
