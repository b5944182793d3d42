#include "window/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>

#include "core/BarStep.h"
#include "core/DeputyList.h"
#include "core/MissingDates.h"
#include "core/Overlap.h"
#include "core/PeriodEntry.h"
#include "employees/EmployeesCommand.h"
#include "employees/EmployeesWindow.h"
#include "fileio/TextCodec.h"
#include "handoff/Handoff.h"
#include "platform/ErrorMessage.h"
#include "platform/Guard.h"
#include "platform/Seams.h"
#include "platform/WindowFont.h"
#include "report/dialogs/ExportDialog.h"
#include "report/dialogs/NoticesDialog.h"
#include "report/dialogs/OrderDialog.h"
#include "window/CommandKeys.h"
#include "window/HoverTips.h"
#include "window/ScheduleGrid.h"
#include "window/ScheduleRow.h"
#include "window/TaggedPanel.h"
#include "window/TimelinePicture.h"
#include "window/WindowCaption.h"
#include "window/WindowConstants.h"

namespace window {

namespace {

QString Shown(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

void SetEditText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

// Why a typed text was emptied, or nothing for a date read or an edit left blank.
QString DateHint(core::DateForm form, const QString& typed) {
    switch (form) {
    case core::DateForm::NotADate:
        return UnreadDateTip(typed);
    case core::DateForm::NoSuchDate:
        return platform::NoSuchDateHint(typed);
    case core::DateForm::Date:
    case core::DateForm::Blank:
        break;
    }
    return {};
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

constexpr int kNoPeriod = -1;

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

}  // namespace

ScheduleWindow::ScheduleWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QString::fromLatin1(kFormName));
    platform::UseWindowFont(*this);
    resize(kBuiltWindowWidth, kWindowHeight);
    BuildMenu();
    BuildHistoryActions();
    BuildKeyActions();
    new CommandKeys(*this, *undoAction_, *redoAction_);  // the window's child

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QString::fromLatin1(kScrollAreaName));
    scroll_->setFrameShape(QFrame::NoFrame);
    // A click on a bar or a row's face must not take the focus from a date being typed.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->verticalScrollBar()->setTracking(true);
    // The rows are made inside the window: made apart and moved in, each of their 500 controls
    // would take on the window's font and palette a second time.
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(kContentName));
    content->setFixedSize(kContentWidth, kContentHeight);
    scroll_->setWidget(content);
    setCentralWidget(scroll_);

    timeline_ = QPixmap::fromImage(DrawTimeline());
    for (int number = 1; number <= kRows; ++number) {
        auto* row = new ScheduleRow(number, document_, timeline_, content);
        rows_[static_cast<std::size_t>(number - 1)] = row;
        ConnectRow(*row);
        if (number == 1) {
            new ScheduleGrid(document_, content);  // between row 1 and row 2 in the focus order
        }
    }

    connect(&document_, &document::ScheduleDocument::RowsReplaced, this, &ScheduleWindow::ShowRowsReplaced);
    connect(&document_, &document::ScheduleDocument::PeriodChanged, this, &ScheduleWindow::ShowPeriodChanged);
    connect(&document_, &document::ScheduleDocument::OverlapsChanged, this, &ScheduleWindow::ShowOverlaps);
    connect(&document_, &document::ScheduleDocument::FileStateChanged, this, &ScheduleWindow::ShowFileState);
    // Asked once the watch that noticed the change has done its work.
    connect(&document_, &document::ScheduleDocument::DiskFileChanged, this, &ScheduleWindow::DiskFileChanged,
            Qt::QueuedConnection);

    FormCreate();
}

