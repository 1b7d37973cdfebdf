#include "SMSGonderU.h"

#include "CarefulFile.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "Services.h"
#include "SmsMetni.h"
#include "ui_SMSGonderU.h"
#include "vkDosyaYazma.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkMetin.h"
#include "vkParametre.h"
#include "vkSms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>

QPointer<Dataset> SmsKaynakListe;
QString SmsTelefonAlani;

namespace {

const QString logDosyasi = QStringLiteral("Son Gönderilen SMS Listesi.txt");

// Font sizes of the window in pixels (the points of its design at 96 dpi).
constexpr int px8 = 11;

} // namespace

void SmsGonderFormuAc(Dataset *liste, const QString &listeBasligi)
{
    if (!liste || !liste->isOpen() || liste->isEmpty())
        return;
    SmsKaynakListe = liste;
    SmsTelefonAlani = QStringLiteral("CepTelefonu1");
    auto *form = vkFormAc<TSMSGonder>(0, false, true);
    form->setWindowTitle(listeBasligi + QStringLiteral(" Sms Gönder"));
    vkFormAcIc(form, 0, true, false);
}

TSMSGonder::TSMSGonder(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::SMSGonderU>())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    arayuzKur();
}

TSMSGonder::~TSMSGonder() = default;

QString TSMSGonder::ornekMetin()
{
    return QStringLiteral("Sayın [Adi] [Soyadi]; [Bugun] tarihi itibari ile bakiyeniz : "
                          "[ToplamBakiye] olup. En Kısa sürede ödeme yapmanızı rica ederiz.");
}

QString TSMSGonder::ilkMetin()
{
    return QStringLiteral("SMS 'inizi buraya yazınız...\n\n\nNot: Kişi bilgisini eklemek için "
                          "sağ \ntıklayınız.");
}

void TSMSGonder::arayuzKur()
{
    QFont font = QApplication::font();
    font.setPixelSize(px8);
    setFont(font);
    ui->setupUi(this);
    PnlUst = ui->PnlUst;
    BtnGonder = ui->BtnGonder;
    cbxTekil = ui->cbxTekil;
    cbxIslemHesapla = ui->cbxIslemHesapla;
    lblUstAciklama = ui->lblUstAciklama;
    pnlAciklama = ui->pnlAciklama;
    btnFormatKaydet = ui->btnFormatKaydet;
    rSMS = ui->rSMS;
    lblSMSKarakter = ui->lblSMSKarakter;
    Label3 = ui->Label3;
    rOnizleme = ui->rOnizleme;
    lblFormatAciklama = ui->lblFormatAciklama;
    lblDurum = ui->lblDurum;
    Label2 = ui->Label2;
    PnlAlt = ui->PnlAlt;
    imgFormIcon = ui->imgFormIcon;
    lblFormIsmi = ui->lblFormIsmi;
    BtnKapat = ui->BtnKapat;
    aaGonder = ui->aaGonder;
    aaKapat = ui->aaKapat;
    for (QWidget *bar : {PnlUst, pnlAciklama, PnlAlt})
        bar->setAttribute(Qt::WA_StyledBackground);

    addAction(aaGonder);
    addAction(aaKapat);
    if (vkImg32) {
        aaGonder->setIcon(vkImg32->icon(26));
        aaKapat->setIcon(vkImg32->icon(7));
    }
    if (vkImg24)
        btnFormatKaydet->setIcon(vkImg24->icon(5));
    BtnGonder->setDefaultAction(aaGonder);
    BtnKapat->setDefaultAction(aaKapat);
    connectHandler(aaGonder, &QAction::triggered, this, [this](bool) { aaGonderExecute(); });
    connectHandler(aaKapat, &QAction::triggered, this, [this](bool) { aaKapatExecute(); });
    connectHandler(btnFormatKaydet, &QToolButton::clicked, this,
                   [this](bool) { btnFormatKaydetClick(); });

    // Bold 8 pt; the long caption steps down a pixel at a time until it fits the bar.
    QFont kutuFontu = font;
    kutuFontu.setBold(true);
    const int kutuIsareti = 24;
    for (int px = px8; px >= 9; --px) {
        kutuFontu.setPixelSize(px);
        if (QFontMetrics(kutuFontu).horizontalAdvance(cbxTekil->text()) + kutuIsareti <=
            cbxTekil->width())
            break;
    }
    cbxTekil->setFont(kutuFontu);
    cbxIslemHesapla->setFont(kutuFontu);

    lblUstAciklama->installEventFilter(this);
    rSMS->setPlainText(ilkMetin());
    rSMS->installEventFilter(this);
    connectHandler(rSMS, &QPlainTextEdit::textChanged, this, [this] { rSMSChange(); });
    pmAlanAdlari = new QMenu(this);
    pmAlanAdlari->setObjectName(QStringLiteral("pmAlanAdlari"));
    connect(rSMS, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!m_calisiyor)
            pmAlanAdlari->popup(rSMS->viewport()->mapToGlobal(p));
    });
}

