// The list screen's output: printing and exports, column copy, SQL display, sub-totals, row
// stepping, bulk SMS, fast listing, and what the screen does when it is shown and closed.

#include "GenelListeU.h"

#include "BeklenenHata.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "ListeCiktisi.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkDosyaYazma.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkGirdiKutusu.h"
#include "vkGrid.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkMetinPenceresi.h"
#include "vkParametre.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {

// A dynamic property name. On print actions and buttons it holds 0 for the plain report and 1 for
// the detailed one; on the scroll timer it holds the normal interval saved while printing.
const char *const etiket = "Tag";
// Interval in ms of the scroll timer while a report is built.
const int yazdirmaAraligi = 10;
// The list must have this field before the bulk SMS action is offered or run.
const QString telefonAlani = QStringLiteral("CepTelefonu1");

TTopluSmsAc &topluSmsAc()
{
    // The composer lives in a single function-local object shared by every list screen. It stays
    // empty until TopluSmsBagla sets it.
    static TTopluSmsAc ac;
    return ac;
}

bool baglantiAcik()
{
    return vkAnaBaglanti && vkAnaBaglanti->isOpen();
}

int etiketi(const QObject *o)
{
    // A null object or a missing property gives 0, which picks the plain report.
    return o ? o->property(etiket).toInt() : 0;
}

} // namespace

void TGenelListe::TopluSmsBagla(TTopluSmsAc ac)
{
    // This replaces the composer for every list screen. Each screen's action visibility is only
    // updated at its next FormShow.
    topluSmsAc() = std::move(ac);
}

