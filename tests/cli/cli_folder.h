#pragma once

// A temporary folder that is also rte-konvert's working directory, so that
// the cases name files as a user types them.

#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace cli_test {

class CliFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    QByteArray Native(const QString& relative) const { return QFile::encodeName(Path(relative)); }
    void Put(const QString& relative, const QByteArray& bytes) const
    {
        ASSERT_TRUE(WriteBytes(Path(relative), bytes)) << relative.toStdString();
    }
    // kNoFile for a file that is not there, so that a case can expect none.
    QByteArray Get(const QString& relative) const { return ReadBytes(Path(relative)); }
    void MakeFolder(const QString& relative) const { ASSERT_TRUE(QDir(dir_.path()).mkpath(relative)); }
    QStringList Entries(const QString& relative = QStringLiteral(".")) const { return FolderEntries(Path(relative)); }
    void Link(const char* pointsTo, const QString& relative) const
    {
        ASSERT_EQ(::symlink(pointsTo, Native(relative).constData()), 0);
    }

    CliResult Run(const QStringList& args, std::optional<QByteArray> input = std::nullopt) const
    {
        CliCall call = CliCall(args).In(dir_.path());
        if (input)
            call.Stdin(*input);
        return RunCli(call);
    }

    CliResult Run(const QStringList& args, const QProcessEnvironment& env) const
    {
        return RunCli(CliCall(args).In(dir_.path()).Environment(env));
    }

    QTemporaryDir dir_;
};

} // namespace cli_test
