#include "IniFile.h"

#include "BeklenenHata.h"
#include "CarefulFile.h"
#include "vkDosyaYazma.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString hex4(char16_t unit)
{
    return QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

// What a line of the file cannot hold as it is, written as a backslash sequence: the
// backslash itself, CR, LF, NUL, halves of surrogate pairs standing alone (UTF-8 has no form
// for them), two noncharacters, and "=" in names. Everything else is written as it is.
QString escaped(const QString &text, bool name)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool pairStart =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pairStart) {
            out += text.at(i);
            out += text.at(++i);
            continue;
        }
        switch (c) {
        case u'\\':
            out += QStringLiteral("\\\\");
            continue;
        case u'\n':
            out += QStringLiteral("\\n");
            continue;
        case u'\r':
            out += QStringLiteral("\\r");
            continue;
        default:
            break;
        }
        if (c == 0 || QChar::isSurrogate(c) || c == 0xfffe || c == 0xffff || (name && c == u'='))
            out += hex4(c);
        else
            out += QChar(c);
    }
    return out;
}

bool isHex4(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < from + 4; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// The reverse of escaped(); a backslash that starts no known sequence stays as it is.
QString unescaped(const QString &text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            ++i;
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char('r')) {
            out += QLatin1Char('\r');
            ++i;
        } else if (next == QLatin1Char('u') && i + 5 < text.size() && isHex4(text, i + 2)) {
            out += QChar(char16_t(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 5;
        } else {
            out += c;
        }
    }
    return out;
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
            sections.append(Section{unescaped(line.mid(1, line.size() - 2)), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || sections.isEmpty())
            continue;
        sections.last().entries.append(
            Entry{unescaped(line.left(eq)), unescaped(line.mid(eq + 1))});
    }
    return sections;
}

void IniFile::save(const QList<Section> &sections)
{
    QByteArray data;
    for (const Section &section : sections) {
        data += '[' + escaped(section.name, true).toUtf8() + "]\n";
        for (const Entry &entry : section.entries)
            data += escaped(entry.key, true).toUtf8() + '=' + escaped(entry.value, false).toUtf8() +
                    '\n';
    }
    QString error;
    bool noSpace = false;
    if (!writeFileCarefully(m_path, data, &error, &noSpace))
        throw EBeklenenHata(vkDosyaYazmaHatasi(m_path, error, noSpace));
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
    const int k = findKey(sections[s], key);
    return k < 0 ? defaultValue : sections[s].entries[k].value;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const QList<Section> sections = read();
    const int s = findSection(sections, section);
    return s >= 0 && findKey(sections[s], key) >= 0;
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
    int s = findSection(sections, section);
    if (s < 0) {
        sections.append(Section{section, {}});
        s = static_cast<int>(sections.size()) - 1;
    }
    const int k = findKey(sections[s], key);
    if (k < 0) {
        sections[s].entries.append(Entry{key, value});
    } else {
        // The file is rewritten only for a change: on a full disk an unchanged value must
        // not fail.
        if (sections[s].entries[k].value == value)
            return;
        sections[s].entries[k].value = value;
    }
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
