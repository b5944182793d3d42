#pragma once
// One line of a schedule file as the tests write it: number, deputies, name, an empty field, then
// the periods' start and end dates, 25 fields in all, each followed by ";".
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// One period of a schedule line: the two date fields exactly as the file holds them.
using Period = std::pair<std::string, std::string>;

inline constexpr int kFieldsPerLine = 25;

// From UTF-8 texts; the caller converts the whole line to Windows-1251.
inline std::string ScheduleLine(const std::string& number, const std::string& deputies, const std::string& name,
                                const std::vector<Period>& periods) {
    std::vector<std::string> fields{number, deputies, name, ""};
    for (const auto& [start, end] : periods) {
        fields.push_back(start);
        fields.push_back(end);
    }
    fields.resize(kFieldsPerLine);
    std::string line;
    for (const std::string& field : fields) {
        line += field + ";";
    }
    return line;
}

}  // namespace testsupport
