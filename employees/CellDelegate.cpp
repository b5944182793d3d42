#include "employees/CellDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>

#include "core/EmployeesGrid.h"
#include "employees/CellTextValidator.h"
#include "employees/EmployeesLayout.h"

namespace {

// The column as its header names it; a date also names its period.
QString ColumnName(int gridColumn) {
    using namespace employees;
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
    return QStringLiteral("Сотрудник %1, «%2»: знака «%3» (U+%4) нет в кодировке Windows-1251, "
                          "в файле графика его не сохранить. Знак не принят.")
        .arg(QString::number(gridRow), ColumnName(gridColumn), character, code);
}

// Set on an editor once the user changed its text; text set by code alone never reaches the cell,
// so opening and closing an editor on a text it cannot show whole changes nothing.
const char* const kUserEdited = "userEdited";

}  // namespace

CellDelegate::CellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    auto* validator = new CellTextValidator(editor);
    editor->setValidator(validator);

    auto* self = const_cast<CellDelegate*>(this);
    // Text typed into a cell still being edited already counts as the cell's text.
    connect(editor, &QLineEdit::textEdited, self, [self, editor] {
        editor->setProperty(kUserEdited, true);
        emit self->commitData(editor);
    });
    // The grid's row r and column c sit at model row r - 1 and column c - 1.
    const int gridRow = index.row() + 1;
    const int gridColumn = index.column() + 1;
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
    if (editor == openEditor_) {
        openEditor_ = nullptr;
        openIndex_ = QPersistentModelIndex();
        textBeforeEditing_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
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
    const QString text = index.data(Qt::DisplayRole).toString().left(employees::kCellShownLimit);
    const QRect cell = view->visualRect(index);
    // The item view leaves its focus frame's margin and one pixel on each side of the text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = cell.width() - 2 * margin;
    if (text.isEmpty() || option.fontMetrics.horizontalAdvance(text) <= room) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), cell);
    return true;
}

void CellDelegate::CommitOpenEditor() {
    if (QLineEdit* editor = openEditor_) {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}