ScheduleWindow::~ScheduleWindow() {
    document_.disconnect(this);
    // The rows and the hidden grid show the document, so they go while it is still there; the
    // focus moves of their going apply nothing.
    for (ScheduleRow* row : rows_) {
        row->disconnect(this);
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
        if (!shortcut.isEmpty()) {
            programCommands_.append(action);
        }
        return action;
    };
    QMenu* file = bar->addMenu(QString::fromUtf8(kFileMenu.text));
    file->menuAction()->setObjectName(QString::fromLatin1(kFileMenu.name));
    add(file, kOpenItem, &ScheduleWindow::N7Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    add(file, kSaveCurrentItem, &ScheduleWindow::N9Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    add(file, kSaveItem, &ScheduleWindow::N8Click, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(file, kExportItem, &ScheduleWindow::ExportScheduleDocument);
    add(file, kNoticesItem, &ScheduleWindow::WriteVacationNotices);
    add(file, kOrderItem, &ScheduleWindow::WriteLeaveOrder);
    add(file, kFileExitItem, &ScheduleWindow::N2Click, QKeySequence(Qt::CTRL | Qt::Key_Q));
    add(bar, kEmployeesItem, &ScheduleWindow::N3Click, QKeySequence(Qt::CTRL | Qt::Key_E));
    add(bar, kPrintItem, &ScheduleWindow::N4Click, QKeySequence(Qt::CTRL | Qt::Key_P));
    add(bar, kHelpItem, &ScheduleWindow::N5Click, QKeySequence(Qt::Key_F1));
    exitAction_ = add(bar, kExitItem, &ScheduleWindow::N6Click);
}

void ScheduleWindow::BuildHistoryActions() {
    const auto add = [this](MenuItemText item, void (ScheduleWindow::*handler)(), const QList<QKeySequence>& keys) {
        auto* action = new QAction(QString::fromUtf8(item.text), this);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcuts(keys);
        action->setEnabled(false);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    undoAction_ = add(kUndoItem, &ScheduleWindow::UndoClick, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redoAction_ = add(kRedoItem, &ScheduleWindow::RedoClick,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(document_.History(), &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
    connect(document_.History(), &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);
}

void ScheduleWindow::BuildKeyActions() {
    const auto add = [this](const QList<QKeySequence>& keys, auto handler) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
    };
    add({QKeySequence(Qt::Key_F10)}, [this] { OpenMenuBar(); });
    add({QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { MoveChosenBar(-kKeyStepDays); });
    add({QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { MoveChosenBar(kKeyStepDays); });
    add({QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left)}, [this] { MoveChosenBar(-kKeyWeekDays); });
    add({QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Right)}, [this] { MoveChosenBar(kKeyWeekDays); });
}

void ScheduleWindow::ConnectRow(ScheduleRow& row) {
    ScheduleRow* const shown = &row;
    connect(shown, &ScheduleRow::DateEditLeft, this, [this, shown](QLineEdit* edit, core::DateField which) {
        if (edit == exitPending_) {
            exitPending_ = nullptr;
        }
        if (which == core::DateField::Start) {
            Edit1Exit(*shown);
        } else {
            Edit2Exit(*shown);
        }
    });
    connect(shown, &ScheduleRow::DateEditKey, this, [this, shown](QLineEdit*, core::DateField which, int key) {
        if (which == core::DateField::Start) {
            Edit1KeyDown(*shown, key);
        } else {
            Edit2KeyDown(*shown, key);
        }
    });
    connect(shown, &ScheduleRow::PeriodChosen, this, [this, shown](int) { ComboBox1Change(*shown); });
    connect(shown, &ScheduleRow::BarPressed, this,
            [this, shown](int period, Qt::MouseButtons buttons) { Panel2MouseDown(*shown, period, buttons); });
    connect(shown, &ScheduleRow::BarDragged, this,
            [this, shown](int period, QPoint pointer) { Panel2MouseMove(*shown, period, pointer); });
    // The period a press chose, moved or not, is what the next step's undo starts from.
    connect(shown, &ScheduleRow::BarReleased, &document_, [this](int) { document_.ReleaseBar(); });
    // The caption marks a date being typed from its first key, and unmarks it once it is applied.
    for (QLineEdit* edit : {row.Start(), row.End()}) {
        connect(edit, &QLineEdit::textChanged, this, &ScheduleWindow::ShowFileState);
    }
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
        for (ScheduleRow* row : rows_) {
            row->LayOut();
            // The rows as first shown are what an undo of the first step shows.
            document_.ChoosePeriod(row->Number(), row->Periods()->currentIndex());
        }
        resize(width() - kLayoutShift, height());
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
    // Unsaved changes are asked about first, edits waiting in employees windows among them; then
    // the program ends at once: no other window is asked to close.
    bool mayClose = false;
    platform::RunGuarded(this, [this, &mayClose] {
        ApplyPendingTyping();
        mayClose = files_.MaySetScheduleAside();
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

// --- commands handed to the other windows ---

void ScheduleWindow::N3Click() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        employees::EmployeesWindow* opened = employees_.Open(document_, startDirectory_);
        opened->addActions(programCommands_);
    });
}

void ScheduleWindow::N4Click() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        handoff::PrintSchedule(document_.Table(), startDirectory_);
    });
}

void ScheduleWindow::N5Click() {
    platform::RunGuarded(this, [this] { handoff::ShowHelp(startDirectory_); });
}

void ScheduleWindow::ExportScheduleDocument() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        report::RunExportDialog(this, document_.Table(), document_.FilePath());
    });
}

