/*
 * Tests the map window against a program folder that the fixture builds on disk. The folder holds
 * sound files, a map list converted to CP932, a 200 x 160 picture for each of three areas, one
 * damaged picture, a desktop folder and a memo table. TMapProgram starts the test program, gathers
 * its services into the bundle the form needs, and creates the form lazily on the first Form()
 * call, so that anything written to the folder before that call is seen. The tests find child
 * widgets by object name, click them, and check the current area, the view's state, the sounds
 * played, the messages shown and the files written to the desktop.
 */
#include "maps/MDBmpFile.h"
#include "maps/MDJpeg.h"
#include "maps/ui/MDImageViewLayers.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "maps/ui/YorraClockMapForm.h"
#include "memo/MemoTables.h"
#include "shell/ui/ShineSpeedButton.h"
#include "storage/ClientDataSet.h"
#include "storage/Cp932.h"

#include "TestServices.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <optional>

namespace {

// The desktop of the tests: a folder below the program folder.
struct TDesktopFolders : IUserFolders {
    // Both DesktopFolder and DocumentsFolder return this path, so copies meant for either place
    // land in the same folder.
    std::string desktop;
    std::string DesktopFolder() const override { return desktop; }
    std::string DocumentsFolder() const override { return desktop; }
};

// Two continents with four areas. Broken has no X or Y and its picture is damaged. In Tir, TopArea
// names only Tir, BottomArea names Dun and Tir, and RightArea names Dun twice. These entries drive
// which edge buttons the tests expect.
const char* const MapList = "[Map1]\r\nAreaName=Tir\r\nContinentName=Uladh\r\nX=100\r\nY=80\r\n"
                            "TopArea=Tir,North Hill,100,10\r\n"
                            "BottomArea=Dun,,50,40,Tir,South,100,150\r\n"
                            "RightArea=Dun,EastA,10,10,Dun,\"East B\",x,20\r\n"
                            "GridStartX=0\r\nGridStartY=0\r\nGridWidth=40\r\nGridHeight=40\r\n"
                            "[Map2]\r\nAreaName=Dun\r\nContinentName=Uladh\r\nX=60\r\nY=50\r\n"
                            "TopArea=Tir,,100,150\r\n"
                            "[Map3]\r\nAreaName=Qilla\r\nContinentName=Iria\r\nX=30\r\nY=30\r\n"
                            "[Map4]\r\nAreaName=Broken\r\nContinentName=Iria\r\n";

// Fixture for one test program with its map data. The members are filled in dependency order: the
// desktop folder, then desktopPaths after Start(), then mapServices from both. The form is created
// last, on demand.
struct TMapProgram : TTestProgram {
    TDesktopFolders desktopFolders;
    std::optional<TYorraClockPathAndFile> desktopPaths;
    std::optional<TProgramServices> mapServices;
    std::optional<TYorraClockMapForm> form;

