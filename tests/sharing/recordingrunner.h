// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QSet>

#include "sharing/commandrunner.h"

/** Records the tools the sharing commands run, answering from scripted results instead of running them. */
class RecordingRunner : public CommandRunner
{
public:
    ToolResult run(const ToolCommand &command) override
    {
        commands << command;
        return resultFor(command);
    }

    void start(const ToolCommand &command, std::function<void(const ToolResult &)> finished) override
    {
        commands << command;
        finished(resultFor(command));
    }

    bool isAvailable(const QString &program) const override { return !missing.contains(program); }

    /** The result of every run of @p program, unless a result is given for its exact arguments. */
    void answer(const QString &program, ToolResult result) { m_programResults[program] = result; }
    void answer(const ToolCommand &command, ToolResult result) { m_exactResults.append({command, result}); }

    QList<ToolCommand> commands;
    QSet<QString> missing;

private:
    ToolResult resultFor(const ToolCommand &command) const
    {
        for (const auto &[known, result] : m_exactResults) {
            if (known == command)
                return result;
        }
        return m_programResults.value(command.program, ToolResult{true, 0, {}});
    }

    QMap<QString, ToolResult> m_programResults;
    QList<QPair<ToolCommand, ToolResult>> m_exactResults;
};
