// Program folders, the settings file and the reversible escaping of its entries.

#include "BeklenenHata.h"
#include "Dispatcher.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "TestHome.h"
#include "vkAyar.h"
#include "vkDosyaYazma.h"
#include "vkKlasor.h"
#include "vkMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

// Tests how the program writes its settings: the reversible escaping done by vkKodla and vkKodCoz,
// the IniFile reader and writer, the vkAyarYaz and vkAyarOku settings routines, the folder
// routines and the Turkish text for write faults. Each slot ending in _data fills a table, and
// QtTest runs the slot of the same name once per row, reading the row with QFETCH. The tests share
// files under testHome() and the settings folder. The two full-disk tests put Ayarlar.ini back as
// they found it or remove it, so later tests see the same file. Those tests run their writes under
// runWithFileSizeLimit and compare the text the limited run hands back.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void escapeKnownForms_data();
    void escapeKnownForms();
    void roundTrip_data();
    void roundTrip();
    void decodeTurnsCodesIntoCharacters();
    void iniKeepsBlanksAndIsUtf8();
    void iniSectionsAndKeysIgnoreCase();
    void iniNeverGetsExtraLines();
    void iniKeepsEveryCharacter_data();
    void iniKeepsEveryCharacter();
    void escapedSettingKeepsEveryCharacter_data();
    void escapedSettingKeepsEveryCharacter();
    void oldFileBackslashesStay();
    void iniUnwritableRaises();
    void fullDiskKeepsFile_data();
    void fullDiskKeepsFile();
    void settingsEscapedAndPlain();
    void missingEscapedEntryGivesDefault();
    void folders();
    void unchangedValueIsNotWritten();
    void writeFaultInTurkish_data();
    void writeFaultInTurkish();
};

// Each row fixes the exact escaped form of a plain text, so a change in the escaping shows up here
// and not only as a failed round trip.
void TestSettingsFile::escapeKnownForms_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("abc") << "abc"
                         << "QRS";
    // "0" shifts to a blank: the INI file must keep it.
    QTest::newRow("zero is a blank") << "0"
                                     << " ";
    // "-" is coded first, then every unit of the code is shifted.
    QTest::newRow("-1 flag") << "-1"
                             << "K5;CM!";
    // "K" shifts to ";" which would start a comment line.
    QTest::newRow("leading K") << "Kaan"
                               << "A1|;QQ^";
    // "M" shifts to "=" which would split the line.
    QTest::newRow("M inside") << "MERT"
                              << "[EST2]5BD";
    QTest::newRow("senet2020") << "senet2020"
                               << "cU^Ud\" \" ";
}

void TestSettingsFile::escapeKnownForms()
{
    QFETCH(QString, plain);
    QFETCH(QString, escaped);
    // Both directions use the same row: encoding must give the fixed form, and decoding that form
    // must give the plain text back.
    QCOMPARE(vkKodla(plain), escaped);
    QCOMPARE(vkKodCoz(escaped), plain);
}

// These texts have no fixed escaped form; only the round trip and the shape rules in roundTrip are
// checked. The known rows come back here so the shape rules are checked on them too.
void TestSettingsFile::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("server") << "localhost:5432";
    QTest::newRow("windows path") << "C:\\Program Files\\Senet";
    QTest::newRow("punctuation") << "!?/\\+-&%^=*_#().,;:'\"";
    QTest::newRow("turkish") << "ĞÜŞİÖÇğüşıöç Şükrü Öğüt";
    QTest::newRow("other letters") << "éàßâ";
    QTest::newRow("control characters") << QString("a\tb\r\nc");
    QTest::newRow("300 characters") << QString(300, QLatin1Char('x')) + "KM";
    QTest::newRow("Kaan") << "Kaan";
    QTest::newRow("MERT") << "MERT";
    QTest::newRow("senet2020") << "senet2020";
    // Shifts to "A1|" itself, the marker of a leading ";".
    QTest::newRow("text that shifts to the marker") << QString::fromUtf16(u"QA\u008Cx");
    // The same marker text placed after another character, so the marker is only taken as special
    // at the start.
    QTest::newRow("marker text further on") << QString::fromUtf16(u"xQA\u008C");
}

