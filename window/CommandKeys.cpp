/*
 * Decides whether a pressed key goes to the focused control or to a command of the window. It
 * filters the whole application's events and acts on ShortcutOverride, which Qt sends before it
 * tries the shortcuts. Undo and redo keys in the main window are settled first by EditTakes();
 * other keys are matched against the commands collected at construction, with Reaches() telling
 * whether the command applies where the focus is.
 */
#include "window/CommandKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace window {

CommandKeys::CommandKeys(QWidget& window, QAction& undo, QAction& redo)
    : QObject(&window), window_(window), undo_(undo), redo_(redo) {
    // Collected once: an action added to the window later, or given its first shortcut later, is
    // not in the list.
    for (QAction* action : window.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (!action->shortcuts().isEmpty()) {
            commands_.append(action);
        }
    }
    QCoreApplication::instance()->installEventFilter(this);
}

CommandKeys::~CommandKeys() { QCoreApplication::instance()->removeEventFilter(this); }

bool CommandKeys::Reaches(const QAction& action, const QWidget& focus) const {
    if (!action.isEnabled()) {
        return false;
    }
    // A window that holds the action as well (an employees window) lends it its keys; a dialog
    // keeps its own.
    QWidget* window = focus.window();
    return window == &window_ || action.associatedObjects().contains(window);
}

bool CommandKeys::EditTakes(const QKeyEvent& key, const QWidget& focus) const {
    const auto* edit = qobject_cast<const QLineEdit*>(&focus);
    if (edit == nullptr || edit->isReadOnly()) {
        return false;
    }
    const QKeySequence pressed(key.keyCombination());
    if (undo_.shortcuts().contains(pressed)) {
        // A line edit keeps the key only while it has a step of its own to undo; after that the
        // same key reaches the window's undo.
        return edit->isUndoAvailable();
    }
    if (redo_.shortcuts().contains(pressed)) {
        return edit->isRedoAvailable();
    }
    return false;
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) {
        return false;
    }
    const auto& focus = static_cast<const QWidget&>(*watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QKeySequence pressed(key.keyCombination());
    // Accepted, the key goes on to the control as a key press; ignored, to the shortcut.
    const bool history = undo_.shortcuts().contains(pressed) || redo_.shortcuts().contains(pressed);
    if (history && focus.window() == &window_) {
        if (EditTakes(key, focus)) {
            event->accept();
        } else {
            event->ignore();
        }
        // Returning true in both cases keeps the event from the control, which could otherwise
        // accept the key for itself.
        return true;
    }
    for (const QAction* action : commands_) {
        // A disabled command does not match, so its key is left to the control.
        if (action->shortcuts().contains(pressed) && Reaches(*action, focus)) {
            event->ignore();
            return true;
        }
    }
    return false;
}

}  // namespace window
