#include "CariKartlariU.h"
#include "ui_CariKartlariU.h"

#include "CariDetayU.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "MaskedEdit.h"
#include "NumberEdit.h"
#include "SenetDetayU.h"
#include "TaksitAktarimi.h"
#include "TopluSenetEkraniU.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkGrid.h"
#include "vkKayit.h"
#include "vkMessages.h"
#include "vkRapor.h"
#include "vkSql.h"
#include "vkYerel.h"

#include <QAction>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace {

const QString baslik = QStringLiteral("Cari Kartları");
const QString silmekIcinSeciniz = QStringLiteral("Silmek için en az bir kayıt seçiniz.");
const QString silinsinMi = QStringLiteral("Seçilen kaydı silmek istediğinizden emin misiniz?");
const QString kayitSilindi = QStringLiteral("Kayıt silindi");

struct Kolon
{
    const char *alan;
    const char *baslik; // nullptr: hidden
    int genislik;
};

// The columns each grid shows, in order; every other field of the result is left out.
const Kolon cariSutunlari[] = {
    {"Adi", "Adı", 121},
    {"Soyadi", "Soyadı", 117},
    {"CepTelefonu1", "Cep Telefonu 1", 84},
    {"CepTelefonu2", "Cep Telefonu 2", 92},
    {"KayitTarihi", "Kayıt Tarihi", 92},
    {"Meslek", "Meslek", 100},
    {"TcNo", "Tc No", 100},
    {"SabitTelefon", "Sabit Telefon", 100},
    {"EMail", "E Mail", 100},
    {"ID", nullptr, 100},
    {"Adres", "Adres", 100},
};

const Kolon odemeSutunlari[] = {
    {"IslemTarihi", "İşlem Tarihi", 100},
    {"VadeTarihi", "Vade Tarihi", 100},
    {"IslemTuru", "İşlem Türü", 100},
    {"IslemTipi", "İşlem Tipi", 100},
    {"Borc", "Tutar", 100},
    {"Aciklama1", "Aciklama 1", 100},
    {"KayitTarihi", "Kayıt Tarihi", 100},
    {"EvrakNo", "Evrak No", 100},
    {"Aciklama2", "Aciklama 2", 76},
    {"ID", nullptr, 100},
    {"Odendi", "Odendi", 77},
    {"KarsiIslemID", "KarsiIslemID", 56},
};

template <size_t N> void kolonlariKur(DataGrid *grid, const Kolon (&kolonlar)[N])
{
    QStringList istenen;
    for (const Kolon &k : kolonlar)
        istenen << QString::fromLatin1(k.alan);
    for (const QString &alan : grid->fields()) {
        if (!istenen.contains(alan))
            grid->removeColumn(alan);
    }
    int sira = 0;
    for (const Kolon &k : kolonlar) {
        const QString alan = QString::fromLatin1(k.alan);
        if (!grid->hasColumn(alan))
            continue;
        grid->moveColumn(alan, sira++);
        grid->setColumnWidth(alan, k.genislik);
        if (k.baslik)
            grid->setCaption(alan, QString::fromUtf8(k.baslik));
        else
            grid->setColumnVisible(alan, false);
    }
}

// Read-only data grid the program's way, with the find panel always shown.
void gridHazirla(DataGrid *grid)
{
    vkGridHazirla(grid);
    GridTexts metinler = grid->texts();
    metinler.findPrompt = QStringLiteral("Aranacak Kelimeyi Giriniz");
    grid->setTexts(metinler);
    grid->setFindPanelVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setMultiSelect(true);
}

// Runs the step for each ID in one transaction: all rows go, or none. Returns the
// database's message of the first failing step (or of the commit), empty on success.
QString tekIslemdeSil(const QList<int> &ids, const std::function<void(int, QString &)> &step)
{
    QString hata;
    Transaction islem(*vkAnaBaglanti);
    for (int id : ids) {
        step(id, hata);
        if (!hata.isEmpty())
            return hata;
    }
    try {
        islem.commit();
    } catch (const DbError &e) {
        hata = e.message();
    }
    return hata;
}

} // namespace