QString TSMSGonder::sablonAdi() const
{
    return windowTitle() + QStringLiteral("_Sms Formatı");
}

void TSMSGonder::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    runHandler([this] { FormShow(); });
}

void TSMSGonder::FormShow()
{
    {
        const QSignalBlocker sessiz(rSMS);
        rSMS->setPlainText(vkParametreOku(sablonAdi(), rSMS->toPlainText()));
    }
    pmAlanAdlari->clear();
    const QList<QPair<QString, QString>> alanlar = menuAlanlari();
    for (const auto &[ad, etiket] : alanlar) {
        QAction *item = pmAlanAdlari->addAction(etiket);
        item->setData(ad);
        connectHandler(item, &QAction::triggered, this, [this, ad](bool) { SmsAlanEkle(ad); });
    }
    lblUstAciklama->setText(QStringLiteral("Örnek : ") + ornekMetin());
    rSMSChange();
    rSMS->setFocus(Qt::OtherFocusReason);
    lblFormIsmi->setText(windowTitle());
    if (vkImg32)
        imgFormIcon->setPixmap(vkImg32->pixmap(25));
}

QList<QPair<QString, QString>> TSMSGonder::menuAlanlari() const
{
    QList<QPair<QString, QString>> alanlar;
    if (!SmsKaynakListe)
        return alanlar;
    // The grid that shows the list knows which fields the user sees and under what caption.
    const DataGrid *grid = nullptr;
    const QWidgetList pencereler = QApplication::topLevelWidgets();
    for (const QWidget *pencere : pencereler) {
        for (const DataGrid *g : pencere->findChildren<DataGrid *>()) {
            if (g->sourceModel() == SmsKaynakListe.data())
                grid = g;
        }
    }
    for (const FieldDef &f : SmsKaynakListe->fieldDefs()) {
        if (!grid)
            alanlar.append({f.name, f.displayLabel.isEmpty() ? f.name : f.displayLabel});
        else if (grid->hasColumn(f.name) && grid->isColumnVisible(f.name))
            alanlar.append({f.name, grid->caption(f.name)});
    }
    return alanlar;
}

void TSMSGonder::rSMSChange()
{
    lblSMSKarakter->setText(
        QStringLiteral("%1 Karakterlik SMS yazıldı.").arg(rSMS->toPlainText().size()));
    rOnizleme->setText(SmsMetniOlustur());
}

void TSMSGonder::SmsAlanEkle(const QString &alanAdi)
{
    // The template stays as it is while a run sends it.
    if (m_calisiyor)
        return;
    rSMS->insertPlainText(QLatin1Char('[') + alanAdi + QLatin1Char(']'));
}

void TSMSGonder::lblUstAciklamaDblClick()
{
    if (m_calisiyor)
        return;
    rSMS->setPlainText(ornekMetin());
}

void TSMSGonder::btnFormatKaydetClick()
{
    vkParametreYaz(sablonAdi(), rSMS->toPlainText());
    vkMsgBilgi(QStringLiteral("Format kaydedildi..."), QString(), btnFormatKaydet, 4, 5000);
}

