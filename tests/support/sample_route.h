#pragma once

// A route of one point in the 4.0 layout and the bytes its conversion
// gives, written out by hand: for the tests whose subject is what happens
// around a conversion (files, signals, streams), not the conversion itself.

#include <QByteArray>

namespace rte_test {

inline const QByteArray kRoute = "Start|48.1|11.5|Weg|\r\n";
inline const QByteArray kConverted = "Start|48.1|11.5|-|Weg||||||||||-|\r\n";

} // namespace rte_test
