/*
 * Drives a TShineSpeedButton through mouse, keyboard, action and paint checks. The tests read
 * state through State(), Down() and the OnClick signal, and they read painting by grabbing the
 * widget into an image and sampling pixels at computed spots. Most tests use the fixed colour set
 * from Set(), so that face, frame and gradient pixels can be compared exactly. Buttons that need a
 * parent or a window get a plain QWidget form, which owns them. The last test builds a grid of
 * every state and frame type and saves it as an image only when an environment variable names a
 * file.
 */
#include "shell/ui/ShineSpeedButton.h"

#include <QAction>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Glyph background colour; the transparency test expects glyph pixels of this colour to show the
// parent through.
const QColor Olive(128, 128, 0);
const QColor GlyphRed(200, 30, 30);

// 8 x 8 olive glyph with a red square in the middle.
QImage SquareGlyph() {
    // RGB32 keeps the exact colours, so that sampled pixels compare equal without alpha or palette
    // effects.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Olive);
    QPainter(&image).fillRect(2, 2, 4, 4, GlyphRed);
    return image;
}

// 12 x 12 olive glyph: a red diamond with a dark blue core, to see the effects by eye.
QImage DiamondGlyph() {
    // The dark core holds Manhattan distances 0 to 2 from (6, 6), the red ring holds 3 to 5, and
    // every other pixel stays olive.
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Olive);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int d = qAbs(x - 6) + qAbs(y - 6);
            if (d <= 2)
                image.setPixelColor(x, y, QColor(20, 20, 120));
            else if (d <= 5)
                image.setPixelColor(x, y, GlyphRed);
        }
    return image;
}

// Highlight, shadow and dark shadow are fixed here so that the frame pixels in
// paintsFaceFrameAndGradient can be compared with exact colours.
TShineBtnColors Set(TShineRgb color) {
    TShineBtnColors c;
    c.Color = color;
    c.Highlight = {250, 250, 250};
    c.Shadow = {100, 100, 100};
    c.DarkShadow = {10, 10, 10};
    return c;
}

// A synthetic enter event at (5, 5) makes the button hot without moving the real cursor, so the
// result does not depend on where the pointer is on screen.
void SendEnter(QWidget* w) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &enter);
}

} // namespace

class ShineSpeedButtonTest : public QObject {
    Q_OBJECT
  private slots:
    void mouseClickRaisesOnClickAndLeavesTheButtonUp();
    void dragOutAndReleaseDoesNotClick();
    void groupButtonsOfOneParentRaiseEachOther();
    void paintsFaceFrameAndGradient();
    void transparentButtonLetsTheParentShowThrough();
    void disabledMaskTransGlyphAndCaption();
    void actionSuppliesCaptionGlyphAndDown();
    void oneBitGlyphTakesFontColour();
    void acceleratorKeyClicks();
    void activeFontFollowsTheFontSetLater();
    void aDisabledButtonSwallowsItsAccelerator();
    void screenshotOfAllStates();
};

void ShineSpeedButtonTest::mouseClickRaisesOnClickAndLeavesTheButtonUp() {
    QWidget form;
    // A newly created button is expected to default to 25 x 25, and the pixel positions in later
    // tests rely on that size.
    auto* b = new TShineSpeedButton(&form);
    QCOMPARE(b->size(), QSize(25, 25));
    form.show();
    QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
    b->SetDown(true); // no group: ignored
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!b->Down());
    // Either state is accepted after the click; the test only requires that the button is not left
    // pressed or down.
    QVERIFY(b->State() == TShineState::ssHot || b->State() == TShineState::ssUp);

    // With the hook on, Click() keeps the pressed look while OnClick runs, which the lambda
    // records at the moment of emission.
    b->SetClickDownHook(true);
    TShineState during = TShineState::ssUp;
    connect(b, &TShineSpeedButton::OnClick, b, [&] { during = b->State(); });
    b->Click();
    QCOMPARE(during, TShineState::ssPressedHot);
}

void ShineSpeedButtonTest::dragOutAndReleaseDoesNotClick() {
    QWidget form;
    form.resize(100, 100);
    auto* b = new TShineSpeedButton(&form);
    form.show();
    QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(b->State(), TShineState::ssPressedHot);
    // The move keeps the left button held and goes to (60, 60), outside the 25 x 25 button but
    // inside the 100 x 100 form, so the button must drop back to up.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), b->mapToGlobal(QPointF(60, 60)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &move);
    QCOMPARE(b->State(), TShineState::ssUp);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(clicks.count(), 0);
}

