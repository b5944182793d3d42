#pragma once
// The header fields of form T-7 that the schedule does not hold, as the user last entered them.
#include <QString>

class QSettings;

namespace report {

struct T7Header {
    QString organization;
    QString okpo;
    QString department;  // the structural unit of every line
    QString documentNumber;
    QString documentDate;
    int year = 0;  // 0: the year most vacations start in
    QString headPosition;
    QString headName;
    QString approvalDate;
    QString unionOpinionDate;
    QString unionOpinionNumber;
    QString hrPosition;
    QString hrName;
    bool operator==(const T7Header&) const = default;

    static T7Header Load(const QSettings& settings);
    void Save(QSettings& settings) const;
};

}  // namespace report
