#pragma once
// The command line after the program name, split into options and schedule files, each kept in
// the order given. An option is a word that starts with "--" ("--name" or "--name=value": a value
// travels in the same word, since the split cannot know which options take one). A lone "--"
// ends the options, so a file whose name starts with "--" can be named after it. Every other
// word is a schedule file.
#include <QStringList>

namespace app {

struct StartArguments {
    QStringList options;
    QStringList files;
};

StartArguments SplitStartArguments(const QStringList& arguments);

}  // namespace app
