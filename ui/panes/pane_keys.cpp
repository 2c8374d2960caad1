/*
 * Gives a QScintilla editor a fixed set of key bindings and tells from a key press's modifiers
 * whether it may type text. The two functions share no state. The first rewrites the command set
 * that belongs to the editor passed in, so it has to run for each editor; the second looks at
 * nothing but the event.
 */
#include "ui/panes/pane_keys.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

namespace rte {

namespace {

// A row of the table: a command with one or two keys that trigger it, each key or-ed with its
// modifiers.
struct KeyBinding {
    QsciCommand::Command command;
    int key;
    // 0 stands for no second key.
    int alternateKey = 0;
};

// Plain ints, because setKey takes an int, while or-ing Qt's own key and modifier enums gives a
// QKeyCombination in Qt 6.
constexpr int kCtrl = Qt::CTRL;
constexpr int kShift = Qt::SHIFT;

// Pos1 goes to the very start of the line: a route line's first field may
// begin with a blank.
const KeyBinding kPlainTextFieldKeys[] = {
    {QsciCommand::CharLeft, Qt::Key_Left},
    {QsciCommand::CharLeftExtend, Qt::Key_Left | kShift},
    {QsciCommand::WordLeft, Qt::Key_Left | kCtrl},
    {QsciCommand::WordLeftExtend, Qt::Key_Left | kCtrl | kShift},
    {QsciCommand::CharRight, Qt::Key_Right},
    {QsciCommand::CharRightExtend, Qt::Key_Right | kShift},
    {QsciCommand::WordRight, Qt::Key_Right | kCtrl},
    {QsciCommand::WordRightExtend, Qt::Key_Right | kCtrl | kShift},
    {QsciCommand::LineUp, Qt::Key_Up},
    {QsciCommand::LineUpExtend, Qt::Key_Up | kShift},
    {QsciCommand::LineScrollUp, Qt::Key_Up | kCtrl},
    {QsciCommand::LineDown, Qt::Key_Down},
    {QsciCommand::LineDownExtend, Qt::Key_Down | kShift},
    {QsciCommand::LineScrollDown, Qt::Key_Down | kCtrl},
    {QsciCommand::Home, Qt::Key_Home},
    {QsciCommand::HomeExtend, Qt::Key_Home | kShift},
    {QsciCommand::DocumentStart, Qt::Key_Home | kCtrl},
    {QsciCommand::DocumentStartExtend, Qt::Key_Home | kCtrl | kShift},
    {QsciCommand::LineEnd, Qt::Key_End},
    {QsciCommand::LineEndExtend, Qt::Key_End | kShift},
    {QsciCommand::DocumentEnd, Qt::Key_End | kCtrl},
    {QsciCommand::DocumentEndExtend, Qt::Key_End | kCtrl | kShift},
    {QsciCommand::PageUp, Qt::Key_PageUp},
    {QsciCommand::PageUpExtend, Qt::Key_PageUp | kShift},
    {QsciCommand::StutteredPageUp, Qt::Key_PageUp | kCtrl},
    {QsciCommand::StutteredPageUpExtend, Qt::Key_PageUp | kCtrl | kShift},
    {QsciCommand::PageDown, Qt::Key_PageDown},
    {QsciCommand::PageDownExtend, Qt::Key_PageDown | kShift},
    {QsciCommand::StutteredPageDown, Qt::Key_PageDown | kCtrl},
    {QsciCommand::StutteredPageDownExtend, Qt::Key_PageDown | kCtrl | kShift},
    {QsciCommand::Delete, Qt::Key_Delete},
    {QsciCommand::DeleteWordRight, Qt::Key_Delete | kCtrl},
    {QsciCommand::DeleteBack, Qt::Key_Backspace, Qt::Key_Backspace | kShift},
    {QsciCommand::DeleteWordLeft, Qt::Key_Backspace | kCtrl},
    {QsciCommand::Newline, Qt::Key_Return, Qt::Key_Return | kShift},
    {QsciCommand::SelectAll, Qt::Key_A | kCtrl},
    {QsciCommand::SelectionCopy, Qt::Key_C | kCtrl, Qt::Key_Insert | kCtrl},
    {QsciCommand::SelectionCut, Qt::Key_X | kCtrl, Qt::Key_Delete | kShift},
    {QsciCommand::Paste, Qt::Key_V | kCtrl, Qt::Key_Insert | kShift},
    {QsciCommand::Undo, Qt::Key_Z | kCtrl},
    {QsciCommand::Redo, Qt::Key_Y | kCtrl},
};

} // namespace

void UsePlainTextFieldKeys(QsciScintilla& edit)
{
    QsciCommandSet& commands = *edit.standardCommands();
    // Main and alternate keys are cleared separately, and before the loop: cleared afterwards, the
    // table's own bindings would go too. A command without a row thus ends up with no key.
    commands.clearKeys();
    commands.clearAlternateKeys();
    for (const KeyBinding& binding : kPlainTextFieldKeys) {
        // Each row has to name a command of the editor's standard set, as find has no object to
        // return for another.
        QsciCommand* command = commands.find(binding.command);
        command->setKey(binding.key);
        command->setAlternateKey(binding.alternateKey);
    }
}

bool MayTypeText(const QKeyEvent& event)
{
    // One of the three modifiers is enough to refuse: Shift+A passes, Ctrl+Shift+A does not. An
    // arrow key pressed alone passes too, so true does not mean that the key has a text.
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

} // namespace rte