void TestSettingsFile::roundTrip()
{
    QFETCH(QString, plain);
    const QString escaped = vkKodla(plain);
    // A leading ';' would make the INI reader take the whole line as a comment.
    QVERIFY(!escaped.startsWith(QLatin1Char(';')));
    QVERIFY(!escaped.contains(QLatin1Char('=')));
    // Escaping never shortens a text; for example the two characters of "-1" become the six of
    // "K5;CM!" in escapeKnownForms.
    QCOMPARE(escaped.size() >= plain.size(), true);
    QCOMPARE(vkKodCoz(escaped), plain);
}

void TestSettingsFile::decodeTurnsCodesIntoCharacters()
{
    // A text that holds a bracket code does not come back unchanged: the code wins.
    QCOMPARE(vkKodCoz(vkKodla(QStringLiteral("[NKT]"))), QStringLiteral("."));
    // A null text decodes to a null text, not to an empty but non-null one.
    QCOMPARE(vkKodCoz(QString()), QString());
}

void TestSettingsFile::iniKeepsBlanksAndIsUtf8()
{
    const QString path = testHome() + "/blanks.ini";
    IniFile ini(path);
    ini.write("S", "  key  ", "  değer  ");
    ini.write("S", "bos", " ");
    // The second IniFile opens while the first is still alive, so each write call must already
    // have put its data on disk.
    IniFile other(path);
    QCOMPARE(other.value("S", "  key  ", "x"), QStringLiteral("  değer  "));
    QCOMPARE(other.value("S", "bos", "x"), QStringLiteral(" "));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact bytes: no blanks added around '=', the blanks of the key and value kept, "ğ"
    // stored as UTF-8 and each line ending in a bare "\n".
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("[S]\n  key  =  değer  \nbos= \n"));
}

void TestSettingsFile::iniSectionsAndKeysIgnoreCase()
{
    IniFile ini(testHome() + "/case.ini");
    ini.write("Sunucu", "Ad", "1");
    ini.write("SUNUCU", "AD", "2");
    // The second write finds the first entry despite the case, replaces its value and keeps the
    // spelling from the first write.
    QCOMPARE(ini.sections(), QStringList{"Sunucu"});
    QCOMPARE(ini.keys("sunucu"), QStringList{"Ad"});
    QCOMPARE(ini.value("sunucu", "ad", "x"), QStringLiteral("2"));
    // A missing section gives the default passed in.
    QCOMPARE(ini.value("yok", "ad", "x"), QStringLiteral("x"));
}

