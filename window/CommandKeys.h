#pragma once
// The main window's shortcuts wherever the focus is. An edit claims some keys for itself before
// any shortcut sees them (under the desktop's X11 key scheme Ctrl+E moves to the end of the line):
// this filter, over the whole application, hands every key of a command to its command instead,
// from the main window's controls and from any window that holds the command as well (the
// employees windows). The schedule's undo and redo make one exception: in a date edit with typing
// of its own, that typing is undone (or redone) first.
#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

namespace window {

class CommandKeys : public QObject {
    Q_OBJECT

public:
    // `window`'s actions with shortcuts, as they are now, are its commands.
    explicit CommandKeys(QWidget& window, QAction& undo, QAction& redo);
    ~CommandKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether `action`'s shortcut may fire while `focus` has the focus.
    bool Reaches(const QAction& action, const QWidget& focus) const;
    // For undo and redo in a date edit: whether the edit's own history takes the key.
    bool EditTakes(const QKeyEvent& key, const QWidget& focus) const;

    QWidget& window_;
    QAction& undo_;
    QAction& redo_;
    QList<QAction*> commands_;
};

}  // namespace window
