#pragma once
// Turkish text rules shared by the whole program: upper and lower case with the dotted and
// dotless I, folding to ASCII, captions from column names, punctuation, word lists and the
// search compare of grids and lookups. All pure functions on UTF-16 code units; SQL's
// vk_upper() and the grids call the same code.

#include <QChar>
#include <QString>
#include <QStringList>

// One code unit in Turkish upper case: "i"->"İ", "ı"->"I", ç ğ ö ş ü and ASCII a-z.
// Every other character comes back unchanged.
inline QChar vkBuyukHarfKarakter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u == u'i')
            return QChar(u'\u0130');
        if (u >= u'a' && u <= u'z')
            return QChar(char16_t(u - 0x20));
        return c;
    }
    switch (u) {
    case u'\u0131':
        return QChar(u'I');
    case u'\u00E7':
        return QChar(u'\u00C7');
    case u'\u011F':
        return QChar(u'\u011E');
    case u'\u00F6':
        return QChar(u'\u00D6');
    case u'\u015F':
        return QChar(u'\u015E');
    case u'\u00FC':
        return QChar(u'\u00DC');
    default:
        return c;
    }
}

QString vkBuyukHarf(const QString &text);
// Upper case of a raw UTF-16 buffer into out (same length); for the SQL function.
void vkBuyukHarf(const char16_t *text, qsizetype length, char16_t *out);
QString vkKucukHarf(const QString &text);
// Lower case of one ASCII capital; any other character unchanged.
QChar vkKucukHarfKarakter(QChar c);

// Folds the twelve Turkish letters to ASCII (capitals stay capitals); removeSpaces drops
// every U+0020 blank as well.
QString vkTurkceKarakterTemizle(const QString &text, bool removeSpaces);
// Puts the Turkish letters back into the words of a column caption ("Adi" -> "Adı").
QString vkTurkceBaslik(const QString &text);
// Readable caption of a column expression: 'KayitTarihi' -> 'Kayıt Tarihi',
// 'tblOdeme.Borc As Tutar' -> 'Tutar', 'tblCari.ID' -> 'ID'.
QString vkAlanBasligi(const QString &expression);
// Removes punctuation, turns each CR LF into one blank; removeSpaces drops every blank.
QString vkIsaretleriTemizle(const QString &text, bool removeSpaces);

// True when text equals a word of the list or, with substring, contains one.
// An empty word matches only an empty text.
bool vkListedeVar(const QString &text, const QStringList &words, bool substring);
// True when a column name says the column holds a number (price, amount, rate...).
bool vkSayisalAlanMi(const QString &name);
// Display category of a numeric column name.
enum vkAlanTuruDegeri
{
    vkAlanPara = 0,
    vkAlanMiktar = 1,
    vkAlanOran = 2,
    vkAlanDiger = 3,
    vkAlanCarpan = 4
};
int vkAlanTuru(const QString &name);

// Joins texts; leading empty texts leave no separator ('', 'a', 'b' -> 'a,b').
QString vkBirlestir(const QStringList &texts, const QString &separator);
// Every "i" to "İ", then every "ı" to "I".
QString vkTurkceIDuzelt(const QString &text);
// The search compare of grids and lookups: "i" matches "İ", "ı" matches "I", other letters
// case-insensitively; partial is a prefix match.
bool vkAramaMetniKarsilastir(const QString &text, const QString &pattern, bool partial);
