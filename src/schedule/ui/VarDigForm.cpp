/*
 * Builds the version dialog's widgets once and lays them out by hand each time the dialog is
 * shown. ShowVersionDialog stores the texts and the web list and runs the dialog modally. The show
 * event that follows calls FormShow, which fills the texts from the version record, sizes the
 * window around its widest part and centres it on the primary screen. Web表示 opens the address
 * found in the chosen list line through the URL opener.
 */
#include "schedule/ui/VarDigForm.h"

#include "platform/UrlOpener.h"
#include "shell/ui/WindowShape.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

QString Fill(const QString& text, const TVersionRecord& record) {
    return QString::fromStdString(FillVersionPlaceholders(text.toStdString(), record));
}

} // namespace

TVarDigForm::TVarDigForm(IUrlOpener& urls, TVersionRecord record, QIcon icon, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      urls_(urls), record_(std::move(record)), icon_(std::move(icon)) {
    setObjectName(QStringLiteral("VarDigForm"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setModal(true);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(8, 8, 32, 32);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setStyleSheet(QStringLiteral("color: blue;"));
    // The tooltip follows the current line, so a line too long for the box can still be read in
    // full.
    connect(comboBox1_, &QComboBox::currentTextChanged, comboBox1_, &QComboBox::setToolTip);
    bitBtn1_ = new QPushButton(QStringLiteral("閉じる"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setDefault(true);
    bitBtn2_ = new QPushButton(QStringLiteral("Web表示"), this);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bitBtn2_, &QPushButton::clicked, this, &TVarDigForm::BitBtn2Click);
}

void TVarDigForm::ShowVersionDialog(const QString& firstText, const QString& secondText,
                                    const QStringList& webList) {
    if (isVisible())
        reject();
    firstText_ = firstText;
    secondText_ = secondText;
    webList_ = webList;
    exec();
}

void TVarDigForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only those Qt sends for show or exec rebuild the layout.
    if (!event->spontaneous())
        FormShow();
}

void TVarDigForm::FormShow() {
    image1_->setPixmap(icon_.pixmap(32, 32));
    label1_->setText(Fill(firstText_, record_));
    label2_->setText(Fill(secondText_, record_));
    const bool web = !webList_.isEmpty();

    // Widths: the widest of the icon with the first text, the second text and the buttons.
    const QSize l1 = label1_->sizeHint(),
                l2 = label2_->text().isEmpty() ? QSize(0, 0) : label2_->sizeHint();
    const int b1 = bitBtn1_->sizeHint().width(), b2 = bitBtn2_->sizeHint().width();
    // a is the icon (32) with 8 before it, 8 after it and 8 after the text; for example, an icon,
    // a 200-wide first text, a 300-wide second text and buttons 80 and 90 wide with a web list
    // give a = 256, b = 316, c = 194, so w = 316.
    const int a = 32 + l1.width() + 24;
    const int b = l2.width() + 16;
    const int c = web ? b1 + b2 + 24 : b1 + 16;
    const int w = std::max({a, b, c});
    // Each label is widened by what its row lacks of w, so both end 8 short of the right edge.
    label1_->setGeometry(48, 8, l1.width() + (w - a), l1.height());
    // Below the taller of the icon and the first text, plus a 16 gap.
    const int label2Top = std::max(8 + 32, 8 + l1.height()) + 16;
    label2_->setGeometry(8, label2Top, l2.width() + (w - b), l2.height());
    label2_->setVisible(l2.height() > 0);
    // bottom() is the last pixel row, hence the + 1; without a second text the list takes the
    // label's place.
    const int comboTop = l2.height() > 0 ? label2_->geometry().bottom() + 1 + 8 : label2Top;
    int buttonsTop = comboTop;
    comboBox1_->setVisible(web);
    if (web) {
        comboBox1_->clear();
        comboBox1_->addItems(webList_);
        comboBox1_->setCurrentIndex(0);
        comboBox1_->setToolTip(comboBox1_->currentText());
        comboBox1_->setGeometry(8, comboTop, std::max(label2_->width(), w - 16),
                                comboBox1_->sizeHint().height());
        buttonsTop = comboBox1_->geometry().bottom() + 1 + 8;
    }
    const int bh = bitBtn1_->sizeHint().height();
    if (web) {
        // Both buttons with an 8 gap between them, centred: in the example, (316 - 178) / 2 = 69.
        const int left = (w - (b1 + 8 + b2)) / 2;
        bitBtn1_->setGeometry(left, buttonsTop, b1, bh);
        bitBtn2_->setGeometry(left + b1 + 8, buttonsTop, b2, bh);
    } else {
        bitBtn1_->setGeometry((w - b1) / 2, buttonsTop, b1, bh);
    }
    bitBtn2_->setVisible(web);
    // The height ends 8 below the buttons, and the fixed size keeps the user from resizing.
    setFixedSize(w, buttonsTop + bh + 8);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ResetWindowShape(this);
}

void TVarDigForm::done(int result) {
    // Accept, reject and the close box all end here.
    ZoomOutWindow(this);
    QDialog::done(result);
}

void TVarDigForm::BitBtn2Click() {
    // A line that has no http or https address does nothing.
    const std::string address = WebAddressOfChoice(comboBox1_->currentText().toStdString());
    if (!address.empty())
        urls_.OpenAddress(QString::fromStdString(address));
}