void TGenelListe::ciktiKur(QHBoxLayout *ustBar)
{
    QWidget *bar = ustBar->parentWidget();
    // Each action is owned by the screen and added to it, so its shortcut works anywhere in the
    // window. An image of -1, or no image list, leaves it without an icon.
    auto eylem = [this](const char *name, const QString &text, int image) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (vkImg32 && image >= 0)
            a->setIcon(vkImg32->icon(image));
        addAction(a);
        return a;
    };
    aaYazdir->setProperty(etiket, 0);
    aaYazdirDetayli->setProperty(etiket, 1);
    if (vkImg32) {
        aaYazdir->setIcon(vkImg32->icon(8));
        aaYazdirDetayli->setIcon(vkImg32->icon(8));
    }
    aaDisaAktar = eylem("aaDisaAktar", QString(), 19);
    aaDisaAktar->setToolTip(
        QStringLiteral("Gösterilen verileri dışarıya aktarmak için kullanılır"));
    aaTopluSmsGonder = eylem("aaTopluSmsGonder", QString(), 25);
    aaTopluSmsGonder->setToolTip(
        QStringLiteral("Listedeki kişilere mesaj göndermek için kullanılır"));
    // Shown once a composer is connected, on lists with mobile numbers.
    aaTopluSmsGonder->setVisible(false);
    aaPrior = eylem("aaPrior", QString(), 14);
    aaNext = eylem("aaNext", QString(), 15);
    aaPDF = eylem("aaPDF", QStringLiteral("Yazdırma ekranını PDF olarak göster"), 20);
    aaXLS = eylem("aaXLS", QStringLiteral("Yazdırma ekranını Excelde göster"), 19);
    aaPDFDetayli = eylem(
        "aaPDFDetayli", QStringLiteral("Detaylı Listenin Yazdırma ekranını PDF olarak göster"), 20);
    aaXLSDetayli = eylem("aaXLSDetayli",
                         QStringLiteral("Detaylı Listenin Yazdırma ekranını Excelde göster"), 19);
    aaXLSListe = eylem("aaXLSListe", QStringLiteral("Listeyi Excel Olarak Kaydet"), 19);
    // These tags choose the dataset set in raporVerileri: plain for PDF/XLS, detailed for their
    // detailed twins.
    for (QAction *a : {aaPDF, aaXLS})
        a->setProperty(etiket, 0);
    for (QAction *a : {aaPDFDetayli, aaXLSDetayli})
        a->setProperty(etiket, 1);
    aaSutunKopyala = eylem("aaSutunKopyala", QStringLiteral("Sütun Kopyala"), -1);
    aaSutunKopyala->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    aaSqlKodGoster = eylem("aaSqlKodGoster", QStringLiteral("SQL Kod göster"), -1);
    aaSqlKodGoster->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q));
    aaAltToplamGoster = eylem("aaAltToplamGoster", QString(), -1);
    aaAltToplamGoster->setToolTip(QStringLiteral("Alt toplamları Göster/Gizle"));
    aaAltToplamGoster->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    aaAltToplamGoster->setCheckable(true);

    pmDisaAktar = new QMenu(this);
    pmDisaAktar->setObjectName(QStringLiteral("pmDisaAktar"));
    pmDisaAktar->addAction(aaPDF);
    pmDisaAktar->addAction(aaXLS);
    pmDisaAktar->addSeparator();
    pmDisaAktar->addAction(aaPDFDetayli);
    pmDisaAktar->addAction(aaXLSDetayli);
    pmDisaAktar->addSeparator();
    pmDisaAktar->addAction(aaXLSListe);

    btnYazdir = ustButon(aaYazdir, 130, bar);
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    btnYazdir->setProperty(etiket, 0);
    btnYazdirDetayli = ustButon(aaYazdirDetayli, 170, bar);
    btnYazdirDetayli->setObjectName(QStringLiteral("btnYazdirDetayli"));
    btnYazdirDetayli->setProperty(etiket, 1);
    // Ctrl with any mouse button opens the designer.
    btnYazdir->installEventFilter(this);
    btnYazdirDetayli->installEventFilter(this);
    ustBar->addWidget(btnYazdir);
    ustBar->addWidget(btnYazdirDetayli);
    ustBar->addStretch();
    auto resimliButon = [bar](QAction *a, const char *name) {
        QToolButton *b = ustButon(a, 52, bar);
        b->setObjectName(QLatin1String(name));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(32, 32));
        return b;
    };
    btnTopluSms = resimliButon(aaTopluSmsGonder, "btnTopluSms");
    btnDisaAktar = resimliButon(aaDisaAktar, "btnDisaAktar");
    QToolButton *btnPrior = resimliButon(aaPrior, "btnPrior");
    QToolButton *btnNext = resimliButon(aaNext, "btnNext");
    btnPrior->setCursor(Qt::PointingHandCursor);
    btnNext->setCursor(Qt::PointingHandCursor);
    for (QToolButton *b : {btnTopluSms, btnDisaAktar, btnPrior, btnNext})
        ustBar->addWidget(b);

    for (QAction *a : {aaYazdir, aaPDF, aaXLS, aaPDFDetayli, aaXLSDetayli})
        connectHandler(a, &QAction::triggered, this, [this, a](bool) { aaYazdirExecute(a); });
    connectHandler(aaYazdirDetayli, &QAction::triggered, this,
                   [this](bool) { aaYazdirDetayliExecute(); });
    connectHandler(aaXLSListe, &QAction::triggered, this, [this](bool) { aaXLSListeExecute(); });
    connectHandler(aaSutunKopyala, &QAction::triggered, this,
                   [this](bool) { aaSutunKopyalaExecute(); });
    connectHandler(aaSqlKodGoster, &QAction::triggered, this,
                   [this](bool) { aaSqlKodGosterExecute(); });
    connectHandler(aaAltToplamGoster, &QAction::triggered, this, [this](bool checked) {
        // The switch decides its state itself (nothing changes on a closed or empty list).
        aaAltToplamGoster->setChecked(!checked);
        // QAction has already flipped its check when triggered fires; after the revert above,
        // aaAltToplamGosterExecute flips it only when the list is open and has rows.
        aaAltToplamGosterExecute();
    });
    connectHandler(aaTopluSmsGonder, &QAction::triggered, this,
                   [this](bool) { aaTopluSmsGonderExecute(); });
    connectHandler(aaPrior, &QAction::triggered, this, [this](bool) { aaPriorExecute(); });
    connectHandler(aaNext, &QAction::triggered, this, [this](bool) { aaNextExecute(); });
    connectHandler(aaDisaAktar, &QAction::triggered, this, [this](bool) { aaDisaAktarExecute(); });
    // The checkbox itself is passed as the sender, which makes an uncheck ask for confirmation.
    connectHandler(CbxGridMode, &QCheckBox::clicked, this,
                   [this](bool) { CbxGridModeClick(CbxGridMode); });
}

