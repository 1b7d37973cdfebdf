#pragma once
// The twenty fixed settings, the settings record, the SMS values and the settings dataset
// that every report receives as "Parametreler".

#include <QString>

class Dataset;

struct TvkParametreler
{
    QString Genel_RaporUstBilgi1;
    QString Genel_RaporAltBilgi1;
    QString Genel_RaporAltBilgi2;
    QString Genel_YedeklemeKlasoru;
    bool Genel_KapanistaYedek = false;
    QString FirmaBilgileri_Unvani;
    QString FirmaBilgileri_YetkiliAdi;
    QString FirmaBilgileri_YetkiliSoyadi;
    QString FirmaBilgileri_Adres;
    QString FirmaBilgileri_AdresIli;
    QString FirmaBilgileri_AdresIlcesi;
    QString FirmaBilgileri_SabitTelefon;
    QString FirmaBilgileri_CepTel1;
    QString FirmaBilgileri_CepTel2;
    QString FirmaBilgileri_TcVn;
    QString FirmaBilgileri_VdNo;
};

extern TvkParametreler vkParametreler;
extern QString vkSmsFirmasi;
extern QString vkSmsBaslik;
extern QString vkSmsKullanici;
extern QString vkSmsSifre; // in memory only: never shown, logged or given to a report

// One fixed setting as declared at every load.
struct vkSabitAyar
{
    const char *grup;
    const char *ad;
    const char *varsayilan;
    int tur;
    const char *items;
};
// The twenty, in declaration order.
const vkSabitAyar *vkSabitAyarlar(int *count);

// Declares the fixed settings, copies their values into vkParametreler and the SMS values,
// and rebuilds the settings dataset (one field per settings row, one record). The main
// window's ParametreleriYukle runs this with the data module's CdsParametreler.
void vkParametreleriYukle(Dataset *settings);
