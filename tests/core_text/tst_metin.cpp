// Turkish text rules: case, folding, captions, punctuation, word lists, joining and the
// search compare of grids and lookups.

#include "vkMetin.h"

#include <QtTest>

// Each slot pairs with a _data slot that adds rows; the slot fetches one row at a time and
// compares a single vk function's result with the row's expected column.
class TestMetin : public QObject
{
    Q_OBJECT
private slots:
    void caseMapping_data();
    void caseMapping();
    void lowerOneCharacter_data();
    void lowerOneCharacter();
    void folding_data();
    void folding();
    void captionWords_data();
    void captionWords();
    void columnCaption_data();
    void columnCaption();
    void punctuation_data();
    void punctuation();
    void wordList_data();
    void wordList();
    void columnCategory_data();
    void columnCategory();
    void join_data();
    void join();
    void dottedI_data();
    void dottedI();
    void searchCompare_data();
    void searchCompare();
};

// Rows show the Turkish pairing i with İ and ı with I, the five other Turkish letters mapping both
// ways, and other accented letters such as â, é, ß, Â and É left unchanged in both directions.
void TestMetin::caseMapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("dotted and dotless i")
        << QStringLiteral("istanbul ılık") << QStringLiteral("İSTANBUL ILIK")
        << QStringLiteral("istanbul ılık");
    QTest::newRow("capital I forms") << QStringLiteral("IŞIK İzmir") << QStringLiteral("IŞIK İZMİR")
                                     << QStringLiteral("ışık izmir");
    QTest::newRow("turkish letters")
        << QStringLiteral("çğöşü ÇĞÖŞÜ") << QStringLiteral("ÇĞÖŞÜ ÇĞÖŞÜ")
        << QStringLiteral("çğöşü çğöşü");
    QTest::newRow("other accents unchanged")
        << QStringLiteral("âéß ÂÉ") << QStringLiteral("âéß ÂÉ") << QStringLiteral("âéß ÂÉ");
    // The marks sit next to the ASCII letter ranges (@ before A, [ after Z, ` before a, { after
    // z), so an off-by-one in a range test would change them.
    QTest::newRow("digits and punctuation")
        << QStringLiteral("a1-B2_z.Z@[`{") << QStringLiteral("A1-B2_Z.Z@[`{")
        << QStringLiteral("a1-b2_z.z@[`{");
    // A null QString both in and out; it also sends a zero length through the buffer form below.
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("already upper") << QStringLiteral("ANKARA 06") << QStringLiteral("ANKARA 06")
                                   << QStringLiteral("ankara 06");
}

void TestMetin::caseMapping()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(vkBuyukHarf(text), upper);
    QCOMPARE(vkKucukHarf(text), lower);

    // The raw-buffer form used by the SQL function gives the same text.
    std::u16string out(size_t(text.size()), u'\0');
    // The output is expected to have the input's length, so out is sized to text.size() before the
    // call; the cast works because QChar and char16_t are both single UTF-16 units.
    vkBuyukHarf(reinterpret_cast<const char16_t *>(text.constData()), text.size(), out.data());
    QCOMPARE(QString::fromStdU16String(out), upper);
}

void TestMetin::lowerOneCharacter_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QChar>("expected");
    QTest::newRow("A") << QChar(u'A') << QChar(u'a');
    QTest::newRow("Z") << QChar(u'Z') << QChar(u'z');
    QTest::newRow("ASCII I is plain i here") << QChar(u'I') << QChar(u'i');
    QTest::newRow("dotted capital unchanged") << QChar(u'İ') << QChar(u'İ');
    QTest::newRow("Ç unchanged") << QChar(u'Ç') << QChar(u'Ç');
    QTest::newRow("small unchanged") << QChar(u'a') << QChar(u'a');
    QTest::newRow("@ before A") << QChar(u'@') << QChar(u'@');
    QTest::newRow("[ after Z") << QChar(u'[') << QChar(u'[');
}

