#include "viewer/ViewerLauncher.h"

#include <QDate>
#include <QDir>
#include <QWidget>

#include "viewer/HelpView.h"
#include "viewer/LocalFile.h"
#include "viewer/PrintList.h"
#include "viewer/ScheduleDocument.h"
#include "viewer/ScheduleView.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerRequest.h"
#include "viewer/WholeSchedule.h"

namespace viewer {

std::unique_ptr<QWidget> ViewerLauncher::open(const QString& workFolder, const QString& programFolder) {
    const ViewerRequest request = ViewerRequest::readFrom(workFolder);
    const QString title = request.title().isEmpty() ? request.fileName() : request.title();
    if (request.kind() == RequestKind::Print) {
        // The whole schedule pairs every period as the table holds it; without it the list
        // alone is shown, as it always was.
        std::optional<PrintList> schedule = WholeSchedule::readFrom(workFolder, request.fileName());
        PrintList list = schedule ? std::move(*schedule) : PrintList::readFrom(workFolder, request.fileName());
        const int year = list.planYear().value_or(QDate::currentDate().year());
        return std::make_unique<ScheduleView>(ScheduleDocument(title, std::move(list), year));
    }
    const auto folder = LocalFile::findIn(request.fileName(), {workFolder, programFolder});
    if (!folder) {
        throw ViewerError(QStringLiteral("Не найден файл справки «%1» ни в папке «%2», ни в папке программы «%3».")
                              .arg(request.fileName(), QDir::toNativeSeparators(workFolder),
                                   QDir::toNativeSeparators(programFolder)));
    }
    const QString text = LocalFile::decode(LocalFile::read(*folder, request.fileName(), kMaxHelpBytes));
    return std::make_unique<HelpView>(title, text);
}

}  // namespace viewer
