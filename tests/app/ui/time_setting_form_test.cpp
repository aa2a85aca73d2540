/*
 * Tests the time-setting dialog against a fake program folder. It covers the captions and size,
 * the correction buttons with their clamping and settings writes, opening the dialog modally from
 * the main clock, and the network time sync against a local SNTP responder. Each slot builds a
 * TTestProgram, writes the sounds and settings with WriteFolder, and starts it. It then reads back
 * what the fakes recorded: sounds played, messages shown, clock set requests and the stored
 * correction.
 */
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraClockTimeSettingForm.h"
#include "app/ui/YorraProgram.h"
#include "shell/ui/ShineSpeedButton.h"

#include "SntpResponder.h"
#include "TestServices.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

// A program folder with the interface sounds and the given settings.
void WriteFolder(TTestProgram& p, const std::string& settings) {
    for (const char* name : {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
        p.dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
    // The settings file gets one SystemData section with CRLF line ends. Empty settings leave an
    // empty line under the header.
    p.dir.Write("YorraPDA.ini", "[SystemData]\r\n" + settings + "\r\n");
}

// Cuts played sound paths down to their file names. A path with no slash stays whole, since rfind
// gives npos and npos + 1 is 0.
std::vector<std::string> Sounds(const TTestProgram& p) {
    std::vector<std::string> names;
    for (const std::string& file : p.sound.played)
        names.push_back(file.substr(file.rfind('/') + 1));
    return names;
}

void Click(QWidget* form, const char* name) {
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class TimeSettingFormTest : public QObject {
    Q_OBJECT
  private slots:
    void ControlsAndTexts() {
        TTestProgram p;
        WriteFolder(p, "");
        TYorraClockTimeSettingForm form(p.Start());
        QCOMPARE(form.windowTitle(), QStringLiteral("じかんあわせ"));
        QCOMPARE(form.size(), QSize(361, 273));
        const std::pair<const char*, const char*> texts[] = {
            {"Button1", "じかんあわせ(&T)"}, {"Button2", "時を1ふやす(&H)"},
            {"Button3", "分を1ふやす(&M)"},  {"Button4", "りせっと(&R)"},
            {"Button5", "時を1へらす(&I)"},  {"Button6", "分を1へらす(&N)"},
            {"BitBtn2", "おわったよ(&C)"},
        };
        for (const auto& [name, text] : texts)
            QCOMPARE(form.findChild<QPushButton*>(name)->text(), QString::fromUtf8(text));
    }

    // c is the correction before the click; the file shows whether the click wrote.
    void CorrectionButtonsClampAndWrite_data() {
        // Each row holds the stored value, the button, the correction afterwards, and a piece the
        // file must contain. An hour step is 60 within −1439..1439: 1400 + 60 = 1460 clamps to
        // 1439, −1400 − 60 = −1460 clamps to −1439, and −1439 + 60 = −1379.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("line");
        QTest::newRow("1400 + hour") << "1400"
                                     << "Button2" << 1439 << "PlusYooraMin=1439";
        QTest::newRow("1400 + minute") << "1400"
                                       << "Button3" << 1401 << "PlusYooraMin=1401";
        QTest::newRow("1439 + minute") << "1439"
                                       << "Button3" << 1439 << "PlusYooraMin=1439";
        // The leading zero survives only if the click leaves the file alone. These rows show that
        // a step clamped back to the same value writes nothing.
        QTest::newRow("-1439 - minute kept") << "-01439"
                                             << "Button6" << -1439 << "PlusYooraMin=-01439";
        QTest::newRow("-1439 - hour kept") << "-01439"
                                           << "Button5" << -1439 << "PlusYooraMin=-01439";
        QTest::newRow("-1400 - hour") << "-1400"
                                      << "Button5" << -1439 << "PlusYooraMin=-1439";
        QTest::newRow("-1439 + hour") << "-1439"
                                      << "Button2" << -1379 << "PlusYooraMin=-1379";
        // The value stays 0 here too, yet reset rewrites 00 as 0. The trailing \r pins the line to
        // exactly that value.
        QTest::newRow("0 reset writes") << "00"
                                        << "Button4" << 0 << "PlusYooraMin=0\r";
        QTest::newRow("1400 reset") << "1400"
                                    << "Button4" << 0 << "PlusYooraMin=0\r";
    }
    void CorrectionButtonsClampAndWrite() {
        QFETCH(QString, stored);
        QFETCH(QString, button);
        QFETCH(int, expected);
        QFETCH(QString, line);
        TTestProgram p;
        WriteFolder(p, "PlusYooraMin=" + stored.toStdString());
        TYorraClockTimeSettingForm form(p.Start());
        form.show();
        // Clearing after show keeps only what the click itself plays, which must be the click
        // sound alone.
        p.sound.played.clear();
        Click(&form, button.toLatin1().constData());
        QCOMPARE(p.ini->PlusYooraMin(), expected);
        QVERIFY2(p.dir.Read("YorraPDA.ini").find(line.toStdString()) != std::string::npos,
                 p.dir.Read("YorraPDA.ini").c_str());
        QCOMPARE(Sounds(p), std::vector<std::string>({"YorraPDAClick.wav"}));
    }

    // Opened from the clock button, modally; the hour step shows on the clock at the next tick.
    void ClockButtonOpensItAndTheClockFollows() {
        TTestProgram p;
        WriteFolder(p, "");
        TYorraProgram program(p.Start());
        TYorraClockMainForm& main = program.MainForm();
        p.clock.now = YorraBaseDate + (5 * 60 + 7) * RealMsPerYorraMinute; // game 05:07
        main.show();
        // Calling the timer handler directly redraws the clock caption now instead of waiting for
        // a tick.
        main.ViewTimerTimer();
        auto* clock = main.findChild<TShineSpeedButton*>("TimeSettingShineSpeedButton");
        QCOMPARE(clock->Caption(), QStringLiteral("05:07"));
        QVERIFY(clock->isEnabled());
        p.sound.played.clear();

        bool wasModal = false;
        // The click below opens the dialog in its own modal loop, so this zero timer runs inside
        // it. Without a modal dialog it returns and wasModal stays false. Button2 adds an hour,
        // and BitBtn2 closes the dialog, which lets the click return.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!form)
                return;
            wasModal = form->objectName() == QStringLiteral("YorraClockTimeSettingForm");
            Click(form, "Button2");
            Click(form, "BitBtn2");
        });
        QTest::mouseClick(clock, Qt::LeftButton);
        QVERIFY(wasModal);
        // One hour step from a correction of 0 gives 60. The sounds are the window opening, the
        // step and the close.
        QCOMPARE(p.ini->PlusYooraMin(), 60);
        QCOMPARE(Sounds(p), std::vector<std::string>(
                                {"YorraPDAOpenWindow.wav", "YorraPDAClick.wav", "YorraPDAOk.wav"}));
        main.ViewTimerTimer();
        // 05:07 plus the 60-minute correction gives 06:07 at the next redraw.
        QCOMPARE(clock->Caption(), QStringLiteral("06:07"));
        main.hide();
    }

    void SyncSetsTheClockFromTheAnswer() {
        TTestProgram p;
        WriteFolder(p, "");
        TYorraClockTimeSettingForm form(p.Start());
        p.clock.now = EncodeDateTime(2026, 12, 11, 21, 0, 0);
        // A default answer from the local responder. SetSntpServers points the form at it, and
        // Button1Click runs the sync without a click.
        TSntpResponder server(TSntpServerAnswer{});
        form.SetSntpServers({"127.0.0.1"}, server.Port());
        form.Button1Click();
        QCOMPARE(p.messages.shown, QStringList({QStringLiteral("時間合わせ成功したよ。")}));
        QCOMPARE(p.messages.types.front(), TMsgType::Information);
        QCOMPARE(Sounds(p), std::vector<std::string>({"YorraPDAOpenWindow.wav", "YorraPDAOk.wav"}));
        // The fake clock stands still (T4 = T1): θ = (5.010 + 5.011) / 2, δ = −0.001.
        QCOMPARE(p.clockSetter.set.size(), std::size_t{1});
        // The client's transmit timestamp, read from byte offset 40 of the request as in the NTP
        // packet layout.
        const TUtcMicros t1 =
            NtpTimestampToUtc(TSntpResponder::ReadTimestamp(server.Request(), 40));
        // 5'009'500 µs is θ + δ from the note above: 5.0105 s − 0.001 s, added to T1.
        QCOMPARE(p.clockSetter.set.front(), t1 + 5'009'500);
        // The sync leaves the stored correction at 0.
        QCOMPARE(p.ini->PlusYooraMin(), 0);
    }

    // Where the system keeps its own network time it refuses; under a second off is right.
    void AutomaticSyncIsSuccessOnlyWhenTheClockIsRight_data() {
        // ahead is in microseconds, and the row names round it. 480'000 is 0.48 s and −910'000 is
        // −0.91 s, both under a second, while 1'200'000 is over it.
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<bool>("success");
        QTest::newRow("0.5 s") << qint64(480'000) << true;
        QTest::newRow("-0.9 s") << qint64(-910'000) << true;
        QTest::newRow("1.2 s") << qint64(1'200'000) << false;
    }
    void AutomaticSyncIsSuccessOnlyWhenTheClockIsRight() {
        QFETCH(qint64, ahead);
        QFETCH(bool, success);
        TTestProgram p;
        WriteFolder(p, "");
        TYorraClockTimeSettingForm form(p.Start());
        // AutomaticSync makes the fake setter report that the system keeps its own time. The
        // outcome then turns on how far ahead the answer puts the clock.
        p.clockSetter.result = TClockSetResult::AutomaticSync;
        TSntpServerAnswer answer;
        answer.ahead = ahead;
        TSntpResponder server(answer);
        form.SetSntpServers({"127.0.0.1"}, server.Port());
        form.Button1Click();
        QCOMPARE(p.messages.types.front(), success ? TMsgType::Information : TMsgType::Warning);
    }

    void RefusedOrUnreachableNamesTheServer() {
        TTestProgram p;
        WriteFolder(p, "");
        TYorraClockTimeSettingForm form(p.Start());
        const QString expected =
            QStringLiteral("「no-such-host.invalid」のさーばーに\n"
                           "時計合わせるのお願いしたんだけど、思いが届かないみたい。\n"
                           "何度がやってみると思いが通じるかもねっ★\n\n"
                           "ファイヤーウォールがあるときはUDP123番を空けるか、\n"
                           "このプログラムを通信許可してあげてね");
        // The .invalid domain is reserved and never resolves, so no answer comes.
        form.SetSntpServers({"no-such-host.invalid"}, SntpPort);
        form.Button1Click();
        QCOMPARE(p.messages.shown, QStringList({expected}));
        QCOMPARE(p.messages.types.front(), TMsgType::Warning);
        QCOMPARE(Sounds(p),
                 std::vector<std::string>({"YorraPDAOpenWindow.wav", "YorraPDACancel.wav"}));
        // No set request was made when no answer came.
        QVERIFY(p.clockSetter.set.empty());

        // A good answer the system refuses to take.
        p.clockSetter.result = TClockSetResult::Refused;
        TSntpResponder server(TSntpServerAnswer{});
        form.SetSntpServers({"127.0.0.1"}, server.Port());
        form.Button1Click();
        QCOMPARE(p.messages.types.back(), TMsgType::Warning);
        QVERIFY(p.messages.shown.back().startsWith(QStringLiteral("「127.0.0.1」のさーばーに\n")));
        // A set was still requested once. The refusal turned it into a warning naming the server.
        QCOMPARE(p.clockSetter.set.size(), std::size_t{1});
    }
};

QTEST_MAIN(TimeSettingFormTest)
#include "time_setting_form_test.moc"