bool TGenelListe::ciktiOlayi(QObject *watched, QEvent *event)
{
    // Only mouse presses on the two print buttons are handled; every other event passes on.
    if (event->type() != QEvent::MouseButtonPress ||
        (watched != btnYazdir && watched != btnYazdirDetayli))
        return false;
    // Without Ctrl, false is returned, so the press goes on to the button's normal click.
    if (!(static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier))
        return false;
    // The flag makes yazdirmaTuru return the designer. The guard in aaYazdirExecute clears it
    // again.
    m_dizaynIstegi = true;
    // The detailed button is mapped to its action, which carries tag 1. btnYazdir carries tag 0
    // itself.
    QObject *sender = watched == btnYazdir ? static_cast<QObject *>(btnYazdir) : aaYazdirDetayli;
    runHandler([this, sender] { aaYazdirExecute(sender); });
    // Consuming the press keeps the button from also firing its own action.
    return true;
}

// --- printing ----------------------------------------------------------------------------

QString TGenelListe::raporAdi(int tag) const
{
    // Without a sender action, an empty text and an empty name are passed.
    return vkListeRaporAdi(FrmRprDizaynAdi, FrmSenderAction ? FrmSenderAction->text() : QString(),
                           FrmSenderAction ? FrmSenderAction->objectName() : QString(), tag);
}

QList<Dataset *> TGenelListe::raporVerileri(int tag) const
{
    Dataset *parametreler = Dm ? Dm->CdsParametreler : nullptr;
    // The detailed report (tag 1) also gets the detail and the four linked datasets. Without Dm
    // the parameters entry is null.
    if (tag == 1)
        return {qrListe,       qrDosya,       qrListeDetayi, qrBagliTablo1,
                qrBagliTablo2, qrBagliTablo3, qrBagliTablo4, parametreler};
    return {qrListe, qrDosya, parametreler};
}

TvkPrintType TGenelListe::yazdirmaTuru(QObject *Sender) const
{
    // A designer request wins over the PDF and XLS senders.
    if (m_dizaynIstegi)
        return vkPtDizayn;
    if (Sender == aaPDF)
        return vkPtPDF;
    if (Sender == aaXLS)
        return vkPtXLS;
    return vkPtOnizleme;
}

void TGenelListe::aaYazdirDetayliExecute()
{
    aaYazdirExecute(aaYazdirDetayli);
}

void TGenelListe::aaYazdirExecute(QObject *Sender)
{
    // The designer request belongs to this one start, whatever becomes of it.
    const auto temizle = qScopeGuard([this] { m_dizaynIstegi = false; });
    // The guard is created before this early return, so even a refused start clears the designer
    // flag. The aaYazdir visibility check also gates detailed printing.
    if (!qrListe->isOpen() || qrListe->isEmpty() || !aaYazdir->isVisible())
        return;
    // Sub-totals are switched off before printing and stay off afterwards.
    if (aaAltToplamGoster->isChecked())
        aaAltToplamGosterExecute();
    RaporYazdir(Sender);
}

