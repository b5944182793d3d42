#include "report/Problem.h"

#include <QStringList>

#include "report/ShownString.h"

namespace report {

namespace {

constexpr qsizetype kNameInLineLimit = 200;  // a name leaves room for what is wrong

}  // namespace

QString ProblemLine(const Problem& problem) {
    QStringList parts;
    if (!problem.file.isEmpty()) {
        parts << QStringLiteral("«%1»").arg(ShownString(problem.file, kNameInLineLimit));
    }
    if (problem.row > 0) {
        parts << QStringLiteral("строка %1").arg(problem.row);
    }
    if (!problem.employee.isEmpty()) {
        parts << ShownString(problem.employee, kNameInLineLimit);
    }
    QString line = parts.join(QStringLiteral(", "));
    if (!line.isEmpty()) {
        line += QStringLiteral(": ");
    }
    line += problem.text;
    // Escapes make the text longer: cut what is shown, after making it visible.
    return ShownString(WithVisibleEscapes(line), kProblemLineLimit - 1);
}

}  // namespace report
