#pragma once
// A Windows-style INI file (sections in brackets, key=value lines) kept exactly:
// - keys and values keep their leading and trailing blanks (escaped texts rely on them);
// - section and key names match without regard to letter case, as the profile API did;
// - the file is UTF-8 and every write replaces it atomically (CarefulFile), so it reaches the
//   disk at once and is never left torn;
// - every text comes back exactly as written: what a line cannot hold as it is (line breaks,
//   the backslash, NUL, lone halves of surrogate pairs; "=" in names) is
//   written as a backslash sequence (\\, \n, \r, \uXXXX), so a value can never add lines.
//   A backslash that starts no such sequence is read as it is.
// Reads look at the file as it is on disk now, so two objects on one file agree.

#include <QList>
#include <QString>
#include <QStringList>

class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString value(const QString &section, const QString &key, const QString &defaultValue) const;
    bool contains(const QString &section, const QString &key) const;
    QStringList keys(const QString &section) const;
    QStringList sections() const;

    // Writes one entry; the file is left alone when the entry holds the value already.
    // Throws EBeklenenHata when the file cannot be written.
    void write(const QString &section, const QString &key, const QString &value);
    void remove(const QString &section, const QString &key);

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    QList<Section> read() const;
    void save(const QList<Section> &sections);
    static int findSection(const QList<Section> &sections, const QString &name);
    static int findKey(const Section &section, const QString &key);

    QString m_path;
};