void TGenelListe::RaporYazdir(QObject *Sender)
{
    const int tag = etiketi(Sender);
    const QString ad = raporAdi(tag);
    const QList<Dataset *> veriler = raporVerileri(tag);
    const TvkPrintType tur = yazdirmaTuru(Sender);
    YazdirmaModu(true);
    // A failed report must not leave the details loading at every move either.
    const auto bitti = qScopeGuard([this] { YazdirmaModu(false); });
    vkRaporYazdir(ad, veriler, tur);
}

void TGenelListe::YazdirmaModu(bool on)
{
    if (on) {
        // The normal interval is saved only when the timer is not already on the print interval,
        // so a second call cannot store 10 as "normal".
        if (tmrListeScroll->interval() != yazdirmaAraligi)
            tmrListeScroll->setProperty(etiket, tmrListeScroll->interval());
        tmrListeScroll->setInterval(yazdirmaAraligi);
        // The current row's details, when still waiting for the timer, are there at once: the
        // report takes only the datasets that are open.
        if (tmrListeScroll->isActive() || (!qrListeDetayi->isOpen() && !FrmDtSQL.isEmpty()))
            tmrListeScrollTimer();
        return;
    }
    // With nothing saved (0), the interval is left as it is. The property is reset so the next
    // print saves afresh.
    const int normal = etiketi(tmrListeScroll);
    if (normal > 0)
        tmrListeScroll->setInterval(normal);
    tmrListeScroll->setProperty(etiket, 0);
}

// --- exports and copies ------------------------------------------------------------------

void TGenelListe::aaXLSListeExecute()
{
    if (!qrListe->isOpen() || qrListe->isEmpty())
        return;
    // The grid's own spreadsheet format; the file is replaced only once written whole. A
    // file that cannot be written (a full disk, no permission) is the user's to mend.
    const QString dosya = vkTakasKlasoru() + windowTitle() + QStringLiteral(".xlsx");
    QString hata;
    bool yerYok = false;
    // A failed write throws EBeklenenHata with the native path and the reason from
    // vkDosyaYazmaNedeni.
    if (!GrdViewListe->exportXlsx(dosya, &hata, &yerYok))
        throw EBeklenenHata(
            QStringLiteral("Liste \"%1\" dosyasına kaydedilemedi.\r\n%2")
                .arg(QDir::toNativeSeparators(dosya), vkDosyaYazmaNedeni(hata, yerYok)));
    vkCiktiDosyasiniAc(dosya, btnDisaAktar);
}

void TGenelListe::aaSutunKopyalaExecute()
{
    const QString alan = GrdViewListe->currentField();
    // A closed list or no current column does nothing and asks nothing.
    if (!qrListe->isOpen() || alan.isEmpty())
        return;
    QString girilen;
    // Cancelling the input stops here. The text entered is turned into the separator by
    // vkSutunAyraci.
    if (!vkInputQuery(QStringLiteral("Kayıtlar Arası Ayraç"), QStringLiteral("Ayraç :"), girilen,
                      this))
        return;
    const int kolon = qrListe->fieldIndex(alan);
    // A grid column with no field of that name in the dataset is skipped silently.
    if (kolon < 0)
        return;
    // Every row is fetched first, so recordCount covers the whole result and not only the loaded
    // part. Values are read by dataset row index.
    qrListe->fetchAll();
    QStringList degerler;
    degerler.reserve(qrListe->recordCount());
    // Read where the rows stand: the cursor, and with it the highlighted row, the details and
    // the card, stays on the row the user chose.
    for (int r = 0; r < qrListe->recordCount(); ++r)
        degerler << vkAlanDuzMetni(qrListe->valueAt(r, kolon));
    services().setClipboardText(vkSutunDegerleri(degerler, vkSutunAyraci(girilen)));
    vkMsgBilgi(QLatin1Char('"') + GrdViewListe->caption(alan) +
                   QStringLiteral("\" Sütunundaki değerler yapıştırılmak üzere hafızaya "
                                  "kopyalandı."),
               QString(), GrdViewListe, 4, 5000);
}