    // Writes the four sound files, the map list, the area pictures and the damaged picture before
    // Start(), so the program finds them when it starts.
    TMapProgram() {
        const char wav[] = "RIFF\x24\0\0\0WAVEfmt ";
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", std::string(wav, sizeof wav));
        dir.Write("Map/Map.ini", Utf8ToCp932(MapList));
        for (const char* area : {"Tir", "Dun", "Qilla"}) {
            TMDBitmap bitmap(200, 160, 24);
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 200; ++x)
                    bitmap.ScanLine(y)[x * 3 + 1] = static_cast<std::uint8_t>(x);
            SaveBmpFile(dir.Path() + "Map/" + area + ".bmp", bitmap);
        }
        dir.Write("Map/Broken.bmp", "BM not a picture");
        desktopFolders.desktop = dir.Path() + "Desktop";
        std::filesystem::create_directories(desktopFolders.desktop);
        Start();
        desktopPaths.emplace(dir.Path(), desktopFolders);
        // The form receives its services as one bundle, so mapServices must exist before Form() is
        // first called.
        mapServices.emplace(TProgramServices{*ini, *desktopPaths, editedCheck, formVisible, clock,
                                             messages, files, urls, desktopFolders, keys,
                                             foreground, clockSetter, recycleBin});
        WriteMemos();
    }
    std::string MemoFile() const { return paths->GetMemoFileName(); }
    // Rewrites the memo table with two always-shown labels. The tests address Inn in Tir as memo 1
    // and Camp in Qilla as memo 2. labelX replaces Inn's X, which defaults to 20, so a callback
    // can store a new position the way the memo pad would.
    void WriteMemos(std::optional<int> labelX = {}) {
        TClientDataSet t(MemoTableFields());
        t.CreateDataSet();
        auto add = [&](const char* area, const char* title, const char* group, int x, int y) {
            t.Append();
            t.FieldByName("MapAreaName").SetAsString(area);
            t.FieldByName("MapTitle").SetAsString(title);
            t.FieldByName("MemoGroup").SetAsString(group);
            t.FieldByName("MapAlwaysDisplays").SetAsBoolean(true);
            t.FieldByName("MapX").SetAsInteger(x);
            t.FieldByName("MapY").SetAsInteger(y);
            t.FieldByName("FontSize").SetAsInteger(9);
            t.Post();
        };
        add("Tir", "Inn", "NPC", labelX.value_or(20), 30);
        add("Qilla", "Camp", "Camp", 25, 35);
        t.SaveToFile(MemoFile());
    }
    // Creates the form on first use, after the constructor has filled in mapServices.
    TYorraClockMapForm& Form() {
        if (!form)
            form.emplace(*mapServices);
        return *form;
    }
    template <typename T> T* Child(const char* name) {
        return Form().findChild<T*>(QString::fromUtf8(name));
    }
    TMDImageViewScrollBox* View() { return Child<TMDImageViewScrollBox>("MDImageViewScrollBox1"); }
    // Lists each label as its caption followed by its font's red component, so that colour
    // differences show up as "Camp 0" and "Camp 255".
    QStringList Labels() {
        QStringList labels;
        auto& list = View()->LabelSettings();
        for (int i = 0; i < list.Count(); ++i)
            labels << QString::fromStdString(list.Items(i).Caption) + " " +
                          QString::number(list.Items(i).Font.Color.R);
        return labels;
    }
};

} // namespace

class MapFormTest : public QObject {
    Q_OBJECT
  private slots:
    // Opening with no request shows the first continent tab, Iria, and its first area, Broken.
    // Broken's damaged picture leaves a message label showing and no image loaded, but switching
    // tabs still loads other areas. In Tir the first guide entry is checked, and unchecking it
    // hides the Inn label. On close the visibility flag and the view's picture are both cleared.
    void OpensOnTheFirstAreaWithItsGuideEdgesAndLabels() {
        TMapProgram p;
        p.Form().OpenMapWindow({});
        QVERIFY(p.Form().isVisible());
        QVERIFY(p.formVisible.Map);
        QCOMPARE(p.Child<QTabBar>("MapContinentTabControl")->tabText(0), QStringLiteral("Iria"));
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Broken"));
        // The damaged picture: a message in the view, the rest keeps working.
        QVERIFY(p.Child<QLabel>("MapPictureMessageLabel")->isVisibleTo(&p.Form()));
        QVERIFY(!p.View()->HasImage());
        p.Child<QTabBar>("MapContinentTabControl")->setCurrentIndex(1);
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Dun"));
        QVERIFY(p.View()->HasImage());
        QVERIFY(!p.Child<QLabel>("MapPictureMessageLabel")->isVisibleTo(&p.Form()));
        p.Child<QTabBar>("MapAreaTabControl")->setCurrentIndex(1);
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Tir"));
        QCOMPARE(p.Labels(), QStringList{"Inn 0"});
        auto* guide = p.Child<QListWidget>("GroupGuideCheckListBox");
        QCOMPARE(guide->count(), 2);
        QCOMPARE(guide->item(0)->text(), QStringLiteral("[常に表示]"));
        QCOMPARE(guide->item(0)->checkState(), Qt::Checked);
        guide->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(p.Labels().isEmpty());
        // Edge strips: top only inner, bottom both, right only outer, left none.
        auto shown = [&](const char* name) {
            return p.Child<TShineSpeedButton>(name)->isVisibleTo(&p.Form());
        };
        QVERIFY(shown("TopAreaShineSpeedButton") && !shown("TopAreaMoveShineSpeedButton"));
        QVERIFY(shown("BottomAreaShineSpeedButton") && shown("BottomAreaMoveShineSpeedButton"));
        QVERIFY(shown("RightAreaMoveShineSpeedButton") && !shown("RightAreaShineSpeedButton"));
        QVERIFY(!shown("LeftAreaMoveShineSpeedButton") && !shown("LeftAreaShineSpeedButton"));
        QCOMPARE(p.Child<TShineSpeedButton>("RightAreaMoveShineSpeedButton")->Hint(),
                 QStringLiteral("EastA／East B"));
        // The button's caption is its hint with a CR LF after each character, so the text reads
        // down the vertical strip.
        QCOMPARE(p.Child<TShineSpeedButton>("RightAreaMoveShineSpeedButton")->Caption(),
                 QStringLiteral("E\r\na\r\ns\r\nt\r\nA\r\n／\r\nE\r\na\r\ns\r\nt\r\n \r\nB\r\n"));
        // The main window's instance offers no placing.
        QVERIFY(p.Child<QToolButton>("LabelEditToolButton")->isHidden());
        // Closing clears the map flag and unloads the picture.
        p.Form().close();
        QVERIFY(!p.formVisible.Map);
        QVERIFY(!p.View()->HasImage());
    }