QString TSMSGonder::SmsMetniOlustur() const
{
    if (!SmsKaynakListe || !SmsKaynakListe->isOpen())
        return rSMS->toPlainText();
    QString metin =
        SmsYerTutuculariDoldur(rSMS->toPlainText(), *SmsKaynakListe, services().now().date());
    if (cbxIslemHesapla->isChecked())
        metin = SmsIslemHesapla(metin);
    return metin;
}

void TSMSGonder::SmsKayitGonder()
{
    const QString numara = SmsKaynakListe->text(SmsTelefonAlani);
    const QString metin = SmsMetniOlustur();
    QString sonuc;
    if (vkSmsGonder(numara, metin, sonuc))
        ++m_gonderilen;
    else
        ++m_gonderilemeyen;
    m_log << numara + QLatin1Char('\t') + sonuc << vkTurkceKarakterTemizle(metin, false)
          << QStringLiteral("---");
}

void TSMSGonder::calismaDurumu(bool calisiyor)
{
    m_calisiyor = calisiyor;
    aaGonder->setEnabled(!calisiyor);
    rSMS->setReadOnly(calisiyor);
    cbxTekil->setEnabled(!calisiyor);
    cbxIslemHesapla->setEnabled(!calisiyor);
    btnFormatKaydet->setEnabled(!calisiyor);
}

void TSMSGonder::aaGonderExecute()
{
    if (m_calisiyor || !SmsKaynakListe)
        return;
    Dataset &liste = *SmsKaynakListe;
    m_log.clear();
    m_gonderilen = 0;
    m_gonderilemeyen = 0;
    m_durdur = false;
    m_durmaNedeni.clear();
    m_toplam = 0;
    const bool tekil = cbxTekil->isChecked();
    vkMsgOnay(tekil ? QStringLiteral("Belirttiğiniz SMS Seçilen Kişilere Gönderilecektir ?")
                    : QStringLiteral("DİKKAT ! Belirttiğiniz SMS (ler) Listedeki Tüm Kişilere "
                                     "Gönderilecektir ?"),
              true, 6);
    {
        // What must not start again while the run goes is given back in every case.
        calismaDurumu(true);
        const auto kilit = qScopeGuard([this] { calismaDurumu(false); });
        // A list without the phone field stops before anything is sent.
        try {
            (void)liste.value(SmsTelefonAlani);
        } catch (const DbError &e) {
            vkMsgFormGoster(e.message(), 0, QStringLiteral("Hata"), 3);
            vkAbort();
        }
        try {
            if (tekil) {
                m_toplam = 1;
                SmsKayitGonder();
            } else {
                const ControlsDisabled listeKapali(liste);
                liste.last();
                liste.first();
                const int toplam = liste.recordCount();
                m_toplam = toplam;
                while (!liste.eof() && !m_durdur) {
                    SmsKayitGonder();
                    lblDurum->setText(
                        QStringLiteral("%1 / %2").arg(liste.currentRow() + 1).arg(toplam));
                    QCoreApplication::processEvents();
                    liste.next();
                }
            }
        } catch (const ESmsSunucusuKullanilamaz &e) {
            // Every further recipient would be refused alike: the run ends here.
            m_durmaNedeni = e.message();
        }
    }
    if (m_log.isEmpty() && !m_durmaNedeni.isEmpty()) {
        // Refused at the first recipient: nothing went out, the window stays for another try.
        vkMsgFormGoster(m_durmaNedeni, 0, windowTitle(), 3);
        return;
    }
    // Messages have gone out: the counts are shown whatever fails from here on.
    QStringList hatalar;
    const bool logVar = logKaydet(hatalar);
    if (logVar)
        vkDosyaAc(vkTakasKlasoru() + logDosyasi);
    try {
        btnFormatKaydetClick();
    } catch (const DbError &e) {
        hatalar << QStringLiteral("SMS formatı kaydedilemedi: ") + e.message();
    }
    QString mesaj = sonMesaj(logVar);
    if (!hatalar.isEmpty())
        mesaj += QStringLiteral("\r\n\r\n") + hatalar.join(QStringLiteral("\r\n"));
    const bool sorunsuz = m_gonderilemeyen == 0 && hatalar.isEmpty() && m_durmaNedeni.isEmpty();
    vkMsgBilgi(mesaj, QString(), nullptr, sorunsuz ? 4 : 7, 0);
    close();
}