void TestSettingsFile::iniNeverGetsExtraLines()
{
    IniFile ini(testHome() + "/lines.ini");
    ini.write("S", "k", "a\r\n[X]\nb=c");
    QCOMPARE(ini.sections(), QStringList{"S"});
    QCOMPARE(ini.keys("S"), QStringList{"k"});
    QCOMPARE(ini.value("S", "k", QString()), QStringLiteral("a\r\n[X]\nb=c"));
    QFile file(ini.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two newlines means only the "[S]" line and the "k=" line, so the breaks inside the value are
    // not written as raw newlines and "[X]" cannot start a section.
    QCOMPARE(file.readAll().count('\n'), 2);
}

namespace {
// Characters a settings text can hold that a plain UTF-8 line cannot, or that a reader could
// take for structure.
void addAwkwardTexts()
{
    // Shared by the IniFile and the escaped-setting tests, with one "text" column.
    QTest::addColumn<QString>("text");
    QTest::newRow("outside the basic plane") << QString::fromUtf16(u"a\U0001F600b\U0001D11E");
    QTest::newRow("private use") << QString::fromUtf16(u"\uE000\uF8FF\U000F0000");
    QTest::newRow("C0 controls") << QString::fromUtf16(u"\u0001\u0008\t\u000B\u001A\u001D\u001F");
    QTest::newRow("DEL and C1 controls") << QString::fromUtf16(u"\u007F\u0080\u0085\u008C\u009F");
    QTest::newRow("line breaks") << QString::fromUtf16(u"a\r\n[X]\nb=c\r");
    QTest::newRow("NUL") << QString::fromUtf16(u"a") + QChar(u'\0') + QString::fromUtf16(u"b");
    // Lone or swapped surrogates are not valid UTF-16, so each code unit must come back as it was,
    // not as a replacement character; the next rows keep a real U+FFFD apart from such a
    // substitute.
    QTest::newRow("lone high surrogate")
        << QString::fromUtf16(u"a") + QChar(0xD800) + QString::fromUtf16(u"b");
    QTest::newRow("lone low surrogate") << QChar(0xDC00) + QString::fromUtf16(u"b");
    QTest::newRow("swapped pair") << QString(QChar(0xDE00)) + QChar(0xD83D);
    QTest::newRow("noncharacters") << QString::fromUtf16(u"\uFFFE\uFFFF\uFDD0");
    QTest::newRow("replacement character") << QString::fromUtf16(u"\uFFFD");
    QTest::newRow("backslash sequences") << QString::fromUtf16(u"C:\\new\\u0041\\\\r\\");
    QTest::newRow("blanks and equals") << QString::fromUtf16(u"  =a=  ");
}
} // namespace

void TestSettingsFile::iniKeepsEveryCharacter_data()
{
    addAwkwardTexts();
}

void TestSettingsFile::iniKeepsEveryCharacter()
{
    QFETCH(QString, text);
    const QString path = testHome() + "/awkward.ini";
    // Removing the file first keeps sections left by earlier rows from changing the lists compared
    // below.
    QFile::remove(path);
    {
        IniFile ini(path);
        ini.write("S" + text, "k" + text, text);
        // A second key after the awkward one shows that the awkward entry neither swallows nor
        // breaks the next line.
        ini.write("S" + text, "sonraki", "x");
    }
    // A fresh IniFile, opened after the first one has gone out of scope, so every value below is
    // read from disk.
    IniFile ini(path);
    QCOMPARE(ini.sections(), QStringList{"S" + text});
    QCOMPARE(ini.keys("S" + text), QStringList({"k" + text, "sonraki"}));
    QCOMPARE(ini.value("S" + text, "k" + text, "yok"), text);
    QCOMPARE(ini.value("S" + text, "sonraki", "yok"), QStringLiteral("x"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Three newlines: the section line and two entries. Any '\r' in the text must be written in
    // some other form too.
    QCOMPARE(bytes.count('\n'), 3);
    QVERIFY(!bytes.contains('\r'));
}

void TestSettingsFile::escapedSettingKeepsEveryCharacter_data()
{
    addAwkwardTexts();
    // Texts whose shifted form is the leading-';' marker or line breaks, which only matter on the
    // escaped path.
    QTest::newRow("shifts to the marker") << QString::fromUtf16(u"QA\u008C");
    QTest::newRow("shifts to line breaks") << QString::fromUtf16(u"\u001A\u001D");
}

void TestSettingsFile::escapedSettingKeepsEveryCharacter()
{
    QFETCH(QString, text);
    QCOMPARE(vkKodCoz(vkKodla(text)), text);
    // The key also carries the text, so both key and value pass through escaping and the file.
    vkAyarYaz("Anahtar" + text, text, "SunucuAyarlari", true);
    QString value;
    // The value comes back through the last argument.
    vkAyarOku("Anahtar" + text, "yok", "SunucuAyarlari", true, value);
    QCOMPARE(value, text);
}

// Files written before backslashes were doubled: a backslash that starts no sequence reads
// as it stands.
void TestSettingsFile::oldFileBackslashesStay()
{
    const QString path = testHome() + "/old.ini";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[S]\nyol=C:\\Program Files\\Senet\\x\nkisa=\\u12\n");
    file.close();
    IniFile ini(path);
    QCOMPARE(ini.value("S", "yol", QString()), QStringLiteral("C:\\Program Files\\Senet\\x"));
    QCOMPARE(ini.value("S", "kisa", QString()), QStringLiteral("\\u12"));
}

void TestSettingsFile::iniUnwritableRaises()
{
    IniFile ini(testHome() + "/no/such/folder/x.ini");
    // Building an IniFile for a missing folder is allowed; only the write must throw, and any
    // std::exception counts.
    QVERIFY_THROWS_EXCEPTION(std::exception, ini.write("S", "k", "v"));
}

// A full disk in the middle of a write, whether the data waits in the write buffer or goes
// out at once: the file keeps its old content, no temporary file stays beside it and the
// fault is told in Turkish.
void TestSettingsFile::fullDiskKeepsFile_data()
{
    QTest::addColumn<bool>("errorLog"); // HataLog.ini through the log, else Ayarlar.ini
    QTest::addColumn<int>("size");      // of the new value
    // Both sizes are over the 1024-byte limit that fullDiskKeepsFile sets.
    QTest::newRow("settings, buffered") << false << 6000;
    QTest::newRow("settings, at once") << false << 60000;
    QTest::newRow("error log, buffered") << true << 6000;
    QTest::newRow("error log, at once") << true << 60000;
}

void TestSettingsFile::fullDiskKeepsFile()
{
    QFETCH(bool, errorLog);
    QFETCH(int, size);
    const QString name = errorLog ? QStringLiteral("HataLog.ini") : QStringLiteral("Ayarlar.ini");
    const QString folder = errorLog ? vkProgramKlasoru() : vkSetsKlasoru();
    const auto write = [errorLog](const QString &value) {
        if (errorLog) {
            // The log itself never throws (it serves error paths); its file says why.
            vkHataLogYaz(value, QStringLiteral("Deneme"), QStringLiteral("HATA"));
            // vkHataLogYaz does not throw, so this direct write to the same file is the one whose
            // EHata the run catches.
            vkHataLogIni().write(QStringLiteral("HATA"), QStringLiteral("Deneme"), value);
        } else {
            vkAyarYaz(QStringLiteral("Uzun"), value, QStringLiteral("Deneme"), false);
        }
    };
    QFile file(folder + name);
    // The other tests find the file as it was.
    QByteArray original;
    const bool existed = file.open(QIODevice::ReadOnly);
    if (existed)
        original = file.readAll();
    file.close();
    // The guard runs on every exit, including a failed QVERIFY, and puts back the old bytes or
    // removes a file that was not there before.
    const auto restore = qScopeGuard([&] {
        file.close();
        if (!existed)
            file.remove();
        else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(original);
        file.close();
    });
    file.remove();
    // A short first value gives a known file under the limit, so the limit allows the old content
    // but not the new value.
    write(QStringLiteral("önceki değer"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(before.size() < 1024);

    // The run hands back "yazıldı" if the write succeeds, or the fault text if it fails. Only the
    // fault text passes, so a write that got through shows up plainly in the failure.
    const LimitedRun run = runWithFileSizeLimit(1024, [&] {
        try {
            write(QString(size, u'x'));
            return QStringLiteral("yazıldı");
        } catch (const EHata &e) {
            return e.message();
        }
    });
    QVERIFY(run.exited);
    QCOMPARE(run.text, QStringLiteral("\"%1\" dosyasına yazılamadı: Diskte yeterli boş yer "
                                      "yok.\r\nDosyanın önceki hali korundu.")
                           .arg(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // A file left beside this one whose name starts with its name, hidden ones included, would
    // show up in this list.
    QCOMPARE(QDir(folder).entryList({name + QLatin1Char('*')}, QDir::Files | QDir::Hidden),
             QStringList{name});
}

void TestSettingsFile::settingsEscapedAndPlain()
{
    // Two escaped entries and one plain one. Each is read back below with a default other than the
    // stored value, so a default cannot pass for the stored value.
    vkAyarYaz("VeritabaniTuru", "0", "SunucuAyarlari", true);
    vkAyarYaz("KullaniciAdi", "Kaan", "SunucuAyarlari", true);
    vkAyarYaz("WindowsKimligi", "-1", "SunucuAyarlari", false);
    QString value;
    vkAyarOku("VeritabaniTuru", "1", "SunucuAyarlari", true, value);
    QCOMPARE(value, QStringLiteral("0"));
    vkAyarOku("KullaniciAdi", "", "SunucuAyarlari", true, value);
    QCOMPARE(value, QStringLiteral("Kaan"));
    vkAyarOku("WindowsKimligi", "0", "SunucuAyarlari", false, value);
    QCOMPARE(value, QStringLiteral("-1"));

    // The escaped keys are not in the file under their plain names.
    QFile file(vkSetsKlasoru() + "Ayarlar.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith("[SunucuAyarlari]\n"));
    QVERIFY(!text.contains("VeritabaniTuru"));
    QVERIFY(!text.contains("KullaniciAdi"));
    // The marker for a leading ';' appears, as in the escaped "Kaan" of escapeKnownForms, so
    // escaped entries are in the file.
    QVERIFY(text.contains("A1|;"));
    // The plain entry is written as key=value with no blanks and a bare "\n".
    QVERIFY(text.contains("WindowsKimligi=-1\n"));
}

void TestSettingsFile::missingEscapedEntryGivesDefault()
{
    for (const QString &def :
         {QString(), QStringLiteral("0"), QStringLiteral("Kaan"), QStringLiteral("SENET")}) {
        // Setting a value first shows that vkAyarOku replaces it with the default, a null default
        // included.
        QString value = "önceki";
        vkAyarOku("YokBoyleAnahtar", def, "SunucuAyarlari", true, value);
        QCOMPARE(value, def);
    }
}

void TestSettingsFile::folders()
{
    // Every folder routine returns an absolute path ending in '/'.
    const QString home = QDir(testHome()).absolutePath() + "/";
    QCOMPARE(vkProgramKlasoru(), home);
    // Database is not there yet. vkYedekKlasoru creates it but not Backups, and still returns the
    // Backups path.
    QCOMPARE(QFileInfo::exists(home + "Database"), false);
    const QString backups = vkYedekKlasoru();
    QCOMPARE(backups, home + "Database/Backups/");
    QVERIFY(QFileInfo(home + "Database").isDir());
    QVERIFY(!QFileInfo::exists(backups));
    const struct
    {
        QString (*routine)();
        const char *name;
    } rows[] = {{vkRaporKlasoru, "Reports"},
                {vkTakasKlasoru, "_Takas"},
                {vkSetsKlasoru, "Sets"},
                {vkDatabaseKlasoru, "Database"},
                {vkDownloadKlasoru, "Download"}};
    // Each routine returns home plus its folder name and a '/', and creates the folder.
    for (const auto &row : rows) {
        QCOMPARE(row.routine(), home + row.name + "/");
        QVERIFY(QFileInfo(home + row.name).isDir());
    }
    // Every missing level is created, and a '/' is added to the path given.
    QCOMPARE(vkKlasorOlustur(home + "a/b/c"), home + "a/b/c/");
    QVERIFY(QFileInfo(home + "a/b/c").isDir());
    // What the program creates is its user's alone: the folders hold customer data.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // None of the created folders, nested levels included, gives any right to the group or to
    // others.
    for (const char *folder : {"Database", "_Takas", "Sets", "a", "a/b", "a/b/c"})
        QVERIFY2((QFile::permissions(home + folder) & others) == QFileDevice::Permissions(),
                 folder);
    // A folder that was there keeps what it has.
    QVERIFY(QFile::setPermissions(home + "a/b", QFile::permissions(home + "a/b") |
                                                    QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    vkKlasorOlustur(home + "a/b");
    QVERIFY(QFile::permissions(home + "a/b") & QFileDevice::ReadOther);
}

// Sign-in writes the same values again and again: a value the file holds already is not
// written, so a full disk (here a file size limit below the file's size) does not fail it.
// A changed value does, and says so as a fault the user can act on.
void TestSettingsFile::unchangedValueIsNotWritten()
{
    QFile file(vkSetsKlasoru() + "Ayarlar.ini");
    file.remove();
    // Removing the file at the end means later tests start without it.
    const auto restore = qScopeGuard([&] { file.remove(); });
    vkAyarYaz("VeriTabaniAdi", "Dükkan", "SunucuAyarlari", true);
    vkAyarYaz("WindowsKimligi", "-1", "SunucuAyarlari", false);
    // The 4000-character filler pushes the file over 2048 bytes, so the limit below is smaller
    // than the file.
    vkAyarYaz("Dolgu", QString(4000, u'x'), "Deneme", false);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(before.size() > 2048);
    const LimitedRun run = runWithFileSizeLimit(2048, [&] {
        // out grows step by step, so the returned text shows how far the run got before a fault.
        QString out;
        try {
            vkAyarYaz("VeriTabaniAdi", "Dükkan", "SunucuAyarlari", true);
            // Key and section differ only in case, and the value is unchanged, so this must not
            // write either.
            vkAyarYaz("windowskimligi", "-1", "sunucuayarlari", false);
            out = QStringLiteral("aynı değerler yazılmadı; ");
            // A changed value must be written and so hits the limit; it is expected to throw
            // EBeklenenHata.
            vkAyarYaz("WindowsKimligi", "0", "SunucuAyarlari", false);
            out += QStringLiteral("değişen değer yazıldı");
        } catch (const EBeklenenHata &e) {
            out += QStringLiteral("beklenen hata: ") + e.message();
        } catch (const std::exception &e) {
            out += QStringLiteral("başka hata: ") + QString::fromUtf8(e.what());
        }
        return out;
    });
    QVERIFY(run.exited);
    QCOMPARE(run.text, QStringLiteral("aynı değerler yazılmadı; beklenen hata: \"Ayarlar.ini\" "
                                      "dosyasına yazılamadı: Diskte yeterli boş yer yok.\r\n"
                                      "Dosyanın önceki hali korundu."));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failed write of the changed value left the file byte for byte as before.
    QCOMPARE(file.readAll(), before);
}

void TestSettingsFile::writeFaultInTurkish_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("noSpace");
    QTest::addColumn<QString>("shown");
    // The noSpace flag alone picks the no-space text, whatever the system's words say.
    QTest::newRow("no room") << "File too large" << true << "Diskte yeterli boş yer yok.";
    // With the flag off, the system's own text for a full disk is recognised and gives the same
    // Turkish line.
    QTest::newRow("full disk") << qt_error_string(ENOSPC) << false << "Diskte yeterli boş yer yok.";
    QTest::newRow("no permission")
        << qt_error_string(EACCES) << false << "Bu dosyaya ya da klasörüne yazma izniniz yok.";
    QTest::newRow("read-only disk")
        << qt_error_string(EROFS) << false << "Disk yalnızca okunabilir; üzerine yazılamıyor.";
    QTest::newRow("folder in the way")
        << qt_error_string(EISDIR) << false << "Bu adda bir klasör var.";
    // Text that matches no known fault is shown as the system gave it.
    QTest::newRow("other words") << "Input/output error (5)" << false << "Input/output error (5)";
}

// The faults a user can mend reach the user in Turkish, whatever the system's language.
void TestSettingsFile::writeFaultInTurkish()
{
    QFETCH(QString, system);
    QFETCH(bool, noSpace);
    QFETCH(QString, shown);
    // vkDosyaYazmaNedeni turns the system's fault text and the no-space flag into the text the
    // user sees.
    QCOMPARE(vkDosyaYazmaNedeni(system, noSpace), shown);
}

SENET_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
