/*
 * Works out where the request comes from and builds the window that answers it. start() looks for
 * the handover option: with it, the bytes of an inherited file go to openHanded(); without it,
 * open() reads the work folder. Both paths end in the same two helpers, printWindow() for a print
 * and helpWindow() for any other kind. The window is returned unshown, and the caller owns it.
 */
#include "viewer/ViewerLauncher.h"

#include <QDir>
#include <QWidget>

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "core/ViewerRequestFile.h"
#include "fileio/HandedFile.h"
#include "viewer/HelpView.h"
#include "viewer/LocalFile.h"
#include "viewer/PrintRows.h"
#include "viewer/SchedulePages.h"
#include "viewer/ScheduleView.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerRequest.h"
#include "viewer/WholeSchedule.h"

namespace viewer {

namespace {

QString titleOf(const ViewerRequest& request) {
    return request.title().isEmpty() ? request.fileName() : request.title();
}

std::unique_ptr<QWidget> printWindow(const QString& title, PrintRows list) {
    // The year is taken before the list is moved into the pages; a list with no plan year gets the
    // current one.
    const int year = list.planYear().value_or(static_cast<int>(core::Today().year()));
    return std::make_unique<ScheduleView>(SchedulePages(title, std::move(list), year));
}

std::unique_ptr<QWidget> helpWindow(const ViewerRequest& request, const QString& programFolder) {
    // Looked up before reading, so a missing file is reported with its name and the folder
    // searched.
    if (!LocalFile::findIn(request.fileName(), {programFolder})) {
        throw ViewerError(QStringLiteral("Не найден файл справки «%1» в папке программы «%2».")
                              .arg(request.fileName(), QDir::toNativeSeparators(programFolder)));
    }
    const QString text = LocalFile::decode(LocalFile::read(programFolder, request.fileName(), kMaxHelpBytes));
    return std::make_unique<HelpView>(titleOf(request), text);
}

}  // namespace

std::unique_ptr<QWidget> ViewerLauncher::start(const QStringList& arguments, const QString& workFolder,
                                               const QString& programFolder) {
    const qsizetype option = arguments.indexOf(QLatin1String(core::kHandoverOption));
    if (option < 0) {
        return open(workFolder, programFolder);
    }
    bool number = false;
    // value() gives an empty string when the option is the last argument, so toInt() fails there
    // just as it does for text that is no number.
    const int fd = arguments.value(option + 1).toInt(&number);
    if (!number) {
        throw ViewerError(QString::fromUtf8(kBadArguments));
    }
    // The block covers openHanded() too: a core::Error thrown while the handed bytes are split or
    // the schedule is loaded becomes a ViewerError, which main() shows as it stands and not as an
    // internal error.
    try {
        const std::string handed = fileio::HandedFile::Read(fd, kMaxHandedBytes, kHandedWhat);
        return openHanded(QByteArray::fromStdString(handed), programFolder);
    } catch (const core::Error& error) {
        throw ViewerError(QString::fromUtf8(error.what()));
    }
}

std::unique_ptr<QWidget> ViewerLauncher::openHanded(const QByteArray& handed, const QString& programFolder) {
    const core::Handover handover = core::SplitHandover(std::string_view(handed.constData(), handed.size()));
    const ViewerRequest request =
        ViewerRequest::parse(QByteArray(handover.request.data(), static_cast<qsizetype>(handover.request.size())),
                             QString::fromUtf8(kHandedRequest));
    if (request.kind() != RequestKind::Print) {
        return helpWindow(request, programFolder);
    }
    core::ScheduleLineReader reader;
    reader.Feed(handover.schedule);
    // Tested before the lines are taken, so a schedule with an overlong line is refused before the
    // table is filled.
    if (reader.TooLong()) {
        throw ViewerError(QString::fromUtf8(kHandedTooLong));
    }
    core::ScheduleTable table;
    core::LoadSchedule(table, reader.TakeLines());
    // Names are shown cut: a name of megabytes never reaches the conflicts of every other row.
    return printWindow(titleOf(request), WholeSchedule::fromTable(core::WithShownColumnsCut(table)));
}

std::unique_ptr<QWidget> ViewerLauncher::open(const QString& workFolder, const QString& programFolder) {
    const ViewerRequest request = ViewerRequest::readFrom(workFolder);
    if (request.kind() != RequestKind::Print) {
        return helpWindow(request, programFolder);
    }
    // The whole schedule pairs every period as the table holds it; without it the list
    // alone is shown, as it always was.
    std::optional<PrintRows> schedule = WholeSchedule::readFrom(workFolder, request.fileName());
    // Only one branch runs: the print list is not read when the whole schedule was.
    return printWindow(titleOf(request),
                       schedule ? std::move(*schedule) : PrintRows::readFrom(workFolder, request.fileName()));
}

}  // namespace viewer
