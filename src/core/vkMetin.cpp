#include "vkMetin.h"

#include <array>
#include <utility>

void vkBuyukHarf(const char16_t *text, qsizetype length, char16_t *out)
{
    for (qsizetype i = 0; i < length; ++i)
        out[i] = vkBuyukHarfKarakter(QChar(text[i])).unicode();
}

QString vkBuyukHarf(const QString &text)
{
    // Copy only from the first character that changes: most texts in SQL are upper already.
    const qsizetype n = text.size();
    const QChar *in = text.constData();
    qsizetype first = 0;
    while (first < n && vkBuyukHarfKarakter(in[first]) == in[first])
        ++first;
    if (first == n)
        return text;
    QString result(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    const char16_t *src = reinterpret_cast<const char16_t *>(in);
    std::copy(src, src + first, out);
    vkBuyukHarf(src + first, n - first, out + first);
    return result;
}

QChar vkKucukHarfKarakter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 0x20)) : c;
}

QString vkKucukHarf(const QString &text)
{
    QString result(text);
    for (QChar &c : result) {
        switch (c.unicode()) {
        case u'I':
            c = QChar(u'\u0131');
            break;
        case u'\u0130':
            c = QChar(u'i');
            break;
        case u'\u00C7':
            c = QChar(u'\u00E7');
            break;
        case u'\u011E':
            c = QChar(u'\u011F');
            break;
        case u'\u00D6':
            c = QChar(u'\u00F6');
            break;
        case u'\u015E':
            c = QChar(u'\u015F');
            break;
        case u'\u00DC':
            c = QChar(u'\u00FC');
            break;
        default:
            c = vkKucukHarfKarakter(c);
            break;
        }
    }
    return result;
}

QString vkTurkceKarakterTemizle(const QString &text, bool removeSpaces)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\u00C7':
            c = QChar(u'C');
            break;
        case u'\u00E7':
            c = QChar(u'c');
            break;
        case u'\u011E':
            c = QChar(u'G');
            break;
        case u'\u011F':
            c = QChar(u'g');
            break;
        case u'\u0130':
            c = QChar(u'I');
            break;
        case u'\u0131':
            c = QChar(u'i');
            break;
        case u'\u00D6':
            c = QChar(u'O');
            break;
        case u'\u00F6':
            c = QChar(u'o');
            break;
        case u'\u015E':
            c = QChar(u'S');
            break;
        case u'\u015F':
            c = QChar(u's');
            break;
        case u'\u00DC':
            c = QChar(u'U');
            break;
        case u'\u00FC':
            c = QChar(u'u');
            break;
        case u' ':
            if (removeSpaces)
                continue;
            break;
        default:
            break;
        }
        result.append(c);
    }
    return result;
}

QString vkTurkceBaslik(const QString &text)
{
    struct Word
    {
        const char16_t *from;
        const char16_t *to;
        const char16_t *unless; // skip the row when the text holds this word
    };
    static constexpr std::array<Word, 21> words{{
        {u"Kisi", u"Kişi", nullptr},       {u"Sayisi", u"Sayısı", nullptr},
        {u"Islem", u"İşlem", nullptr},     {u"Turu", u"Türü", nullptr},
        {u"Adi", u"Adı", nullptr},         {u"Soyadi", u"Soyadı", nullptr},
        {u"Unvani", u"Ünvanı", nullptr},   {u"Borc", u"Borç", u"Borcu"},
        {u"Alacagi", u"Alacağı", nullptr}, {u"Aciklama", u"Açıklama", nullptr},
        {u"Sektor", u"Sektör", nullptr},   {u"Kayit", u"Kayıt", nullptr},
        {u"Satir", u"Satır", nullptr},     {u"Donem", u"Dönem", nullptr},
        {u"Haric", u"Hariç", u"Harici"},   {u"Tutari", u"Tutarı", nullptr},
        {u"1KM", u"(1 Km)", nullptr},      {u"Satis", u"Satış", nullptr},
        {u"Alis", u"Alış", nullptr},       {u"Fiyati", u"Fiyatı", nullptr},
        {u"Odendi", u"Ödendi", nullptr},
    }};
    QString result(text);
    for (const Word &w : words) {
        if (w.unless && result.contains(QStringView(w.unless)))
            continue;
        result.replace(QString::fromUtf16(w.from), QString::fromUtf16(w.to));
    }
    return result;
}

