#include "IniFile.h"

#include "Dispatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QList<IniFile::Section> IniFile::read() const
{
    QList<Section> sections;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // A section header has no "=" (an escaped key never holds one either).
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) &&
            !line.contains(QLatin1Char('='))) {
            sections.append(Section{line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || sections.isEmpty())
            continue;
        sections.last().entries.append(Entry{line.left(eq), line.mid(eq + 1)});
    }
    return sections;
}

void IniFile::save(const QList<Section> &sections)
{
    QByteArray data;
    for (const Section &section : sections) {
        data += '[' + section.name.toUtf8() + "]\n";
        for (const Entry &entry : section.entries)
            data += entry.key.toUtf8() + '=' + entry.value.toUtf8() + '\n';
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EHata(QStringLiteral("\"%1\" dosyasına yazılamadı: %2")
                        .arg(QFileInfo(m_path).fileName(), file.errorString()));
}

int IniFile::findSection(const QList<Section> &sections, const QString &name)
{
    for (int i = 0; i < sections.size(); ++i)
        if (sections[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::findKey(const Section &section, const QString &key)
{
    for (int i = 0; i < section.entries.size(); ++i)
        if (section.entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const QList<Section> sections = read();
    const int s = findSection(sections, section);
    if (s < 0)
        return defaultValue;
    const int k = findKey(sections[s], oneLine(key));
    return k < 0 ? defaultValue : sections[s].entries[k].value;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const QList<Section> sections = read();
    const int s = findSection(sections, section);
    return s >= 0 && findKey(sections[s], oneLine(key)) >= 0;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList result;
    const QList<Section> sections = read();
    const int s = findSection(sections, section);
    if (s >= 0)
        for (const Entry &entry : sections[s].entries)
            result.append(entry.key);
    return result;
}

QStringList IniFile::sections() const
{
    QStringList result;
    for (const Section &section : read())
        result.append(section.name);
    return result;
}

void IniFile::write(const QString &section, const QString &key, const QString &value)
{
    QList<Section> sections = read();
    const QString cleanSection = oneLine(section);
    const QString cleanKey = oneLine(key);
    int s = findSection(sections, cleanSection);
    if (s < 0) {
        sections.append(Section{cleanSection, {}});
        s = static_cast<int>(sections.size()) - 1;
    }
    const int k = findKey(sections[s], cleanKey);
    if (k < 0)
        sections[s].entries.append(Entry{cleanKey, oneLine(value)});
    else
        sections[s].entries[k].value = oneLine(value);
    save(sections);
}

void IniFile::remove(const QString &section, const QString &key)
{
    QList<Section> sections = read();
    const int s = findSection(sections, section);
    if (s < 0)
        return;
    const int k = findKey(sections[s], key);
    if (k < 0)
        return;
    sections[s].entries.removeAt(k);
    save(sections);
}
