#pragma once

class QString;
class QWidget;

namespace rte {

// "Über Routenkonverter": version, what the programs do, their names and
// the licence, in a modal box over parent.
void ShowAboutBox(QWidget* parent);

// The box's text, as it is shown.
QString AboutText();

} // namespace rte
