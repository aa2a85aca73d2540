#pragma once

#include "memo/MemoRules.h"
#include "memo/WindowRequests.h"
#include "platform/ProgramServices.h"
#include "shell/ui/DataSource.h"
#include "storage/ClientDataSet.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldCheckBox;
class TFieldComboBox;
class TFieldLineEdit;
class TFieldTextEdit;
class TKuDBGrid;

// The memo pad "めもちょう": the player's memos with a group, a web address and a place on the
// game map, listed in a grid filtered by group and word, edited beside it. Created on first use,
// hidden when closed; the table is read once and saved at every close. A table that failed to
// load is shown read-only and never saved over.
class TYorraClockMemoForm : public QWidget {
    Q_OBJECT
  public:
    explicit TYorraClockMemoForm(TProgramServices& services, QWidget* parent = nullptr);
    ~TYorraClockMemoForm() override;

    // The request applied by the next showing.
    void SetRequest(const TMemoWindowRequest& request);
    const TMemoWindowRequest& Request() const { return request_; }
    bool SilentClose = false;
    void RestoreFromMinimized();

    // The two notifications of a map window opened on the current memo: the label or the
    // point placed (an empty area removes it); each saves the table.
    void SetMapLabelPlace(QObject* sender, const QString& areaName, int x, int y);
    void SetMapPointPlace(QObject* sender, const QString& areaName, int x, int y);

    // Posts a pending edit and saves the table; false (after saying why) when it did not.
    bool SaveMemoTable();
    void RefreshMemoFilter();

    TClientDataSet& MemoClientDataSet() { return memoTable_; }
    TDataSource& MemoDataSource() { return memoSource_; }
    bool TableLoaded() const { return loaded_; }
    int UnlockClicks() const { return unlockClicks_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void CreateControls();
    QWidget* CreateFilterBar();
    QWidget* CreateEditor();
    void SetUpGrid();
    bool LoadMemoTable(bool reportFailure);
    void FormShow();
    void FillGroupLists();
    void ApplyGroupLists();
    void AddGroup(const std::string& group);
    void ShowUnlockedColumn();
    void UpdateMemoEditLock();
    void UpdateReadOnlyState();
    void MemoDataSourceStateChange();
    void MemoDataSourceUpdateData();
    void SetMapPlace(const QString& areaName, int x, int y, bool label);
    std::string SelectedFilterGroup() const;
    void PlaySound(const std::string& file);
    void ShowError(const QString& text);
    bool Listed() const;

    // Commands.
    void AddBitBtnClick();
    void DeleteBitBtnClick();
    void URLOpenBitBtnClick();
    void DBOkBitBtnClick();
    void DBCancelBitBtnClick();
    void UnlockLabelClick();

    TProgramServices& s_;
    TClientDataSet memoTable_;
    TDataSource memoSource_;
    bool loaded_ = false;
    TMemoWindowRequest request_;
    int unlockClicks_ = 0;
    Qt::WindowStates lastWindowState_ = Qt::WindowNoState;
    TDataSetState shownState_ = TDataSetState::Inactive;
    bool filling_ = false;

    // The group lists: filter list (also the editor's) and the grid's pick list.
    std::vector<std::string> filterGroups_;
    std::vector<std::string> pickGroups_;

    QLineEdit* memoFilterWordEdit_ = nullptr;
    QComboBox* memoFilterGroupComboBox_ = nullptr;
    QLabel* memoFilterLabel_ = nullptr;
    QLabel* memoGroupLabel_ = nullptr;
    QLabel* label1_ = nullptr;
    TKuDBGrid* memoKuDBGrid_ = nullptr;
    QPushButton* addBitBtn_ = nullptr;
    QPushButton* deleteBitBtn_ = nullptr;
    TFieldComboBox* memoGroupDBComboBox_ = nullptr;
    TFieldTextEdit* memoDBMemo_ = nullptr;
    TFieldLineEdit* urlDBEdit_ = nullptr;
    QPushButton* urlOpenBitBtn_ = nullptr;
    TFieldCheckBox* urlIEOpenCheckBox_ = nullptr;
    TFieldLineEdit* mapTitleDBEdit_ = nullptr;
    TFieldComboBox* fontSizeDBComboBox_ = nullptr;
    TFieldCheckBox* mapAlwaysDisplaysDBCheckBox_ = nullptr;
    TFieldLineEdit* mapAreaNameDBEdit_ = nullptr;
    QPushButton* mapEditBitBtn_ = nullptr;
    QLabel* systemCheckLabel_ = nullptr;
    QLabel* readOnlyLabel_ = nullptr;
    QPushButton* dbOkBitBtn_ = nullptr;
    QPushButton* dbCancelBitBtn_ = nullptr;
    QPushButton* okBitBtn_ = nullptr;
};