TCariKartlari::TCariKartlari(QWidget *parent)
    : TvkPencere(parent), ui(std::make_unique<Ui::CariKartlariIcerik>())
{
    setObjectName(QStringLiteral("CariKartlari"));
    setWindowTitle(baslik);
    ui->setupUi(icerik());
    setUstBarGorunur(false);
    resize(1280, 760);

    struct Tanim
    {
        QAction *&action;
        const char *ad;
        const char *metin;
        const char *dugmeMetni; // the caption on the narrow button
        int resim;
        QKeySequence kisayol;
        QToolButton *dugme;
        void (TCariKartlari::*calistir)();
    };
    const Tanim tanimlar[] = {
        {aaCariEkle, "aaCariEkle", "Cari Ekle", "Cari\nEkle", 3,
         QKeySequence(Qt::SHIFT | Qt::Key_F2), ui->btnCariEkle, &TCariKartlari::aaCariEkleExecute},
        {aaCariDuzelt, "aaCariDuzelt", "Cari Düzelt", "Cari\nDüzelt", 12,
         QKeySequence(Qt::SHIFT | Qt::Key_F3), ui->btnCariDuzelt,
         &TCariKartlari::aaCariDuzeltExecute},
        {aaCariSil, "aaCariSil", "Cari Sil", "Cari\nSil", 2,
         QKeySequence(Qt::SHIFT | Qt::Key_Delete), ui->btnCariSil,
         &TCariKartlari::aaCariSilExecute},
        {aaCariListesiYazdir,
         "aaCariListesiYazdir",
         "Cari Listesi",
         "Cari\nListesi",
         8,
         {},
         ui->btnCariListesiYazdir,
         &TCariKartlari::aaCariListesiYazdirExecute},
        {aaSenetDuzelt,
         "aaSenetDuzelt",
         "Senet Düzelt",
         "Senet\nDüzelt",
         12,
         {},
         ui->btnSenetDuzelt,
         &TCariKartlari::aaSenetDuzeltExecute},
        {aaSenetSil,
         "aaSenetSil",
         "Senet Sil",
         "Senet\nSil",
         2,
         {},
         ui->btnSenetSil,
         &TCariKartlari::aaSenetSilExecute},
        {aaSenetYazdir,
         "aaSenetYazdir",
         "Senet Listesi",
         "Senet\nListesi",
         8,
         {},
         ui->btnSenetYazdir,
         &TCariKartlari::aaSenetYazdirExecute},
        {aaTopluSenet,
         "aaTopluSenet",
         "Toplu Senet",
         "Tekil veya\nToplu Senet\nEkle",
         13,
         {},
         ui->btnTopluSenet,
         &TCariKartlari::aaTopluSenetExecute},
    };
    for (const Tanim &t : tanimlar) {
        t.action = new QAction(QString::fromUtf8(t.metin), this);
        t.action->setObjectName(QString::fromLatin1(t.ad));
        t.action->setIconText(QString::fromUtf8(t.dugmeMetni));
        t.action->setShortcut(t.kisayol);
        t.action->setShortcutContext(Qt::WindowShortcut);
        if (vkImg32)
            t.action->setIcon(vkImg32->icon(t.resim));
        addAction(t.action);
        connectHandler(t.action, &QAction::triggered, this,
                       [this, f = t.calistir](bool) { (this->*f)(); });
        t.dugme->setDefaultAction(t.action);
        t.dugme->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t.dugme->setIconSize(QSize(24, 24));
        t.dugme->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // One size for all the buttons, large enough for the longest caption: Qt cuts a line
    // that does not fit ("Topl…net").
    QSize dugmeBoyutu(60, 66);
    for (const Tanim &t : tanimlar)
        dugmeBoyutu = dugmeBoyutu.expandedTo(t.dugme->sizeHint());
    for (const Tanim &t : tanimlar)
        t.dugme->setFixedSize(dugmeBoyutu);
    for (QWidget *panel : {ui->pnlCariButonlari, ui->pnlSenetButonlari}) {
        const QMargins kenar = panel->layout()->contentsMargins();
        panel->setFixedWidth(dugmeBoyutu.width() + kenar.left() + kenar.right());
    }
    aaTopluSenet->setToolTip(QStringLiteral("Tekil veya Toplu Senet Ekle"));
    ui->btnCariListesiYazdir->installEventFilter(this);
    ui->btnSenetYazdir->installEventFilter(this);

    for (MaskedEdit *e : {ui->edtCepTelefonu1, ui->edtCepTelefonu2, ui->edtSabitTelefon})
        e->setEditMask(vkTelefonMaskesi);

    qryCari = new Dataset(vkAnaBaglanti, this);
    qryCari->setObjectName(QStringLiteral("qryCari"));
    qryCari->setSql(QStringLiteral("select * from tblCari order by ID desc"));
    qryOdeme = new Dataset(vkAnaBaglanti, this);
    qryOdeme->setObjectName(QStringLiteral("qryOdeme"));
    // Notes without a due date come last, as the lowest due date, on both engines.
    qryOdeme->setSql(
        QStringLiteral("select * from tblOdeme where CariId=:CariId order by ") +
        vkAnaBaglanti->dialect().orderBy(QStringLiteral("VadeTarihi"), Qt::DescendingOrder));
    qryCari->addAfterOpen([this] {
        runHandler([this] {
            vkAlanFormatlari(qryCari);
            vkGridBicimleriniUygula(cariGrid());
            qryCariAfterScroll();
        });
    });
    qryOdeme->addAfterOpen([this] { runHandler([this] { qryOdemeAfterScroll(); }); });
    qryOdeme->addAfterScroll([this] { runHandler([this] { qryOdemeAfterScroll(); }); });

    DataGrid *cari = cariGrid();
    DataGrid *odeme = odemeGrid();
    gridHazirla(cari);
    gridHazirla(odeme);
    cari->setRowIndicatorVisible(true);
    connect(cari, &DataGrid::columnsRebuilt, this, [this] { cariKolonlari(); });
    connect(odeme, &DataGrid::columnsRebuilt, this, [this] { odemeKolonlari(); });
    cari->setSourceModel(qryCari);
    odeme->setSourceModel(qryOdeme);
    odeme->setRowColorHook([this](int satir) {
        RowColors renkler;
        if (vkGridKolon(odemeGrid(), QStringLiteral("Odendi"), vkKolonBul) < 0)
            return renkler;
        const QColor renk = odemeRengi(odemeGrid()->value(satir, QStringLiteral("Odendi")));
        if (renk.isValid())
            renkler.background = renk;
        return renkler;
    });

    // The grids move the datasets' cursors and follow them. A grid that shows no current
    // row (its find panel or filters left none) leaves the cursor where it is; the window
    // then shows no customer (or note) and its row commands are off.
    connect(cari, &DataGrid::currentRowChanged, this, [this](int satir) {
        if (m_cariEsitleniyor)
            return;
        if (satir >= 0 && satir != qryCari->currentRow())
            qryCari->setCurrentRow(satir);
        else if (satir != m_gosterilenCari)
            runHandler([this] { cariyiGoster(); });
    });
    connect(odeme, &DataGrid::currentRowChanged, this, [this](int satir) {
        if (satir >= 0 && satir != qryOdeme->currentRow())
            qryOdeme->setCurrentRow(satir);
        else
            notKomutlari();
    });
    connect(cari, &DataGrid::doubleClicked, this, [this](int satir) {
        if (satir >= 0 && aaCariDuzelt->isEnabled())
            aaCariDuzelt->trigger();
    });
    connect(odeme, &DataGrid::doubleClicked, this, [this](int satir) {
        if (satir >= 0 && aaSenetDuzelt->isEnabled())
            aaSenetDuzelt->trigger();
    });

    for (QAction *a : {aaCariDuzelt, aaCariSil, aaCariListesiYazdir, aaTopluSenet, aaSenetDuzelt,
                       aaSenetSil, aaSenetYazdir})
        a->setEnabled(false);
}

TCariKartlari::~TCariKartlari() = default;

DataGrid *TCariKartlari::cariGrid() const
{
    return ui->cxCariListesiDBTableView1;
}

DataGrid *TCariKartlari::odemeGrid() const
{
    return ui->cxOdemelerDBTableView1;
}

QColor TCariKartlari::odemeRengi(const QVariant &odendi)
{
    const QString deger = odendi.toString();
    if (deger == QLatin1String("E"))
        return QColor(32, 191, 112); // vkRenkYesil
    if (deger == QLatin1String("H"))
        return QColor(255, 60, 0); // vkRenkTuruncu
    return {};
}

void TCariKartlari::showEvent(QShowEvent *event)
{
    TvkPencere::showEvent(event);
    if (!event->spontaneous() && m_ilkGosterim) {
        m_ilkGosterim = false;
        acilisiCalistir([this] { FormShow(); }, [this] { return qryCari->isOpen(); });
    }
}

void TCariKartlari::FormShow()
{
    ui->pcSenetler->setCurrentIndex(0);
    cariGrid()->setFocus();
    altBariGuncelle(5);
    if (!vkAnaBaglanti || !vkAnaBaglanti->isOpen())
        return;
    if (m_cariKaydirma) {
        qryCari->removeCallback(m_cariKaydirma);
        m_cariKaydirma = 0;
    }
    qryCari->open();
    vkGridDuzenYukle(cariGrid());
    vkGridDuzenYukle(odemeGrid());
    m_odemeDuzeni = odemeGrid()->layoutText();
    m_cariKaydirma =
        qryCari->addAfterScroll([this] { runHandler([this] { qryCariAfterScroll(); }); });
    qryCariAfterScroll();
}

void TCariKartlari::cariKolonlari()
{
    kolonlariKur(cariGrid(), cariSutunlari);
    if (!m_cariDuzeni.isEmpty())
        cariGrid()->applyLayoutText(m_cariDuzeni);
}

void TCariKartlari::odemeKolonlari()
{
    kolonlariKur(odemeGrid(), odemeSutunlari);
    if (!m_odemeDuzeni.isEmpty())
        odemeGrid()->applyLayoutText(m_odemeDuzeni);
}

void TCariKartlari::cariBilgileriniGoster(bool var)
{
    auto metin = [&](const char *alan) {
        return var ? qryCari->text(QString::fromLatin1(alan)) : QString();
    };
    ui->edtAdi->setText(metin("Adi"));
    ui->edtSoyadi->setText(metin("Soyadi"));
    ui->edtMeslek->setText(metin("Meslek"));
    ui->edtTcNo->setText(metin("TcNo"));
    ui->edtCepTelefonu1->setDigits(metin("CepTelefonu1"));
    ui->edtCepTelefonu2->setDigits(metin("CepTelefonu2"));
    ui->edtSabitTelefon->setDigits(metin("SabitTelefon"));
    ui->edtEMail->setText(metin("EMail"));
    ui->edtAdres->setPlainText(metin("Adres"));
    ui->edtKefilAdiSoyadi->setText(metin("KefilAdiSoyadi"));
    ui->edtKefilTcVd->setText(metin("KefilTcVd"));
}

void TCariKartlari::qryCariAfterScroll()
{
    {
        // The grid follows the cursor here; what it says of that is shown just below.
        const QScopedValueRollback esitleniyor(m_cariEsitleniyor, true);
        vkGridImleciEsitle(cariGrid(), qryCari);
    }
    cariyiGoster();
}

bool TCariKartlari::cariGorunur() const
{
    return vkGridSatiriGorunur(cariGrid(), qryCari);
}

void TCariKartlari::cariyiGoster()
{
    const bool var = cariGorunur();
    m_gosterilenCari = var ? qryCari->currentRow() : -1;
    cariBilgileriniGoster(var);
    {
        ControlsDisabled kapali(*qryOdeme);
        odemeleriAc(var);
    }
    for (QAction *a : {aaCariDuzelt, aaCariSil, aaTopluSenet})
        a->setEnabled(var);
    aaCariListesiYazdir->setEnabled(!qryCari->isEmpty());
}

void TCariKartlari::odemeleriAc(bool cariVar)
{
    if (odemeGrid()->columnCount() > 0)
        m_odemeDuzeni = odemeGrid()->layoutText();
    const QVariant cariId = cariVar ? qryCari->value(QStringLiteral("ID")) : QVariant(0);
    vkParametreliAc(qryOdeme, {cariId});
    vkAlanFormatlari(qryOdeme);
    vkGridBicimleriniUygula(odemeGrid());
}

void TCariKartlari::qryOdemeAfterScroll()
{
    vkGridImleciEsitle(odemeGrid(), qryOdeme);
    notKomutlari();
}

void TCariKartlari::notKomutlari()
{
    const bool var = vkGridSatiriGorunur(odemeGrid(), qryOdeme);
    for (QAction *a : {aaSenetDuzelt, aaSenetSil})
        a->setEnabled(var);
    aaSenetYazdir->setEnabled(qryOdeme->isOpen() && !qryOdeme->isEmpty());
}

void TCariKartlari::cariYenile()
{
    if (m_cariKaydirma) {
        qryCari->removeCallback(m_cariKaydirma);
        m_cariKaydirma = 0;
    }
    // The user's column order and widths outlive the new result (the columns are rebuilt).
    if (cariGrid()->columnCount() > 0)
        m_cariDuzeni = cariGrid()->layoutText();
    vkDbDsRefresh(qryCari);
    vkAlanFormatlari(qryCari);
    vkGridBicimleriniUygula(cariGrid());
    m_cariKaydirma =
        qryCari->addAfterScroll([this] { runHandler([this] { qryCariAfterScroll(); }); });
    qryCariAfterScroll();
}

void TCariKartlari::odemeYenile()
{
    if (odemeGrid()->columnCount() > 0)
        m_odemeDuzeni = odemeGrid()->layoutText();
    vkDbDsRefresh(qryOdeme);
    vkAlanFormatlari(qryOdeme);
    vkGridBicimleriniUygula(odemeGrid());
    qryOdemeAfterScroll();
}

QList<int> TCariKartlari::seciliIdler(DataGrid *grid, Dataset *veri) const
{
    QList<int> idler;
    const int kolon = veri->fieldIndex(QStringLiteral("ID"));
    for (int satir : grid->selectedSourceRows())
        idler << veri->valueAt(satir, kolon).toInt();
    return idler;
}

void TCariKartlari::cariDetayAc(int id)
{
    std::unique_ptr<TCariDetay> pencere(vkFormAc<TCariDetay>(id, false, true));
    modalAc(*pencere);
}

void TCariKartlari::modalAc(QDialog &pencere)
{
    const QPointer<QWidget> odak = focusWidget();
    // The window belongs to the main window, but stands for this one: with this one as its
    // transient parent the window manager gives the focus back here, not to the main window
    // behind.
    pencere.winId();
    if (windowHandle() && pencere.windowHandle())
        pencere.windowHandle()->setTransientParent(windowHandle());
    pencere.exec();
    activateWindow();
    if (odak)
        odak->setFocus(Qt::ActiveWindowFocusReason);
}

void TCariKartlari::aaCariEkleExecute()
{
    cariDetayAc(0);
    cariYenile();
}

void TCariKartlari::aaCariDuzeltExecute()
{
    if (!cariGorunur())
        return;
    cariDetayAc(qryCari->asInt(QStringLiteral("ID")));
    cariYenile();
}

void TCariKartlari::aaCariSilExecute()
{
    if (!cariGorunur())
        return;
    const QList<int> idler = seciliIdler(cariGrid(), qryCari);
    vkMsgUyariDur(idler.isEmpty(), silmekIcinSeciniz, cariGrid());
    for (int id : idler) {
        vkSqlParametreliAc(vkSorgu,
                           QStringLiteral("select ID from tblOdeme Where CariID=:CariID AND "
                                          "Odendi=:Odendi LIMIT 1"),
                           {id, QStringLiteral("H")});
        vkMsgUyariDur(!vkSorgu->isEmpty(),
                      QStringLiteral("Bu carinin kapanmamış hesabı olduğu için silinemez"),
                      nullptr);
    }
    vkMsgEvetHayir(silinsinMi, true, 9);

    // A customer goes together with its notes, and the selection all together, or nothing.
    const QString hata = tekIslemdeSil(idler, [](int id, QString &adimHatasi) {
        vkSqlParametreliCalistir(vkSorgu, QStringLiteral("delete from tblCari where ID=:ID"), {id},
                                 adimHatasi);
        if (adimHatasi.isEmpty())
            vkSqlParametreliCalistir(vkSorgu,
                                     QStringLiteral("delete from tblOdeme where CariID=:CariID"),
                                     {id}, adimHatasi);
    });
    if (!hata.isEmpty()) {
        cariYenile();
        vkMsgUyariDur(true, hata, nullptr);
    }
    vkMsgBilgi(kayitSilindi, baslik, nullptr, 5, 0);
    cariYenile();
}

void TCariKartlari::aaCariListesiYazdirExecute()
{
    QList<Dataset *> veriler{qryCari};
    if (Dm && Dm->CdsParametreler)
        veriler << Dm->CdsParametreler;
    vkRaporYazdir(aaCariListesiYazdir->text(), veriler, vkPtOnizleme);
}

void TCariKartlari::aaSenetDuzeltExecute()
{
    if (!vkGridSatiriGorunur(odemeGrid(), qryOdeme))
        return;
    std::unique_ptr<TSenetDetay> pencere(
        vkFormAc<TSenetDetay>(qryOdeme->asInt(QStringLiteral("ID")), false, true));
    pencere->ceCariID()->setValue(qryCari->asInt(QStringLiteral("ID")));
    modalAc(*pencere);
    pencere.reset();
    odemeYenile();
}

void TCariKartlari::aaSenetSilExecute()
{
    if (!vkGridSatiriGorunur(odemeGrid(), qryOdeme))
        return;
    const QList<int> idler = seciliIdler(odemeGrid(), qryOdeme);
    vkMsgUyariDur(idler.isEmpty(), silmekIcinSeciniz, odemeGrid());
    vkMsgEvetHayir(silinsinMi, true, 9);
    const QString hata = tekIslemdeSil(idler, [](int id, QString &adimHatasi) {
        vkSqlCalistir(vkSorgu,
                      QStringLiteral("delete from tblodeme where ID=") + QString::number(id),
                      adimHatasi);
    });
    if (!hata.isEmpty()) {
        odemeYenile();
        vkMsgUyariDur(true, hata, nullptr);
    }
    vkMsgBilgi(kayitSilindi, baslik, nullptr, 5, 0);
    odemeYenile();
}

void TCariKartlari::aaSenetYazdirExecute()
{
    QList<Dataset *> veriler{qryOdeme, qryCari};
    if (Dm && Dm->CdsParametreler)
        veriler << Dm->CdsParametreler;
    vkRaporYazdir(aaSenetYazdir->text(), veriler, vkPtOnizleme);
}

void TCariKartlari::aaTopluSenetExecute()
{
    if (!cariGorunur())
        return;
    const int cariId = qryCari->asInt(QStringLiteral("ID"));
    std::unique_ptr<TTopluSenetEkrani> plan(vkFormAc<TTopluSenetEkrani>(cariId, false, true));
    modalAc(*plan);
    if (!plan->TaksitlerAktarilacakMi)
        return;
    QString hata;
    const bool yazildi = vkTaksitleriAktar(cariId, plan->plan(), plan->pesinatKurus(), &hata);
    plan.reset();
    vkMsgUyariDur(!yazildi,
                  QStringLiteral("Taksitler aktarılamadı, hiçbir satır yazılmadı:\r\n") + hata,
                  nullptr);
    odemeYenile();
}

bool TCariKartlari::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        if (watched == ui->btnCariListesiYazdir || watched == ui->btnSenetYazdir) {
            runHandler([this, watched] {
                QList<Dataset *> veriler;
                if (watched == ui->btnSenetYazdir)
                    veriler << qryOdeme;
                veriler << qryCari;
                if (Dm && Dm->CdsParametreler)
                    veriler << Dm->CdsParametreler;
                const QString ad = watched == ui->btnSenetYazdir ? aaSenetYazdir->text()
                                                                 : aaCariListesiYazdir->text();
                vkRaporYazdir(ad, veriler, vkPtDizayn);
            });
            return true;
        }
    }
    return TvkPencere::eventFilter(watched, event);
}

void TCariKartlari::reject()
{
    // A layout the database cannot take (a lost server, a full disk) is told; the window
    // closes all the same. A screen that could not read its rows has no layout to keep.
    if (!acilamadi())
        runHandler([this] {
            vkGridDuzenKaydet(cariGrid());
            vkGridDuzenKaydet(odemeGrid());
        });
    TvkPencere::reject();
}

void vkCariKartlariAc()
{
    TCariKartlari *kartlar = vkFormAc<TCariKartlari>(0, false, true);
    kartlar->showMaximized();
}
