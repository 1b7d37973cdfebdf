#include "vkGirisNesnesi.h"

#include "DateTimeEdit.h"
#include "MaskedEdit.h"
#include "NumberEdit.h"
#include "Services.h"
#include "vkCombobox.h"
#include "vkDeger.h"
#include "vkForm.h"
#include "vkGenelFormU.h"
#include "vkGrid.h"
#include "vkItemTanimi.h"
#include "vkKlasorKutusu.h"
#include "vkKontrol.h"
#include "vkMetin.h"
#include "vkMetinSiniri.h"
#include "vkSaatSecici.h"
#include "vkYerel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char *const anahtarOzelligi = "HelpKeyword";
const char *const turOzelligi = "vkGirisTuru";
const char *const satirOzelligi = "vkGirisSatiri";

const QString silmeIpucu = QStringLiteral("Tarihi silmek için \"Ctrl+Z\" tuşlarına basınız.");

// Hands the keys of a picker (and of its inner edit) to the shared clear-key handler.
class TarihTusFiltresi : public QObject
{
public:
    TarihTusFiltresi(QWidget *picker) : QObject(picker), m_picker(picker)
    {
        picker->installEventFilter(this);
        for (QLineEdit *inner : picker->findChildren<QLineEdit *>())
            inner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return TvkGenelForm::vkDbDtpTarihClearKeyDown(m_picker, static_cast<QKeyEvent *>(event));
    }

private:
    QWidget *m_picker;
};

// Where the rows stack: the content of a scroll area, a top-aligned column.
QVBoxLayout *satirDuzeni(QWidget *&parent)
{
    if (auto *area = qobject_cast<QScrollArea *>(parent)) {
        if (!area->widget()) {
            area->setWidgetResizable(true);
            area->setWidget(new QWidget);
        }
        parent = area->widget();
    }
    if (auto *column = qobject_cast<QVBoxLayout *>(parent->layout()))
        return column;
    auto *column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    return column;
}

QLabel *baslikEtiketi(const QString &caption, QWidget *row)
{
    auto *label = new QLabel(caption, row);
    QFont font = label->font();
    font.setPointSize(8);
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(3, 0, 3, 0);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

std::optional<QDateTime> tarihSaat(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString &&
        value.toString().trimmed().compare(QLatin1String("now"), Qt::CaseInsensitive) == 0)
        return services().now();
    return vkTarihDegeri(value);
}

void checkBoxYazisi(QCheckBox *box)
{
    box->setText(box->isChecked() ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
}

TvkCombobox *listeKutusu(QWidget *row, const vkItemTanimi &t, const QString &items)
{
    auto *combo = new TvkCombobox(row);
    combo->setEditable(false);
    combo->ItemlariAta(t.items, t.values, t.values2);
    combo->ItemStr = items;
    combo->setContentsMargins(0, 2, 0, 0);
    return combo;
}

} // namespace

QString vkGirisBasligi(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    const int dropped = std::min<int>(2, int(parts.size()) - 1);
    return parts.mid(dropped).join(QLatin1Char('.'));
}

bool vkGizliGirisMi(const QString &name)
{
    const QString upper = vkBuyukHarf(name);
    return upper.contains(QStringLiteral("PAROLA")) || upper.contains(QStringLiteral("SİFRE")) ||
           upper.contains(QStringLiteral("ŞİFRE"));
}

bool vkTelefonGirisiMi(const QString &name)
{
    return name.contains(QLatin1String("Telefon")) || name.contains(QLatin1String("Tel1")) ||
           name.contains(QLatin1String("Tel2")) || name.contains(QLatin1String("Faks"));
}

QString vkYardimAnahtari(const QWidget *control)
{
    return control ? control->property(anahtarOzelligi).toString() : QString();
}

int vkGirisTuru(const QWidget *control)
{
    return control ? control->property(turOzelligi).toInt() : 0;
}

QFrame *vkGirisSatiri(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (w->property(satirOzelligi).toBool())
            return qobject_cast<QFrame *>(w);
    }
    return nullptr;
}