QString TSMSGonder::sonMesaj(bool logVar) const
{
    const QString bekleme = QStringLiteral(
        "İletilmesi SMS Firmanızdan kaynaklı olarak biraz zaman (15-30Dk) alabilir...");
    QStringList satirlar;
    if (!m_durdur && m_durmaNedeni.isEmpty() && m_gonderilemeyen == 0 && m_gonderilen > 0) {
        satirlar << QStringLiteral("SMS(ler)iniz gönderilmiştir !") << bekleme
                 << QStringLiteral("Gönderilen SMS : %1").arg(m_gonderilen);
    } else {
        if (!m_durmaNedeni.isEmpty())
            satirlar << m_durmaNedeni;
        else if (m_durdur)
            satirlar << QStringLiteral("Gönderim durduruldu !");
        satirlar << QStringLiteral("Gönderilen SMS : %1").arg(m_gonderilen)
                 << QStringLiteral("Gönderilemeyen SMS : %1").arg(m_gonderilemeyen);
        const int kalan = m_toplam - m_gonderilen - m_gonderilemeyen;
        if (kalan > 0)
            satirlar << QStringLiteral("Gönderim sırası gelmeyen kişi : %1").arg(kalan);
        if (logVar)
            satirlar << QStringLiteral("Sonuçlar \"%1\" dosyasındadır.").arg(logDosyasi);
        if (m_gonderilen > 0)
            satirlar << bekleme;
    }
    satirlar << QString() << QStringLiteral("İyi Çalışmalar...");
    return satirlar.join(QStringLiteral("\r\n"));
}

bool TSMSGonder::logKaydet(QStringList &hatalar)
{
    QString metin;
    for (const QString &satir : std::as_const(m_log)) {
        QString s = satir;
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        metin += s + QLatin1String("\r\n");
    }
    QString hata;
    bool yerYok = false;
    const QString klasor = vkKlasorOlustur(vkTakasKlasoru());
    if (writeFileCarefully(klasor + logDosyasi, metin.toUtf8(), &hata, &yerYok))
        return true;
    hatalar << QStringLiteral("Gönderim listesi \"%1\" dosyasına yazılamadı: %2\r\nBu "
                              "gönderimin sonuçları kaydedilmedi.")
                   .arg(QStringLiteral("_Takas/") + logDosyasi, vkDosyaYazmaNedeni(hata, yerYok));
    return false;
}

void TSMSGonder::aaKapatExecute()
{
    close();
}

void TSMSGonder::reject()
{
    // Esc and the window's close button go through the close handler.
    close();
}

void TSMSGonder::closeEvent(QCloseEvent *event)
{
    if (m_calisiyor) {
        event->ignore();
        if (!m_durdur &&
            vkMsgEvetHayir(QStringLiteral("SMS gönderimi sürüyor.\r\nGönderim durdurulsun mu ?"),
                           false, 6))
            m_durdur = true;
        return;
    }
    SmsKaynakListe = nullptr;
    SmsTelefonAlani.clear();
    event->accept();
    QDialog::done(QDialog::Rejected);
}

bool TSMSGonder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblUstAciklama && event->type() == QEvent::MouseButtonDblClick) {
        runHandler([this] { lblUstAciklamaDblClick(); });
        return true;
    }
    if (watched == rSMS && event->type() == QEvent::FocusIn) {
        // Entering the editor from the keyboard or on opening selects its text; a click places
        // the caret as usual, and the return from the field menu or another window keeps it.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::OtherFocusReason)
            rSMS->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