    // An edge whose entries lead to one other area jumps there straight away and plays only the
    // click sound. Tir's right edge lists Dun twice, so it opens a popup with both names, and
    // choosing "East B" moves to Dun.
    void ASideWithOneEntryJumpsAtOnceTwoOpenAMenu() {
        TMapProgram p;
        p.Form().OpenMapWindow({p.MemoFile(), 1, "Inn"});
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Tir"));
        const auto clicks = p.sound.played.size();
        p.Child<TShineSpeedButton>("BottomAreaMoveShineSpeedButton")->Click();
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Dun"));
        // The bottom entry asks for x = 50 in Dun, but the view centre comes out at 100.
        QCOMPARE(p.View()->GetViewCenter().X, 100);  // 50 lies in the left half: clamped
        QCOMPARE(p.sound.played.size(), clicks + 1); // the click sound, no menu sound

        p.Child<TShineSpeedButton>("TopAreaMoveShineSpeedButton")->Click();
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Tir"));
        auto* menu = p.Child<QMenu>("AreaPopupMenu");
        p.Child<TShineSpeedButton>("RightAreaMoveShineSpeedButton")->Click();
        // QTRY_VERIFY keeps polling while events run, because the menu appears through the event
        // loop.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("East B"));
        menu->actions().at(1)->trigger();
        menu->close();
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Dun"));
    }

    // A request for memo 2 while the form is already open on Dun switches the continent tab back
    // to Iria and the area to Qilla. It also puts the request caption in the status bar, resets
    // the zoom to 100 and plays the open-window sound first, with no OK sound after it.
    void OpeningOnAMemoOfAnotherContinentSwitchesBothTabs() {
        TMapProgram p;
        p.Form().OpenMapWindow({});
        p.Child<QTabBar>("MapContinentTabControl")->setCurrentIndex(1);
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Dun"));
        // Already visible: closed quietly and shown again on the request.
        const auto played = p.sound.played.size();
        p.Form().OpenMapWindow({p.MemoFile(), 2, "Camp (Qilla/Camp)"});
        QCOMPARE(p.Child<QTabBar>("MapContinentTabControl")->currentIndex(), 0);
        QCOMPARE(p.Form().CurrentArea(), QStringLiteral("Qilla"));
        QCOMPARE(p.Child<QLabel>("StatusBar1Panel1")->text(), QStringLiteral("Camp (Qilla/Camp)"));
        QCOMPARE(p.View()->ImageZoom(), 100);
        // Qilla has two labels, both captioned Camp, which differ only in red component: 0 and
        // 255.
        QCOMPARE(p.Labels(), (QStringList{"Camp 0", "Camp 255"}));
        QCOMPARE(p.sound.played.at(played), p.ini->OpenWindowWavFileName());
        QVERIFY(std::find(p.sound.played.begin() + played, p.sound.played.end(),
                          p.ini->OkWavFileName()) == p.sound.played.end());
    }

