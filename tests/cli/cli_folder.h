#pragma once

// A temporary folder that is also rte-konvert's working directory, so that
// the cases name files as a user types them.

#include "cli_process.h"
#include "support/folder_fixture.h"

#include <QProcessEnvironment>

#include <optional>

namespace cli_test {

class CliFolder : public rte_test::FolderTest {
protected:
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
};

} // namespace cli_test
