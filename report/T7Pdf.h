#pragma once
// Form T-7 as a PDF document: A4 landscape, the table header repeated on every page, an
// employee's lines kept on one page, fonts embedded. Needs a QGuiApplication.
#include <QByteArray>

namespace report {

class T7Form;

QByteArray RenderT7Pdf(const T7Form& form);

}  // namespace report
