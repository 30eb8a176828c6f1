// Readable failure output for texts: GoogleTest prints a QString through this (found by
// argument-dependent lookup in the global namespace, QString's own).
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
