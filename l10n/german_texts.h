// Loading Qt's own texts in German, shared by both programs.
#pragma once

#include <QString>

#include <initializer_list>

class QCoreApplication;

namespace rte {

// A translation catalogue: its file name, and the folder it lies in (empty
// when the name is a whole path, a resource one included).
struct TextCatalogue {
    QString name;
    QString folder;
};

// The programs speak German whatever the user's locale: numbers, sizes and
// dates follow German conventions, and each catalogue that can be loaded
// gives Qt's texts in German; one that cannot is left out.
void UseGermanTexts(QCoreApplication& app, std::initializer_list<TextCatalogue> catalogues);

} // namespace rte
