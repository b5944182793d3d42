/*
 * Sorts the words in one pass, with a flag that turns every word after the separator into a file.
 */
#include "app/StartArguments.h"

#include "app/StartTexts.h"

namespace app {

StartArguments SplitStartArguments(const QStringList& arguments) {
    const QString optionStart = QString::fromLatin1(kOptionStart);
    StartArguments split;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // Tested before the prefix, which the separator also matches; a second one becomes a file.
        if (!optionsEnded && argument == optionStart) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(optionStart)) {
            split.options << argument;
        } else {
            split.files << argument;
        }
    }
    return split;
}

}  // namespace app
