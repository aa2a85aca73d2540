#pragma once

#include "app/ui/ProgramWindows.h"
#include "memo/SearchMenus.h"
#include "storage/ClientDataSet.h"

#include <QObject>
#include <array>
#include <functional>

class IMessageBox;
class IUrlOpener;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;
class TShineSpeedButton;
class TYorraClockIni;
class TYorraClockPathAndFile;

// The main window's quick search: the search box, the four buttons that open the friends list,
// the memo pad, the map or a menu of what matches the word, the target chooser opened by Enter
// and the result menu built afresh from the saved files.
enum class TQuickSearchTarget { Address, Memo, Map, Web };

struct TQuickSearchServices {
    TYorraClockIni& Ini;
    const TYorraClockPathAndFile& Paths;
    IMessageBox& Messages;
    IUrlOpener* Urls = nullptr;         // none: the web menu stays disabled
    IProgramWindows* Windows = nullptr; // none: the window commands stay disabled
};

class TQuickSearch : public QObject {
    Q_OBJECT
  public:
    // The buttons in the order of the targets: friends, memo, map, web. restoreApplication
    // brings the program back from minimised before a window command.
    TQuickSearch(TQuickSearchServices services, QWidget* owner, QLineEdit* allFilterWordEdit,
                 std::array<TShineSpeedButton*, 4> buttons,
                 std::function<void()> restoreApplication);
    ~TQuickSearch() override;

    // What a button or a menu item of the target does: with no word the friends, memo and map
    // targets open their window; otherwise (and always for the web) the result menu opens
    // below the target's button.
    void Command(TQuickSearchTarget target);
    bool Available(TQuickSearchTarget target) const;

    // Fills the result menu for the target with the current word (the builders' work, without
    // showing it); false when the file could not be read (said to the user).
    bool BuildMenu(TQuickSearchTarget target);

    QMenu* AllFilterWordPopupMenu() const { return allFilterWordPopupMenu_; }
    QMenu* FilterSelectPopupMenu() const { return filterSelectPopupMenu_; }
    QLineEdit* AllFilterWordDemoEdit() const { return demoEdit_; }
    const std::vector<std::string>& MenuRecordIds() const { return menu_.RecordIds; }
    const std::vector<std::string>& MenuRecordFiles() const { return menu_.RecordFiles; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void CreateFilterSelectPopupMenu();
    void AllFilterWordEditChange();
    void AllFilterWordEditEnter();
    void AddItems(QMenu* menu, const std::vector<TSearchMenuItem>& items);
    void ItemClick(const TSearchMenuItem& item);
    void ItemClickRecord(const TSearchMenuItem& item);
    std::string Word() const;
    void ShowError(const std::exception& e);

    TQuickSearchServices s_;
    QWidget* owner_;
    QLineEdit* edit_;
    std::array<TShineSpeedButton*, 4> buttons_;
    std::function<void()> restoreApplication_;
    QLineEdit* demoEdit_ = nullptr;
    QLabel* filterNextImage_ = nullptr;
    QMenu* allFilterWordPopupMenu_ = nullptr;
    QMenu* filterSelectPopupMenu_ = nullptr;
    QAction* filterSelectWordViewMenuItem_ = nullptr;
    TClientDataSet allFilterClientDataSet_; // the scratch table of the builds
    TSearchMenu menu_;                      // the last build
};