void ShineSpeedButtonTest::groupButtonsOfOneParentRaiseEachOther() {
    QWidget form;
    QWidget other;
    auto* a = new TShineSpeedButton(&form);
    auto* b = new TShineSpeedButton(&form);
    // Grouping is per parent: a down button with the same index under another widget must stay
    // down when a button in the form is clicked.
    auto* elsewhere = new TShineSpeedButton(&other); // same group index, other parent
    for (TShineSpeedButton* x : {a, b, elsewhere})
        x->SetGroupIndex(1);
    form.show();
    other.show();
    elsewhere->SetDown(true);
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(a->Down());
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(a->Down()); // no AllowAllUp
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b->Down());
    QVERIFY(!a->Down());
    QVERIFY(elsewhere->Down());
}

void ShineSpeedButtonTest::paintsFaceFrameAndGradient() {
    TShineSpeedButton b;
    b.resize(20, 10);
    b.SetColors(Set({50, 60, 70}));
    QImage shot = b.grab().toImage();
    // On a 20 x 10 button, (10, 5) is well inside the frame, so it shows the plain face colour.
    QCOMPARE(shot.pixelColor(10, 5), QColor(50, 60, 70));
    QCOMPARE(shot.pixelColor(0, 0), QColor(250, 250, 250));  // highlight top-left
    QCOMPARE(shot.pixelColor(19, 9), QColor(10, 10, 10));    // dark shadow outside
    QCOMPARE(shot.pixelColor(18, 8), QColor(100, 100, 100)); // shadow inside it

    TShineBtnColors grad = Set({0, 0, 0});
    grad.Gradation = true;
    grad.GradColor = {200, 100, 0};
    b.SetColors(grad);
    // Without the raised frame the gradient reaches the edges, so x 0 gives the start colour and x
    // 19 gives nearly the end colour.
    b.SetUpFrame(false);
    shot = b.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 5), QColor(0, 0, 0));
    QCOMPARE(shot.pixelColor(19, 5), QColor(190, 95, 0)); // 19 * 200 / 20
}

void ShineSpeedButtonTest::transparentButtonLetsTheParentShowThrough() {
    QWidget form;
    form.resize(40, 40);
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    form.setPalette(pal);
    auto* b = new TShineSpeedButton(&form);
    b->SetColors(Set({50, 60, 70}));
    b->SetTransparent(true);
    b->SetGlyph(SquareGlyph());
    // Grabbing the form over the button's geometry yields the button as composed over its parent's
    // painted background.
    QImage shot = form.grab(b->geometry()).toImage();
    // An 8 x 8 glyph in 25 x 25 starts at (25 - 8) / 2 = 8, so (12, 12) is glyph pixel (4, 4),
    // inside the red square that spans 2 to 5.
    QCOMPARE(shot.pixelColor(12, 12), GlyphRed);       // glyph centred in 25 x 25
    QCOMPARE(shot.pixelColor(5, 12), QColor(1, 2, 3)); // parent, not face
    // (9, 12) is glyph pixel (1, 4), which is olive background, so the parent colour must show
    // there rather than the glyph or the face.
    QCOMPARE(shot.pixelColor(9, 12), QColor(1, 2, 3)); // see-through glyph pixel
}

void ShineSpeedButtonTest::disabledMaskTransGlyphAndCaption() {
    TShineSpeedButton b;
    b.resize(80, 25);
    b.SetColors(Set({50, 60, 70}));
    b.SetGlyph(SquareGlyph());
    b.SetCaption("AB");
    b.SetMargin(2);
    b.SetDisabledImage(TDecorationImageType::diMaskTrans);
    b.SetDisabledHighlight(QColor(255, 255, 255));
    b.SetDisabledShadow(QColor(0, 0, 255));
    b.setEnabled(false);
    QCOMPARE(b.State(), TShineState::ssDisabled);
    const QImage shot = b.grab().toImage();
    // Glyph at x 2, centred vertically in the content: every second pixel shows the face.
    const int contentHeight = qMax(8, QFontMetrics(b.font()).height());
    const QPoint glyph(2, (25 - contentHeight) / 2 + (contentHeight - 8) / 2);
    const QColor a = shot.pixelColor(glyph + QPoint(2, 2));
    const QColor c = shot.pixelColor(glyph + QPoint(3, 2));
    // Neighbouring pixels in the red square must differ: exactly one keeps the glyph colour, as
    // the diMaskTrans disabled look shows the face through every second pixel.
    QVERIFY((a == GlyphRed) != (c == GlyphRed));
    QVERIFY(a == QColor(50, 60, 70) || c == QColor(50, 60, 70));
    bool shadow = false, highlight = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 14; x < 70; ++x) {
            shadow |= shot.pixelColor(x, y) == QColor(0, 0, 255);
            highlight |= shot.pixelColor(x, y) == QColor(255, 255, 255);
        }
    QVERIFY(shadow);
    QVERIFY(highlight);
}

