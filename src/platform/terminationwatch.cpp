// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminationwatch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "storage/unpackfolders.h"

namespace {

constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Time the main thread has to end by itself before the watcher cleans up.
constexpr auto GracePeriod = std::chrono::seconds(3);

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_signal = 0;
std::atomic<bool> g_requested{false};

extern "C" void onTerminationSignal(int signal)
{
    const int savedErrno = errno;
    if (g_signal == 0)
        g_signal = signal;
    const char byte = char(signal);
    // write() is async-signal-safe; a full pipe already carries a request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

[[noreturn]] void endBySignal(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);
}

void watch()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    const int signal = g_signal != 0 ? int(g_signal) : SIGTERM;
    g_requested.store(true);
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    std::this_thread::sleep_for(GracePeriod);
    // The main thread is stuck in long work: clean up from here and end.
    UnpackFolders::removeAllNow();
    endBySignal(signal);
}

} // namespace

TerminationWatch::TerminationWatch()
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The reading end blocks: the watcher thread sleeps on it.
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) & ~O_NONBLOCK);
    std::thread(watch).detach();
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : WatchedSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationWatch::~TerminationWatch()
{
    if (g_requested.load())
        endBySignal(requestedSignal());
}

bool TerminationWatch::isRequested()
{
    return g_requested.load(std::memory_order_relaxed);
}

int TerminationWatch::requestedSignal()
{
    return g_signal != 0 ? int(g_signal) : (g_requested.load() ? SIGTERM : 0);
}
