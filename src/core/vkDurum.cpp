#include "vkDurum.h"

QString vkProgramAdi()
{
    return QStringLiteral("Tenvar Senet");
}

QString vkProgramVersiyonu;
QString vkSonHata;
bool vkUygulamaSonlaniyor = false;
TvkGenelForm *vkGenelForm = nullptr;
BalloonTip *vkBalonIpucu = nullptr;
QSystemTrayIcon *vkTepsiSimgesi = nullptr;
ImageList *vkImg24 = nullptr;
ImageList *vkImg32 = nullptr;
ImageList *vkImg48 = nullptr;
ImageList *vkImg64 = nullptr;
ImageList *vkImg128 = nullptr;
