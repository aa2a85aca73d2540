// The main window on a real X desktop with a window manager: where its popups open right after
// the start, the area chooser opened by a plain click while another program is active, the
// title strip's colours, and what the window manager may do to each layout.

#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YoteiHyouListBox.h"
#include "schedule/ScheduleTable.h"
#include "storage/Cp932.h"

#include "TestServices.h"
#include "XDesktop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

TXDesktop* desktop = nullptr;
QString selfPath;

// Where the X server has a window: its absolute rectangle (window manager frames included in
// the translation), or an empty one when it cannot say.
QRect RealGeometry(WId id) {
    std::string out;
    if (desktop->Run({"xdotool", "getwindowgeometry", std::to_string(id)}, &out) != 0)
        return {};
    const QRegularExpression re(R"(Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+))",
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(QString::fromStdString(out));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt()};
}

// A person's click: down, about 120 ms, up.
void Click(QPoint at) {
    desktop->Run({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()),
                  "mousedown", "1", "sleep", "0.12", "mouseup", "1"});
}

void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    desktop->Run(argv);
}

const QRect Screen(0, 0, 1600, 1000);
const QRect BottomBand(0, 925, 1600, 75);

// Where Qt puts a popup of that size asked for at a point: there when it fits, else pushed back
// inside the screen.
QPoint PopupPlace(QPoint asked, QSize size) {
    return {std::min(asked.x(), Screen.right() + 1 - size.width()),
            asked.y() + size.height() <= Screen.bottom() + 1 ? asked.y()
                                                             : Screen.bottom() + 1 - size.height()};
}

struct Program {
    TTestProgram test;
    std::optional<TRotationList> moonGate, price;
    std::optional<TYorraClockMainForm> form;

    explicit Program(const std::string& settings = {}) {
        test.dir.Write("PeriodicData/YorraPDAGate5.ini",
                       Utf8ToCp932("[MoonGate]\r\nGate1=ダンバートン\r\n"));
        test.dir.Write("PeriodicData/YorraPDAPrice.ini",
                       Utf8ToCp932("[Price]\r\nPosition1=バンホール\r\n"));
        test.dir.Write("YorraPDAWeek.ini", Utf8ToCp932("[Imbolic]\r\nName=日曜\r\n"));
        if (!settings.empty())
            test.dir.Write("YorraPDA.ini", settings);
        TClientDataSet table;
        table.CreateDataSet(ScheduleTableFields());
        for (const char* area : {"Tir", "Dunbarton"}) {
            table.Append();
            table.FieldByName("Hour").SetAsInteger(6);
            table.FieldByName("Minutes").SetAsInteger(0);
            table.FieldByName("Area").SetAsString(area);
            table.FieldByName("Place").SetAsString("広場");
            table.FieldByName("CheckVisible").SetAsBoolean(true);
            table.FieldByName("SystemCheck").SetAsBoolean(true);
            table.Post();
        }
        table.SaveToFile(test.dir.Path() + "YorraPDA13.xml");
        TProgramServices& s = test.Start();
        moonGate.emplace(s.Paths.GetMoonGateFileName(), MoonGateRotation);
        price.emplace(s.Paths.GetPriceFileName(), PriceRotation);
        test.clock.now = YorraBaseDate + 300 * RealMsPerYorraMinute; // game 05:00
        form.emplace(TMainFormServices{s.Ini,
                                       s.Paths,
                                       s.EditedCheck,
                                       s.FormVisible,
                                       s.Clock,
                                       s.Messages,
                                       *moonGate,
                                       *price,
                                       {},
                                       nullptr});
        form->show();
    }

    // Until the window is at its place and its opening animation has ended (before that, its
    // shape lets clicks through).
    void WaitUntilShown(QPoint place) {
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(form->winId()).topLeft(), place, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(form->mask().isEmpty(), 20000);
    }

    // The real place of a point of one of the window's controls.
    QPoint RealPoint(QWidget* control, QPoint at) const {
        return RealGeometry(form->winId()).topLeft() + control->mapTo(&*form, at);
    }
};

