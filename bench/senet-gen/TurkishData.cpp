#include "TurkishData.h"

#include "vkMetin.h"

namespace {

const char *const firstNames[] = {
    "Ahmet",  "Mehmet", "Mustafa", "Ali",     "Hüseyin", "Hasan",    "İbrahim",  "İsmail", "Osman",
    "Yusuf",  "Murat",  "Ömer",    "Ramazan", "Halil",   "Süleyman", "Abdullah", "Mahmut", "Recep",
    "Salih",  "Fatih",  "Kadir",   "Emre",    "Hakan",   "Serkan",   "Burak",    "Gökhan", "Uğur",
    "Çağrı",  "Onur",   "Erkan",   "Fatma",   "Ayşe",    "Emine",    "Hatice",   "Zeynep", "Elif",
    "Meryem", "Şerife", "Zehra",   "Sultan",  "Hanife",  "Merve",    "Havva",    "Zeliha", "Esra",
    "Fadime", "Özlem",  "Hacer",   "Melek",   "Yasemin", "Gülşen",   "Çiğdem",   "Işıl",   "Ilgın",
    "Büşra",  "Derya",  "Gülay",   "Şule",
};
const char *const surnames[] = {
    "Yılmaz",  "Kaya",   "Demir",  "Çelik", "Şahin",   "Yıldız", "Yıldırım", "Öztürk", "Aydın",
    "Özdemir", "Arslan", "Doğan",  "Kılıç", "Aslan",   "Çetin",  "Kara",     "Koç",    "Kurt",
    "Özkan",   "Şimşek", "Polat",  "Özcan", "Korkmaz", "Çakır",  "Erdoğan",  "Yavuz",  "Can",
    "Acar",    "Şen",    "Aktaş",  "Güler", "Yalçın",  "Güneş",  "Bozkurt",  "Bulut",  "Keskin",
    "Ünal",    "Turan",  "Gül",    "Özer",  "Işık",    "Kaplan", "Avcı",     "Sarı",   "Tekin",
    "Taş",     "Köse",   "Yüksel", "Ateş",  "Aksoy",
};
const char *const professions[] = {
    "Memur",
    "Öğretmen",
    "Esnaf",
    "Emekli",
    "İşçi",
    "Çiftçi",
    "Şoför",
    "Hemşire",
    "Muhasebeci",
    "Mühendis",
    "Terzi",
    "Berber",
    "Aşçı",
    "Ev Hanımı",
    "Polis",
    "Tekniker",
    "Satış Temsilcisi",
    "Güvenlik Görevlisi",
    "Elektrikçi",
    "Boyacı",
};
const char *const cities[] = {
    "İstanbul/Kadıköy",  "İstanbul/Üsküdar",   "İstanbul/Bağcılar",  "Ankara/Çankaya",
    "Ankara/Keçiören",   "İzmir/Karşıyaka",    "İzmir/Bornova",      "Bursa/Osmangazi",
    "Antalya/Muratpaşa", "Konya/Selçuklu",     "Adana/Seyhan",       "Gaziantep/Şahinbey",
    "Kayseri/Melikgazi", "Eskişehir/Tepebaşı", "Trabzon/Ortahisar",  "Samsun/İlkadım",
    "Diyarbakır/Bağlar", "Erzurum/Yakutiye",   "Malatya/Battalgazi", "Denizli/Pamukkale",
};
const char *const areaCodes[] = {"212", "216", "312", "232", "224", "242", "332", "322",
                                 "342", "352", "222", "462", "362", "412", "442", "422"};
const char *const quarters[] = {"Cumhuriyet", "Atatürk",    "Fatih",      "Yenimahalle", "Gazi",
                                "İstiklal",   "Merkez",     "Hürriyet",   "Barış",       "Çamlık",
                                "Gülbahar",   "Yıldıztepe", "Şirinevler", "Esentepe"};
const char *const streets[] = {"Lale",   "Menekşe",  "Papatya", "Çınar",       "Ihlamur", "Söğüt",
                               "Zambak", "Karanfil", "Orkide",  "Şehit Ahmet", "Gül",     "Ilgaz"};
const char *const domains[] = {"gmail.com", "hotmail.com", "yandex.com.tr", "outlook.com"};

template <size_t N> QString one(const char *const (&list)[N], int index)
{
    return QString::fromUtf8(list[index]);
}

} // namespace

QString TurkishData::firstName()
{
    return one(firstNames, pick(int(std::size(firstNames))));
}

QString TurkishData::surname()
{
    return one(surnames, pick(int(std::size(surnames))));
}

QString TurkishData::profession()
{
    return one(professions, pick(int(std::size(professions))));
}

QString TurkishData::identityNumber()
{
    int d[11];
    d[0] = 1 + pick(9);
    for (int i = 1; i < 9; ++i)
        d[i] = pick(10);
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    d[9] = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    d[10] = sum % 10;
    QString s;
    for (int v : d)
        s += QChar(u'0' + v);
    return s;
}

QString TurkishData::mobilePhone()
{
    return QStringLiteral("5%1%2")
        .arg(pick(6), 1, 10)
        .arg(pick(100000000), 8, 10, QLatin1Char('0'));
}

QString TurkishData::landlinePhone()
{
    return one(areaCodes, pick(int(std::size(areaCodes)))) +
           QStringLiteral("%1").arg(2000000 + pick(7999999), 7, 10, QLatin1Char('0'));
}

QString TurkishData::email(const QString &first, const QString &last)
{
    return vkKucukHarf(vkTurkceKarakterTemizle(first + QLatin1Char('.') + last, true)) +
           QString::number(pick(100)) + QLatin1Char('@') +
           one(domains, pick(int(std::size(domains))));
}

QString TurkishData::address()
{
    return QStringLiteral("%1 Mah. %2 Sok. No: %3 D: %4 %5")
        .arg(one(quarters, pick(int(std::size(quarters)))),
             one(streets, pick(int(std::size(streets)))))
        .arg(1 + pick(120))
        .arg(1 + pick(20))
        .arg(one(cities, pick(int(std::size(cities)))));
}
