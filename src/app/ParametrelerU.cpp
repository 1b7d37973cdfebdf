#include "ParametrelerU.h"
#include "ui_ParametrelerU.h"

#include "AnaFormU.h"
#include "Connection.h"
#include "DMu.h"
#include "Dataset.h"
#include "DateTimeEdit.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "MaskedEdit.h"
#include "NumberEdit.h"
#include "vkBaglanti.h"
#include "vkCombobox.h"
#include "vkDeger.h"
#include "vkDurum.h"
#include "vkForm.h"
#include "vkGirisNesnesi.h"
#include "vkItemTanimi.h"
#include "vkKlasorKutusu.h"
#include "vkKontrol.h"
#include "vkMessages.h"
#include "vkParametre.h"
#include "vkParametreler.h"
#include "vkSaatSecici.h"
#include "vkSql.h"
#include "vkYerel.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const char *const itemsOzelligi = "vkItems";

// What "Uygula" writes for one input.
struct Yazilacak
{
    QVariant value;
    int valueClass = 0;
    int kind = 0;
    QString items;
    QString hint; // the written value as text
};

// The Items text written back: the combo's own definition, a check combo's item texts,
// and nothing for the other inputs, except that a hint, a lookup, a query or a value list
// stays as it was.
QString yazilacakItems(QWidget *control, const QString &written)
{
    const QString original = control->property(itemsOzelligi).toString();
    return vkItemTanimiKorunur(original) ? original : written;
}

Yazilacak yazilacak(QWidget *control)
{
    Yazilacak y;
    if (auto *number = qobject_cast<NumberEdit *>(control)) {
        const double v = number->value().value_or(0.0);
        y = {v, 2, 6, yazilacakItems(control, QString()), vkParametreMetni(v)};
    } else if (auto *folder = qobject_cast<TvkKlasorKutusu *>(control)) {
        y = {folder->klasor(), 1, 9, yazilacakItems(control, QString()), folder->klasor()};
    } else if (auto *masked = qobject_cast<MaskedEdit *>(control)) {
        y = {masked->digits(), 1, 7, yazilacakItems(control, QString()), masked->digits()};
    } else if (auto *time = qobject_cast<TvkSaatSecici *>(control)) {
        // The date of the date picker with the time of the time picker; no date, no value.
        const DateEdit *datePicker = vkGirisTarihSecicisi(time);
        const std::optional<QDate> day = datePicker ? datePicker->date() : std::nullopt;
        QVariant v;
        if (day)
            v = QDateTime(*day, time->saat().value_or(QTime(0, 0)));
        y = {v, 3, 8, yazilacakItems(control, QString()), vkParametreMetni(v)};
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        y = {edit->text(), 0, 1, yazilacakItems(control, QString()), edit->text()};
    } else if (auto *checks = qobject_cast<TvkCheckCombobox *>(control)) {
        const QString v = checks->GetValues(QStringLiteral(","));
        y = {v, 0, 3, yazilacakItems(control, checks->GetItems(QStringLiteral(","))), v};
    } else if (auto *combo = qobject_cast<TvkCombobox *>(control)) {
        const QString v = combo->GetValue();
        y = {v, 0, combo->Values.isEmpty() ? 2 : 4, combo->ItemStr, v};
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        const QString v = box->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
        y = {v, 0, 5, yazilacakItems(control, QString()), v};
    }
    return y;
}

// The group of an input: the caption of its tab.
QString grubu(QWidget *control)
{
    return vkSekmeBasligi(vkUstSekme(control));
}

// The hint of an input: the value it shows, never a secret's, and not in place of the
// hint of its item definition.
void ipucuVer(QWidget *control, const QString &text)
{
    if (vkGizliGirisMi(vkYardimAnahtari(control)) ||
        control->property(itemsOzelligi).toString().startsWith(QLatin1Char('#')))
        return;
    control->setToolTip(text);
    if (vkGirisTuru(control) == 10) {
        if (DateEdit *date = vkGirisTarihSecicisi(control))
            date->setToolTip(text);
    }
}

} // namespace