    // With editing permitted, the label tool switches the view to click mode and stays checked. A
    // click reports the area and position through OnMapLabelPlace. The callback rewrites the memo
    // file, and the label is then redrawn at the saved X. Removing reports an empty area at 0,0,
    // returns to move mode and plays the cancel sound.
    void PlacingALabelReportsTheAreaAndRedrawsFromTheSavedFile() {
        TMapProgram p;
        TYorraClockMapForm& f = p.Form();
        f.EditPermitted = true;
        f.RequestCaption = QStringLiteral("めもちょうから場所指定");
        f.MemoTableFile = p.MemoFile();
        f.MemoId = 1;
        std::vector<std::string> placed;
        f.OnMapLabelPlace = [&](TYorraClockMapForm* sender, const std::string& area, int x, int y) {
            QCOMPARE(sender, &f);
            placed.push_back(area + " " + std::to_string(x) + "," + std::to_string(y));
            p.WriteMemos(x); // the memo pad stores MapX and saves
        };
        // Shown directly, not through OpenMapWindow, so the map visibility flag stays false.
        f.show();
        QVERIFY(!p.formVisible.Map);
        QVERIFY(!p.Child<QToolButton>("LabelEditToolButton")->isHidden());
        p.Child<QToolButton>("LabelEditToolButton")->click();
        QCOMPARE(p.View()->ImageMouseTool(), mtmMouseClick);
        QVERIFY(p.Child<QToolButton>("LabelEditToolButton")->isChecked());
        // Calls the view's click callback directly, just as the view would on a click at picture
        // point (77, 30).
        p.View()->OnImageClick(p.View(), mtmMouseClick, 77, 30);
        QCOMPARE(placed, std::vector<std::string>{"Tir 77,30"});
        QCOMPARE(p.View()->LabelSettings().Items(0).X, 77);
        QCOMPARE(p.View()->ImageMouseTool(), mtmMouseClick); // the mode stays

        // Removing: an empty area and 0, 0.
        p.Child<QToolButton>("LabelDelToolButton")->click();
        QCOMPARE(placed.back(), std::string(" 0,0"));
        QCOMPARE(p.View()->ImageMouseTool(), mtmMouseMove);
        QCOMPARE(p.sound.played.back(), p.ini->CancelWavFileName());
    }

