#pragma once

#include <QString>

namespace rte {
class Failure;
} // namespace rte

namespace rte::cli {

// Every text rte-konvert writes, but the short option descriptions, which
// stand in the option table.

// The help, piece by piece, around the parser's option list.
QString Description();
QString Usage();
QString HelpUsage();
QString HelpEnd();
QString VersionText();

// What is wrong with a call, one sentence each.
enum class Target { File, Folder };
QString NoInputProblem();
QString CheckWritesNothingProblem(Target target);
QString CheckIsStrictProblem();
QString FileAndFolderProblem();
QString FolderTwiceProblem();
QString EmptyFolderProblem();
QString NoFolderProblem(const QString& folder);
QString FolderFromStandardInputProblem();
QString StandardInputTwiceProblem();
QString SeveralInputsProblem(Target target, qsizetype inputs);
QString OutputTwiceProblem();
QString NoOutputNameProblem();

// One line each about a run, without the program's name.
QString FailureLine(const Failure& failure);
QString LossLine(const QString& input, const QString& warning);
QString NothingLostLine(const QString& input);
QString TakenOverLine(const QString& input, bool checkOnly);
// "alt.rte: Z/alt.rte schon vorhanden (gleich)": the target holds what would be written.
QString AlreadyThereLine(const QString& input, const QString& target);
QString FolderHintLine();
// After a new name that a memory card refused.
QString CardNameHintLine(const QString& name);
// A folder given with -d or --pruefen that holds no route file.
QString NoRoutesInFolderLine(const QString& folder);

// --zurueckholen with anything else.
QString RestoreAloneProblem();
// A backup brought back into its file.
QString RestoredLine(const QString& file, const QString& backup);
// An input that a run which died left a backup of.
QString InputWithBackupLine(const QString& input, const QString& backup);

// A target written anew whose former version had a backup left.
QString FormerBackupLine(const QString& target, const QString& backup);

// Writes "rte-konvert: line" on standard error.
void Tell(const QString& line);

} // namespace rte::cli
