#pragma once
// The help request's window: the help text, read-only and scrollable.
#include <QWidget>

namespace viewer {

class HelpView : public QWidget {
    Q_OBJECT

public:
    HelpView(const QString& title, const QString& text, QWidget* parent = nullptr);
};

}  // namespace viewer