    // The coordinate tool stays hidden until the empty right end of the second toolbar has been
    // clicked MapGetXYUnlockClicks times. One click fewer leaves it hidden. Once revealed, it
    // switches to click mode, and a click at (5, 6) shows "X: 5\r\nY: 6" as the first of two
    // messages.
    void CoordinateToolUnlocksAfterClicksOnTheEmptyToolBar() {
        TMapProgram p;
        p.Form().OpenMapWindow({});
        auto* bar = p.Child<QWidget>("ToolBar2");
        auto* getXY = p.Child<QToolButton>("GetXYToolButton");
        for (int i = 1; i < MapGetXYUnlockClicks; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 5, 5));
        QVERIFY(getXY->isHidden());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 5, 5));
        QVERIFY(!getXY->isHidden());
        getXY->click();
        QCOMPARE(p.View()->ImageMouseTool(), mtmMouseClick);
        QVERIFY(getXY->isChecked());
        p.View()->OnImageClick(p.View(), mtmMouseClick, 5, 6);
        QCOMPARE(p.messages.shown.size(), 2);
        QCOMPARE(p.messages.shown.at(0), QStringLiteral("X: 5\r\nY: 6"));
    }

    // Zoom-out goes from 30 to 20 and stops there, and a press at 20 plays no sound. Zoom-in from
    // 85 reaches 100 and checks the actual-size button. The fit button, once clicked, is checked
    // in its place.
    void ZoomStepsAndTheirButtons() {
        TMapProgram p;
        p.Form().OpenMapWindow({});
        p.Child<QTabBar>("MapContinentTabControl")->setCurrentIndex(1);
        p.View()->SetImageZoom(30);
        p.Child<QToolButton>("ZoomOutToolButton")->click();
        QCOMPARE(p.View()->ImageZoom(), 20);
        const auto played = p.sound.played.size();
        p.Child<QToolButton>("ZoomOutToolButton")->click();
        QCOMPARE(p.View()->ImageZoom(), 20);
        QCOMPARE(p.sound.played.size(), played);
        p.View()->SetImageZoom(85);
        p.Child<QToolButton>("ZoomInToolButton")->click();
        QCOMPARE(p.View()->ImageZoom(), 100);
        QVERIFY(p.Child<QToolButton>("JissunToolButton")->isChecked());
        p.Child<QToolButton>("ZentaiToolButton")->click();
        QVERIFY(p.Child<QToolButton>("ZentaiToolButton")->isChecked());
        QVERIFY(!p.Child<QToolButton>("JissunToolButton")->isChecked());
    }

    // Answering No to the first question writes nothing. The next three clicks write the base
    // name, then (2), then (3), and the last message names the newest file. The copy keeps the
    // full 200 x 160 size. Column 0 is red at 255 from the grid that starts at x = 0, while column
    // 150 keeps its green value of 150.
    void DesktopCopiesAreNumberedAndNeverOverwrite() {
        TMapProgram p;
        p.Form().OpenMapWindow({});
        p.Child<QTabBar>("MapContinentTabControl")->setCurrentIndex(1);
        p.Child<QTabBar>("MapAreaTabControl")->setCurrentIndex(1); // Tir
        const std::string desktop = p.desktopFolders.desktop + "/";
        auto* copy = p.Child<QToolButton>("FileDesktopCopyToolButton");
        p.messages.setNextAnswer(TMsgAnswer::No);
        copy->click();
        QVERIFY(!std::filesystem::exists(desktop + "地図 ～ Tir.bmp"));
        copy->click();
        copy->click();
        copy->click();
        QVERIFY(std::filesystem::exists(desktop + "地図 ～ Tir.bmp"));
        QVERIFY(std::filesystem::exists(desktop + "地図 ～ (2) Tir.bmp"));
        QVERIFY(std::filesystem::exists(desktop + "地図 ～ (3) Tir.bmp"));
        QCOMPARE(p.messages.shown.last(),
                 QStringLiteral("地図 ～ (3) Tir.bmp\r\nという名前で机の上に置いたよ"));
        // Full resolution, with the red grid burnt in at x = 0 and the picture elsewhere.
        TMDBitmap copied = LoadBmpFile(desktop + "地図 ～ Tir.bmp");
        QCOMPARE(copied.Width(), 200);
        QCOMPARE(copied.Height(), 160);
        QCOMPARE(int(copied.ScanLine(100)[0 * 3 + 2]), 255);
        QCOMPARE(int(copied.ScanLine(100)[150 * 3 + 1]), 150);
    }

    // The hidden cut-out tool: a dragged rectangle goes through the confirmation dialog and
    // lands on the desktop as a JPEG named after the area, numbered, never overwriting.
    void RectangleCutOutsAreSavedAsNumberedJpegs() {
        TMapProgram p;
        p.dir.Write("ImageFileSave.ini", "100KB\r\n");
        p.Form().OpenMapWindow({});
        p.Child<QTabBar>("MapContinentTabControl")->setCurrentIndex(1);
        p.Child<QTabBar>("MapAreaTabControl")->setCurrentIndex(1); // Tir
        p.Child<QToolButton>("JissunToolButton")->click();
        auto* rect = p.Child<QToolButton>("RectCopyToolButton");
        QVERIFY(rect->isHidden());
        const std::string desktop = p.desktopFolders.desktop + "/";
        for (const char* answer : {"CancelBtn", "OKBtn", "OKBtn"}) {
            rect->click();
            QCOMPARE(p.View()->ImageMouseTool(), mtmMouseRect);
            // The dialog is modal and opens during the mouse release, so the answer is queued to
            // run once its event loop is up. Each pass clicks Cancel, OK, OK in turn.
            QTimer::singleShot(0, [answer] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                dialog->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
            });
            QWidget* layer = p.View()->SourcePicture(); // the picture at 100 %
            QTest::mousePress(layer, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseMove(layer, QPoint(50, 40));
            QTest::mouseRelease(layer, Qt::LeftButton, {}, QPoint(50, 40));
        }
        // Cancel saved nothing, and the two OKs gave the base name and (2), so no (3) exists.
        QVERIFY(std::filesystem::exists(desktop + "地図ちょっきん ～ Tir.jpg"));
        QVERIFY(std::filesystem::exists(desktop + "地図ちょっきん ～ (2) Tir.jpg"));
        QVERIFY(!std::filesystem::exists(desktop + "地図ちょっきん ～ (3) Tir.jpg"));
        QCOMPARE(p.messages.shown.last(),
                 QStringLiteral("地図ちょっきん ～ (2) Tir.jpg\r\nという名前で机の上に置いたよ"));
        const TMDBitmap cut = LoadJpegFile(desktop + "地図ちょっきん ～ Tir.jpg");
        // The drag from (10, 10) to (50, 40) at 100 % cuts 40 x 30 pixels.
        QCOMPARE(cut.Width(), 40);
        QCOMPARE(cut.Height(), 30);
    }
};

QTEST_MAIN(MapFormTest)
#include "map_form_test.moc"