DateEdit *vkGirisTarihSecicisi(const QWidget *timePicker)
{
    const QWidget *inner = timePicker ? timePicker->parentWidget() : nullptr;
    return inner ? inner->findChild<DateEdit *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void vkGirisDegeriGoster(QWidget *control, const QVariant &value)
{
    const QString text = vkDegerMetni(value);
    if (auto *number = qobject_cast<NumberEdit *>(control)) {
        number->setValue(vkSayiDegeri(value).value_or(0.0));
    } else if (auto *masked = qobject_cast<MaskedEdit *>(control)) {
        masked->setDigits(text);
    } else if (auto *folder = qobject_cast<TvkKlasorKutusu *>(control)) {
        folder->setKlasor(text);
    } else if (auto *time = qobject_cast<TvkSaatSecici *>(control)) {
        const std::optional<QDateTime> moment = tarihSaat(value);
        time->setSaat(moment ? std::optional<QTime>(moment->time()) : std::nullopt);
        if (DateEdit *date = vkGirisTarihSecicisi(time))
            date->setDateTime(moment);
    } else if (auto *date = qobject_cast<DateTimeEdit *>(control)) {
        date->setDateTime(tarihSaat(value));
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *checks = qobject_cast<TvkCheckCombobox *>(control)) {
        // A substring test: an empty value is found in no text.
        for (int i = 0; i < checks->count(); ++i) {
            const QString own =
                i < checks->Values.size() ? checks->Values.at(i) : checks->itemText(i);
            checks->setChecked(i, !own.isEmpty() && text.contains(own));
        }
        // The ticks show the value; the box's own text starts empty.
        checks->clearShownText();
    } else if (auto *combo = qobject_cast<TvkCombobox *>(control)) {
        if (vkGirisTuru(combo) == 14)
            combo->DegereGoreSec(text);
        else
            combo->MetneGoreSec(text);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        box->setChecked(text == QLatin1String("E"));
        checkBoxYazisi(box);
    }
}

QFrame *vkGirisNesnesiOlustur(const QString &, const QString &name, int kind, QWidget *parent,
                              int maxLength, int, const QVariant &value, const QString &items,
                              const QString &componentName)
{
    if (name.isEmpty() || !parent)
        return nullptr;
    // The items are read first: a failing query builds nothing.
    const vkItemTanimi tanim = vkItemTanimiCoz(items);
    const QString text = vkDegerMetni(value);
    const bool gizli = vkGizliGirisMi(name);

    QVBoxLayout *column = satirDuzeni(parent);
    auto *row = new QFrame(parent);
    row->setObjectName(QStringLiteral("pnl") + componentName);
    row->setFrameStyle(QFrame::Panel | QFrame::Raised);
    row->setFixedHeight(30);
    row->setProperty(satirOzelligi, true);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(1, 1, 1, 1);
    line->setSpacing(2);
    line->addWidget(baslikEtiketi(vkGirisBasligi(name), row), 1);

    QWidget *control = nullptr;
    QString hint;
    switch (kind) {
    case 1: {
        auto *edit = new QLineEdit(row);
        if (gizli)
            edit->setEchoMode(QLineEdit::Password);
        else
            hint = text;
        if (maxLength > 0)
            vkSatirSiniriKoy(edit, maxLength);
        control = edit;
        break;
    }
    case 3: {
        auto *edit = new MaskedEdit(row);
        if (vkTelefonGirisiMi(name))
            edit->setEditMask(vkTelefonMaskesi);
        control = edit;
        break;
    }
    case 5: {
        auto *edit = new NumberEdit(row);
        edit->setDisplayFormat(QStringLiteral("0.#####"));
        control = edit;
        break;
    }
    case 7:
    case 14:
        control = listeKutusu(row, tanim, items);
        if (!gizli)
            hint = text;
        break;
    case 10: {
        auto *inner = new QFrame(row);
        inner->setFrameStyle(QFrame::NoFrame);
        auto *pair = new QHBoxLayout(inner);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(2);
        auto *date = new DateEdit(inner);
        vkTarihUyarisiBagla(date, vkGirisBasligi(name));
        auto *time = new TvkSaatSecici(inner);
        pair->addWidget(date, 3);
        pair->addWidget(time, 1);
        for (QWidget *picker : {static_cast<QWidget *>(date), static_cast<QWidget *>(time)}) {
            picker->setToolTip(silmeIpucu);
            new TarihTusFiltresi(picker);
        }
        line->addWidget(inner, 3);
        if (!text.isEmpty()) {
            date->setToolTip(text);
            time->setToolTip(text);
        }
        control = time;
        break;
    }
    case 12: {
        auto *box = new QCheckBox(row);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        box->setPalette(palette);
        box->setAutoFillBackground(true);
        control = box;
        break;
    }
    case 15: {
        auto *checks = new TvkCheckCombobox(row);
        for (int i = 0; i < tanim.items.size(); ++i)
            checks->addItem(tanim.items.at(i), tanim.values.value(i));
        checks->Values = tanim.values.size() >= tanim.items.size() ? tanim.values : QStringList();
        checks->setContentsMargins(0, 2, 0, 0);
        if (!gizli)
            hint = text;
        control = checks;
        break;
    }
    case 16:
        control = new TvkKlasorKutusu(row);
        break;
    default:
        control = new QLineEdit(row);
        break;
    }
    if (kind != 10)
        line->addWidget(control, 3);

    control->setProperty(turOzelligi, kind);
    vkGirisDegeriGoster(control, value);
    QFont font = control->font();
    font.setPointSize(10);
    control->setFont(font);
    if (kind == 10)
        vkGirisTarihSecicisi(control)->setFont(font);
    if (!hint.isEmpty())
        control->setToolTip(hint);
    if (tanim.hasHint && kind != 12)
        control->setToolTip(tanim.hint);
    if (name.contains(QLatin1Char('*'))) {
        vkNesneRengiVer(control, vkRenkBilgiZemini());
        font.setBold(true);
        control->setFont(font);
        control->setProperty("Tag", 1);
    }
    control->setProperty(anahtarOzelligi, name);
    control->setObjectName(componentName);

    column->addWidget(row);
    parent->updateGeometry();
    return row;
}