// Another program's window, in front: the user comes from the game.
struct OtherProgram {
    QProcess process;
    OtherProgram() {
        process.start(selfPath, {QStringLiteral("--other-window")});
        process.waitForStarted();
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished();
    }
    bool Activate() {
        return desktop->Run({"xdotool", "search", "--sync", "--name", "yorra-other-window",
                             "windowactivate", "--sync"},
                            nullptr, 30000) == 0;
    }
};

// What the X server shows at a point of the screen.
QColor PixelOnScreen(QPoint at) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

} // namespace

class MainFormX11Test : public QObject {
    Q_OBJECT
  private slots:
    void PopupsOpenAtTheirPlacesRightAfterTheStart() {
        for (int start = 0; start < 3; ++start) {
            Program p; // the first start: docked at the bottom
            p.WaitUntilShown(BottomBand.topLeft());

            auto* button = p.form->findChild<QWidget*>("MainMenuShineSpeedButton");
            auto* menu = p.form->findChild<QMenu*>("MainPopupMenu");
            const QPoint lowerLeft = p.RealPoint(button, QPoint(0, button->height()));
            Click(p.RealPoint(button, QPoint(10, 10)));
            QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(menu->winId()).topLeft(),
                                      PopupPlace(lowerLeft, menu->size()), 10000);
            if (start == 0 && std::getenv("YORRA_X11_SHOTS"))
                desktop->Screenshot(std::getenv("YORRA_X11_SHOTS") + std::string("/menu.png"));
            Xdotool({"key", "Escape"});
            QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 10000);

