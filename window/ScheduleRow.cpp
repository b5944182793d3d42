#include "window/ScheduleRow.h"

#include <limits>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

#include "core/BarGeometry.h"
#include "core/PeriodEntry.h"
#include "document/ScheduleDocument.h"
#include "window/PeriodListModel.h"
#include "window/WindowConstants.h"

using namespace window;

namespace {

constexpr int kMostUtf8Bytes = 4;  // of one character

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
    bars_[static_cast<std::size_t>(period - 1)] = bar;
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
