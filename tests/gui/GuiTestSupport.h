#pragma once
// Small helpers shared by the window tests.
#include <ostream>
#include <string>

#include <QString>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out);

// The whole file as bytes, or "<missing>".
std::string FileBytes(const QString& path);
// Windows-1251 bytes of a text, for expected cells and file contents.
std::string Cp(const char* utf8);
