#pragma once
// A full disk without root: the job runs in a child process whose files may grow to at most
// `limit` bytes (RLIMIT_FSIZE) with SIGXFSZ ignored, so a write past the limit fails with
// EFBIG as a write to a full disk fails with ENOSPC. The job's text (what it reports) comes
// back through a pipe, which the limit does not touch.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct LimitedRun
{
    bool exited = false; // the child ended by itself with code 0
    QString text;        // what the job returned
};

inline LimitedRun runWithFileSizeLimit(rlim_t limit, const std::function<QString()> &job)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        int code = ::setrlimit(RLIMIT_FSIZE, &r) == 0 ? 0 : 4;
        QByteArray out;
        try {
            if (code == 0)
                out = job().toUtf8();
        } catch (const std::exception &e) {
            out = QByteArray("unexpected exception: ") + e.what();
            code = 2;
        } catch (...) {
            code = 3;
        }
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    QByteArray in;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        in.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    LimitedRun run;
    run.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.text = QString::fromUtf8(in);
    return run;
}

// The same limit on this process for a scope, for work that needs this process's windows: a
// forked child must not paint (the painter's worker threads stay with the parent). Only the
// soft limit is lowered, so the end of the scope can raise it again.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t limit)
    {
        m_read = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{std::min(limit, m_saved.rlim_max), m_saved.rlim_max};
        m_active = m_read && ::setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        if (m_read)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_read = false;
    bool m_active = false;
};