QString vkAlanBasligi(const QString &expression)
{
    if (expression.startsWith(u"tbl") && expression.contains(u"ID"))
        return QStringLiteral("ID");
    QString text = expression;
    const qsizetype as = text.indexOf(u"As ");
    if (as >= 0)
        text = text.mid(as + 3);
    QString caption;
    caption.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 || vkBuyukHarfKarakter(c) != c)
            caption.append(c);
        else if (c == u'_')
            caption.append(u" /");
        else
            caption.append(u' ').append(c);
    }
    return vkTurkceBaslik(caption);
}

QString vkIsaretleriTemizle(const QString &text, bool removeSpaces)
{
    static const QString marks = QStringLiteral(",;`.:~><|/\\*-_+\"!'^#$%&{}()[]=?");
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!marks.contains(c))
            result.append(c);
    }
    result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (removeSpaces)
        result.remove(u' ');
    return result;
}

bool vkListedeVar(const QString &text, const QStringList &words, bool substring)
{
    for (const QString &word : words) {
        if (text == word)
            return true;
        if (substring && !word.isEmpty() && text.contains(word))
            return true;
    }
    return false;
}

bool vkSayisalAlanMi(const QString &name)
{
    static const QStringList words{
        QStringLiteral("Fiyat"),  QStringLiteral("Tutar"),  QStringLiteral("GenelToplam"),
        QStringLiteral("Borc"),   QStringLiteral("Alacak"), QStringLiteral("Bakiye"),
        QStringLiteral("Kalan"),  QStringLiteral("Kdv"),    QStringLiteral("Maliyet"),
        QStringLiteral("Maas"),   QStringLiteral("Oran"),   QStringLiteral("Derece"),
        QStringLiteral("Miktar"), QStringLiteral("Adet"),   QStringLiteral("Carpan")};
    return vkListedeVar(name, words, true);
}

int vkAlanTuru(const QString &name)
{
    static const std::array<std::pair<int, QStringList>, 4> categories{{
        {vkAlanOran, {QStringLiteral("Oran"), QStringLiteral("Derece")}},
        {vkAlanPara,
         {QStringLiteral("Fiyat"), QStringLiteral("Tutar"), QStringLiteral("GenelToplam"),
          QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye"),
          QStringLiteral("Vergi"), QStringLiteral("Maas")}},
        {vkAlanMiktar, {QStringLiteral("Miktar"), QStringLiteral("Adet")}},
        {vkAlanCarpan, {QStringLiteral("Carpan")}},
    }};
    for (const auto &[category, words] : categories) {
        if (vkListedeVar(name, words, true))
            return category;
    }
    return vkAlanDiger;
}

QString vkBirlestir(const QStringList &texts, const QString &separator)
{
    QString result;
    for (const QString &text : texts) {
        if (result.isEmpty())
            result = text;
        else
            result += separator + text;
    }
    return result;
}

QString vkTurkceIDuzelt(const QString &text)
{
    QString result(text);
    result.replace(u'i', QChar(u'\u0130'));
    result.replace(QChar(u'\u0131'), u'I');
    return result;
}

bool vkAramaMetniKarsilastir(const QString &text, const QString &pattern, bool partial)
{
    // QString::toUpper() is Unicode's locale-free mapping; the I forms are settled first.
    const QString a = vkTurkceIDuzelt(text).toUpper();
    const QString b = vkTurkceIDuzelt(pattern).toUpper();
    if (b.isEmpty())
        return a.isEmpty();
    if (!partial)
        return a == b;
    return a.startsWith(b);
}