void ScheduleWindow::WriteVacationNotices() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        report::RunNoticesDialog(this, document_.Table(), document_.FilePath());
    });
}

void ScheduleWindow::WriteLeaveOrder() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        report::RunOrderDialog(this, document_.Table(), document_.FilePath());
    });
}

// --- schedule files and the history ---

void ScheduleWindow::N7Click() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        if (!files_.MaySetScheduleAside()) {
            return;
        }
        const std::optional<QString> chosen =
            platform::CurrentSeams().askFileName(this, platform::FileDialogKind::Open);
        if (!chosen) {
            return;
        }
        OpenChosenFile(TrimmedFileName(*chosen));
    });
}

bool ScheduleWindow::OpenSchedule(const QString& path) {
    platform::RunGuarded(this, [this, &path] { OpenChosenFile(path); });
    return document_.IsOpenFile(path);
}

void ScheduleWindow::OpenChosenFile(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    // Only a plain file: reading a device or a pipe could block the window for good.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    const std::optional<document::OpenMode> mode = files_.HowToOpen(path);
    if (!mode) {
        return;
    }
    document_.Open(path, *mode);
    scroll_->verticalScrollBar()->setValue(0);
    platform::CurrentSeams().pause(platform::kPauseMs);
    // A deputy list that is no list of numbers, and a date the calendar lacks, are told once,
    // when the file is opened; the check leaves such a list out from then on without a word.
    const QString problems = platform::OpeningProblemsMessage(core::UnreadableDeputyLists(document_.Plan()),
                                                              core::DatesNotInCalendar(document_.Plan()));
    if (!problems.isEmpty()) {
        platform::CurrentSeams().showError(this, problems);
    }
}

void ScheduleWindow::N8Click() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        files_.SaveWithDialog();
    });
}

void ScheduleWindow::N9Click() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        files_.SaveCurrent();
    });
}

// A date still being typed is applied first, so that an undo takes it back before anything else.
void ScheduleWindow::UndoClick() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        document_.Undo();
    });
}

void ScheduleWindow::RedoClick() {
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        document_.Redo();
    });
}

void ScheduleWindow::DiskFileChanged() {
    if (offeringReload_) {
        return;
    }
    offeringReload_ = true;
    const auto done = qScopeGuard([this] { offeringReload_ = false; });
    platform::RunGuarded(this, [this] {
        ApplyPendingTyping();
        if (!files_.OfferReload()) {
            return;
        }
        scroll_->verticalScrollBar()->setValue(0);
        platform::CurrentSeams().pause(platform::kPauseMs);
    });
}

