#pragma once

#include "schedule/VersionRecord.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>

class IUrlOpener;
class QComboBox;
class QLabel;
class QPushButton;

// "バージョン情報": the program's icon, a text with the version record's placeholders filled
// in, an optional second text in a fixed-pitch font and an optional list of web addresses with
// "Web表示". It sizes itself around what it shows.
class TVarDigForm : public QDialog {
    Q_OBJECT
  public:
    TVarDigForm(IUrlOpener& urls, TVersionRecord record, QIcon icon, QWidget* parent = nullptr);

    // Closes the dialog when it is showing, takes the texts and the web list, and shows it
    // modally.
    void ShowVersionDialog(const QString& firstText, const QString& secondText,
                           const QStringList& webList);

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void FormShow();
    void BitBtn2Click();

    IUrlOpener& urls_;
    TVersionRecord record_;
    QIcon icon_;
    QString firstText_, secondText_;
    QStringList webList_;

    QLabel* image1_;
    QLabel* label1_;
    QLabel* label2_;
    QComboBox* comboBox1_;
    QPushButton* bitBtn1_;
    QPushButton* bitBtn2_;
};