void ShineSpeedButtonTest::actionSuppliesCaptionGlyphAndDown() {
    QWidget form;
    auto* b = new TShineSpeedButton(&form);
    QAction action("&Map");
    action.setCheckable(true);
    QPixmap icon(8, 8);
    icon.fill(Qt::transparent);
    QPainter(&icon).fillRect(0, 0, 8, 4, GlyphRed);
    action.setIcon(QIcon(icon));
    b->SetGroupIndex(2);
    b->SetAllowAllUp(true);
    // A group index is set first because SetDown is ignored on an ungrouped button, and AllowAllUp
    // lets unchecking the action raise it again.
    b->SetActionCheckedDown(true);
    b->SetAction(&action);
    QCOMPARE(b->Caption(), QString("&Map"));
    // The icon's lower half is transparent, and the glyph is expected to hold magenta there rather
    // than transparency.
    QCOMPARE(b->Glyph().pixelColor(0, 7), QColor(255, 0, 255)); // drawn on magenta
    QCOMPARE(b->Glyph().pixelColor(0, 0), GlyphRed);
    action.setChecked(true);
    QVERIFY(b->Down());
    action.setEnabled(false);
    // The action's enabled state is mirrored onto the button.
    QVERIFY(!b->isEnabled());

    QSignalSpy triggered(&action, &QAction::triggered);
    action.setEnabled(true);
    b->Click();
    // Clicking the button is expected to trigger the bound action once.
    QCOMPARE(triggered.count(), 1);
}

void ShineSpeedButtonTest::oneBitGlyphTakesFontColour() {
    // Clear bits draw the shape in the font colour; set bits (the bottom-left one among them)
    // take the control's colour and are see-through.
    QImage mono(4, 4, QImage::Format_Mono);
    // fill(1) sets every bit, and the loop then clears row 0, so only the top row is drawn in the
    // font colour.
    mono.fill(1);
    for (int x = 0; x < 4; ++x)
        mono.setPixel(x, 0, 0);
    TShineSpeedButton b;
    b.resize(24, 24);
    b.SetColors(Set({50, 60, 70}));
    b.SetFontColor(QColor(0, 200, 0));
    b.SetUpFrame(false);
    b.SetGlyph(mono);
    const QImage shot = b.grab().toImage();
    // A 4 x 4 glyph centred in 24 x 24 starts at (24 - 4) / 2 = 10, so row 0 covers (10..13, 10)
    // and row 1 starts at (10, 11).
    QCOMPARE(shot.pixelColor(10, 10), QColor(0, 200, 0)); // glyph at (10, 10)
    QCOMPARE(shot.pixelColor(13, 10), QColor(0, 200, 0));
    QCOMPARE(shot.pixelColor(10, 11), QColor(50, 60, 70));
}

void ShineSpeedButtonTest::acceleratorKeyClicks() {
    QWidget form;
    auto* b = new TShineSpeedButton(&form);
    b->SetCaption("&Go");
    form.show();
    form.activateWindow();
    // Keyboard mnemonics need an active window; where none can be had, the test is skipped rather
    // than failed.
    if (!QTest::qWaitForWindowActive(&form))
        QSKIP("the window system gives no active window here");
    QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
    QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(clicks.count(), 1);
    // With the accelerator character hidden, Alt+G must no longer click, so the count stays at 1.
    b->SetShowAccelChar(false);
    QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(clicks.count(), 1);
}

void ShineSpeedButtonTest::aDisabledButtonSwallowsItsAccelerator() {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* b = new TShineSpeedButton(&form);
    b->move(0, 40);
    b->SetCaption(QString::fromUtf8("変更する(&Y)"));
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        QSKIP("the window system gives no active window here");
    edit->setFocus();
    QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
    b->setEnabled(false);
    // Alt+Y aimed at the line edit must neither click the disabled button nor insert text into the
    // edit.
    QTest::keyClick(edit, Qt::Key_Y, Qt::AltModifier);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(clicks.count(), 0);
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(edit->text(), QStringLiteral("y")); // plain typing still reaches the edit
    b->setEnabled(true);
    // Once the button is enabled again, the same Alt+Y clicks it, and the edit still holds only
    // the earlier plain "y".
    QTest::keyClick(edit, Qt::Key_Y, Qt::AltModifier);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("y"));
}

// The box around every pixel that is not the face colour, inside the frame.
QRect InkBox(const QImage& image, const QColor& face) {
    // QRect's union operator grows the box from an empty rectangle. The 3-pixel margin skips the
    // frame, and the result stays empty if only face pixels remain.
    QRect box;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (image.pixelColor(x, y) != face)
                box |= QRect(x, y, 1, 1);
    return box;
}