// --- what the document tells ---

void ScheduleWindow::ShowRowsReplaced() {
    for (ScheduleRow* row : rows_) {
        row->ShowWhole();
    }
}

void ScheduleWindow::ShowPeriodChanged(int row, int period) {
    ScheduleRow* shown = rows_[static_cast<std::size_t>(row - 1)];
    shown->ShowEntry(period - 1);
    shown->ShowBars();
}

void ScheduleWindow::ShowOverlaps() {
    const core::BarMarks& marks = document_.Overlaps().Marks();
    for (ScheduleRow* row : rows_) {
        for (int period = 1; period <= core::kPeriods; ++period) {
            row->PaintBar(period, marks.IsMarked(row->Number(), period));
        }
    }
}

void ScheduleWindow::ShowFileState() {
    // A date being typed counts as unsaved from its first key: it is applied before any command.
    const Caption caption = CaptionOf(document_, HasPendingTyping());
    if (windowTitle() != caption.title) {
        setWindowTitle(caption.title);
    }
    setWindowModified(caption.modified);
    if (!document_.FilePath().isEmpty()) {
        platform::SetFileDialogFolder(QFileInfo(document_.FilePath()).absolutePath());
    }
}

// --- period editing ---

void ScheduleWindow::ComboBox1Change(ScheduleRow& row) {
    platform::RunGuarded(this, [this, &row] {
        const int index = row.Periods()->currentIndex();
        row.ShowInEdits(index);
        // The period chosen is what the next step's undo shows again.
        document_.ChoosePeriod(row.Number(), index);
        document_.CheckOverlaps();
    });
}

void ScheduleWindow::Edit1Exit(ScheduleRow& row) {
    platform::RunGuarded(this, [this, &row] { ApplyTypedDate(row, core::DateField::Start); });
}

void ScheduleWindow::Edit2Exit(ScheduleRow& row) {
    platform::RunGuarded(this, [this, &row] { ApplyTypedDate(row, core::DateField::End); });
}

void ScheduleWindow::ApplyTypedDate(ScheduleRow& row, core::DateField which) {
    QLineEdit* edited = row.DateEdit(which);
    QLineEdit* other = row.DateEdit(which == core::DateField::Start ? core::DateField::End : core::DateField::Start);
    const QString typedText = edited->text();
    const std::optional<core::TypedDate> typed =
        document_.TypeDate(row.Number(), which, typedText.toStdString(), other->text().toStdString());
    if (!typed) {
        return;
    }
    SetEditText(edited, Shown(typed->editText));
    edited->setModified(false);
    ShowDateHint(edited, DateHint(typed->form, typedText));
}

bool ScheduleWindow::HasPendingTyping() const {
    for (const ScheduleRow* row : rows_) {
        if (row->Start()->isModified() || row->End()->isModified()) {
            return true;
        }
    }
    return false;
}

void ScheduleWindow::ApplyPendingTyping() {
    for (ScheduleRow* row : rows_) {
        if (row->Start()->isModified()) {
            ApplyTypedDate(*row, core::DateField::Start);
        }
        if (row->End()->isModified()) {
            ApplyTypedDate(*row, core::DateField::End);
        }
    }
    ShowFileState();
}

void ScheduleWindow::Edit1KeyDown(ScheduleRow& row, int key) { EditKeyDown(row, key, core::DateField::Start); }

void ScheduleWindow::Edit2KeyDown(ScheduleRow& row, int key) { EditKeyDown(row, key, core::DateField::End); }