void TGenelListe::aaSqlKodGosterExecute()
{
    // Each open dataset, list first and then details, is shown in its own text window.
    for (Dataset *q : {qrListe, qrListeDetayi})
        if (q->isOpen())
            vkMetinGoster(vkSqlGosterimMetni(q->objectName(), SonuclanmaMS, q),
                          aaSqlKodGoster->text(), this);
}

void TGenelListe::aaAltToplamGosterExecute()
{
    if (!qrListe->isOpen() || qrListe->isEmpty())
        return;
    // The check is flipped here. qrListeAfterScroll then rebuilds the view for the new state while
    // lblBilgi shows what is happening, and the label is cleared afterwards.
    aaAltToplamGoster->setChecked(!aaAltToplamGoster->isChecked());
    lblBilgi->setText(aaAltToplamGoster->isChecked()
                          ? QStringLiteral("Alt toplamlar hazırlanıyor lütfen bekleyiniz...")
                          : QStringLiteral("Alt toplamlar kapatılıyor lütfen bekleyiniz..."));
    qrListeAfterScroll();
    lblBilgi->clear();
}

// --- bulk SMS, rows, menu -----------------------------------------------------------------

void TGenelListe::topluSmsGorunurlugu()
{
    bool telefonlu = false;
    if (qrListe->isOpen()) {
        // An open list is checked by its fields. A closed one is checked through the filter
        // fields, comparing the part after the last dot of each field's alias.
        telefonlu = qrListe->hasField(telefonAlani);
    } else {
        for (const QString &alan : std::as_const(FrmFilterFields)) {
            const QString ad = ::FieldAs(alan, false);
            if (ad.section(QLatin1Char('.'), -1) == telefonAlani)
                telefonlu = true;
        }
    }
    // A list without mobile numbers has nothing to hand to the composer.
    aaTopluSmsGonder->setVisible(topluSmsAc() && telefonlu);
}

void TGenelListe::aaTopluSmsGonderExecute()
{
    if (!topluSmsAc() || !qrListe->isOpen() || qrListe->isEmpty() ||
        !qrListe->hasField(telefonAlani))
        return;
    // The composer walks the list to send; afterwards the list stands again on the row the
    // user left it on, and the details and the next single send are that row's.
    const int satir = qrListe->currentRow();
    const auto geriKoy = qScopeGuard([this, satir] {
        // The row is put back only when the list is still open, the saved row was valid and the
        // composer moved the cursor.
        if (qrListe->isOpen() && satir >= 0 && qrListe->currentRow() != satir)
            qrListe->setCurrentRow(satir);
    });
    topluSmsAc()(qrListe, windowTitle());
}

void TGenelListe::aaNextExecute()
{
    if (!qrListe->isOpen())
        return;
    DataGrid *g = GrdViewListe;
    // The current source row is searched for among the grid's visible rows. On the last row
    // nothing moves; when the current row is not visible (filtered out), the first visible row is
    // taken.
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->sourceRowAt(r) == g->currentSourceRow()) {
            if (r + 1 < g->rowCount())
                g->setCurrentSourceRow(g->sourceRowAt(r + 1));
            return;
        }
    }
    if (g->rowCount() > 0)
        g->setCurrentSourceRow(g->sourceRowAt(0));
}

void TGenelListe::aaPriorExecute()
{
    if (!qrListe->isOpen())
        return;
    DataGrid *g = GrdViewListe;
    // Same search as aaNextExecute. On the first row, or when the current row is not visible,
    // nothing moves.
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->sourceRowAt(r) == g->currentSourceRow()) {
            if (r > 0)
                g->setCurrentSourceRow(g->sourceRowAt(r - 1));
            return;
        }
    }
}

void TGenelListe::aaDisaAktarExecute()
{
    // The export menu opens at the mouse pointer.
    pmDisaAktar->popup(QCursor::pos());
}

// --- fast listing --------------------------------------------------------------------------

