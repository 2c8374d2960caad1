#pragma once

// A fresh temporary folder for each GoogleTest case, and what the cases do
// in it, named relative to it.

#include "support/file_bytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace rte_test {

// Every entry of a folder (also hidden ones), sorted by name.
inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

class FolderTest : public ::testing::Test {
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
        ASSERT_EQ(::symlink(pointsTo, Native(relative).constData()), 0) << relative.toStdString();
    }

    QTemporaryDir dir_;
};

} // namespace rte_test
