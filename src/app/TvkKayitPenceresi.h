#pragma once
// A data-bound edit window in the shared frame: one record of a table, whose ID is the
// window's tag (0: a new record), the actions "Yeni" and "Kaydet" and the changed state
// they show (unchanged: "Yeni" enabled, "Kaydet" disabled; changed: the reverse), and the
// question "Kapatmadan önce kaydetmek ister misiniz?" when a changed window is closed by
// any way (Esc, "Kapat", the close box).
//
// Loading a record never marks it changed: the binding reports only the user's edits, and
// only while degistirilebilir() holds.

#include "TvkPencere.h"

#include <QString>

class QAction;
class TvkFormBaglama;

class TvkKayitPenceresi : public TvkPencere
{
    Q_OBJECT
public:
    TvkKayitPenceresi(const QString &table, QWidget *parent = nullptr);

    // The record's ID, kept in the window's tag.
    int kayitId() const;
    void setKayitId(int id);

    bool degistiMi() const { return m_degisti; }
    TvkFormBaglama *baglama() const { return m_baglama; }

    // The save question of a changed window (EVET saves); true when the window may close.
    bool kapatmayiDene();

protected:
    // The window's "Yeni" and "Kaydet" (from its .ui): given their pictures, added to the top
    // bar first and run through the dispatcher.
    void kayitEylemleriniKur(QAction *aaYeni, QAction *aaKaydet);
    // An action whose shortcut must work while a line edit has the focus (Ctrl+Del deletes a
    // word there otherwise).
    void kisayoluKoru(QAction *action);

    void setDegisti(bool degisti);
    // Runs after every setDegisti(), for the window's other actions.
    virtual void durumGuncellendi() {}

    // "Yeni" and "Kaydet" of the window. kaydet() returns whether the record was written;
    // a refused required field ends it with the silent abort.
    virtual void yeni() = 0;
    virtual bool kaydet() = 0;

    // The generic save with the window's extra columns: on success the result becomes the ID
    // and the state unchanged; a refused statement shows the database's message and leaves
    // ID and state as they were.
    bool kaydiYaz(const QStringList &extraNames, const QVariantList &extraValues);

    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TvkFormBaglama *m_baglama = nullptr;
    QAction *m_yeni = nullptr;
    QAction *m_kaydet = nullptr;
    QList<QAction *> m_korunanlar;
    bool m_degisti = false;
};
