#pragma once

class QCoreApplication;

namespace rte {

// Qt's own texts (buttons, shortcut names, option help) in German, whatever
// the user's locale: the program speaks German only.
void LoadGermanQtTexts(QCoreApplication& app);

} // namespace rte
