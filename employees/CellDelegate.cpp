#include "employees/CellDelegate.h"

#include <string>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include "core/EmployeesGrid.h"
#include "core/HoverTexts.h"
#include "employees/CellTextValidator.h"
#include "employees/EmployeesLayout.h"
#include "fileio/TextCodec.h"
#include "platform/ErrorMessage.h"

namespace employees {

namespace {

// The column as its header names it; a date also names its period.
QString ColumnName(int gridColumn) {
    if (gridColumn == core::kGridDeputiesColumn) {
        return QString::fromUtf8(kDeputiesHeader);
    }
    if (gridColumn == core::kGridNameColumn) {
        return QString::fromUtf8(kNameHeader);
    }
    const int offset = gridColumn - core::kGridFirstDateColumn;
    const char* header = offset % 2 == 0 ? kStartHeader : kEndHeader;
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(header)).arg(offset / 2 + 1);
}

QString RefusalMessage(const QString& character, int gridColumn, int gridRow) {
    const QString code = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral(
               "Сотрудник %1, «%2»: знака «%3» (U+%4) нет в кодировке Windows-1251, "
               "в файле графика его не сохранить. Знак не принят.")
        .arg(QString::number(gridRow), ColumnName(gridColumn), character, code);
}

// Set on an editor once the user changed its text; text set by code alone never reaches the cell,
// so opening and closing an editor on a text it cannot show whole changes nothing.
const char* const kUserEdited = "userEdited";

const char* const kDeputyCharactersHint =
    "В списке замов — только номера сотрудников через пробел: другие знаки не принимаются";

// Shown once the event that brought it has been handled: a tooltip goes away on every focus change.
void ShowHint(QWidget* widget, const QRect& place, const QString& hint) {
    QTimer::singleShot(0, widget, [widget, place, hint] {
        QToolTip::showText(widget->mapToGlobal(place.bottomLeft()), hint, widget, place);
    });
}

// The rows of the grid that stand for somebody, as their cells now read.
core::EmployeeRows RowsWithEmployees(const QAbstractItemModel& model) {
    core::EmployeesGrid cells;
    // The grid's row r and column c sit at model row r - 1 and column c - 1.
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        for (int column = core::kGridNameColumn; column <= core::kGridLastDateColumn; ++column) {
            cells.Cell(column, row) = model.index(row - 1, column - 1).data().toString().toStdString();
        }
    }
    return core::RowsWithEmployees(cells);
}

// What is wrong with a deputy list cell, line by line; empty when nothing is.
QString DeputyProblems(const QModelIndex& index) {
    const std::string list = index.data(Qt::DisplayRole).toString().toStdString();
    // The grid's row r sits at model row r - 1.
    return QString::fromStdString(core::DeputyProblemsText(list, index.row() + 1, RowsWithEmployees(*index.model())));
}

}  // namespace

CellDelegate::CellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The grid's row r and column c sit at model row r - 1 and column c - 1.
    const int gridRow = index.row() + 1;
    const int gridColumn = index.column() + 1;
    auto* validator = new CellTextValidator(
        gridColumn == core::kGridDeputiesColumn ? CellTextValidator::Kind::DeputyList : CellTextValidator::Kind::Text,
        editor);
    editor->setValidator(validator);

    auto* self = const_cast<CellDelegate*>(this);
    // Text typed into a cell still being edited already counts as the cell's text.
    connect(editor, &QLineEdit::textEdited, self, [self, editor, validator] {
        editor->setProperty(kUserEdited, true);
        emit self->commitData(editor);
        if (validator->TakeLeftOut()) {
            ShowHint(editor, editor->rect(), QString::fromUtf8(kDeputyCharactersHint));
        }
    });
    connect(editor, &QLineEdit::inputRejected, self, [self, validator, gridColumn, gridRow] {
        const QString character = validator->LastUnencodable();
        if (!character.isEmpty()) {
            emit self->TextRefused(RefusalMessage(character, gridColumn, gridRow));
        }
    });
    openEditor_ = editor;
    openIndex_ = index;
    textBeforeEditing_ = index.data(Qt::EditRole);
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    // A cell loaded from a file with LF line ends may hold a line break, which the editor would
    // leave out; it opens with the break as the file writer would store it.
    // Committing while typing echoes the text back here; leave the cursor where it is.
    const QString text = CellTextValidator::WithoutFileBreaks(index.data(Qt::EditRole).toString());
    if (lineEdit->text() != text) {
        lineEdit->setText(text);
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (!editor->property(kUserEdited).toBool()) {
        return;
    }
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // The editor keeps such text out already; anything that got past it leaves the cell as it was.
    if (CellTextValidator::IsStorable(text)) {
        model->setData(index, text, Qt::EditRole);
    }
}

void CellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == openEditor_ && editor->property(kUserEdited).toBool()) {
        FinishDate(static_cast<QLineEdit*>(editor));
    }
    if (editor == openEditor_) {
        const QString before = textBeforeEditing_.toString();
        if (openIndex_.isValid() && openIndex_.data(Qt::EditRole).toString() != before) {
            emit const_cast<CellDelegate*>(this)->CellEdited(openIndex_, before);
        }
        openEditor_ = nullptr;
        openIndex_ = QPersistentModelIndex();
        textBeforeEditing_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor != nullptr && editor == openEditor_ && event->type() == QEvent::KeyPress) {
        // Keys that end the editing and move on wait for a date the calendar has.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (KeepsOpen(editor, true)) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Leaving the editor for another window or control leaves it open with its text.
    if (editor != nullptr && event->type() == QEvent::FocusOut && KeepsOpen(editor, false)) {
        return false;
    }
    if (editor != nullptr && editor == openEditor_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The cell has followed its editor as the user typed; it gets its old text back as it
        // was, past the editor, so a line break it held from its file stays.
        if (openIndex_.isValid()) {
            auto* model = const_cast<QAbstractItemModel*>(openIndex_.model());
            model->setData(openIndex_, textBeforeEditing_, Qt::EditRole);
        }
        editor->setProperty(kUserEdited, false);
        emit closeEditor(editor, NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > employees::kCellShownLimit) {
        option->text.truncate(employees::kCellShownLimit);
    }
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QString text = index.data(Qt::DisplayRole).toString().left(employees::kCellShownLimit);
    const QRect cell = view->visualRect(index);
    // The item view leaves its focus frame's margin and one pixel on each side of the text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = cell.width() - 2 * margin;
    if (option.fontMetrics.horizontalAdvance(text) <= room) {
        text.clear();
    }
    // A deputy list tells what is wrong with it: numbers of nobody, or no list of numbers at all.
    if (index.column() + 1 == core::kGridDeputiesColumn) {
        const QString problems = DeputyProblems(index);
        if (!problems.isEmpty()) {
            text = text.isEmpty() ? problems : text + QLatin1Char('\n') + problems;
        }
    }
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), cell);
    return true;
}

void CellDelegate::FinishDate(QLineEdit* editor) const {
    if (!openIndex_.isValid() || !core::IsGridDateColumn(openIndex_.column() + 1)) {
        return;
    }
    const QString typed = editor->text();
    const std::string utf8 = typed.toStdString();
    const std::optional<std::string> shown = core::EditedGridDate(utf8);
    auto* model = const_cast<QAbstractItemModel*>(openIndex_.model());
    if (!shown) {
        // Refused: the cell keeps the text it had before, and says why at its place.
        model->setData(openIndex_, textBeforeEditing_, Qt::EditRole);
        QWidget* viewport = editor->parentWidget();
        auto* view = viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (view != nullptr) {
            // Once the editor is gone and the focus is back in the grid.
            const QRect place = view->visualRect(openIndex_);
            const QString hint = platform::NoSuchDateHint(typed);
            connect(editor, &QObject::destroyed, viewport,
                    [viewport, place, hint] { ShowHint(viewport, place, hint); });
        }
        return;
    }
    if (*shown != utf8) {
        model->setData(openIndex_, QString::fromStdString(*shown), Qt::EditRole);
    }
}

void CellDelegate::CommitOpenEditor() {
    if (QLineEdit* editor = openEditor_) {
        emit commitData(editor);
        if (!KeepsOpen(editor, true)) {
            emit closeEditor(editor, NoHint);
        }
    }
}

bool CellDelegate::KeepsOpen(QWidget* editor, bool tell) const {
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (lineEdit == nullptr || lineEdit != openEditor_ || !lineEdit->property(kUserEdited).toBool() ||
        !openIndex_.isValid() || !core::IsGridDateColumn(openIndex_.column() + 1)) {
        return false;
    }
    const QString typed = lineEdit->text();
    if (core::EditedGridDate(typed.toStdString())) {
        return false;
    }
    if (tell) {
        // Selected, the text gives way to the next date typed instead of running on into it.
        lineEdit->selectAll();
        ShowHint(lineEdit, lineEdit->rect(), platform::NoSuchDateHint(typed));
    }
    return true;
}

QString CellDelegate::OpenEditorRefusal() const {
    QLineEdit* editor = openEditor_;
    if (editor == nullptr || !KeepsOpen(editor, false)) {
        return {};
    }
    // The grid's row r and column c sit at model row r - 1 and column c - 1.
    return QStringLiteral("Сотрудник %1, «%2»: %3")
        .arg(QString::number(openIndex_.row() + 1), ColumnName(openIndex_.column() + 1),
             platform::NoSuchDateHint(editor->text()));
}

std::optional<QString> CellDelegate::PastedText(int gridColumn, int gridRow, const QString& text, QString& refusal) {
    if (gridColumn == core::kGridDeputiesColumn) {
        return CellTextValidator::AsDeputyList(text);
    }
    const QString kept = CellTextValidator::LeftOutFileBreaks(text);
    const QString unencodable = fileio::FirstUnencodable(kept);
    if (!unencodable.isEmpty()) {
        refusal = RefusalMessage(unencodable, gridColumn, gridRow);
        return std::nullopt;
    }
    if (!core::IsGridDateColumn(gridColumn)) {
        return kept;
    }
    const std::optional<std::string> shown = core::EditedGridDate(kept.toStdString());
    if (!shown) {
        refusal = QStringLiteral("Сотрудник %1, «%2»: %3")
                      .arg(QString::number(gridRow), ColumnName(gridColumn), platform::NoSuchDateHint(kept));
        return std::nullopt;
    }
    return QString::fromStdString(*shown);
}

}  // namespace employees