void TestMetin::lowerOneCharacter()
{
    QFETCH(QChar, c);
    QFETCH(QChar, expected);
    QCOMPARE(vkKucukHarfKarakter(c), expected);
}

void TestMetin::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("removeSpaces");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name, blanks removed")
        << QStringLiteral("Şükrü Öğüt") << true << QStringLiteral("SukruOgut");
    QTest::newRow("name, blanks kept")
        << QStringLiteral("Şükrü Öğüt") << false << QStringLiteral("Sukru Ogut");
    QTest::newRow("all twelve") << QStringLiteral("ÇçĞğİıÖöŞşÜü") << false
                                << QStringLiteral("CcGgIiOoSsUu");
    QTest::newRow("other accents stay")
        << QStringLiteral("âÂéß") << false << QStringLiteral("âÂéß");
    QTest::newRow("only U+0020 removed")
        << QStringLiteral("a\tb c\u00A0d") << true << QStringLiteral("a\tbc\u00A0d");
}

void TestMetin::folding()
{
    QFETCH(QString, text);
    QFETCH(bool, removeSpaces);
    QFETCH(QString, expected);
    QCOMPARE(vkTurkceKarakterTemizle(text, removeSpaces), expected);
}

// vkTurkceBaslik respells ASCII-spelt words in Turkish and is case-sensitive. The Borcu and Harici
// rows show that when the longer word is present, a standalone Borc or Haric in the same text is
// left as it is.
void TestMetin::captionWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Borcu keeps every Borc")
        << QStringLiteral("Borcu Borc") << QStringLiteral("Borcu Borc");
    QTest::newRow("Borc alone") << QStringLiteral("Borc Tutari") << QStringLiteral("Borç Tutarı");
    QTest::newRow("Haric") << QStringLiteral("Haric Tutari") << QStringLiteral("Hariç Tutarı");
    QTest::newRow("Harici keeps every Haric")
        << QStringLiteral("Harici Haric") << QStringLiteral("Harici Haric");
    // 1KM is rewritten into a bracketed form with a blank before Km.
    QTest::newRow("1KM") << QStringLiteral("Mesafe 1KM") << QStringLiteral("Mesafe (1 Km)");
    QTest::newRow("several words")
        << QStringLiteral("Kisi Sayisi Islem Turu Unvani Alacagi Aciklama Sektor")
        << QStringLiteral("Kişi Sayısı İşlem Türü Ünvanı Alacağı Açıklama Sektör");
    QTest::newRow("more words") << QStringLiteral("Kayit Satir Donem Satis Alis Fiyati Odendi")
                                << QStringLiteral("Kayıt Satır Dönem Satış Alış Fiyatı Ödendi");
    QTest::newRow("Adi and Soyadi") << QStringLiteral("Adi Soyadi") << QStringLiteral("Adı Soyadı");
    QTest::newRow("case-sensitive") << QStringLiteral("borc adi") << QStringLiteral("borc adi");
}

void TestMetin::captionWords()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(vkTurkceBaslik(text), expected);
}

