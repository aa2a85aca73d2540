/*
 * Runs the built executable as child processes to check that a second start under the same file
 * name is refused while a copy under another name runs, and that SIGTERM closes the program in
 * order. initTestCase fills the shared temporary folder with two copies of the executable and the
 * default tables, and the first slot runs in that folder. The second slot builds a folder of its
 * own. Every child is launched through Start, so each one runs offscreen and keeps its locks under
 * the shared folder.
 */
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the real executable: one copy per executable file name, and SIGTERM closes it in order.
class ProgramInstanceTest : public QObject {
    Q_OBJECT
  private:
    // Serves as the program folder for initTestCase and the first slot, and as the runtime folder
    // for every Start call.
    QTemporaryDir dir_;

    void Start(QProcess& process, const QString& exe) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path()); // locks of this test only
        process.setProcessEnvironment(env);
        process.start(exe, {});
        QVERIFY(process.waitForStarted());
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Two copies of one executable that differ only in file name, so the test can show that
        // the one-copy rule follows the name.
        QVERIFY(QFile::copy(QStringLiteral(YORRA_EXECUTABLE), dir_.filePath("YorraPDA")));
        QVERIFY(QFile::copy(QStringLiteral(YORRA_EXECUTABLE), dir_.filePath("YorraPDA-copy")));
        QDir().mkpath(dir_.filePath("DefaultDB"));
        for (const char* table : {"YorraPDA13.xml", "YorraPDAMemo17.xml", "YorraPDAAddres4.xml"})
            QVERIFY(QFile::copy(QStringLiteral(YORRA_SOURCE_DATA "/DefaultDB/") + table,
                                dir_.filePath(QStringLiteral("DefaultDB/") + table)));
    }

    void SecondCopyRefusesAndARenamedCopyStarts() {
        QProcess first, second, renamed;
        Start(first, dir_.filePath("YorraPDA"));
        // The default table appearing in the folder root shows the first copy got through its
        // start. The extra half second lets it settle before the next launch.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir_.filePath("YorraPDA13.xml")), 10000);
        QTest::qWait(500);
        QCOMPARE(first.state(), QProcess::Running);

        Start(second, dir_.filePath("YorraPDA"));
        QByteArray said;
        // readAllStandardError hands back only bytes not yet read, so each poll appends to said,
        // and the message is found even when it arrives over several reads.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += second.readAllStandardError()).contains("よらぴぃーでーえーは既に起動中です"),
            10000);
        second.kill(); // it waits on its message box
        second.waitForFinished();

        Start(renamed, dir_.filePath("YorraPDA-copy"));
        // There is no sign to wait for here, so the copy is given a second and a half and must
        // still be running, without the refusal text.
        QTest::qWait(1500);
        QCOMPARE(renamed.state(), QProcess::Running);
        QVERIFY(!renamed.readAllStandardError().contains("既に起動中"));
        renamed.terminate();
        QVERIFY(renamed.waitForFinished(10000));

        // SIGTERM runs the orderly close: the layout is stored.
        first.terminate();
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        // No settings file was placed in the folder beforehand, so a WindowMode read back here was
        // written by a close.
        TIniFile settings(dir_.filePath("YorraPDA.ini").toStdString());
        QCOMPARE(settings.ReadString("SystemData", "WindowMode"), std::string("2"));
    }

    // A damaged schedule opens a box before the layout is read; SIGTERM closes the box and the
    // program, and the stored layout stays. The start removed what killed saves left behind.
    void StopDuringAStartUpBoxKeepsTheStoredLayout() {
        // A folder of its own keeps the first slot's tables and settings out of play. Start still
        // points the runtime folder at dir_.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(YORRA_EXECUTABLE), dir.filePath("YorraPDA")));
        auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("YorraPDA13.xml", "<?xml damaged");
        write("YorraPDA.ini", "[SystemData]\r\nWindowMode=3\r\n");
        // Named as a program file plus a six-character suffix, the shape killed saves leave.
        // notes.txt below has the same shape and must survive.
        write("YorraPDA.ini.a1B2c3", "[SystemData]\r\nWindow");
        write("YorraPDA13.xml.Zz9999", "");
        write("notes.txt.a1B2c3", "mine");
        QProcess program;
        Start(program, dir.filePath("YorraPDA"));
        QByteArray said;
        // The damaged table's name on standard error shows the start reached the box.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += program.readAllStandardError()).contains("YorraPDA13.xml"), 10000);
        QTest::qWait(300);
        QCOMPARE(program.state(), QProcess::Running); // waiting on its box
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        TIniFile settings(dir.filePath("YorraPDA.ini").toStdString());
        // This is still the 3 written above, so the close did not overwrite the stored layout.
        QCOMPARE(settings.ReadString("SystemData", "WindowMode"), std::string("3"));
        QVERIFY(!QFile::exists(dir.filePath("YorraPDA.ini.a1B2c3")));
        QVERIFY(!QFile::exists(dir.filePath("YorraPDA13.xml.Zz9999")));
        QVERIFY(QFile::exists(dir.filePath("notes.txt.a1B2c3")));
    }
};

QTEST_MAIN(ProgramInstanceTest)
#include "program_instance_test.moc"
