#pragma once
// Refusals and faults of the backup helpers, as kinds: the program words them in its own
// language. what() gives an English description for logs.

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

class BackupError : public std::exception
{
public:
    enum class Kind
    {
        RelativePath,  // a file argument of a tool is not an absolute path
        NameRefused,   // a database or table name a tool could misread
        TargetExists,  // the file to write exists already
        InUse,         // another connection holds the database
        SourceDamaged, // the file to read from is not a sound database
        Engine,        // the engine failed; detail holds its text
        NoSpace,       // the file to write found the disk (or the file size limit) full
    };

    BackupError(Kind kind, QString subject, QString detail = {})
        : m_kind(kind), m_subject(std::move(subject)), m_detail(std::move(detail)),
          m_what(describe().toUtf8())
    {
    }

    Kind kind() const { return m_kind; }
    // The file or name the error is about.
    const QString &subject() const { return m_subject; }
    // The engine's or the system's own text, when there is one.
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString describe() const
    {
        static const char *const names[] = {"relative path",   "name refused",   "target exists",
                                            "database in use", "source damaged", "engine error",
                                            "no space"};
        QString text = QString::fromLatin1(names[int(m_kind)]) + QStringLiteral(": ") + m_subject;
        if (!m_detail.isEmpty())
            text += QStringLiteral(" (") + m_detail + QLatin1Char(')');
        return text;
    }

    Kind m_kind;
    QString m_subject;
    QString m_detail;
    QByteArray m_what;
};