// Rows show vkAlanBasligi putting a blank before each character after the first that is not a
// small letter (a capital, digit, blank or underscore), respelling words, and showing an
// underscore as a slash between blanks. Example: in "Cari as Ad" each of the two blanks and the A
// gets a blank before it, giving two blanks then three. A qualified name ending in ID gives just
// ID, and a capital As gives only the alias, which still gets the blank rule.
void TestMetin::columnCaption_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("KayitTarihi") << QStringLiteral("KayitTarihi") << QStringLiteral("Kayıt Tarihi");
    QTest::newRow("CepTelefonu1") << QStringLiteral("CepTelefonu1")
                                  << QStringLiteral("Cep Telefonu 1");
    QTest::newRow("IslemTuru") << QStringLiteral("IslemTuru") << QStringLiteral("İşlem Türü");
    QTest::newRow("KefilAdiSoyadi")
        << QStringLiteral("KefilAdiSoyadi") << QStringLiteral("Kefil Adı Soyadı");
    QTest::newRow("Aciklama1") << QStringLiteral("Aciklama1") << QStringLiteral("Açıklama 1");
    QTest::newRow("underscore") << QStringLiteral("Borc_Alacak") << QStringLiteral("Borç / Alacak");
    QTest::newRow("Odendi") << QStringLiteral("Odendi") << QStringLiteral("Ödendi");
    // Both ID rows are table-qualified; without a table, as in the KefilID row below, ID is split
    // into I D like any other capitals.
    QTest::newRow("table ID") << QStringLiteral("tblOdeme.ID") << QStringLiteral("ID");
    QTest::newRow("table key ID") << QStringLiteral("tblCari.KefilID") << QStringLiteral("ID");
    QTest::newRow("alias") << QStringLiteral("tblOdeme.Borc As Tutar") << QStringLiteral("Tutar");
    QTest::newRow("EMail") << QStringLiteral("EMail") << QStringLiteral("E Mail");
    QTest::newRow("lower-case as is not an alias")
        << QStringLiteral("Cari as Ad") << QStringLiteral("Cari  as   Ad");
    // In the alias the blank before Adı gains one and the A adds another, leaving three blanks.
    QTest::newRow("blank in alias")
        << QStringLiteral("tblCari.Adi As Müşteri Adı") << QStringLiteral("Müşteri   Adı");
    QTest::newRow("ID without tbl") << QStringLiteral("KefilID") << QStringLiteral("Kefil I D");
    QTest::newRow("dotted small i is a small letter")
        << QStringLiteral("İlçeAdı") << QStringLiteral("İlçe Adı");
    QTest::newRow("empty") << QString() << QString();
}

void TestMetin::columnCaption()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(vkAlanBasligi(expression), expected);
}

// vkIsaretleriTemizle drops the 31 marks listed below and turns a CR LF pair into one blank, while
// a lone CR or LF stays. Marks go before pairs are looked for, so in CR, dot, LF the dot is
// removed and the pair it leaves becomes a blank. With removeSpaces that blank is removed too, so
// "a-b.c" then CR LF then "d" gives "abcd".
void TestMetin::punctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("removeSpaces");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CR LF to blank")
        << QStringLiteral("a-b.c\r\nd") << false << QStringLiteral("abc d");
    QTest::newRow("CR LF blank removed")
        << QStringLiteral("a-b.c\r\nd") << true << QStringLiteral("abcd");
    QTest::newRow("all 31 marks") << QStringLiteral(",;`.:~><|/\\*-_+\"!'^#$%&{}()[]=?x") << false
                                  << QStringLiteral("x");
    QTest::newRow("single CR and LF stay")
        << QStringLiteral("a\rb\nc") << false << QStringLiteral("a\rb\nc");
    QTest::newRow("pair made by a removed mark")
        << QStringLiteral("a\r.\nb") << false << QStringLiteral("a b");
    QTest::newRow("version") << QStringLiteral("1.02.15") << false << QStringLiteral("10215");
    // @ is not among the marks, and letters of any script are kept.
    QTest::newRow("letters and @ kept")
        << QStringLiteral("Şük@rü Ö") << false << QStringLiteral("Şük@rü Ö");
}

void TestMetin::punctuation()
{
    QFETCH(QString, text);
    QFETCH(bool, removeSpaces);
    QFETCH(QString, expected);
    QCOMPARE(vkIsaretleriTemizle(text, removeSpaces), expected);
}