void ShineSpeedButtonTest::activeFontFollowsTheFontSetLater() {
    QWidget form;
    auto* b = new TShineSpeedButton(&form);
    b->resize(120, 40);
    b->SetCaption(QStringLiteral("12:34"));
    QFont clock = b->font();
    clock.setBold(true);
    clock.setPixelSize(21); // the main window's clock sets its font after creating the button
    b->setFont(clock);
    // A font set with setFont after the caption is expected to become the active font.
    QCOMPARE(b->ActiveFont(), clock);
    form.show();
    // The face colour is built from the button's own colour set, so InkBox separates caption ink
    // from the face without assuming a default.
    const QColor face = QColor(b->Colors().Color.r, b->Colors().Color.g, b->Colors().Color.b);
    const QRect up = InkBox(b->grab().toImage(), face);
    SendEnter(b);
    QCOMPARE(b->State(), TShineState::ssHot);
    const QRect hot = InkBox(b->grab().toImage(), face);
    // Up and hot captions must cover nearly the same box, at most one pixel apart in each
    // direction, so the hot state draws with the same font.
    QVERIFY2(qAbs(hot.width() - up.width()) <= 1 && qAbs(hot.height() - up.height()) <= 1,
             qPrintable(QStringLiteral("up %1x%2, hot %3x%4")
                            .arg(up.width())
                            .arg(up.height())
                            .arg(hot.width())
                            .arg(hot.height())));

    // Set on its own, it stays.
    QFont small = clock;
    small.setPixelSize(9);
    // An active font set explicitly is expected to survive a later setFont, unlike the one that
    // followed setFont above.
    b->SetActiveFont(small);
    b->setFont(QFont());
    QCOMPARE(b->ActiveFont(), small);
}

// With YORRA_SCREENSHOT set to a file name, saves a form with a button in every state and
// frame type, for looking at.
void ShineSpeedButtonTest::screenshotOfAllStates() {
    QWidget form;
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, QColor(220, 230, 240));
    form.setPalette(pal);
    auto* grid = new QGridLayout(&form);
    // Six state columns and three frame-type rows; row 0 and column 0 of the grid hold the labels.
    const char* stateNames[] = {"up", "hot", "pressed", "down", "disabled", "transparent"};
    const TFrameType types[] = {TFrameType::ftFlatFrame, TFrameType::ftNormalFrame,
                                TFrameType::ftEnclosedFrame};
    const char* typeNames[] = {"flat", "normal", "enclosed"};
    QList<TShineSpeedButton*> hot, pressed;
    for (int col = 0; col < 6; ++col)
        grid->addWidget(new QLabel(stateNames[col]), 0, col + 1);
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(typeNames[row]), row + 1, 0);
        for (int col = 0; col < 6; ++col) {
            auto* b = new TShineSpeedButton(&form);
            b->setFixedSize(84, 30);
            b->SetFrameType(types[row]);
            b->SetGlyph(DiamondGlyph());
            b->SetCaption(QString::fromUtf8("地図(&M)"));
            // Only the normal-frame row gets a vertical gradient and a font shadow, so those
            // effects also appear in the picture.
            if (row == 1) {
                TShineBtnColors c = b->Colors();
                c.Gradation = true;
                c.GradVertical = true;
                c.GradColor = {120, 160, 230};
                b->SetColors(c);
                b->SetFontShadow(QColor(255, 255, 255));
            }
            // Only the "down" column gets a group index, since SetDown is ignored without one, and
            // 10 + row puts each row's down button in its own group.
            b->SetGroupIndex(col == 3 ? 10 + row : 0);
            grid->addWidget(b, row + 1, col + 1);
            if (col == 1)
                hot << b;
            if (col == 2)
                pressed << b;
            if (col == 3)
                b->SetDown(true);
            if (col == 4)
                b->setEnabled(false);
            if (col == 5)
                b->SetTransparent(true);
        }
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (TShineSpeedButton* b : hot)
        SendEnter(b);
    for (TShineSpeedButton* b : pressed) {
        // A press with no release leaves these buttons in the pressed-hot state for the grab.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &press);
    }
    QCOMPARE(hot.first()->State(), TShineState::ssHot);
    QCOMPARE(pressed.first()->State(), TShineState::ssPressedHot);
    const QByteArray file = qgetenv("YORRA_SCREENSHOT");
    if (!file.isEmpty())
        QVERIFY(form.grab().scaled(form.size() * 2).save(QString::fromLocal8Bit(file)));
}

QTEST_MAIN(ShineSpeedButtonTest)
#include "shine_speed_button_test.moc"
