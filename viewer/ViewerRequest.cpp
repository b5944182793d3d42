/*
 * Turns the bytes of a request into a file name, a title and a kind, or throws a ViewerError that
 * says which part is wrong. readFrom() finds and reads the file in a folder and passes it to
 * parse(), which also serves bytes that came another way. The checks run from the first line to
 * the second, so a request with several faults is reported by the earliest.
 */
#include "viewer/ViewerRequest.h"

#include <utility>

#include <QDir>
#include <QStringList>

#include "viewer/LocalFile.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"

namespace viewer {

namespace {

// Being [[noreturn]], it lets parse() end on a call to it without returning a value.
[[noreturn]] void broken(const QString& shownPath, const QString& reason) {
    throw ViewerError(QStringLiteral("Файл запроса «%1» повреждён: %2.").arg(shownPath, reason));
}

}  // namespace

ViewerRequest::ViewerRequest(QString fileName, QString title, RequestKind kind)
    : fileName_(std::move(fileName)), title_(std::move(title)), kind_(kind) {}

ViewerRequest ViewerRequest::parse(const QByteArray& bytes, const QString& shownPath) {
    if (bytes.trimmed().isEmpty()) {
        throw ViewerError(QStringLiteral("Файл запроса «%1» пуст.").arg(shownPath));
    }
    // Lines end with CR LF; a lone LF is taken too.
    QStringList lines = LocalFile::decode(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    const QString& first = lines.at(0);
    // The first separator splits the line, so the title may hold more of them: "a.txt+B+C" gives
    // "a.txt" and "B+C".
    const qsizetype plus = first.indexOf(QLatin1Char(core::kRequestSeparator));
    if (plus < 0) {
        broken(shownPath, QStringLiteral("в первой строке нет знака «+» между именем файла и заголовком"));
    }
    const QString fileName = first.left(plus).trimmed();
    // An empty title is accepted; the launcher then uses the file name as the title.
    const QString title = first.mid(plus + 1).trimmed();
    if (fileName.isEmpty()) {
        broken(shownPath, QStringLiteral("в первой строке не указано имя файла"));
    }
    // The name is later looked up inside a folder the viewer chooses, so it must not bring a path
    // of its own.
    if (!LocalFile::isPlainFileName(fileName)) {
        broken(shownPath, QStringLiteral("имя файла «%1» недопустимо, нужно имя без папки").arg(fileName));
    }
    if (lines.size() < 2 || lines.at(1).trimmed().isEmpty()) {
        broken(shownPath, QStringLiteral("нет второй строки: 1 — печать, 0 — помощь"));
    }
    // Spaces around the flag are dropped, then the match is exact: "01" is refused. Lines after
    // the second are not looked at.
    const QString flag = lines.at(1).trimmed();
    if (flag == kPrintFlag) {
        return ViewerRequest(fileName, title, RequestKind::Print);
    }
    if (flag == kHelpFlag) {
        return ViewerRequest(fileName, title, RequestKind::Help);
    }
    broken(shownPath, QStringLiteral("во второй строке «%1», а нужно 1 (печать) или 0 (помощь)").arg(flag));
}

ViewerRequest ViewerRequest::readFrom(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(QDir(folder).absoluteFilePath(kRequestFileName));
    if (!LocalFile::findIn(kRequestFileName, {folder})) {
        throw ViewerError(QStringLiteral("Не найден файл запроса «%1». Печать и помощь открываются "
                                         "из программы планирования отпусков.")
                              .arg(shown));
    }
    return parse(LocalFile::read(folder, kRequestFileName, kMaxRequestBytes), shown);
}

}  // namespace viewer
