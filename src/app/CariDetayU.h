#pragma once
// "Cari Kayıt Ekranı": one customer of tblCari entered, changed or deleted. The opener puts
// the customer's ID in the window's tag (0: a new customer) and refreshes its own data after
// the window has closed.

#include "TvkKayitPenceresi.h"

#include <memory>

namespace Ui {
class CariDetayU;
}

class TCariDetay : public TvkKayitPenceresi
{
    Q_OBJECT
public:
    explicit TCariDetay(QWidget *parent = nullptr);
    ~TCariDetay() override;

    Ui::CariDetayU *arayuz() const { return ui.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void durumGuncellendi() override;
    void yeni() override;
    bool kaydet() override;

private:
    void FormShow();
    void aaSilExecute();

    std::unique_ptr<Ui::CariDetayU> ui;
};

// The main window's "Cari Kayıt": a new customer, modally.
void vkCariKayitAc();