TParametreler::TParametreler(QWidget *parent)
    : TvkPencere(parent), ui(std::make_unique<Ui::ParametrelerU>())
{
    setObjectName(QStringLiteral("Parametreler"));
    setWindowTitle(QStringLiteral("Parametreler"));
    ui->setupUi(icerik());
    QFont font = this->font();
    font.setFamily(QStringLiteral("Tahoma"));
    setFont(font);
    QFont tabFont = ui->PcAna->font();
    tabFont.setPixelSize(13);
    ui->PcAna->tabBar()->setFont(tabFont);
    ui->PcAna->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; }"));

    if (vkImg32) {
        ui->aaUygula->setIcon(vkImg32->icon(0));
        ui->aaVarsayilanlariYukle->setIcon(vkImg32->icon(9));
    }
    m_btnKaydet = ustButonEkle(ui->aaUygula);
    m_btnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    m_btnKaydet->setMinimumWidth(100);
    m_btnVarsayilan = ustButonEkle(ui->aaVarsayilanlariYukle);
    m_btnVarsayilan->setObjectName(QStringLiteral("BtnVarsayilanYukle"));
    m_btnVarsayilan->setMinimumWidth(188);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setTextVisible(false);
    m_gauge->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: none; } "
                                          "QProgressBar::chunk { background: #ed1c24; }"));
    ustBaraEkle(m_gauge, 1);
    m_gauge->hide();
    addAction(ui->aaParametreSil);

    connectHandler(ui->aaUygula, &QAction::triggered, this, [this](bool) { aaUygulaExecute(); });
    connectHandler(ui->aaVarsayilanlariYukle, &QAction::triggered, this,
                   [this](bool) { aaVarsayilanlariYukleExecute(); });
    connectHandler(ui->aaParametreSil, &QAction::triggered, this,
                   [this](bool) { aaParametreSilExecute(); });

    resize(686, 538);
}

TParametreler::~TParametreler() = default;

QTabWidget *TParametreler::PcAna() const
{
    return ui->PcAna;
}

QAction *TParametreler::eylem(const QString &name) const
{
    if (name == QLatin1String("aaKapat"))
        return aaKapat();
    return findChild<QAction *>(name);
}

QList<QWidget *> TParametreler::girisler() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &w : m_girisler) {
        if (w && !vkYardimAnahtari(w).isEmpty())
            list << w.data();
    }
    return list;
}

void TParametreler::showEvent(QShowEvent *event)
{
    TvkPencere::showEvent(event);
    if (!event->spontaneous() && !m_kuruldu) {
        m_kuruldu = true;
        acilisiCalistir([this] { FormShow(); });
    }
}

void TParametreler::FormShow()
{
    altBariGuncelle(11);
    ParametreSayfalariniOlustur();
    ParametreDegerleriniYukle();
    ui->PcAna->setCurrentIndex(0);
    if (!m_girisler.isEmpty() && m_girisler.first())
        m_girisler.first()->setFocus(Qt::OtherFocusReason);
}

void TParametreler::ParametreDegeriOku(const Dataset &row, int &kind, QVariant &value)
{
    static const int kinds[] = {0, 1, 7, 12, 14, 15, 5, 3, 10, 16};
    const int stored = row.value(QStringLiteral("InputType")).toInt();
    kind = stored >= 0 && stored <= 9 ? kinds[stored] : 0;
    const QString text = row.text(QStringLiteral("Degeri"));
    if (stored == 6)
        value = vkSayiDegeri(text).value_or(0.0);
    else
        value = text; // a date-time is read by the pickers ("now" included)
}

