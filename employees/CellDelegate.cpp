#include "employees/CellDelegate.h"

#include <QLineEdit>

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
    connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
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
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    // A cell loaded from a file with LF line ends may hold a line break, which the editor would
    // refuse on every key; it opens with the break as the file writer would store it.
    // Committing while typing echoes the text back here; leave the cursor where it is.
    const QString text = CellTextValidator::WithoutFileBreaks(index.data(Qt::EditRole).toString());
    if (lineEdit->text() != text) {
        lineEdit->setText(text);
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // The editor refuses such text already; anything that got past it leaves the cell as it was.
    if (CellTextValidator::IsStorable(text)) {
        model->setData(index, text, Qt::EditRole);
    }
}

void CellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == openEditor_) {
        openEditor_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellDelegate::CommitOpenEditor() {
    if (QLineEdit* editor = openEditor_) {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}
