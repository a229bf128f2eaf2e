// SPDX-License-Identifier: GPL-3.0-or-later
// A headless Chromium driven over its DevTools protocol, for checks of pages
// as a real browser loads them.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

extern char **environ;

/**
 * One headless browser process and one tab in it. The protocol runs over the
 * browser's pipe (file descriptors 3 and 4 of the child, one JSON message
 * ending in a NUL byte each way), so no port is opened and no other program
 * on the machine can talk to the browser. Events that arrive while a call
 * waits are kept until takeEvents().
 */
class DevToolsBrowser
{
public:
    DevToolsBrowser() = default;
    DevToolsBrowser(const DevToolsBrowser &) = delete;
    DevToolsBrowser &operator=(const DevToolsBrowser &) = delete;
    ~DevToolsBrowser() { stop(); }

    /** The browser's executable; empty when none is installed. */
    static QString executable()
    {
        for (const char *name : {"chromium", "chromium-browser", "google-chrome-stable", "google-chrome"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!path.isEmpty())
                return path;
        }
        return {};
    }

    /**
     * Starts the browser with its profile in @p profileFolder (a temporary
     * folder of the caller) and opens one tab on about:blank with page,
     * console, log and network events on. False with errorString() on failure.
     */
    bool start(const QString &profileFolder)
    {
        const QString program = executable();
        if (program.isEmpty())
            return fail(QStringLiteral("no browser installed"));
        if (!QDir().mkpath(profileFolder))
            return fail(QStringLiteral("no profile folder"));
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return fail(QStringLiteral("no pipe"));
        // Copies above 3 and 4, so that the child's dup2 never meets its own source.
        const int childIn = ::fcntl(toChild[0], F_DUPFD_CLOEXEC, 10);
        const int childOut = ::fcntl(fromChild[1], F_DUPFD_CLOEXEC, 10);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_write = toChild[1];
        m_read = fromChild[0];

        const QList<QByteArray> args = {
            QFile::encodeName(program), "--headless", "--no-sandbox", "--remote-debugging-pipe",
            "--user-data-dir=" + QFile::encodeName(profileFolder), "--no-first-run", "--no-default-browser-check",
            "--disable-gpu", "--disable-extensions", "--disable-background-networking", "--disable-sync",
            "--disable-component-update", "--mute-audio", "--hide-scrollbars", "--force-device-scale-factor=1",
            "--font-render-hinting=none", "about:blank",
        };
        QList<char *> argv;
        for (const QByteArray &arg : args)
            argv.append(const_cast<char *>(arg.constData()));
        argv.append(nullptr);
        const QByteArray log = QFile::encodeName(QDir(profileFolder).filePath(QStringLiteral("browser.log")));

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, childIn, 3);
        posix_spawn_file_actions_adddup2(&actions, childOut, 4);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&m_pid, argv.first(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(childIn);
        ::close(childOut);
        if (spawned != 0) {
            m_pid = -1;
            return fail(QStringLiteral("the browser could not be started"));
        }

        const QJsonObject target = call(QStringLiteral("Target.createTarget"), {{"url", "about:blank"}}, false);
        const QString targetId = target.value(QStringLiteral("targetId")).toString();
        if (targetId.isEmpty())
            return fail(QStringLiteral("no tab: ") + m_error);
        const QJsonObject attached =
            call(QStringLiteral("Target.attachToTarget"), {{"targetId", targetId}, {"flatten", true}}, false);
        m_session = attached.value(QStringLiteral("sessionId")).toString();
        if (m_session.isEmpty())
            return fail(QStringLiteral("no session: ") + m_error);
        for (const char *domain : {"Page.enable", "Runtime.enable", "Log.enable", "Network.enable"}) {
            if (!m_error.isEmpty() || call(QString::fromLatin1(domain)).contains(QStringLiteral("error")))
                return fail(QStringLiteral("cannot enable ") + QString::fromLatin1(domain));
        }
        return m_error.isEmpty();
    }

    void stop()
    {
        if (m_write >= 0)
            ::close(m_write);
        if (m_read >= 0)
            ::close(m_read);
        m_write = m_read = -1;
        if (m_pid > 0) {
            // The browser ends when its pipe closes; it is killed if it does not.
            const QDeadlineTimer deadline(5000);
            int status = 0;
            while (::waitpid(m_pid, &status, WNOHANG) == 0) {
                if (deadline.hasExpired()) {
                    ::kill(m_pid, SIGKILL);
                    ::waitpid(m_pid, &status, 0);
                    break;
                }
                ::usleep(20000);
            }
        }
        m_pid = -1;
    }

