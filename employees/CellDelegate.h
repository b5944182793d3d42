#pragma once
// In-place editing of the employees grid: the cell follows its editor as the user types, and
// the editor refuses what a schedule file cannot carry.
#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Takes the text of an editor still open into its cell and closes the editor.
    void CommitOpenEditor();

signals:
    // A typed or pasted character was refused because Windows-1251 cannot hold it.
    void TextRefused(const QString& message);

private:
    mutable QPointer<QLineEdit> openEditor_;
};