void ScheduleWindow::EditKeyDown(ScheduleRow& row, int key, core::DateField which) {
    platform::RunGuarded(this, [this, &row, key, which] {
        if (!IsEnterKey(key)) {
            return;
        }
        QLineEdit* sender = row.DateEdit(which);
        // A key reaches an edit only while it holds the focus; sent to it otherwise (by a
        // script, or while the window is not active) it acts as if the edit had been focused.
        if (!sender->hasFocus()) {
            sender->setFocus(Qt::OtherFocusReason);
        }
        // The edit left applies its date inside this focus move, before the row is rebuilt again.
        exitPending_ = sender;
        row.DateEdit(which == core::DateField::Start ? core::DateField::End : core::DateField::Start)
            ->setFocus(Qt::OtherFocusReason);
        if (exitPending_ == sender) {
            exitPending_ = nullptr;  // an inactive window moves its focus without telling the edit
            (which == core::DateField::Start ? Edit1Exit(row) : Edit2Exit(row));
        }
        document_.RefreshRow(row.Number());
    });
}

// --- bar dragging ---

void ScheduleWindow::Panel2MouseDown(ScheduleRow& row, int period, Qt::MouseButtons state) {
    platform::RunGuarded(this, [this, &row, period, state] {
        if (!(state & Qt::LeftButton)) {
            return;
        }
        document_.PressBar(row.Number(), period);
        row.Select(period - 1);
        row.ShowInEdits(period - 1);
    });
}

void ScheduleWindow::Panel2MouseMove(ScheduleRow& row, int period, QPoint pointer) {
    platform::RunGuarded(this, [this, &row, period, pointer] {
        TaggedPanel* bar = row.Bar(period);
        ApplyBarPosition(row, bar);
        const int tipY = bar->mapToGlobal(QPoint(0, bar->height())).y();
        QToolTip::showText(QPoint(pointer.x(), tipY), DragTip(barPosition_.start, barPosition_.end), bar);
    });
}

void ScheduleWindow::MoveChosenBar(int days) {
    platform::RunGuarded(this, [this, days] {
        QWidget* focus = focusWidget();
        auto* row = qobject_cast<ScheduleRow*>(focus != nullptr ? focus->parentWidget() : nullptr);
        if (row == nullptr) {
            return;
        }
        const int index = row->Periods()->currentIndex();
        if (index < 0) {
            return;
        }
        // One step with the move: a date typed and not yet applied counts first, as Enter would
        // apply it.
        const document::ScheduleDocument::StepGroup step(document_);
        ApplyPendingTyping();
        TaggedPanel* bar = row->Bar(index + 1);
        const std::optional<core::BarPosition> moved = document_.StepBar(row->Number(), days, bar->x(), bar->width());
        if (!moved) {
            return;  // a period without days has no bar to move
        }
        row->ShowEditTexts(moved->start, moved->end);
        QToolTip::showText(bar->mapToGlobal(QPoint(0, bar->height())), DragTip(moved->start, moved->end), bar);
    });
}

void ScheduleWindow::OpenMenuBar() {
    platform::RunGuarded(this, [this] {
        QMenuBar* bar = menuBar();
        if (!bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().constFirst());
        }
    });
}

void ScheduleWindow::ApplyBarPosition(ScheduleRow& row, TaggedPanel* bar) {
    if (row.Periods()->currentIndex() == kNoPeriod) {
        return;
    }
    barPosition_ = document_.DragBar(row.Number(), bar->x(), row.Start()->text().toStdString());
    row.ShowEditTexts(barPosition_.start, barPosition_.end);
}

// --- tooltips ---

void ScheduleWindow::ShowDateHint(QLineEdit* edit, const QString& hint) {
    if (hint.isEmpty()) {
        if (!edit->toolTip().isEmpty()) {
            edit->setToolTip(QString());
        }
        return;
    }
    edit->setToolTip(hint);
    // Shown once the focus has moved on: a tooltip goes away on every focus change.
    QTimer::singleShot(0, edit, [edit, hint] {
        if (edit->toolTip() == hint) {
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), hint, edit);
        }
    });
}

}  // namespace window