    QString errorString() const { return m_error; }

    /**
     * Sends @p method to the tab (or to the browser when @p inTab is false)
     * and waits for its answer: the result, or an object with "error".
     */
    QJsonObject call(const QString &method, const QJsonObject &params = {}, bool inTab = true, int timeoutMs = 30000)
    {
        QJsonObject message{{"id", ++m_lastId}, {"method", method}, {"params", params}};
        if (inTab)
            message.insert(QStringLiteral("sessionId"), m_session);
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_write, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = QStringLiteral("the browser's pipe is closed");
                return {{"error", m_error}};
            }
            done += n;
        }
        const QDeadlineTimer deadline(timeoutMs);
        while (true) {
            const QJsonObject answer = next(deadline);
            if (answer.isEmpty()) {
                m_error = method + QStringLiteral(": no answer");
                return {{"error", m_error}};
            }
            if (answer.value(QStringLiteral("id")).toInt() == m_lastId) {
                if (answer.contains(QStringLiteral("error")))
                    return {{"error", answer.value(QStringLiteral("error"))}};
                return answer.value(QStringLiteral("result")).toObject();
            }
        }
    }

    /** Runs @p script in the tab and returns its value (awaiting a promise). */
    QJsonValue evaluate(const QString &script)
    {
        const QJsonObject result = call(QStringLiteral("Runtime.evaluate"),
                                        {{"expression", script}, {"returnByValue", true}, {"awaitPromise", true}});
        return result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
    }

    /** Waits until the tab fires @p method (kept among the events); false on time-out. */
    bool waitForEvent(const QString &method, int timeoutMs = 30000)
    {
        for (const QJsonObject &event : std::as_const(m_events)) {
            if (event.value(QStringLiteral("method")).toString() == method)
                return true;
        }
        const QDeadlineTimer deadline(timeoutMs);
        while (true) {
            const QJsonObject message = next(deadline);
            if (message.isEmpty())
                return false;
            if (message.value(QStringLiteral("method")).toString() == method)
                return true;
        }
    }

    /** Loads @p url in the tab and waits for its load event; false with errorString() on failure. */
    bool navigate(const QString &url)
    {
        m_events.clear();
        const QJsonObject result = call(QStringLiteral("Page.navigate"), {{"url", url}});
        if (result.contains(QStringLiteral("error")) || result.contains(QStringLiteral("errorText")))
            return fail(url + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
        return waitForEvent(QStringLiteral("Page.loadEventFired")) || fail(url + QStringLiteral(" did not load"));
    }

    /** The events received since the last navigate() or takeEvents(). */
    QList<QJsonObject> takeEvents()
    {
        // Events already on their way are collected too.
        const QDeadlineTimer settle(150);
        while (!next(settle).isEmpty()) {
        }
        return std::exchange(m_events, {});
    }

private:
    bool fail(const QString &error)
    {
        m_error = error;
        return false;
    }

    /** The next message, events kept aside; empty on time-out or a closed pipe. */
    QJsonObject next(const QDeadlineTimer &deadline)
    {
        while (true) {
            const qsizetype end = m_buffer.indexOf('\0');
            if (end >= 0) {
                const QJsonObject message = QJsonDocument::fromJson(m_buffer.left(end)).object();
                m_buffer.remove(0, end + 1);
                if (message.contains(QStringLiteral("method")))
                    m_events.append(message);
                return message.isEmpty() ? QJsonObject{{"invalid", true}} : message;
            }
            if (m_read < 0)
                return {};
            pollfd fd{m_read, POLLIN, 0};
            const int ready = ::poll(&fd, 1, int(std::max<qint64>(0, deadline.remainingTime())));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return {};
            char chunk[65536];
            const ssize_t n = ::read(m_read, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {};
            m_buffer.append(chunk, n);
        }
    }

    pid_t m_pid = -1;
    int m_write = -1;
    int m_read = -1;
    int m_lastId = 0;
    QString m_session;
    QString m_error;
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
};