QWidget *TParametreler::sekme(const QString &group)
{
    QTabWidget *tabs = ui->PcAna;
    int index = m_sonSekme >= 0 && m_sonSekme < tabs->count() && tabs->tabText(m_sonSekme) == group
                    ? m_sonSekme
                    : -1;
    for (int i = 0; i < tabs->count() && index < 0; ++i) {
        if (tabs->tabText(i) == group)
            index = i;
    }
    if (index < 0) {
        auto *page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("ts%1").arg(tabs->count()));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *box = new QScrollArea(page);
        box->setObjectName(QStringLiteral("Sb%1").arg(tabs->count()));
        box->setFrameShape(QFrame::NoFrame);
        box->setWidgetResizable(true);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        content->setObjectName(box->objectName() + QStringLiteral("Icerik"));
        content->setAutoFillBackground(true);
        QPalette white = content->palette();
        white.setColor(QPalette::Window, Qt::white);
        content->setPalette(white);
        box->setWidget(content);
        layout->addWidget(box);
        index = tabs->addTab(page, group);
    }
    m_sonSekme = index;
    tabs->setCurrentIndex(index);
    return tabs->widget(index)->findChild<QScrollArea *>();
}

void TParametreler::ParametreSayfalariniOlustur()
{
    std::unique_ptr<Dataset> query(vkSorguOlustur(
        nullptr,
        QStringLiteral("Select * from tblParametreler Where KullaniciID=0 And "
                       "COALESCE(GrupAdi,'')<>'' Order By ") +
            vkAnaBaglanti->dialect().orderBy(QStringLiteral("GrupAdi"), Qt::AscendingOrder, true) +
            QStringLiteral(", ID"),
        true));
    for (query->first(); !query->eof(); query->next()) {
        int kind = 0;
        QVariant value;
        ParametreDegeriOku(*query, kind, value);
        if (kind == 0)
            continue;
        QString group = query->text(QStringLiteral("GrupAdi"));
        if (group.isEmpty())
            group = QStringLiteral("Genel");
        QWidget *box = sekme(group);
        const QString name = query->text(QStringLiteral("Adi"));
        const QString items = query->text(QStringLiteral("Items"));
        const QString component = QStringLiteral("PRM") + query->text(QStringLiteral("ID"));
        QFrame *row = vkGirisNesnesiOlustur(QStringLiteral("tblParametreler"), name, kind, box, 0,
                                            1, value, items, component);
        if (!row)
            continue;
        QWidget *control = nullptr;
        for (QWidget *w : row->findChildren<QWidget *>()) {
            if (vkYardimAnahtari(w) == name)
                control = w;
        }
        if (!control)
            continue;
        control->setProperty(itemsOzelligi, items);
        m_girisler << control;
        girisiBagla(control);
        for (QWidget *w : row->findChildren<QWidget *>()) {
            if (w->focusPolicy() != Qt::NoFocus)
                w->installEventFilter(this);
        }
    }
}

void TParametreler::girisiBagla(QWidget *control)
{
    // A check box's caption follows its state.
    if (auto *box = qobject_cast<QCheckBox *>(control))
        connect(box, &QCheckBox::toggled, this, [box] { CheckBoxYazisiniAyarla(box); });
}

