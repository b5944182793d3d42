#pragma once
// The request the main program leaves in the file "hlp": a file name, "+", a title on the first
// line, and the print flag ("1" print, "0" help) on the second; Windows-1251, CR LF.
#include <QByteArray>
#include <QString>

#include "core/ViewerRequestFile.h"

namespace viewer {

using core::RequestKind;

class ViewerRequest {
public:
    ViewerRequest(QString fileName, QString title, RequestKind kind);

    // Throws ViewerError when the text is no such request; `shownPath` names the file in messages.
    static ViewerRequest parse(const QByteArray& bytes, const QString& shownPath);
    // Reads and parses "hlp" in `folder`.
    static ViewerRequest readFrom(const QString& folder);

    const QString& fileName() const { return fileName_; }
    const QString& title() const { return title_; }
    RequestKind kind() const { return kind_; }

private:
    QString fileName_;
    QString title_;
    RequestKind kind_;
};

}  // namespace viewer
