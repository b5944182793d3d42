#pragma once
// The list of check lines of a document's dialog: each line wrapped to the list's width, never
// cut with «…», and wrapped anew when the dialog is resized.
#include <QListWidget>

namespace report {

class CheckList : public QListWidget {
    Q_OBJECT

public:
    CheckList(const char* objectName, int minimumHeight, QWidget* parent);
};

}  // namespace report
