#include "tests/gui/GuiTestSupport.h"

#include <QFile>

#include "fileio/TextCodec.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

std::string FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<missing>";
    }
    return file.readAll().toStdString();
}

std::string Cp(const char* utf8) { return fileio::ToCp1251(QString::fromUtf8(utf8)).value(); }
