#pragma once

#include "platform/ProgramServices.h"
#include "schedule/YoteiHyouRules.h"
#include "shell/ui/DataSource.h"
#include "storage/ClientDataSet.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TKuDBGrid;

// The schedule editor "よていひょう": the schedule table in a grid with the current row's
// controls beside it, the default intervals, and the four alarm sounds. It keeps its own copy of
// the table while the program runs and writes it back when it closes; a table that failed to
// load is shown nowhere and never written until a later load succeeds.
class TYorraClockYoteiHyouForm : public QWidget {
    Q_OBJECT
  public:
    explicit TYorraClockYoteiHyouForm(TProgramServices& services, QWidget* parent = nullptr);
    ~TYorraClockYoteiHyouForm() override;

    // When minimised, back to the state it had before.
    void RestoreFromMinimized();
    // Set before the program ends: closing then plays no sound and no animation.
    void SetSilentClose(bool value) { silentClose_ = value; }
    bool SilentClose() const { return silentClose_; }
    // The table loaded; otherwise the editor is read-only and never saves it.
    bool TableLoaded() const { return loaded_; }
    bool Unlocked() const { return unlockClicks_ >= YoteiHyouUnlockCount; }

    TClientDataSet& Table() { return table_; }
    TDataSource& Source() { return source_; }
    TKuDBGrid& Grid() { return *grid_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TSoundRow {
        QLineEdit* Edit;
        std::string (TYorraClockIni::*Default)() const;
        const std::string& (TYorraClockIni::*Current)() const;
        void (TYorraClockIni::*Store)(const std::string&);
    };

    void CreateControls();
    QWidget* CreateSchedulePage();
    QWidget* CreateSoundPage();
    void FormCreate();
    void FormShow();
    void FormClose();
    bool LoadTable();
    void SaveTable();
    void StoreSettings();
    void RebuildAreaLists();
    void AddArea(const QString& area);
    void ShowUnlockColumns();
    void ShowExampleLine();
    TYoteiHyouIntervalBoxes IntervalBoxes() const;
    void SetIntervalBoxes(const TYoteiHyouIntervalBoxes& boxes);
    void PostFromOutside();
    void PlaySound(const std::string& file);

    void AddBitBtnClick();
    void DeleteBitBtnClick();
    void DBOkBitBtnClick();
    void DBCancelBitBtnClick();
    void Label3Click();
    void YoteiHyouDataSourceUpdateData();
    void YoteiHyouDataSourceStateChange();
    void YoteiHyouDataSourceDataChange();
    void SoundEditButtonClick(TSoundRow& row);
    void SoundTestButtonClick(TSoundRow& row);
    void SoundResetButtonClick(TSoundRow& row);

    TProgramServices& s_;
    TClientDataSet table_;
    TDataSource source_;
    int unlockClicks_ = 0;
    bool silentClose_ = false;
    Qt::WindowStates lastWindowState_ = Qt::WindowNoState;
    bool loaded_ = false;
    bool edited_ = false;      // changes not yet written to the file
    bool justCreated_ = false; // the first show needs no second load
    std::string loadError_;
    TYoteiHyouIntervalBoxes shownBoxes_;
    QStringList areaPickList_;

    QTabWidget* pageControl_ = nullptr;
    TKuDBGrid* grid_ = nullptr;
    std::array<QComboBox*, 4> intervalBoxes_{};
    QLabel* exampleLabel_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* systemCheckLabel_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* dbOkButton_ = nullptr;
    QPushButton* dbCancelButton_ = nullptr;
    QGroupBox* groupBox_ = nullptr;
    TDBComboBox* hourBox_ = nullptr;
    TDBComboBox* minutesBox_ = nullptr;
    TDBComboBox* startHourBox_ = nullptr;
    TDBComboBox* startMinutesBox_ = nullptr;
    TDBComboBox* endHourBox_ = nullptr;
    TDBComboBox* endMinutesBox_ = nullptr;
    TDBComboBox* areaBox_ = nullptr;
    TDBComboBox* alarmBox_ = nullptr;
    TDBCheckBox* checkVisibleBox_ = nullptr;
    TDBEdit* placeEdit_ = nullptr;
    TDBMemo* memo_ = nullptr;
    std::array<TSoundRow, 4> soundRows_{};
};
