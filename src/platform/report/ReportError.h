#pragma once
// The one exception type of the report engine. It keeps the kind and the file apart from the
// detail so that callers can word the message in their own language.

#include <QString>
#include <exception>

class ReportError : public std::exception
{
public:
    enum class Kind
    {
        TemplateMissing,    // no file at the template path
        TemplateUnreadable, // the file cannot be opened or is not a report template
        TemplateWrite,      // the template could not be saved
        OutputWrite,        // a PDF or spreadsheet could not be written
        NoPrinter,          // printing without a default printer
    };

    ReportError(Kind kind, QString fileName, QString detail = {});

    Kind kind() const { return m_kind; }
    QString fileName() const { return m_fileName; }
    QString detail() const { return m_detail; }
    // English text naming the file and the cause.
    QString message() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_fileName;
    QString m_detail;
    QByteArray m_what;
};
