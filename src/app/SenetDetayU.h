#pragma once
// "Senet Detay": one movement of tblOdeme (an instalment note, a down payment or a payment)
// changed, marked paid or printed as a single note. The opener puts the row's ID in the
// window's tag and the owning customer's ID in ceCariID() before showing it; a new row
// arises only through "Yeni" and belongs to the same customer.

#include "TvkKayitPenceresi.h"

#include <QDateTime>
#include <memory>
#include <optional>

namespace Ui {
class SenetDetayU;
}

class NumberEdit;
class QToolButton;

class TSenetDetay : public TvkKayitPenceresi
{
    Q_OBJECT
public:
    explicit TSenetDetay(QWidget *parent = nullptr);
    ~TSenetDetay() override;

    Ui::SenetDetayU *arayuz() const { return ui.get(); }
    // Hidden, not bound: the owning customer's ID.
    NumberEdit *ceCariID() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void yeni() override;
    bool kaydet() override;

private:
    void FormShow();
    // The type and kind rules: which amount may be entered, whether the paid box shows.
    void cmbxIslemTuruChange();
    void dtIslemTarihiChange();
    void aaYazdirExecute();

    std::unique_ptr<Ui::SenetDetayU> ui;
    QToolButton *m_btnYazdir = nullptr;
    // The transaction date as it was before the user's last change.
    std::optional<QDateTime> m_islemTarihi;
};
