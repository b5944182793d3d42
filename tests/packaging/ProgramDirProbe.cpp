// Prints the help.exe the main program would start, found the way it finds it: beside its own
// executable first (QCoreApplication::applicationDirPath()), with an empty PATH so nothing else
// answers. Copied beside the installed programs and started through a link like theirs, it shows
// whether that folder is the real one or the link's.
#include <cstdio>

#include <QCoreApplication>

#include "handoff/Handoff.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString viewer = handoff::FindViewer(QCoreApplication::applicationDirPath(), QString());
    std::printf("%s\n", viewer.toLocal8Bit().constData());
    return viewer.isEmpty() ? 1 : 0;
}
