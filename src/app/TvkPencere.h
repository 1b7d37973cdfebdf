#pragma once
// The frame that the edit windows share: a 40 px top bar (navy) with the window's action
// buttons, the window's own content, and a 34 px bottom bar (blue) with the screen's icon, a
// label repeating the window caption and "Kapat" (Esc) on the right. Colours and fonts live
// in the program's style sheet (:/senet/senet.qss).
//
// Esc while a popup of the window is open (a drop-down list, a calendar) closes the popup
// only.

#include <QDialog>
#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

class TvkPencere : public QDialog
{
    Q_OBJECT
public:
    explicit TvkPencere(QWidget *parent = nullptr);

    // The area between the bars; a window puts its own layout or widgets here.
    QWidget *icerik() const { return m_icerik; }
    // Adds a button for the action to the top bar, left to right.
    QToolButton *ustButonEkle(QAction *action);
    // Puts a widget after the buttons of the top bar, taking the free width by its stretch.
    void ustBaraEkle(QWidget *widget, int stretch);
    void setUstBarGorunur(bool visible);
    // "Kapat" of the bottom bar (Esc); its trigger closes the window.
    QAction *aaKapat() const { return m_kapat; }
    QToolButton *btnKapat() const { return m_btnKapat; }
    // The bottom label takes the window caption and the icon the picture of the 32 px list.
    void altBariGuncelle(int imageIndex);
    QLabel *lblFormIsmi() const { return m_lblFormIsmi; }

protected:
    // Runs what the window reads as it opens, through the dispatcher. When that fails the
    // user has been told why, and the window closes instead of showing nothing in place of
    // the data (an empty record could be saved over the real one); with `okundu`, only when
    // that says its data was not read (a later step, such as keeping its layout, failed).
    void acilisiCalistir(const std::function<void()> &step,
                         const std::function<bool()> &okundu = {});
    // The opening read failed: the window is closing with nothing of its own to keep.
    bool acilamadi() const { return m_acilamadi; }

private:
    QWidget *m_ustBar = nullptr;
    QHBoxLayout *m_ustButonlar = nullptr;
    QWidget *m_icerik = nullptr;
    QLabel *m_imgFormIcon = nullptr;
    QLabel *m_lblFormIsmi = nullptr;
    QToolButton *m_btnKapat = nullptr;
    QAction *m_kapat = nullptr;
    bool m_acilamadi = false;
};

// Loads the program's style sheet into the application (once, at start).
void vkStilSayfasiniYukle();