            // The area drop-down opens over the list.
            auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
            auto* combo = p.form->findChild<QComboBox*>("AreaComboBox");
            Click(p.RealPoint(list->viewport(), list->ItemRect(0).center()));
            QTRY_VERIFY_WITH_TIMEOUT(combo->view()->isVisible(), 20000);
            const QRect popup = RealGeometry(combo->view()->window()->winId());
            const QRect chooser(p.RealPoint(combo, {0, 0}), combo->size());
            QVERIFY2(std::abs(popup.left() - chooser.left()) <= 8 &&
                         popup.top() <= chooser.bottom() + 8 && popup.bottom() >= chooser.top() - 8,
                     qPrintable(QStringLiteral("drop-down at %1,%2, chooser at %3,%4")
                                    .arg(popup.x())
                                    .arg(popup.y())
                                    .arg(chooser.x())
                                    .arg(chooser.y())));
            Xdotool({"key", "Escape"});
            QTRY_VERIFY_WITH_TIMEOUT(combo->isHidden(), 10000);
        }
    }

    void AreaChooserStaysOpenForAPlainClickFromAnotherProgram() {
        Program p;
        p.WaitUntilShown(BottomBand.topLeft());
        OtherProgram other;
        QVERIFY(other.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(!p.form->isActiveWindow(), 20000);

        auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
        auto* combo = p.form->findChild<QComboBox*>("AreaComboBox");
        Click(p.RealPoint(list->viewport(), list->ItemRect(0).center()));
        QTRY_VERIFY_WITH_TIMEOUT(combo->view()->isVisible(), 20000);
        QTest::qWait(1000); // it must still be open a moment later, for the choice
        QVERIFY(combo->view()->isVisible());
        if (std::getenv("YORRA_X11_SHOTS"))
            desktop->Screenshot(std::getenv("YORRA_X11_SHOTS") + std::string("/area.png"));

        // A choice from the drop-down takes the other area.
        const QModelIndex second = combo->model()->index(1, 0);
        const QRect item = combo->view()->visualRect(second);
        const QRect popup = RealGeometry(combo->view()->window()->winId());
        Click(popup.topLeft() + combo->view()->mapTo(combo->view()->window(), item.center()));
        QTRY_COMPARE_WITH_TIMEOUT(p.test.ini->AreaName(), std::string("Dunbarton"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(combo->isHidden(), 10000);
    }

    void TitleStripIsPaintedInTheColourOfItsState() {
        Program p("[SystemData]\r\nWindowLeft=300\r\nWindowTop=300\r\nWindowMode=0\r\n");
        p.WaitUntilShown({300, 300});
        auto* strip = p.form->findChild<QWidget*>("KieruPanel");
        const QPoint inStrip = p.RealPoint(strip, {40, 9});
        Click(inStrip);
        // The strip on the screen shows the colour of the state the window is in.
        auto shownAsItsState = [&] {
            return PixelOnScreen(inStrip).rgb() == strip->palette().color(QPalette::Window).rgb();
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownAsItsState(), 20000);
        if (std::getenv("YORRA_X11_SHOTS"))
            desktop->Screenshot(std::getenv("YORRA_X11_SHOTS") + std::string("/active.png"));
        OtherProgram other;
        QVERIFY(other.Activate());
        QTRY_VERIFY_WITH_TIMEOUT(!p.form->isActiveWindow(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shownAsItsState(), 20000);
        if (std::getenv("YORRA_X11_SHOTS"))
            desktop->Screenshot(std::getenv("YORRA_X11_SHOTS") + std::string("/inactive.png"));
    }

    void WindowManagerLeavesTheLayoutsInShape() {
        Program p;
        const WId id = p.form->winId();
        p.WaitUntilShown(BottomBand.topLeft());

        // Alt+drag, a maximise request and a resize leave the docked band where it is.
        const std::string x = "800", y = "935";
        Xdotool({"mousemove", x,         y,           "keydown",   "alt", "mousedown",
                 "1",         "sleep",   "0.1",       "mousemove", "800", "700",
                 "sleep",     "0.1",     "mousemove", "810",       "500", "sleep",
                 "0.1",       "mouseup", "1",         "keyup",     "alt"});
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id), BottomBand, 20000);
        desktop->Run(
            {"wmctrl", "-i", "-r", std::to_string(id), "-b", "add,maximized_vert,maximized_horz"});
        QTest::qWait(1000); // what the window manager does, it does by then
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id), BottomBand, 20000);
        QVERIFY(!p.form->isMaximized());
        Xdotool({"windowsize", std::to_string(id), "1600", "400"});
        QTest::qWait(1000);
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id), BottomBand, 20000);
        QCOMPARE(p.form->geometry(), BottomBand);

        // The wide window keeps its size.
        p.form->ApplyLayout(3);
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id).size(), QSize(514, 75), 20000);
        Xdotool({"windowsize", std::to_string(id), "900", "300"});
        QTest::qWait(1000);
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id).size(), QSize(514, 75), 20000);

        // The tall one takes a new height, and its list follows.
        p.form->ApplyLayout(0);
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id).size(), QSize(257, 200), 20000);
        Xdotool({"windowsize", std::to_string(id), "500", "360"});
        QTRY_COMPARE_WITH_TIMEOUT(RealGeometry(id).size(), QSize(257, 360), 20000);
        auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
        QTRY_COMPARE_WITH_TIMEOUT(list->geometry(), QRect(0, 75, 257, 285), 20000);
    }
};

// With --other-window: a plain window of another program, for the test to put in front.
int main(int argc, char* argv[]) {
    if (argc > 1 && std::string(argv[1]) == "--other-window") {
        QApplication app(argc, argv);
        QWidget other;
        other.setWindowTitle(QStringLiteral("yorra-other-window"));
        other.setGeometry(100, 100, 300, 200);
        other.show();
        return app.exec();
    }
    TXDesktop x;
    if (!x.Ready()) {
        std::cout << "SKIPPED: " << x.SkipReason() << std::endl;
        return 77;
    }
    desktop = &x;
    std::cout << "X desktop on " << x.Display() << std::endl;
    setenv("DISPLAY", x.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    selfPath = QApplication::applicationFilePath();
    MainFormX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "mainform_x11_test.moc"
