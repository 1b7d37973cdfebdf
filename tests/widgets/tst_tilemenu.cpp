#include "TileLayout.h"
#include "TileMenu.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// A menu like a program's start page: three groups, tiles of every size, two bar items.
//   a: a1 (extra large), a2 (large)
//   b: b1 (large), b2 (large)
//   c: c1..c5 (regular)
class tst_TileMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TileMenu> menu;

    void drag(const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, from);
        const QPoint step = (to - from) / 8;
        for (int i = 1; i < 8; ++i)
            QTest::mouseMove(menu.get(), from + step * i);
        QTest::mouseMove(menu.get(), to);
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, to);
    }
    // A real double click: QTest's own sends the double-click event alone.
    void doubleClick(const QPoint &pos)
    {
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(menu.get(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, pos);
    }
    QStringList layout() const
    {
        QStringList out;
        for (const auto &g : menu->groupNames())
            out << g + ":" + menu->tilesOfGroup(g).join(',');
        return out;
    }

private slots:
    void init()
    {
        menu = std::make_unique<TileMenu>();
        menu->addGroup("a", "Group A");
        menu->addGroup("b", "Group B");
        menu->addGroup("c", "Group C");
        menu->addTile("a", "a1", "Tile A1", QIcon(), TileMenu::TileSize::ExtraLarge);
        menu->addTile("a", "a2", "Tile A2", QIcon(), TileMenu::TileSize::Large);
        menu->addTile("b", "b1", "Tile B1", QIcon(), TileMenu::TileSize::Large);
        menu->addTile("b", "b2", "Tile B2", QIcon(), TileMenu::TileSize::Large);
        for (int i = 1; i <= 5; ++i)
            menu->addTile("c", QString("c%1").arg(i), QString("Tile C%1").arg(i), QIcon(),
                          TileMenu::TileSize::Regular, i == 3);
        menu->addBarItem("edit", "Edit", TileMenu::BarEdge::BottomLeft);
        menu->addBarItem("exit", "Exit", TileMenu::BarEdge::TopRight);
        menu->resize(1108, 620);
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    }
    void cleanup() { menu.reset(); }

    void contentOrder()
    {
        QCOMPARE(menu->groupNames(), QStringList({"a", "b", "c"}));
        QCOMPARE(menu->tileNames(),
                 QStringList({"a1", "a2", "b1", "b2", "c1", "c2", "c3", "c4", "c5"}));
        QCOMPARE(menu->tilesOfGroup("c"), QStringList({"c1", "c2", "c3", "c4", "c5"}));
        QCOMPARE(menu->tileGroup("b2"), QString("b"));
        QCOMPARE(menu->tileIndexInGroup("b2"), 1);
        QCOMPARE(menu->tileText("c3"), QString("Tile C3"));
        QCOMPARE(menu->groupCaption("b"), QString("Group B"));
        QCOMPARE(menu->groupIndex("c"), 2);
        // Unknown names give empty answers; duplicates and tiles of unknown groups are refused.
        QCOMPARE(menu->groupIndex("x"), -1);
        QCOMPARE(menu->tileIndexInGroup("x"), -1);
        QVERIFY(menu->tilesOfGroup("x").isEmpty());
        menu->addGroup("a", "Again");
        menu->addTile("x", "x1", "X", QIcon(), TileMenu::TileSize::Regular);
        menu->addTile("b", "a1", "Dup", QIcon(), TileMenu::TileSize::Regular);
        QCOMPARE(menu->groupNames().size(), 3);
        QCOMPARE(menu->groupCaption("a"), QString("Group A"));
        QCOMPARE(menu->tileNames().size(), 9);
        QCOMPARE(menu->tileGroup("a1"), QString("a"));
    }

    void moveTile_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("expected");
        const QStringList unchanged{"a:a1,a2", "b:b1,b2", "c:c1,c2,c3,c4,c5"};
        QTest::newRow("forward in group")
            << "c1" << 2 << 2 << true << QStringList{"a:a1,a2", "b:b1,b2", "c:c2,c3,c1,c4,c5"};
        QTest::newRow("backward in group")
            << "c5" << 2 << 0 << true << QStringList{"a:a1,a2", "b:b1,b2", "c:c5,c1,c2,c3,c4"};
        QTest::newRow("other group")
            << "c2" << 0 << 1 << true << QStringList{"a:a1,c2,a2", "b:b1,b2", "c:c1,c3,c4,c5"};
        QTest::newRow("past the end appends")
            << "a1" << 1 << 99 << true << QStringList{"a:a2", "b:b1,b2,a1", "c:c1,c2,c3,c4,c5"};
        QTest::newRow("negative inserts first")
            << "b2" << 1 << -3 << true << QStringList{"a:a1,a2", "b:b2,b1", "c:c1,c2,c3,c4,c5"};
        QTest::newRow("same place") << "a2" << 0 << 1 << true << unchanged;
        QTest::newRow("unknown tile") << "zz" << 0 << 0 << false << unchanged;
        QTest::newRow("group index too big") << "a1" << 3 << 0 << false << unchanged;
        QTest::newRow("negative group index") << "a1" << -1 << 0 << false << unchanged;
    }
    void moveTile()
    {
        QFETCH(QString, tile);
        QFETCH(int, group);
        QFETCH(int, index);
        QFETCH(bool, ok);
        QFETCH(QStringList, expected);
        QCOMPARE(menu->moveTile(tile, group, index), ok);
        QCOMPARE(layout(), expected);
        if (ok) {
            QCOMPARE(menu->tileGroup(tile), menu->groupNames()[group]);
            // Item order is creation order whatever the layout.
            QCOMPARE(menu->tileNames().first(), QString("a1"));
        }
    }

    void setGroupIndex_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("to front") << "c" << 0 << true << QStringList{"c", "a", "b"};
        QTest::newRow("to middle") << "a" << 1 << true << QStringList{"b", "a", "c"};
        QTest::newRow("past the end clamps") << "a" << 10 << true << QStringList{"b", "c", "a"};
        QTest::newRow("negative clamps") << "b" << -4 << true << QStringList{"b", "a", "c"};
        QTest::newRow("unknown") << "x" << 0 << false << QStringList{"a", "b", "c"};
    }
    void setGroupIndex()
    {
        QFETCH(QString, group);
        QFETCH(int, index);
        QFETCH(bool, ok);
        QFETCH(QStringList, expected);
        QCOMPARE(menu->setGroupIndex(group, index), ok);
        QCOMPARE(menu->groupNames(), expected);
        // Groups are laid out left to right in group order.
        QVERIFY(menu->groupCaptionRect(expected[0]).right() <
                menu->groupCaptionRect(expected[1]).left());
        QVERIFY(menu->groupCaptionRect(expected[1]).right() <
                menu->groupCaptionRect(expected[2]).left());
    }

    void tileGeometry()
    {
        QCOMPARE(menu->tileRect("c1").size(), QSize(120, 120));
        QCOMPARE(menu->tileRect("b1").size(), QSize(250, 120));
        QCOMPARE(menu->tileRect("a1").size(), QSize(250, 250));
        // Regular tiles pair up in a row, then go down; the caption sits above the group.
        const QRect c1 = menu->tileRect("c1");
        QCOMPARE(menu->tileRect("c2").topLeft(), c1.topLeft() + QPoint(130, 0));
        QCOMPARE(menu->tileRect("c3").topLeft(), c1.topLeft() + QPoint(0, 130));
        QCOMPARE(menu->tileRect("a2").top(), menu->tileRect("a1").bottom() + 11);
        QVERIFY(menu->groupCaptionRect("c").bottom() < c1.top());
        QCOMPARE(menu->groupCaptionRect("c").left(), c1.left());
        QVERIFY(menu->tileRect("x").isNull());
        QVERIFY(menu->barItemRect("exit").top() < menu->groupCaptionRect("a").top());
        QVERIFY(menu->barItemRect("edit").top() > menu->tileRect("a2").bottom());
    }

    void pack_data()
    {
        using S = TileLayout::Span;
        QTest::addColumn<QList<TileLayout::Span>>("spans");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<int>("width");
        QTest::newRow("empty group keeps one column") << QList<S>{} << 3 << QList<QRect>{} << 250;
        QTest::newRow("regular pair, then down")
            << QList<S>{S::Cell, S::Cell, S::Cell} << 3
            << QList<QRect>{{0, 0, 120, 120}, {130, 0, 120, 120}, {0, 130, 120, 120}} << 250;
        QTest::newRow("wide after a lone regular leaves a hole")
            << QList<S>{S::Cell, S::Wide, S::Cell} << 3
            << QList<QRect>{{0, 0, 120, 120}, {0, 130, 250, 120}, {0, 260, 120, 120}} << 250;
        QTest::newRow("full column starts the next")
            << QList<S>{S::Cell, S::Cell, S::Cell} << 1
            << QList<QRect>{{0, 0, 120, 120}, {130, 0, 120, 120}, {260, 0, 120, 120}} << 510;
        QTest::newRow("square that does not fit moves on")
            << QList<S>{S::Wide, S::Square} << 2
            << QList<QRect>{{0, 0, 250, 120}, {260, 0, 250, 250}} << 510;
        QTest::newRow("square taller than the column stays")
            << QList<S>{S::Square, S::Cell} << 1
            << QList<QRect>{{0, 0, 250, 250}, {260, 0, 120, 120}} << 510;
    }
    void pack()
    {
        QFETCH(QList<TileLayout::Span>, spans);
        QFETCH(int, rows);
        QFETCH(QList<QRect>, rects);
        QFETCH(int, width);
        const TileLayout layout = TileLayout::pack(spans, rows, 120, 10);
        QCOMPARE(layout.rects, rects);
        QCOMPARE(layout.width, width);
    }

    void newColumnWhenHeightRunsOut()
    {
        // Room for two rows: the fifth regular tile starts a second column pair.
        menu->resize(1108, menu->tileRect("c1").top() + 2 * 120 + 10 + 60);
        const QRect c1 = menu->tileRect("c1");
        QCOMPARE(menu->tileRect("c4").topLeft(), c1.topLeft() + QPoint(130, 130));
        QCOMPARE(menu->tileRect("c5").topLeft(), c1.topLeft() + QPoint(260, 0));
        QCOMPARE(menu->groupCaptionRect("c").width(), 510);
        // The extra large tile fills both rows; the large one goes to the next column.
        QCOMPARE(menu->tileRect("a2").topLeft(), menu->tileRect("a1").topLeft() + QPoint(260, 0));
    }

    void scrollsWhenWider()
    {
        menu->resize(500, 620);
        const QRect before = menu->tileRect("c1");
        QVERIFY(before.left() > menu->width());
        QWheelEvent wheel(QPointF(100, 100), menu->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(menu.get(), &wheel);
        QVERIFY(menu->tileRect("c1").left() < before.left());
        // Keyboard focus brings the focused tile into view.
        menu->setFocus();
        QTest::keyClick(menu.get(), Qt::Key_End);
        QCOMPARE(menu->focusedTile(), QString("c5"));
        QVERIFY(menu->rect().contains(menu->tileRect("c5")));
    }

    void clicks_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("editing");
        QTest::newRow("left") << Qt::LeftButton << false;
        QTest::newRow("right") << Qt::RightButton << false;
        QTest::newRow("left while editing") << Qt::LeftButton << true;
        QTest::newRow("right while editing") << Qt::RightButton << true;
    }
    void clicks()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, editing);
        menu->setEditing(editing);
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        QSignalSpy checked(menu.get(), &TileMenu::tileChecked);
        QTest::mouseClick(menu.get(), button, {}, menu->tileRect("b2").center());
        QSignalSpy &fired = button == Qt::LeftButton ? clicked : checked;
        QSignalSpy &silent = button == Qt::LeftButton ? checked : clicked;
        QCOMPARE(fired.count(), 1);
        QCOMPARE(fired.first().first().toString(), QString("b2"));
        QCOMPARE(silent.count(), 0);
    }

    void clickOutsideOrMovedAwayDoesNothing()
    {
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, QPoint(5, 300));
        // Pressed on one tile, released on another: no click.
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, menu->tileRect("c1").center());
        QTest::mouseMove(menu.get(), menu->tileRect("c2").center());
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, menu->tileRect("c2").center());
        QCOMPARE(clicked.count(), 0);
    }

    void doubleClickIsOneClick()
    {
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        doubleClick(menu->tileRect("c1").center());
        QCOMPARE(clicked.count(), 1);
    }

    void barItems()
    {
        QSignalSpy bar(menu.get(), &TileMenu::barItemClicked);
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, menu->barItemRect("edit").center());
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, menu->barItemRect("exit").center());
        QCOMPARE(bar.count(), 2);
        QCOMPARE(bar[0].first().toString(), QString("edit"));
        QCOMPARE(bar[1].first().toString(), QString("exit"));
        QCOMPARE(clicked.count(), 0);
        // Bar items stay at the edges when the content scrolls.
        menu->resize(400, 620);
        QCOMPARE(menu->barItemRect("exit").right() < 400, true);
    }

    void dragMovesTile_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("after"); // right half of the target tile
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("before a tile of the group")
            << "c4"
            << "c1" << false << QStringList{"a:a1,a2", "b:b1,b2", "c:c4,c1,c2,c3,c5"};
        QTest::newRow("after a tile of the group")
            << "c1"
            << "c3" << true << QStringList{"a:a1,a2", "b:b1,b2", "c:c2,c3,c1,c4,c5"};
        QTest::newRow("into another group")
            << "c2"
            << "a2" << false << QStringList{"a:a1,c2,a2", "b:b1,b2", "c:c1,c3,c4,c5"};
        QTest::newRow("after the last of another group")
            << "a1"
            << "b2" << true << QStringList{"a:a2", "b:b1,b2,a1", "c:c1,c2,c3,c4,c5"};
    }
    void dragMovesTile()
    {
        QFETCH(QString, tile);
        QFETCH(QString, target);
        QFETCH(bool, after);
        QFETCH(QStringList, expected);
        menu->setEditing(true);
        QSignalSpy ended(menu.get(), &TileMenu::tileDragEnded);
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        const QRect t = menu->tileRect(target);
        const QPoint to(after ? t.right() - 10 : t.left() + 10, t.center().y());
        drag(menu->tileRect(tile).center(), to);
        QCOMPARE(layout(), expected);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toString(), tile);
        QCOMPARE(clicked.count(), 0);
    }

    void dragIntoEmptyGroup()
    {
        menu->addGroup("d", "Empty");
        menu->setEditing(true);
        const QRect caption = menu->groupCaptionRect("d");
        drag(menu->tileRect("c5").center(), caption.center() + QPoint(0, 100));
        QCOMPARE(menu->tilesOfGroup("d"), QStringList{"c5"});
        QCOMPARE(menu->tileGroup("c5"), QString("d"));
    }

    void escapeCancelsDrag()
    {
        menu->setEditing(true);
        QSignalSpy ended(menu.get(), &TileMenu::tileDragEnded);
        const QPoint from = menu->tileRect("c1").center();
        const QPoint to = menu->tileRect("c5").center();
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(menu.get(), from + QPoint(20, 20));
        QTest::mouseMove(menu.get(), to);
        QTest::keyClick(menu.get(), Qt::Key_Escape);
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, to);
        QCOMPARE(menu->tilesOfGroup("c"), QStringList({"c1", "c2", "c3", "c4", "c5"}));
        QCOMPARE(ended.count(), 1); // a cancelled drag ends too
    }

    void dragWhenNotEditingMovesNothing()
    {
        QSignalSpy ended(menu.get(), &TileMenu::tileDragEnded);
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        const QStringList before = layout();
        drag(menu->tileRect("c1").center(), menu->tileRect("a2").center());
        drag(menu->groupCaptionRect("a").center(), menu->groupCaptionRect("c").center());
        QCOMPARE(layout(), before);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(clicked.count(), 0);
    }

    void dragGroup()
    {
        menu->setEditing(true);
        QSignalSpy ended(menu.get(), &TileMenu::tileDragEnded);
        const QRect c = menu->groupCaptionRect("c");
        drag(menu->groupCaptionRect("a").center(), QPoint(c.right() + 20, c.center().y()));
        QCOMPARE(menu->groupNames(), QStringList({"b", "c", "a"}));
        QCOMPARE(ended.count(), 0);
        drag(menu->groupCaptionRect("a").center(), QPoint(5, c.center().y()));
        QCOMPARE(menu->groupNames(), QStringList({"a", "b", "c"}));
    }

    void renameCaption_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("enter keeps the new text") << true << int(Qt::Key_Return) << "Renamed";
        QTest::newRow("escape keeps the old text") << true << int(Qt::Key_Escape) << "Group B";
        QTest::newRow("not editing: no editor") << false << int(Qt::Key_Return) << "Group B";
    }
    void renameCaption()
    {
        QFETCH(bool, editing);
        QFETCH(int, key);
        QFETCH(QString, caption);
        menu->setEditing(editing);
        menu->setGroupCaptionHint("Hint");
        QSignalSpy edited(menu.get(), &TileMenu::groupCaptionEdited);
        doubleClick(menu->groupCaptionRect("b").center());
        QPointer<QLineEdit> editor = menu->findChild<QLineEdit *>();
        QCOMPARE(editor != nullptr && editor->isVisible(), editing);
        if (editor) {
            QCOMPARE(editor->text(), QString("Group B"));
            QCOMPARE(editor->geometry(), menu->groupCaptionRect("b"));
            QCOMPARE(editor->placeholderText(), QString("Hint"));
            editor->selectAll();
            QTest::keyClicks(editor, "Renamed");
            QTest::keyClick(editor, Qt::Key(key));
            QVERIFY(!editor || !editor->isVisible());
            QVERIFY(menu->hasFocus() || !menu->isActiveWindow());
        }
        QCOMPARE(menu->groupCaption("b"), caption);
        QCOMPARE(edited.count(), caption == "Renamed" ? 1 : 0);
        if (!edited.isEmpty())
            QCOMPARE(edited.first(), QVariantList({"b", "Renamed"}));
    }

    void leavingEditingCommitsCaption()
    {
        menu->setEditing(true);
        doubleClick(menu->groupCaptionRect("a").center());
        auto *editor = menu->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText("New");
        menu->setEditing(false);
        QCOMPARE(menu->groupCaption("a"), QString("New"));
    }

    void keyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focused");
        QTest::newRow("first arrow focuses the first tile") << QList<int>{Qt::Key_Right} << "a1";
        QTest::newRow("right to the next group") << QList<int>{Qt::Key_Home, Qt::Key_Right} << "b1";
        QTest::newRow("down in the group") << QList<int>{Qt::Key_Home, Qt::Key_Down} << "a2";
        QTest::newRow("right in a row of regular tiles")
            << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right} << "c2";
        QTest::newRow("left into the previous group")
            << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left} << "b1";
        QTest::newRow("up at the top stays") << QList<int>{Qt::Key_Home, Qt::Key_Up} << "a1";
        QTest::newRow("end") << QList<int>{Qt::Key_End} << "c5";
    }
    void keyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        menu->setFocus();
        QVERIFY(menu->focusedTile().isEmpty());
        for (int key : keys)
            QTest::keyClick(menu.get(), Qt::Key(key));
        QCOMPARE(menu->focusedTile(), focused);
    }

    void enterAndSpaceClickFocused()
    {
        QSignalSpy clicked(menu.get(), &TileMenu::tileClicked);
        menu->setFocus();
        QTest::keyClick(menu.get(), Qt::Key_Return); // nothing focused yet
        QCOMPARE(clicked.count(), 0);
        QTest::keyClick(menu.get(), Qt::Key_Home);
        QTest::keyClick(menu.get(), Qt::Key_Right);
        QTest::keyClick(menu.get(), Qt::Key_Return);
        QTest::keyClick(menu.get(), Qt::Key_Space);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked[0].first().toString(), QString("b1"));
        QCOMPARE(clicked[1].first().toString(), QString("b1"));
        // A click moves the focus to the clicked tile.
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, menu->tileRect("c4").center());
        QCOMPARE(menu->focusedTile(), QString("c4"));
    }

    void tabFocusesFirstTile()
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(menu.get(), &in);
        QCOMPARE(menu->focusedTile(), QString("a1"));
    }
};

QTEST_MAIN(tst_TileMenu)
#include "tst_tilemenu.moc"
