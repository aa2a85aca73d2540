// SIGTERM while the memo pad, the friends list and the schedule editor hold unposted edits and
// a box is open: everything typed is in the files afterwards, as after the exit command.
#include "app/ui/ProgramStop.h"
#include "app/ui/YorraApplication.h"
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraProgram.h"
#include "memo/ui/YorraClockAddress2Form.h"
#include "memo/ui/YorraClockMemoForm.h"
#include "platform/MessageBox.h"
#include "platform/TerminationSignals.h"
#include "storage/Cp932.h"

#include "TestServices.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include <csignal>
#include <unistd.h>

namespace {

// Embedded NUL bytes are kept because callers copy sizeof Wav bytes, terminating NUL included,
// instead of stopping at the first NUL.
const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

// A program folder as shipped: the default tables are copied in at the first start.
struct TShippedFolder : TTestProgram {
    // Lays out the four interface sounds and the shipped tables and periodic files before starting
    // the program on the folder. The shipped files are read from the folder named by
    // YORRA_TEST_DATA, which must be set.
    TShippedFolder() {
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        const std::string shipped = std::string(std::getenv("YORRA_TEST_DATA")) + "/";
        for (const char* file : {"DefaultDB/YorraPDA13.xml", "DefaultDB/YorraPDAMemo17.xml",
                                 "DefaultDB/YorraPDAAddres4.xml", "PeriodicData/YorraPDAGate5.ini",
                                 "PeriodicData/YorraPDAPrice.ini", "YorraPDAWeek.ini"})
            dir.Write(file, Read(shipped + file));
        Start();
    }
    // Reads the whole file as raw bytes. A file that cannot be opened yields an empty string.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // A file of the folder as text.
    std::string Text(const char* name) const { return Cp932ToUtf8(Read(dir.Path() + name)); }
};

// Returns the first top-level widget whose object name matches, or nullptr, which the caller
// checks.
QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromUtf8(name))
            return w;
    return nullptr;
}

// A missing control ends the whole run through qFatal, so callers use the pointer without checking
// it.
template <typename T> T* Control(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// Japanese text arrives as the input method's commit.
void Type(QWidget* control, const QString& text) {
    // Focus is given first, as typing would have it. The commit string then reaches the control as
    // one finished piece of text, with no key events.
    control->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(control, &commit);
}

} // namespace

class ProgramStopTest : public QObject {
    Q_OBJECT
  private slots:
    void AStopPostsAndSavesWhatTheOpenWindowsHold() {
        TShippedFolder p;
        // The application reaches the test services through this pointer for the whole test. The
        // last line clears it again.
        static_cast<TYorraApplication*>(qApp)->SetServices(&*p.services);
        TYorraProgram program(*p.services);
        TYorraClockMainForm& main = program.MainForm();
        main.show();
        // The running view timer shows the main form has finished showing.
        QTRY_VERIFY(main.ViewTimer().isActive());

        program.Open(TWindowCommand::Memo);
        QWidget* memo = TopLevel("YorraClockMemoForm");
        QVERIFY(memo && memo->isVisible());
        // Adding a record and then typing leaves an edit that has not been posted, in each of the
        // three windows.
        QTest::mouseClick(Control<QPushButton>(memo, "AddBitBtn"), Qt::LeftButton);
        Type(Control<QPlainTextEdit>(memo, "MemoDBMemo"), QStringLiteral("とちゅうのメモ"));

        program.Open(TWindowCommand::Address);
        QWidget* friends = TopLevel("YorraClockAddress2Form");
        QVERIFY(friends && friends->isVisible());
        QTest::mouseClick(Control<QPushButton>(friends, "AddBitBtn1"), Qt::LeftButton);
        Type(Control<QLineEdit>(friends, "NameDBEdit"), QStringLiteral("ともだちA"));

        program.Open(TWindowCommand::Schedule);
        QWidget* schedule = TopLevel("YoteiHyouForm");
        QVERIFY(schedule && schedule->isVisible());
        QTest::mouseClick(Control<QPushButton>(schedule, "AddBitBtn"), Qt::LeftButton);
        Type(Control<QLineEdit>(schedule, "PlaceDBEdit"), QStringLiteral("とちゅうの場所"));

        // As in the program: SIGTERM asks for the stop, and a real box is open when it comes.
        TProgramStop stop(main);
        TTerminationSignals termination;
        QObject::connect(&termination, &TTerminationSignals::terminationRequested, &stop,
                         &TProgramStop::Request);
        bool boxWasOpen = false;
        // The outer timer fires once loop.exec runs. It arms the inner timer before Show blocks in
        // the box's own modal loop, so 100 ms later the inner timer runs inside that loop, records
        // that a modal box is active and sends SIGTERM to this process.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(100, [&] {
                boxWasOpen = QApplication::activeModalWidget() != nullptr;
                kill(getpid(), SIGTERM);
            });
            TQtMessageBox().Show(&main, QStringLiteral("はい"), TMsgType::Information,
                                 TMsgButtons::Ok);
        });
        QEventLoop loop;
        QTimer::singleShot(15000, &loop, &QEventLoop::quit); // a stop that fails ends the test
        QTimer poll;
        // Every 20 ms the loop checks for both a seen request and a hidden main form, which
        // together mark the end of an orderly stop.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (stop.Requested() && !main.isVisible())
                loop.quit();
        });
        poll.start(20);
        loop.exec();

        QVERIFY(boxWasOpen);
        // The stop also closed the box it found open.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!main.isVisible());
        QVERIFY(!memo->isVisible() && !friends->isVisible() && !schedule->isVisible());
        // The tables are CP932 on disk. Text converts them to UTF-8 so the typed strings can be
        // searched for.
        QVERIFY(p.Text("YorraPDAMemo17.xml").find("とちゅうのメモ") != std::string::npos);
        QVERIFY(p.Text("YorraPDAAddres4.xml").find("ともだちA") != std::string::npos);
        QVERIFY(p.Text("YorraPDA13.xml").find("とちゅうの場所") != std::string::npos);
        static_cast<TYorraApplication*>(qApp)->SetServices(nullptr);
    }
};

// TYorraApplication is built here instead of using QTEST_MAIN, because the test casts qApp to it.
int main(int argc, char* argv[]) {
    TYorraApplication app(argc, argv);
    ProgramStopTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "program_stop_test.moc"