void TGenelListe::gridModu(bool hizli)
{
    const bool acik = qrListe->isOpen();
    // The layout is captured before switching so the user's column widths can be restored after
    // the full grid's column rules are applied.
    const QString duzen = acik ? GrdViewListe->layoutText() : QString();
    GrdViewListe->setFastMode(hizli);
    GrdViewListe->setFindPanelVisible(!hizli);
    GrdViewListe->setFooterVisible(!hizli);
    GrdViewListe->setGroupByBoxVisible(!hizli);
    if (!hizli && acik) {
        // The footer summaries of the column rules; the user's widths stay.
        vkGridKolonAyarla(GrdViewListe, false);
        GrdViewListe->applyLayoutText(duzen);
    }
}

void TGenelListe::CbxGridModeClick(QObject *Sender)
{
    // The question is asked only when the user unchecks the box. FormShow passes the screen
    // itself, so a restored "off" state applies without asking.
    if (!CbxGridMode->isChecked() && Sender == CbxGridMode) {
        if (!vkMsgEvetHayir(QStringLiteral("Bu seçenek pasif olduğunda kayıt sayısına oranla "
                                           "listelemelerde yavaşlamalar olacaktır !\r\nDevam "
                                           "etmek istiyor musunuz ?"),
                            false, 6)) {
            // On "No" the box is checked again, and the second call, with the box checked, skips
            // the question and applies fast mode.
            CbxGridMode->setChecked(true);
            CbxGridModeClick(CbxGridMode);
            return;
        }
    }
    // A picker chooses several rows, which needs the full grid.
    gridModu(CbxGridMode->isChecked() && !aaSecKapat->isVisible());
}

// --- show and close ------------------------------------------------------------------------

void TGenelListe::FormShow()
{
    // Details need a detail query and a visible print action. The splitter's second handle is
    // hidden along with the detail box.
    const bool detay = !FrmDtSQL.isEmpty() && aaYazdir->isVisible();
    gbDetay->setVisible(detay);
    aaYazdirDetayli->setVisible(detay);
    spOrta->handle(1)->setVisible(detay);
    if (FrmSenderAction)
        imgFormIcon->setPixmap(FrmSenderAction->icon().pixmap(QSize(32, 32)));
    lblFormIsmi->setText(windowTitle());
    aaPDFDetayli->setVisible(aaYazdirDetayli->isVisible());
    aaXLSDetayli->setVisible(aaYazdirDetayli->isVisible());
    aaPDF->setVisible(aaYazdir->isVisible());
    aaXLS->setVisible(aaYazdir->isVisible());
    topluSmsGorunurlugu();
    // The search ids are cleared so a new search starts from nothing.
    FrmAramaID = 0;
    if (TAramaSahibi *sahip = vkAramaSahibi())
        sahip->FrmAramaIDler.clear();
    if (baglantiAcik()) {
        // The saved state is keyed by window title and checkbox text, "-1" for on and "0" for off.
        // The current state is the default when nothing is saved.
        const QString deger =
            vkParametreOku(vkHizliListeDurumAdi(windowTitle(), CbxGridMode->text()),
                           CbxGridMode->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
        bool sayi = false;
        const int v = deger.toInt(&sayi);
        if (sayi) {
            // The box's signals are blocked while the saved state is set; the mode itself is
            // applied once below.
            const QSignalBlocker sessiz(CbxGridMode);
            CbxGridMode->setChecked(v != 0);
        }
    }
    CbxGridModeClick(this);
}

void TGenelListe::FormClose()
{
    // The grid layout is saved only for an enabled grid over an open list.
    if (GrdViewListe->isEnabled() && qrListe->isOpen())
        vkGridDuzenKaydet(GrdViewListe);
    // The fast mode state is written under the same key FormShow reads, so it returns the next
    // time this list opens.
    if (baglantiAcik())
        vkParametreYaz(vkHizliListeDurumAdi(windowTitle(), CbxGridMode->text()),
                       CbxGridMode->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
}