// vkListedeVar tells whether text equals a word of the list or, with substring, contains one; the
// match is case-sensitive.
void TestMetin::wordList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("substring");
    QTest::addColumn<bool>("expected");
    const QStringList borc{QStringLiteral("Borc")};
    QTest::newRow("inside, substring") << QStringLiteral("KalanBorc") << borc << true << true;
    QTest::newRow("inside, whole only") << QStringLiteral("KalanBorc") << borc << false << false;
    QTest::newRow("equal") << QStringLiteral("Borc") << borc << false << true;
    QTest::newRow("case-sensitive") << QStringLiteral("KalanBORC") << borc << true << false;
    QTest::newRow("empty text, empty word") << QString() << QStringList{QString()} << false << true;
    QTest::newRow("empty text, empty word, substring")
        << QString() << QStringList{QString()} << true << true;
    // An empty word matches only an empty text, even in substring mode, unlike QString::contains,
    // which finds an empty string in any text.
    QTest::newRow("empty word never inside a text")
        << QStringLiteral("abc") << QStringList{QString()} << true << false;
    // An empty list matches nothing, not even an empty text.
    QTest::newRow("empty list") << QStringLiteral("abc") << QStringList() << true << false;
    QTest::newRow("empty text, empty list") << QString() << QStringList() << false << false;
    QTest::newRow("later word") << QStringLiteral("Kdv")
                                << QStringList{QStringLiteral("Oran"), QStringLiteral("Kdv")}
                                << false << true;
}

void TestMetin::wordList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(bool, substring);
    QFETCH(bool, expected);
    QCOMPARE(vkListedeVar(text, words, substring), expected);
}

// vkSayisalAlanMi and vkAlanTuru are checked on the same name but are independent: Vergi is not
// numeric yet gets 0, while Kalan, Kdv and Maliyet are numeric yet get 3. Per the row names,
// BorcOrani gets 2 because the percent check comes first, and AdetFiyati gets 0 because money is
// checked before quantity (1).
void TestMetin::columnCategory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<int>("category");
    QTest::newRow("percent first") << QStringLiteral("BorcOrani") << true << 2;
    QTest::newRow("Derece") << QStringLiteral("Derece") << true << 2;
    QTest::newRow("KdvTutari") << QStringLiteral("KdvTutari") << true << 0;
    QTest::newRow("GenelToplam") << QStringLiteral("GenelToplam") << true << 0;
    QTest::newRow("Bakiye") << QStringLiteral("Bakiye") << true << 0;
    QTest::newRow("money before quantity") << QStringLiteral("AdetFiyati") << true << 0;
    QTest::newRow("Maas") << QStringLiteral("MaasTutari") << true << 0;
    QTest::newRow("Kalan numeric, other") << QStringLiteral("Kalan") << true << 3;
    QTest::newRow("Kdv numeric, other") << QStringLiteral("Kdv") << true << 3;
    QTest::newRow("Maliyet numeric, other") << QStringLiteral("Maliyet") << true << 3;
    QTest::newRow("Vergi money, not numeric") << QStringLiteral("Vergi") << false << 0;
    QTest::newRow("Miktar") << QStringLiteral("Miktar") << true << 1;
    QTest::newRow("Adet") << QStringLiteral("SatisAdet") << true << 1;
    QTest::newRow("Carpan") << QStringLiteral("Carpan") << true << 4;
    // Names matching no rule, including the empty name and the lower-case fiyat, are not numeric
    // and get 3.
    QTest::newRow("text column") << QStringLiteral("Adi") << false << 3;
    QTest::newRow("case-sensitive") << QStringLiteral("fiyat") << false << 3;
    QTest::newRow("empty") << QString() << false << 3;
}

void TestMetin::columnCategory()
{
    QFETCH(QString, name);
    QFETCH(bool, numeric);
    QFETCH(int, category);
    QCOMPARE(vkSayisalAlanMi(name), numeric);
    QCOMPARE(vkAlanTuru(name), category);
}

// vkBirlestir adds the separator before an item only once the result is non-empty. Trace for {"",
// "a", "b"}: the empty item leaves "", a gives "a", b gives "a,b"; for {"a", "", "b"} the empty
// item still adds a separator, giving "a,,b".
void TestMetin::join_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leading empty leaves no separator")
        << QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral(",")
        << QStringLiteral("a,b");
    QTest::newRow("empty in the middle")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")} << QStringLiteral(",")
        << QStringLiteral("a,,b");
    QTest::newRow("empty at the end")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()} << QStringLiteral(",")
        << QStringLiteral("a,b,");
    QTest::newRow("all empty") << QStringList{QString(), QString()} << QStringLiteral(",")
                               << QString();
    QTest::newRow("none") << QStringList() << QStringLiteral(",") << QString();
    QTest::newRow("one") << QStringList{QStringLiteral("CariID")} << QStringLiteral(",")
                         << QStringLiteral("CariID");
    QTest::newRow("long separator") << QStringList{QStringLiteral("Adi"), QStringLiteral("Soyadi")}
                                    << QStringLiteral(", ") << QStringLiteral("Adi, Soyadi");
}

