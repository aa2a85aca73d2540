#pragma once

#include "memo/WindowRequests.h"
#include "platform/ProgramServices.h"
#include "shell/ui/DataSource.h"
#include "storage/ClientDataSet.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldComboBox;
class TFieldLineEdit;
class TFieldTextEdit;
class TKuDBGrid;

// The friends list "おともだちの輪": the game characters the player knows, with the characters
// owned by the same player beside them (from the snapshot file "YorraPDASoulStream.xml", which
// the window rewrites after every ended edit). Created on first use, hidden when closed; the
// table is read once and saved at every close. A table that failed to load is shown read-only
// and never saved over.
class TYorraClockAddress2Form : public QWidget {
    Q_OBJECT
  public:
    explicit TYorraClockAddress2Form(TProgramServices& services, QWidget* parent = nullptr);
    ~TYorraClockAddress2Form() override;

    void SetRequest(const TAddressWindowRequest& request) { request_ = request; }
    const TAddressWindowRequest& Request() const { return request_; }
    bool SilentClose = false;
    void RestoreFromMinimized();

    bool SaveAddresTable();
    void RefreshAddresFilter();

    TClientDataSet& AddresClientDataSet() { return addresTable_; }
    TClientDataSet& SoulStreamClientDataSet() { return soulStream_; }
    TDataSource& AddresDataSource() { return addresSource_; }
    bool TableLoaded() const { return loaded_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void CreateControls();
    void SetUpGrids();
    bool LoadAddresTable(bool reportFailure);
    void FormShow();
    void SaveSoulStreamSnapshot();
    void LoadSoulStreamSnapshot();
    void RefreshOwnedCharacters();
    void AddresDataSourceStateChange();
    void AddresDataSourceUpdateData();
    void ApplyPickLists();
    void UpdateReadOnlyState();
    void PlaySound(const std::string& file);
    void ShowError(const QString& text);
    bool Listed() const;

    void AddresFilterEditChange();
    void SetAddresFilterBitBtnClick();
    void AddBitBtn1Click();
    void AddBitBtn2Click();
    void DeleteBitBtnClick();
    void DBOkBitBtnClick();
    void DBCancelBitBtnClick();

    TProgramServices& s_;
    TClientDataSet addresTable_;
    TClientDataSet soulStream_;
    TDataSource addresSource_;
    TDataSource soulStreamSource_;
    bool loaded_ = false;
    bool editingSeen_ = false;
    bool inserting_ = false;
    TAddressWindowRequest request_;
    Qt::WindowStates lastWindowState_ = Qt::WindowNoState;

    std::vector<std::string> mainNames_, guilds_, servers_;

    QLineEdit* addresFilterEdit_ = nullptr;
    QPushButton* setAddresFilterBitBtn_ = nullptr;
    QLabel* addresFilterLabel_ = nullptr;
    TKuDBGrid* addressKuDBGrid_ = nullptr;
    QPushButton* addBitBtn2_ = nullptr;
    QPushButton* addBitBtn1_ = nullptr;
    QPushButton* deleteBitBtn_ = nullptr;
    TFieldLineEdit* nameDBEdit_ = nullptr;
    TFieldComboBox* mainNameDBComboBox_ = nullptr;
    TFieldComboBox* guildDBComboBox_ = nullptr;
    TFieldComboBox* serverDBComboBox_ = nullptr;
    TFieldTextEdit* memoDBMemo_ = nullptr;
    QPushButton* dbOkBitBtn_ = nullptr;
    QPushButton* dbCancelBitBtn_ = nullptr;
    QGroupBox* temochiGroupBox_ = nullptr;
    TKuDBGrid* temochiKuDBGrid_ = nullptr;
    QLabel* readOnlyLabel_ = nullptr;
    QPushButton* closeBitBtn_ = nullptr;
};
