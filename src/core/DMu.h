#pragma once
// The data module: what the whole program shares and that is not a window — the two
// connections (closed until the login), the shared queries, image lists, grid styles, the
// balloon hint, the grid texts and the settings dataset. Made first, freed last.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class BalloonTip;
class Connection;
class Dataset;
class ImageList;

// One style of the grid style repository: header or row font and colours.
struct vkGridStili
{
    QString ad;
    bool fontAssigned = false; // false: the grid's own font and colours are kept
    QFont font;
    QColor textColor;  // invalid: default
    QColor background; // invalid: default
};

class TDm : public QObject
{
    Q_OBJECT
public:
    explicit TDm(QObject *parent = nullptr);
    ~TDm() override;

    Connection *AnaDB = nullptr;
    ImageList *img32 = nullptr;
    ImageList *img48 = nullptr;
    ImageList *img24 = nullptr;
    ImageList *img64 = nullptr;
    Connection *MasterDB = nullptr;
    ImageList *img128 = nullptr;
    BalloonTip *JvBalloonHint1 = nullptr;
    QList<vkGridStili> cxStyleGrid; // 13 styles, by index
    Dataset *CdsParametreler = nullptr;

    // Grid and editor texts loaded from Sets/CxLang.ini ("[1055]" name="text" lines).
    QString gridMetni(const QString &name, const QString &fallback) const;

private:
    void DataModuleCreate();
    void resimleriYukle();
    void stilleriKur();
    void gridMetinleriniYukle();

    std::unique_ptr<BalloonTip> m_balloon;
    QHash<QString, QString> m_gridMetinleri;
};

extern TDm *Dm;
// The grid styles and their copies without bold, by the same index.
extern QList<vkGridStili> *vkGridStilleri;
extern QList<vkGridStili> vkDuzStiller;