void TestMetin::join()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(vkBirlestir(texts, separator), expected);
}

void TestMetin::dottedI_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both forms") << QStringLiteral("ıi") << QStringLiteral("Iİ");
    QTest::newRow("words") << QStringLiteral("istanbul ılık") << QStringLiteral("İstanbul IlIk");
    QTest::newRow("capitals stay") << QStringLiteral("IİĞ") << QStringLiteral("IİĞ");
}

void TestMetin::dottedI()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(vkTurkceIDuzelt(text), expected);
}

// vkAramaMetniKarsilastir compares without case under the Turkish pairing. With partial the
// pattern must be a prefix of the text, not found anywhere in it; without partial the two must
// match in full. An empty pattern matches only an empty text.
void TestMetin::searchCompare_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<bool>("expected");
    QTest::newRow("İzmir / iz") << QStringLiteral("İzmir") << QStringLiteral("iz") << true << true;
    QTest::newRow("Izmir / iz") << QStringLiteral("Izmir") << QStringLiteral("iz") << true << false;
    QTest::newRow("Izmir / ız") << QStringLiteral("Izmir") << QStringLiteral("ız") << true << true;
    QTest::newRow("empty pattern") << QStringLiteral("İzmir") << QString() << true << false;
    QTest::newRow("both empty, partial") << QString() << QString() << true << true;
    QTest::newRow("both empty, whole") << QString() << QString() << false << true;
    QTest::newRow("whole needs all")
        << QStringLiteral("Ankara") << QStringLiteral("Ank") << false << false;
    QTest::newRow("prefix") << QStringLiteral("Ankara") << QStringLiteral("ank") << true << true;
    QTest::newRow("not inside") << QStringLiteral("Ankara") << QStringLiteral("kara") << true
                                << false;
    QTest::newRow("text shorter") << QStringLiteral("An") << QStringLiteral("Ank") << true << false;
    QTest::newRow("işlem / İŞLEM")
        << QStringLiteral("işlem") << QStringLiteral("İŞLEM") << false << true;
    QTest::newRow("işlem / İşlem")
        << QStringLiteral("işlem") << QStringLiteral("İşlem") << false << true;
    // Only case is folded, not the Turkish letters themselves, so ş never matches S.
    QTest::newRow("işlem / ISLEM")
        << QStringLiteral("işlem") << QStringLiteral("ISLEM") << false << false;
    QTest::newRow("ılık / ILIK") << QStringLiteral("ılık") << QStringLiteral("ILIK") << false
                                 << true;
    QTest::newRow("İstanbul / istanbul")
        << QStringLiteral("İstanbul") << QStringLiteral("istanbul") << false << true;
    QTest::newRow("Istanbul / istanbul")
        << QStringLiteral("Istanbul") << QStringLiteral("istanbul") << false << false;
    QTest::newRow("other Turkish letters")
        << QStringLiteral("Çiğdem Ürün") << QStringLiteral("çİĞDEM ü") << true << true;
    // é and É match here although vkBuyukHarf and vkKucukHarf leave both unchanged, so the compare
    // is not a plain mapping of both sides through those functions.
    QTest::newRow("other accents") << QStringLiteral("éa") << QStringLiteral("ÉA") << false << true;
}

void TestMetin::searchCompare()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, partial);
    QFETCH(bool, expected);
    QCOMPARE(vkAramaMetniKarsilastir(text, pattern, partial), expected);
}

// QTEST_APPLESS_MAIN runs without a QApplication, which these string-only tests do not need.
QTEST_APPLESS_MAIN(TestMetin)
#include "tst_metin.moc"
