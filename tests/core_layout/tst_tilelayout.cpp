// The tile menu's saved layout: the two texts and how they are applied.

#include "TestHome.h"
#include "TileMenu.h"
#include "vkTileDuzen.h"

#include <QtTest>

namespace {

// Groups A (a1, a2) and B (b1, b2, b3), in a window captioned "Menü".
struct Fixture
{
    QWidget window;
    TileMenu *menu;
    Fixture() : menu(new TileMenu(&window))
    {
        window.setWindowTitle(QStringLiteral("Menü"));
        menu->setObjectName(QStringLiteral("dxtcAnaMenu"));
        menu->addGroup("A", "Grup A");
        menu->addGroup("B", "Grup B");
        for (const char *t : {"a1", "a2"})
            menu->addTile("A", t, t, QIcon(), TileMenu::TileSize::Regular);
        for (const char *t : {"b1", "b2", "b3"})
            menu->addTile("B", t, t, QIcon(), TileMenu::TileSize::Regular);
    }
    QString order() const
    {
        QStringList parts;
        for (const QString &g : menu->groupNames())
            parts << menu->groupCaption(g) + ":" + menu->tilesOfGroup(g).join(',');
        return parts.join(" | ");
    }
};

} // namespace

class TestTileLayout : public QObject
{
    Q_OBJECT
private slots:
    void savedTexts();
    void roundTrip();
    void apply_data();
    void apply();
};

void TestTileLayout::savedTexts()
{
    Fixture f;
    QCOMPARE(vkTileGruplariMetni(f.menu),
             QStringLiteral("A_Index=0\r\nA_Caption=Grup A\r\nB_Index=1\r\nB_Caption=Grup B\r\n"));
    QCOMPARE(vkTileOgeleriMetni(f.menu),
             QStringLiteral("a1_IndexInGroup=0\r\na1_GroupIndex=0\r\n"
                            "a2_IndexInGroup=1\r\na2_GroupIndex=0\r\n"
                            "b1_IndexInGroup=0\r\nb1_GroupIndex=1\r\n"
                            "b2_IndexInGroup=1\r\nb2_GroupIndex=1\r\n"
                            "b3_IndexInGroup=2\r\nb3_GroupIndex=1\r\n"));
}

void TestTileLayout::roundTrip()
{
    Fixture edited;
    edited.menu->setGroupIndex("B", 0);
    edited.menu->setGroupCaption("A", "Yeni Ad");
    edited.menu->moveTile("a2", 0, 1); // into B (now first), second place
    edited.menu->moveTile("b3", 0, 0);
    const QString groups = vkTileGruplariMetni(edited.menu);
    const QString items = vkTileOgeleriMetni(edited.menu);

    Fixture fresh;
    vkTileDuzenUygula(fresh.menu, groups, items);
    QCOMPARE(fresh.order(), edited.order());
}

void TestTileLayout::apply_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("order");
    const QString start = "Grup A:a1,a2 | Grup B:b1,b2,b3";
    QTest::newRow("nothing saved") << ""
                                   << "" << start;
    QTest::newRow("caption renames") << "B_Index=1\r\nB_Caption=Ödemeler\r\n"
                                     << ""
                                     << "Grup A:a1,a2 | Ödemeler:b1,b2,b3";
    QTest::newRow("group order") << "B_Index=0\r\nB_Caption=Grup B\r\n"
                                 << ""
                                 << "Grup B:b1,b2,b3 | Grup A:a1,a2";
    QTest::newRow("group index no integer keeps it") << "B_Index=x\r\nB_Caption=Yeni\r\n"
                                                     << ""
                                                     << "Grup A:a1,a2 | Yeni:b1,b2,b3";
    QTest::newRow("unknown group ignored")
        << "Z_Index=0\r\nZ_Caption=Zed\r\nA_Index=1\r\nA_Caption=Grup A\r\n"
        << ""
        << "Grup B:b1,b2,b3 | Grup A:a1,a2";
    QTest::newRow("item to another group, then its position")
        << ""
        << "a1_IndexInGroup=1\r\na1_GroupIndex=1\r\n"
        << "Grup A:a2 | Grup B:b1,a1,b2,b3";
    QTest::newRow("position within the group") << ""
                                               << "b3_IndexInGroup=0\r\nb3_GroupIndex=1\r\n"
                                               << "Grup A:a1,a2 | Grup B:b3,b1,b2";
    QTest::newRow("group no integer: position in current group")
        << ""
        << "b3_IndexInGroup=0\r\nb3_GroupIndex=?\r\n"
        << "Grup A:a1,a2 | Grup B:b3,b1,b2";
    QTest::newRow("position no integer: end of the new group")
        << ""
        << "a1_IndexInGroup=x\r\na1_GroupIndex=1\r\n"
        << "Grup A:a2 | Grup B:b1,b2,b3,a1";
    QTest::newRow("group that does not exist skips the pair")
        << ""
        << "a1_IndexInGroup=0\r\na1_GroupIndex=7\r\nb2_IndexInGroup=0\r\nb2_GroupIndex=1\r\n"
        << "Grup A:a1,a2 | Grup B:b2,b1,b3";
    QTest::newRow("unknown item ignored") << ""
                                          << "zz_IndexInGroup=0\r\nzz_GroupIndex=0\r\n"
                                          << start;
    QTest::newRow("unpaired line ignored") << ""
                                           << "a1_GroupIndex=1\r\na1_IndexInGroup=0\r\n"
                                           << start;
}

void TestTileLayout::apply()
{
    QFETCH(QString, groups);
    QFETCH(QString, items);
    QFETCH(QString, order);
    Fixture f;
    vkTileDuzenUygula(f.menu, groups, items);
    QCOMPARE(f.order(), order);
}

SENET_TEST_MAIN(TestTileLayout)
#include "tst_tilelayout.moc"
