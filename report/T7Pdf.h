#pragma once
// Form T-7 as a PDF document: A4 landscape, fonts embedded, the table header repeated on every
// page. Rows are as tall as their wrapped text and nothing is cut: a line that does not fit the
// room left on a page moves to the next one, a line taller than a whole page goes on over as
// many pages as it needs, an employee's lines stay on one page when they fit on one, and the
// closing signature never stands on a page of its own. Needs a QGuiApplication.
#include <QByteArray>

namespace report {

class T7Form;

QByteArray RenderT7Pdf(const T7Form& form);

}  // namespace report
