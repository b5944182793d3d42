#include "window/ScheduleWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QUndoStack>
#include <QTimer>
#include <QToolTip>

#include "core/BarDrag.h"
#include "core/DateText.h"
#include "core/Overlap.h"
#include "core/PeriodEntry.h"
#include "core/ScheduleFile.h"
#include "employees/EmployeesCommand.h"
#include "fileio/FileStore.h"
#include "fileio/TextCodec.h"
#include "handoff/Handoff.h"
#include "platform/Guard.h"
#include "platform/ScheduleFileName.h"
#include "report/dialogs/ExportDialog.h"
#include "report/dialogs/NoticesDialog.h"
#include "platform/Seams.h"
#include "platform/WindowFont.h"
#include "window/HoverTips.h"
#include "window/PeriodListModel.h"
#include "window/ScheduleGrid.h"
#include "window/TableChangeCommand.h"
#include "window/TaggedPanel.h"
#include "window/TimelinePicture.h"
#include "window/WindowConstants.h"

using namespace window;

namespace {

QString ControlObjectName(ControlName name, int row, int extra = 0) {
    return QString::fromLatin1(name.word) + QString::number(NameNumber(name, row) + extra);
}

QString Shown(std::string_view cp1251) { return fileio::FromCp1251(cp1251); }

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

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The open dialog's name loses every blank and control character at both ends.
QString TrimmedFileName(const QString& name) {
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first).unicode() <= u' ') {
        ++first;
    }
    while (last > first && name.at(last - 1).unicode() <= u' ') {
        --last;
    }
    return name.mid(first, last - first);
}

// The keys of the schedule's undo and redo, which a date edit must not keep for its own text.
bool IsHistoryKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           key.keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

QPalette BarPalette(const QColor& colour) {
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    return palette;
}

}  // namespace

ScheduleWindow::ScheduleWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QString::fromLatin1(kFormName));
    platform::UseWindowFont(*this);
    resize(kBuiltWindowWidth, kWindowHeight);
    history_ = new QUndoStack(this);
    BuildMenu();
    BuildHistoryActions();

    timeline_ = QPixmap::fromImage(DrawTimeline());
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(kContentName));
    content->setFixedSize(kContentWidth, kContentHeight);
    for (int row = 1; row <= kRows; ++row) {
        BuildRow(row, content);
        if (row == 1) {
            new ScheduleGrid(schedule_.Table(), content);  // between row 1 and row 2 in the focus order
        }
    }

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QString::fromLatin1(kScrollAreaName));
    scroll_->setFrameShape(QFrame::NoFrame);
    // A click on a bar or a row's face must not take the focus from a date being typed.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->verticalScrollBar()->setTracking(true);
    scroll_->setWidget(content);
    setCentralWidget(scroll_);

    FormCreate();
}

ScheduleWindow::~ScheduleWindow() {
    // The rows and the hidden grid show the schedule, so they go while it is still there; the
    // focus moves of their going apply nothing.
    for (Row& row : rows_) {
        row.start->removeEventFilter(this);
        row.end->removeEventFilter(this);
        row.periods->removeEventFilter(this);
        row.name->removeEventFilter(this);
        row.timeline->removeEventFilter(this);
        for (TaggedPanel* bar : row.bars) {
            bar->removeEventFilter(this);
        }
    }
    delete takeCentralWidget();
}

void ScheduleWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::fromLatin1(kMenuName));
    const auto add = [this, bar](QWidget* where, MenuItemText item, void (ScheduleWindow::*handler)(),
                                 const QKeySequence& shortcut = {}) {
        auto* action = new QAction(QString::fromUtf8(item.text), this);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(shortcut);
        where->addAction(action);
        // A menu bar item's shortcut works only once the window holds the action as well.
        if (where == bar && !shortcut.isEmpty()) {
            addAction(action);
        }
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = bar->addMenu(QString::fromUtf8(kFileMenu.text));
    file->menuAction()->setObjectName(QString::fromLatin1(kFileMenu.name));
    add(file, kOpenItem, &ScheduleWindow::N7Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    add(file, kSaveCurrentItem, &ScheduleWindow::N9Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    add(file, kSaveItem, &ScheduleWindow::N8Click, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(file, kExportItem, &ScheduleWindow::ExportScheduleDocument);
    add(file, kNoticesItem, &ScheduleWindow::WriteVacationNotices);
    add(file, kFileExitItem, &ScheduleWindow::N2Click, QKeySequence(Qt::CTRL | Qt::Key_Q));
    add(bar, kEmployeesItem, &ScheduleWindow::N3Click, QKeySequence(Qt::CTRL | Qt::Key_E));
    add(bar, kPrintItem, &ScheduleWindow::N4Click, QKeySequence(Qt::CTRL | Qt::Key_P));
    add(bar, kHelpItem, &ScheduleWindow::N5Click, QKeySequence(Qt::Key_F1));
    exitAction_ = add(bar, kExitItem, &ScheduleWindow::N6Click);
}

void ScheduleWindow::BuildHistoryActions() {
    QAction* undo = history_->createUndoAction(this);
    undo->setObjectName(QString::fromLatin1(kUndoName));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = history_->createRedoAction(this);
    redo->setObjectName(QString::fromLatin1(kRedoName));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undo);
    addAction(redo);
}

void ScheduleWindow::BuildRow(int rowNumber, QWidget* content) {
    Row& row = rows_[rowNumber - 1];
    row.panel = new TaggedPanel(rowNumber, content);
    row.panel->setObjectName(ControlObjectName(kRowPanelName, rowNumber));
    row.panel->setGeometry(0, kBuiltRowTops[rowNumber - 1], kBuiltRowWidth, kRowHeight);
    row.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    row.panel->setLineWidth(1);
    row.panel->setAutoFillBackground(true);

    for (const RowControlDef& item : kRowControls) {
        QWidget* control = nullptr;
        switch (item.kind) {
        case RowControl::NameLabel:
        case RowControl::FromLabel:
        case RowControl::ToLabel:
        case RowControl::TotalLabel: {
            auto* label = new QLabel(row.panel);
            // A name from a file is shown as it stands: "<b>" or "<img src=...>" is no markup.
            label->setTextFormat(Qt::PlainText);
            label->setText(QString::fromUtf8(item.caption));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(item.kind == RowControl::TotalLabel);
            if (item.kind == RowControl::NameLabel) {
                row.name = label;
                label->installEventFilter(this);
            } else if (item.kind == RowControl::TotalLabel) {
                row.totalLabel = label;
            }
            control = label;
            break;
        }
        case RowControl::PeriodList: {
            auto* list = new QComboBox(row.panel);
            // As built the list still has a typable field and no selection; the one-time
            // layout turns it into a plain list with the first period selected.
            list->setEditable(true);
            list->setMaxVisibleItems(kPeriodListVisibleItems);
            // The wheel over a list scrolls the rows; only a click or Tab gives it the focus.
            list->setFocusPolicy(Qt::StrongFocus);
            list->installEventFilter(this);
            row.model = new PeriodListModel(schedule_.Entries(rowNumber), list);
            list->setModel(row.model);
            list->setCurrentIndex(-1);
            list->setEditText(QString());
            // Only a choice of the user, never a selection made here, runs the handler.
            connect(list, &QComboBox::activated, this, [this, list](int) { ComboBox1Change(list); });
            row.periods = list;
            control = list;
            break;
        }
        case RowControl::StartEdit:
        case RowControl::EndEdit: {
            auto* edit = new QLineEdit(row.panel);
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->installEventFilter(this);
            (item.kind == RowControl::StartEdit ? row.start : row.end) = edit;
            control = edit;
            break;
        }
        case RowControl::TotalEdit: {
            auto* edit = new QLineEdit(row.panel);
            edit->setReadOnly(true);
            row.total = edit;
            control = edit;
            break;
        }
        case RowControl::Timeline: {
            auto* picture = new QLabel(row.panel);
            picture->setPixmap(timeline_);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            row.timeline = picture;
            picture->installEventFilter(this);
            control = picture;
            break;
        }
        }
        control->setObjectName(ControlObjectName(item.name, rowNumber));
        control->setGeometry(item.built);
    }
    // Made after the picture and in period order: bars lie above it, the higher period on top.
    for (int period = 1; period <= core::kPeriods; ++period) {
        BuildBar(row, rowNumber, period);
    }
}

void ScheduleWindow::BuildBar(Row& row, int rowNumber, int period) {
    auto* bar = new TaggedPanel(period, row.panel);
    bar->setObjectName(ControlObjectName(kRowPanelName, rowNumber, period));
    bar->setGeometry(kBuiltBarLefts[period - 1], kBarTop, kBuiltBarWidth, kBarHeight);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setAutoFillBackground(true);
    bar->setPalette(BarPalette(kNavy));
    bar->hide();
    bar->installEventFilter(this);
    row.bars[period - 1] = bar;
}

core::ScheduleTable& ScheduleWindow::Table() { return schedule_.Table(); }

const fileio::StartDirectory& ScheduleWindow::StartFolder() const { return startDirectory_; }

ScheduleWindow::Row& ScheduleWindow::RowOf(const QWidget* control) {
    const auto* panel = qobject_cast<const TaggedPanel*>(control->parentWidget());
    return rows_[panel->Tag() - 1];
}

core::PeriodEntries& ScheduleWindow::EntriesOf(const Row& row) { return schedule_.Entries(row.panel->Tag()); }

void ScheduleWindow::ShowInEdits(Row& row, std::string_view entry) {
    const core::EditTexts texts = core::EditTextsOf(entry);
    SetEditText(row.start, Shown(texts.start));
    SetEditText(row.end, Shown(texts.end));
}

void ScheduleWindow::SetEntry(Row& row, int index, const std::string& entry) {
    row.model->SetEntry(index, entry);
    if (row.periods->currentIndex() != index) {
        row.periods->setCurrentIndex(index);
    }
}

void ScheduleWindow::PaintBar(Row& row, int period, bool maroon) {
    if (row.maroon[period] == maroon) {
        return;
    }
    row.maroon[period] = maroon;
    static const QPalette navyPalette = BarPalette(kNavy);
    static const QPalette maroonPalette = BarPalette(kMaroon);
    row.bars[period]->setPalette(maroon ? maroonPalette : navyPalette);
}

// --- start, activation and exit ---

void ScheduleWindow::FormCreate() {
    platform::RunGuarded(this, [this] {
        setWindowTitle(QString::fromUtf8(kCaption));
        firstActivation_ = true;
        startDirectory_ = fileio::StartDirectory::Capture();
    });
}

void ScheduleWindow::FormActivate() {
    platform::RunGuarded(this, [this] {
        if (!firstActivation_) {
            return;
        }
        for (int number = 1; number <= kRows; ++number) {
            Row& row = rows_[number - 1];
            row.panel->move(row.panel->x(), kRowPitch * (number - 1));
            row.name->move(row.name->x(), kNameLabelTop);
            row.periods->setEditable(false);
            row.periods->setCurrentIndex(0);
            row.total->move(row.total->x() - kLayoutShift, row.total->y());
            row.totalLabel->move(row.totalLabel->x() - kLayoutShift, row.totalLabel->y());
            row.panel->resize(row.panel->width() - kLayoutShift, row.panel->height());
        }
        resize(width() - kLayoutShift, height());
        // The rows as first shown are what an undo of the first step shows.
        committedShown_ = CurrentlyShown();
        firstActivation_ = false;
    });
}

bool ScheduleWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return handled;
}

void ScheduleWindow::N2Click() {
    platform::RunGuarded(this, [this] { exitAction_->trigger(); });
}

void ScheduleWindow::N6Click() {
    platform::RunGuarded(this, [this] { close(); });
}

void ScheduleWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes are asked about first; then the program ends at once: no other window is
    // asked to close.
    bool mayClose = false;
    platform::RunGuarded(this, [this, &mayClose] { mayClose = MaySetScheduleAside(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

// --- commands handed to the other windows ---

void ScheduleWindow::N3Click() {
    platform::RunGuarded(this, [this] { employees::OpenEmployeesWindow(*this); });
}

void ScheduleWindow::N4Click() {
    platform::RunGuarded(this, [this] { handoff::PrintSchedule(schedule_.Table(), startDirectory_); });
}

void ScheduleWindow::N5Click() {
    platform::RunGuarded(this, [this] { handoff::ShowHelp(startDirectory_); });
}

// --- schedule files ---

void ScheduleWindow::N7Click() {
    platform::RunGuarded(this, [this] {
        if (!MaySetScheduleAside()) {
            return;
        }
        const std::optional<QString> chosen = platform::CurrentSeams().askFileName(this, platform::FileDialogKind::Open);
        if (!chosen) {
            return;
        }
        OpenChosenFile(TrimmedFileName(*chosen));
    });
}

void ScheduleWindow::OpenSchedule(const QString& path) {
    platform::RunGuarded(this, [this, &path] { OpenChosenFile(path); });
}

void ScheduleWindow::OpenChosenFile(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    // Only a plain file: reading a device or a pipe could block the window for good.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    const core::ScheduleLines lines = fileio::ReadScheduleFile(path);
    // Once the table holds the file, a failed overlap check still leaves it opened.
    const auto start = qScopeGuard([this, &path] { StartHistory(path); });
    ShowLoaded(core::LoadSchedule(schedule_.Table(), lines));
    MarkOverlaps();
    platform::CurrentSeams().pause(platform::kPauseMs);
}

void ScheduleWindow::N8Click() {
    platform::RunGuarded(this, [this] { SaveWithDialog(); });
}

void ScheduleWindow::N9Click() {
    platform::RunGuarded(this, [this] { SaveCurrent(); });
}

bool ScheduleWindow::SaveWithDialog() {
    platform::Seams& seams = platform::CurrentSeams();
    const std::optional<QString> chosen = seams.askFileName(this, platform::FileDialogKind::Save);
    if (!chosen) {
        return false;
    }
    const QString path = platform::WithScheduleSuffix(*chosen);
    if (QFileInfo::exists(path) && !seams.askReplaceFile(this, path)) {
        return false;
    }
    SaveAs(path);
    return true;
}

bool ScheduleWindow::SaveCurrent() {
    if (currentFile_.isEmpty()) {
        return SaveWithDialog();
    }
    SaveAs(currentFile_);
    return true;
}

void ScheduleWindow::SaveAs(const QString& path) {
    SaveSchedule(path);
    currentFile_ = path;
    saved_.Remember(schedule_.Table());
    history_->setClean();
    ShowFileState();
}

bool ScheduleWindow::MaySetScheduleAside() {
    if (!Changed()) {
        return true;
    }
    switch (platform::CurrentSeams().askSaveChanges(this)) {
    case platform::SaveAnswer::Save:
        return SaveCurrent();
    case platform::SaveAnswer::Discard:
        return true;
    case platform::SaveAnswer::Cancel:
        break;
    }
    return false;
}

// --- history and the current file ---

void ScheduleWindow::RecordChange() {
    if (restoring_) {
        return;
    }
    if (schedule_.Table() == committed_) {
        // A period chosen without a change (a click on a bar) is what the next step starts from.
        committedShown_ = CurrentlyShown();
        return;
    }
    const TableChangeCommand::RowsShown shown = CurrentlyShown();
    history_->push(new TableChangeCommand(
        committed_, committedShown_, schedule_.Table(), shown,
        [this](const core::ScheduleTable& table, const TableChangeCommand::RowsShown& rows) {
            RestoreTable(table, rows);
        }));
    committed_ = schedule_.Table();
    committedShown_ = shown;
    ShowFileState();
}

TableChangeCommand::RowsShown ScheduleWindow::CurrentlyShown() const {
    TableChangeCommand::RowsShown shown;
    for (int number = 1; number <= kRows; ++number) {
        const Row& row = rows_[number - 1];
        shown.selected[number - 1] = row.periods->currentIndex();
        for (int period = 0; period < core::kPeriods; ++period) {
            shown.hidden[number - 1][period] = row.bars[period]->isHidden();
        }
    }
    return shown;
}

void ScheduleWindow::RestoreTable(const core::ScheduleTable& table, const TableChangeCommand::RowsShown& shown) {
    restoring_ = true;
    platform::RunGuarded(this, [this, &table, &shown] {
        // Loading rewrites columns 1..24 of rows 1..20 from the lines; the table itself is
        // then put back whole, so every cell is exactly the step's.
        core::ScheduleTable loadedTable = table;
        const core::LoadedSchedule loaded = core::LoadSchedule(loadedTable, core::ScheduleLinesOf(table));
        schedule_.Table() = table;
        ShowLoaded(loaded);
        for (int number = 1; number <= kRows; ++number) {
            Row& row = rows_[number - 1];
            // A bar a row rebuild had hidden is hidden again; loading alone shows every bar.
            for (int period = 0; period < core::kPeriods; ++period) {
                TaggedPanel* bar = row.bars[period];
                if (bar->isHidden() != shown.hidden[number - 1][period]) {
                    bar->setHidden(shown.hidden[number - 1][period]);
                }
            }
            // The edits show the period the row had selected then.
            const int selected = shown.selected[number - 1];
            if (selected != row.periods->currentIndex()) {
                row.periods->setCurrentIndex(selected);
                ShowInEdits(row, selected >= 0 ? std::string_view(EntriesOf(row)[selected]) : std::string_view());
            }
        }
        MarkOverlaps();
    });
    committed_ = schedule_.Table();
    committedShown_ = shown;
    restoring_ = false;
    ShowFileState();
}

void ScheduleWindow::StartHistory(const QString& path) {
    history_->clear();
    committed_ = schedule_.Table();
    committedShown_ = CurrentlyShown();
    saved_.Remember(schedule_.Table());
    currentFile_ = path;
    history_->setClean();
    ShowFileState();
}

void ScheduleWindow::ShowFileState() {
    if (currentFile_.isEmpty()) {
        // No file yet: the caption stays the program's name, without an unsaved mark.
        return;
    }
    const QFileInfo file(currentFile_);
    platform::SetFileDialogFolder(file.absolutePath());
    const QString caption = QString::fromUtf8(kFileCaption).arg(QString::fromUtf8(kCaption), file.fileName());
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
    setWindowModified(Changed());
}

void ScheduleWindow::ExportScheduleDocument() {
    platform::RunGuarded(this, [this] { report::RunExportDialog(this, schedule_.Table(), currentFile_); });
}

void ScheduleWindow::WriteVacationNotices() {
    platform::RunGuarded(this, [this] { report::RunNoticesDialog(this, schedule_.Table(), currentFile_); });
}

void ScheduleWindow::SaveSchedule(const QString& path) { fileio::SaveFileSafely(path, core::SaveSchedule(schedule_.Table())); }

void ScheduleWindow::SaveWorkSchedule(const QString& path) {
    fileio::SaveWorkFile(path, core::SaveSchedule(schedule_.Table()));
}

void ScheduleWindow::LoadSchedule(const QString& path) { LoadLines(fileio::ReadScheduleFile(path)); }

void ScheduleWindow::LoadWorkSchedule(const QString& path) { LoadLines(fileio::ReadWorkScheduleFile(path)); }

void ScheduleWindow::LoadLines(const core::ScheduleLines& lines) {
    // The employees window's close reloads through here: what it changed is one step.
    const auto record = qScopeGuard([this] { RecordChange(); });
    ShowLoaded(core::LoadSchedule(schedule_.Table(), lines));
    MarkOverlaps();
    platform::CurrentSeams().pause(platform::kPauseMs);
}

void ScheduleWindow::ShowLoaded(const core::LoadedSchedule& loaded) {
    for (int number = 1; number <= kRows; ++number) {
        Row& row = rows_[number - 1];
        const core::LoadedRow& data = loaded[number - 1];
        SetLabelText(row.name, Shown(std::string_view(data.name).substr(0, kNameShownLimit)));
        for (int period = 0; period < core::kPeriods; ++period) {
            const core::LoadedPeriod& loadedPeriod = data.periods[period];
            TaggedPanel* bar = row.bars[period];
            const QRect place(loadedPeriod.barLeft, kBarTop, loadedPeriod.barWidth, kBarHeight);
            if (bar->geometry() != place) {
                bar->setGeometry(place);
            }
            if (bar->isHidden()) {
                bar->show();  // even at width 0
            }
            row.model->SetEntry(period, loadedPeriod.entry);
        }
        SetEditText(row.total, QString::number(data.total));
    }
    for (int number = 1; number <= kRows; ++number) {
        Row& row = rows_[number - 1];
        row.periods->setCurrentIndex(0);
        SetEditText(row.start, Shown(loaded[number - 1].firstStart));
        SetEditText(row.end, Shown(loaded[number - 1].firstEnd));
    }
}

// --- row display and overlap colours ---

void ScheduleWindow::RefreshRow(int rowNumber) {
    Row& row = rows_[rowNumber - 1];
    core::RefreshRow(schedule_.Table(), rowNumber, EntriesOf(row), layout_);
    for (int period = 0; period < core::kPeriods; ++period) {
        const core::BarPlace& place = layout_.bars[period];
        TaggedPanel* bar = row.bars[period];
        if (place.visible) {
            const QRect geometry(place.left, kBarTop, place.width, kBarHeight);
            if (bar->geometry() != geometry) {
                bar->setGeometry(geometry);
            }
            if (bar->isHidden()) {
                bar->show();
            }
        } else if (!bar->isHidden()) {
            bar->hide();  // keeps its place and width
        }
    }
    SetEditText(row.total, QString::number(layout_.total));
}

void ScheduleWindow::MarkOverlaps() {
    core::OverlapResult& overlaps = schedule_.Overlaps();
    const core::BarMarks& marks = overlaps.Marks();
    const auto paint = [this, &marks] {
        for (int number = 1; number <= kRows; ++number) {
            for (int period = 1; period <= core::kPeriods; ++period) {
                PaintBar(rows_[number - 1], period - 1, marks.IsMarked(number, period));
            }
        }
    };
    try {
        core::MarkOverlaps(schedule_.Table(), overlaps);
    } catch (...) {
        paint();  // the pairs found before the bad deputy field stay marked
        throw;
    }
    paint();
}

// --- period editing ---

void ScheduleWindow::ComboBox1Change(QComboBox* sender) {
    platform::RunGuarded(this, [this, sender] {
        Row& row = RowOf(sender);
        const int index = sender->currentIndex();
        ShowInEdits(row, index >= 0 ? std::string_view(EntriesOf(row)[index]) : std::string_view());
        // The period chosen is what the next step's undo shows again.
        committedShown_.selected[row.panel->Tag() - 1] = index;
        MarkOverlaps();
    });
}

void ScheduleWindow::Edit1Exit(QLineEdit* sender) { EditExit(sender, core::DateField::Start); }

void ScheduleWindow::Edit2Exit(QLineEdit* sender) { EditExit(sender, core::DateField::End); }

void ScheduleWindow::EditExit(QLineEdit* sender, core::DateField which) {
    platform::RunGuarded(this, [this, sender, which] {
        Row& row = RowOf(sender);
        const int index = row.periods->currentIndex();
        if (index < 0) {
            return;
        }
        const bool start = which == core::DateField::Start;
        QLineEdit* edited = start ? row.start : row.end;
        const core::TypedDate typed = core::ApplyTypedDate(index, which, fileio::ToCp1251Lossy(edited->text()),
                                                           fileio::ToCp1251Lossy((start ? row.end : row.start)->text()));
        const QString typedText = edited->text();
        SetEditText(edited, Shown(typed.editText));
        ShowUnreadDate(edited, typed.understood ? QString() : typedText);
        SetEntry(row, index, typed.entry);
        RefreshRow(row.panel->Tag());
        MarkOverlaps();
    });
    RecordChange();
}

void ScheduleWindow::Edit1KeyDown(QLineEdit* sender, int key) { EditKeyDown(sender, key, core::DateField::Start); }

void ScheduleWindow::Edit2KeyDown(QLineEdit* sender, int key) { EditKeyDown(sender, key, core::DateField::End); }

void ScheduleWindow::EditKeyDown(QLineEdit* sender, int key, core::DateField which) {
    platform::RunGuarded(this, [this, sender, key, which] {
        if (!IsEnterKey(key)) {
            return;
        }
        Row& row = RowOf(sender);
        // A key reaches an edit only while it holds the focus; sent to it otherwise (by a
        // script, or while the window is not active) it acts as if the edit had been focused.
        if (!sender->hasFocus()) {
            sender->setFocus(Qt::OtherFocusReason);
        }
        // The edit left applies its date inside this focus move, before the row is rebuilt again.
        exitPending_ = sender;
        (which == core::DateField::Start ? row.end : row.start)->setFocus(Qt::OtherFocusReason);
        if (exitPending_ == sender) {
            exitPending_ = nullptr;  // an inactive window moves its focus without telling the edit
            EditExit(sender, which);
        }
        RefreshRow(row.panel->Tag());
    });
    RecordChange();
}

// --- bar dragging ---

void ScheduleWindow::Panel2MouseDown(TaggedPanel* sender, Qt::MouseButtons state, int x) {
    platform::RunGuarded(this, [this, sender, state, x] {
        Row& row = RowOf(sender);
        const int period = sender->Tag();
        if (!(state & Qt::LeftButton)) {
            return;
        }
        row.anchors[period - 1] = x;
        row.periods->setCurrentIndex(period - 1);
        ShowInEdits(row, EntriesOf(row)[period - 1]);
    });
}

void ScheduleWindow::Panel2MouseMove(TaggedPanel* sender, Qt::MouseButtons state, int x) {
    platform::RunGuarded(this, [this, sender, state, x] {
        if (!(state & Qt::LeftButton)) {
            return;
        }
        Row& row = RowOf(sender);
        // The grabbed point stays under the pointer, wherever the last rebuild put the bar.
        const int left = sender->x() + x - row.anchors[sender->Tag() - 1];
        if (core::BarLeftAllowed(left, sender->width())) {
            sender->move(left, sender->y());
        }
        ApplyBarPosition(sender);
        RefreshRow(row.panel->Tag());
        MarkOverlaps();
        QToolTip::showText(sender->mapToGlobal(QPoint(x, sender->height())),
                           DragTip(barPosition_.start, barPosition_.end), sender);
    });
}

void ScheduleWindow::ApplyBarPosition(TaggedPanel* bar) {
    Row& row = RowOf(bar);
    const int index = row.periods->currentIndex();
    if (index < 0) {
        return;
    }
    core::ApplyBarPosition(index, EntriesOf(row)[index], fileio::ToCp1251Lossy(row.start->text()), bar->x(), barPosition_,
                           row.panel->Tag());
    SetEditText(row.start, Shown(barPosition_.start));
    SetEditText(row.end, Shown(barPosition_.end));
    SetEntry(row, index, barPosition_.entry);
}

// --- events of the rows' edits and bars ---

bool ScheduleWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut: {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && AppliesTypedDate(static_cast<QFocusEvent*>(event)->reason())) {
            if (edit == exitPending_) {
                exitPending_ = nullptr;
            }
            Row& row = RowOf(edit);
            if (edit == row.start) {
                Edit1Exit(edit);
            } else if (edit == row.end) {
                Edit2Exit(edit);
            }
        }
        return false;  // the edit still handles losing the focus itself
    }
    case QEvent::ShortcutOverride: {
        // Undo and redo in a date edit act on the schedule, not on the edit's text.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (edit == RowOf(edit).start) {
            Edit1KeyDown(edit, key);
        } else {
            Edit2KeyDown(edit, key);
        }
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
        const int x = static_cast<int>(std::floor(mouse->position().x()));
        if (event->type() == QEvent::MouseMove) {
            Panel2MouseMove(bar, mouse->buttons(), x);
        } else {
            Panel2MouseDown(bar, mouse->buttons(), x);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A drag from press to release is one step of the history.
        if (qobject_cast<TaggedPanel*>(watched) != nullptr) {
            RecordChange();
        }
        return false;
    case QEvent::ToolTip:
        return ShowTip(watched, static_cast<QHelpEvent*>(event));
    case QEvent::Wheel: {
        auto* list = qobject_cast<QComboBox*>(watched);
        if (list == nullptr || list->hasFocus()) {
            return false;
        }
        QCoreApplication::sendEvent(scroll_->viewport(), event);
        return true;
    }
    default:
        return false;
    }
}

// --- tooltips ---

bool ScheduleWindow::ShowTip(QObject* watched, QHelpEvent* help) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr) {
        return false;
    }
    QString text;
    if (auto* bar = qobject_cast<TaggedPanel*>(widget); bar != nullptr) {
        text = BarTip(schedule_, RowOf(bar).panel->Tag(), bar->Tag());
    } else if (widget == RowOf(widget).name) {
        text = DeputiesTip(schedule_, RowOf(widget).panel->Tag());
    } else if (widget == RowOf(widget).timeline) {
        text = DayTip(widget->x() + help->pos().x());
    } else {
        return false;
    }
    // An empty text takes a tooltip of another place away at once.
    QToolTip::showText(help->globalPos(), text, widget);
    return true;
}

void ScheduleWindow::ShowUnreadDate(QLineEdit* edit, const QString& typed) {
    if (typed.isEmpty()) {
        if (!edit->toolTip().isEmpty()) {
            edit->setToolTip(QString());
        }
        return;
    }
    const QString tip = UnreadDateTip(typed);
    edit->setToolTip(tip);
    // Shown once the focus has moved on: a tooltip goes away on every focus change.
    QTimer::singleShot(0, edit, [edit, tip] {
        if (edit->toolTip() == tip) {
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), tip, edit);
        }
    });
}