void TParametreler::CheckBoxYazisiniAyarla(QObject *sender)
{
    if (auto *box = qobject_cast<QCheckBox *>(sender))
        box->setText(box->isChecked() ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
}

void TParametreler::ParametreDegerleriniYukle()
{
    std::unique_ptr<Dataset> query(vkSorguOlustur(nullptr, QString(), false));
    for (QWidget *control : girisler()) {
        vkSqlParametreliAc(query.get(),
                           QStringLiteral("Select * from tblParametreler Where GrupAdi=:GrupAdi "
                                          "And Adi=:Adi And KullaniciID=:KullaniciID Order By ID"),
                           {grubu(control), vkYardimAnahtari(control), 0});
        if (query->isEmpty())
            continue;
        int kind = 0;
        QVariant value;
        ParametreDegeriOku(*query, kind, value);
        vkGirisDegeriGoster(control, value);
        ipucuVer(control, vkParametreMetni(value));
    }
}

void TParametreler::parametreleriYenile()
{
    if (AnaForm)
        AnaForm->ParametreleriYukle();
    else if (Dm)
        vkParametreleriYukle(Dm->CdsParametreler);
}

void TParametreler::aaUygulaExecute()
{
    // Typed dates are read first: one that is no date stops the save before anything is
    // written.
    for (QWidget *control : girisler()) {
        if (qobject_cast<TvkSaatSecici *>(control)) {
            if (DateEdit *date = vkGirisTarihSecicisi(control))
                vkTarihOku(date, vkGirisBasligi(vkYardimAnahtari(control)));
        }
    }
    vkSqlParametreliAc(
        vkSorgu,
        QStringLiteral("SELECT COUNT(*) FROM tblParametreler WHERE KullaniciID=:KullaniciID"),
        {vkAktifKullaniciID});
    m_gauge->setMaximum(std::max(1, vkSorgu->value(0).toInt()));
    m_gauge->setValue(0);
    m_gauge->show();
    m_gauge->repaint();

    QList<QPair<QWidget *, QString>> hints;
    try {
        // Every input or none: a refused row leaves the table as it was.
        Transaction transaction(*vkAnaBaglanti);
        for (QWidget *control : girisler()) {
            m_gauge->setValue(std::min(m_gauge->maximum(), m_gauge->value() + 1));
            m_gauge->repaint();
            const Yazilacak y = yazilacak(control);
            vkParametreKaydet(grubu(control), vkYardimAnahtari(control), y.value, y.valueClass,
                              y.items, y.kind, true);
            hints << qMakePair(control, y.hint);
        }
        transaction.commit();
    } catch (const DbError &e) {
        uygulanamadi(e.message());
        return;
    } catch (const EHata &e) {
        uygulanamadi(e.message());
        return;
    }
    for (const auto &h : std::as_const(hints))
        ipucuVer(h.first, h.second);
    m_gauge->hide();
    ParametreDegerleriniYukle();
    vkMsgBilgi(QStringLiteral("Kayıt tamamlandı.\r\nBazı parametrelerin uygulanabilmesi için "
                              "programı yeniden başlatmalısınız."),
               QStringLiteral("İşlem Bilgisi"), m_btnKaydet, 4, 5000);
    parametreleriYenile();
}

void TParametreler::uygulanamadi(const QString &message)
{
    m_gauge->hide();
    vkSonHata = message;
    vkMsgFormGoster(
        QStringLiteral("Parametreler kaydedilemedi, hiçbir değer değiştirilmedi.\r\n\r\n"
                       "Veritabanının bildirdiği hata:\r\n") +
            message,
        0, QStringLiteral("Uygula"), 3);
}

void TParametreler::aaVarsayilanlariYukleExecute()
{
    parametreleriYenile();
    ParametreDegerleriniYukle();
    vkMsgBilgi(QStringLiteral("Varsayılanlar yüklendi."), QString(), m_btnVarsayilan, 4, 5000);
}

void TParametreler::aaParametreSilExecute()
{
    QWidget *control = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        if (!vkYardimAnahtari(w).isEmpty()) {
            control = w;
            break;
        }
    }
    if (!control || !m_girisler.contains(control))
        return;
    vkMsgEvetHayir(QStringLiteral("Bu parametreyi silmek istediğinizden emin misiniz?"), true, 6);
    QString error;
    vkSqlParametreliCalistir(
        vkSorgu2, QStringLiteral("delete from tblParametreler where Adi=:Adi and GrupAdi=:GrupAdi"),
        {vkYardimAnahtari(control), grubu(control)}, error);
    if (!error.isEmpty()) {
        // The setting is still stored: its row stays in the window.
        vkMsgFormGoster(QStringLiteral("Parametre silinemedi.\r\n\r\nVeritabanının bildirdiği "
                                       "hata:\r\n") +
                            error,
                        0, QStringLiteral("Parametre Sil"), 3);
        return;
    }
    QFrame *row = vkGirisSatiri(control);
    control->setProperty("HelpKeyword", QVariant());
    focusNextChild();
    if (row) {
        row->hide();
        row->deleteLater(); // the key that asked for it may still be on its way through
    }
}

bool TParametreler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The edits give up Ctrl+Del (delete a word) to "Parametre Sil".
        const auto *key = static_cast<QKeyEvent *>(event);
        if (QKeySequence(key->keyCombination()) == ui->aaParametreSil->shortcut()) {
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextChild();
            return true;
        }
    }
    return TvkPencere::eventFilter(watched, event);
}
