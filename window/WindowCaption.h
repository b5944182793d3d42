#pragma once
// The main window's caption: the program's name; once a file is opened or saved, the file's
// name too, and "только для чтения" for a schedule opened read-only. "[*]" stands where the
// window shows its mark of unsaved changes, with or without a file.
#include <QString>

namespace document {
class ScheduleDocument;
}  // namespace document

namespace window {

struct Caption {
    QString title;
    bool modified = false;
};

// `typing`: a date edit holds typing not yet applied, which counts as a change.
Caption CaptionOf(const document::ScheduleDocument& document, bool typing = false);

}  // namespace window
