// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/** One desktop tool run with its argument list (never through a shell). */
struct ToolCommand {
    QString program;
    QStringList arguments;
    friend bool operator==(const ToolCommand &, const ToolCommand &) = default;
};

/** How a tool ended: started at all, its exit code and what it printed. */
struct ToolResult {
    bool started = false;
    int exitCode = -1;
    QString output;
    bool succeeded() const { return started && exitCode == 0; }
};

/**
 * Runs the desktop's tools (mail composer, wallpaper settings). The sharing
 * commands take it by reference, so that tests can record the exact
 * argument lists instead of changing the reader's desktop.
 */
class CommandRunner
{
public:
    virtual ~CommandRunner() = default;

    /** Runs the tool to its end (a few seconds at most) and returns its result. */
    virtual ToolResult run(const ToolCommand &command) = 0;
    /**
     * Starts a tool that may stay open for long (a mail composer) and calls
     * @p finished when it ends; a tool that cannot start calls it at once.
     */
    virtual void start(const ToolCommand &command, std::function<void(const ToolResult &)> finished) = 0;
    /** True when the program is found on the search path. */
    virtual bool isAvailable(const QString &program) const = 0;
};

/** The runner of the real desktop: QProcess with argument lists. */
class ProcessCommandRunner : public CommandRunner
{
public:
    /** How long run() waits for a tool. */
    static constexpr int RunTimeoutMs = 15000;

    ToolResult run(const ToolCommand &command) override;
    void start(const ToolCommand &command, std::function<void(const ToolResult &)> finished) override;
    bool isAvailable(const QString &program) const override;
};
