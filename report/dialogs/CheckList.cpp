#include "report/dialogs/CheckList.h"

namespace report {

CheckList::CheckList(const char* objectName, int minimumHeight, QWidget* parent) : QListWidget(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setMinimumHeight(minimumHeight);
    // Lines of their own heights, laid out again at every width: a line as wide as the list wraps.
    setUniformItemSizes(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

}  // namespace report
