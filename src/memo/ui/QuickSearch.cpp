/*
 * Wires the main window's quick search: a search box, a grey read-only overlay edit that sits over
 * it while it is empty and unfocused, a strip of chevrons, four target buttons and two popup
 * menus. Typing a word tints the box and shows the strip, and Enter opens the target chooser. A
 * button or chooser item goes through Command, which either opens a program window or has
 * BuildMenu run a builder over a saved file into menu_ and refill the result menu. Clicking a
 * result item reaches ItemClick, whose non-negative Tag indexes menu_.RecordIds and RecordFiles,
 * so item tags and menu_ must come from the same build.
 */
#include "memo/ui/QuickSearch.h"

#include "core/YorraClockIni.h"
#include "memo/ui/QuickSearchIcons.h"
#include "memo/ui/WebOpener.h"
#include "platform/MessageBox.h"
#include "shell/ui/ShineSpeedButton.h"
#include "storage/YorraClockPathAndFile.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <tuple>

namespace {

// Background of the search box while it holds a word.
const QColor Yellow(255, 255, 0);

// Passes the length explicitly, so the view need not be NUL-terminated.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Map and Web both fall through to the map command. Command only opens a window for the other
// three targets, so Web never needs a window of its own here.
TWindowCommand CommandOf(TQuickSearchTarget target) {
    switch (target) {
    case TQuickSearchTarget::Address:
        return TWindowCommand::Address;
    case TQuickSearchTarget::Memo:
        return TWindowCommand::Memo;
    case TQuickSearchTarget::Map:
    case TQuickSearchTarget::Web:
        break;
    }
    return TWindowCommand::Map;
}

// Relies on the enumerators being declared Address, Memo, Map, Web, which is the order of the
// buttons array (0..3).
std::size_t IndexOf(TQuickSearchTarget target) {
    return static_cast<std::size_t>(target);
}

} // namespace

TQuickSearch::TQuickSearch(TQuickSearchServices services, QWidget* owner,
                           QLineEdit* allFilterWordEdit, std::array<TShineSpeedButton*, 4> buttons,
                           std::function<void()> restoreApplication)
    : QObject(owner), s_(services), owner_(owner), edit_(allFilterWordEdit), buttons_(buttons),
      restoreApplication_(std::move(restoreApplication)) {
    // The overlay and the strip are parented to the edit's own panel, so the edit's geometry can
    // be copied as is.
    QWidget* panel = edit_->parentWidget();
    // The placeholder is an edit of its own lying over the search box.
    edit_->setPlaceholderText(QString());
    // The overlay shows the hint text. eventFilter hides it and passes focus to the real edit, and
    // shows it again when the edit loses focus while empty.
    demoEdit_ = new QLineEdit(panel);
    demoEdit_->setObjectName(QStringLiteral("AllFilterWordDemoEdit"));
    demoEdit_->setText(QStringLiteral("検索を行えます"));
    demoEdit_->setToolTip(QStringLiteral("しぼりこみ"));
    demoEdit_->setFont(edit_->font());
    demoEdit_->setReadOnly(true);
    QPalette grey = demoEdit_->palette();
    grey.setColor(QPalette::Text, QColor(128, 128, 128));
    demoEdit_->setPalette(grey);
    // Copied once here, so the overlay covers the box exactly at construction time.
    demoEdit_->setGeometry(edit_->geometry());
    demoEdit_->installEventFilter(this);
    edit_->installEventFilter(this);

    const QRect first = buttons_[0]->geometry();
    const QRect last = buttons_[3]->geometry();
    filterNextImage_ = new QLabel(panel);
    filterNextImage_->setObjectName(QStringLiteral("FilterNextImage"));
    // The strip spans from the first button's left edge to the last button's right edge and starts
    // 2 px below the edit. Its height is the gap minus 3, but at least 2. Example: edit bottom 30,
    // button top 40 gives max(2, 7) = 7, so rows 32..38, leaving row 39 free above the buttons.
    const QRect strip(first.left(), edit_->geometry().bottom() + 2, last.right() - first.left() + 1,
                      std::max(2, first.top() - edit_->geometry().bottom() - 3));
    filterNextImage_->setGeometry(strip);
    filterNextImage_->setPixmap(FilterNextPicture(strip.width(), strip.height()));
    filterNextImage_->hide();

    // The result menu, cleared and refilled by each successful BuildMenu.
    allFilterWordPopupMenu_ = new QMenu(owner_);
    allFilterWordPopupMenu_->setObjectName(QStringLiteral("AllFilterWordPopupMenu"));
    CreateFilterSelectPopupMenu();

    const TQuickSearchTarget targets[] = {TQuickSearchTarget::Address, TQuickSearchTarget::Memo,
                                          TQuickSearchTarget::Map, TQuickSearchTarget::Web};
    // A button whose service is missing is disabled. The lambda captures the target by value, so
    // each button keeps its own target.
    for (TQuickSearchTarget target : targets) {
        TShineSpeedButton* button = buttons_[IndexOf(target)];
        button->setEnabled(Available(target));
        connect(button, &TShineSpeedButton::OnClick, this, [this, target] { Command(target); });
    }
    connect(edit_, &QLineEdit::textChanged, this, &TQuickSearch::AllFilterWordEditChange);
    // Applies the colours and strip for whatever text the edit starts with.
    AllFilterWordEditChange();
}

TQuickSearch::~TQuickSearch() = default;

void TQuickSearch::CreateFilterSelectPopupMenu() {
    filterSelectPopupMenu_ = new QMenu(owner_);
    filterSelectPopupMenu_->setObjectName(QStringLiteral("FilterSelectPopupMenu"));
    // The chooser's first entry only shows the word. Re-checking it on trigger keeps it ticked,
    // because a checkable action toggles off when clicked.
    filterSelectWordViewMenuItem_ = filterSelectPopupMenu_->addAction(QString());
    filterSelectWordViewMenuItem_->setObjectName(QStringLiteral("FilterSelectWordViewMenuItem"));
    filterSelectWordViewMenuItem_->setCheckable(true);
    filterSelectWordViewMenuItem_->setChecked(true);
    connect(filterSelectWordViewMenuItem_, &QAction::triggered, filterSelectWordViewMenuItem_,
            [item = filterSelectWordViewMenuItem_] { item->setChecked(true); });
    filterSelectPopupMenu_->addSeparator();
    // Each entry routes to Command for its target and is disabled, like its button, when the
    // target's service is missing.
    const std::tuple<const char*, QString, TQuickSearchTarget> items[] = {
        {"AddresMenuItem2", QStringLiteral("おともだちの輪(&O)"), TQuickSearchTarget::Address},
        {"MapMenuItem2", QStringLiteral("めもちょう(&M)"), TQuickSearchTarget::Memo},
        {"MenuItem5", QStringLiteral("地図みえみえ(&A)"), TQuickSearchTarget::Map},
        {"httpMenuItem2", QStringLiteral("いんたーねっとサイト(&I)"), TQuickSearchTarget::Web},
    };
    for (const auto& [name, caption, target] : items) {
        QAction* action = filterSelectPopupMenu_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(Available(target));
        connect(action, &QAction::triggered, this, [this, command = target] { Command(command); });
    }
    QAction* cancel = filterSelectPopupMenu_->addAction(QStringLiteral("キャンセル(&C)"));
    cancel->setObjectName(QStringLiteral("CancelMenuItem2")); // closes the menu only
}

// The web target needs the URL opener; the other three need the window service.
bool TQuickSearch::Available(TQuickSearchTarget target) const {
    if (target == TQuickSearchTarget::Web)
        return s_.Urls != nullptr;
    return s_.Windows != nullptr;
}

std::string TQuickSearch::Word() const {
    // toStdString yields UTF-8, which is what the builders receive.
    return edit_->text().toStdString();
}

void TQuickSearch::AllFilterWordEditChange() {
    const bool word = !edit_->text().isEmpty();
    QPalette palette = edit_->palette();
    // An empty box goes back to the application palette's base colour rather than a fixed one.
    palette.setColor(QPalette::Base, word ? Yellow : QApplication::palette().color(QPalette::Base));
    edit_->setPalette(palette);
    // With no word the buttons are drawn transparent, and the strip that says they will search is
    // hidden.
    for (TShineSpeedButton* button : buttons_)
        button->SetTransparent(!word);
    filterNextImage_->setVisible(word);
    // The overlay is only hidden here. It reappears only on focus-out with empty text, not when
    // the text is cleared while focused.
    if (word)
        demoEdit_->hide();
}

bool TQuickSearch::eventFilter(QObject* watched, QEvent* e) {
    if (watched == edit_) {
        if (e->type() == QEvent::FocusIn)
            demoEdit_->hide();
        else if (e->type() == QEvent::FocusOut && edit_->text().isEmpty())
            demoEdit_->show();
        else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Enter with a word is consumed, so it opens the chooser instead of reaching the
            // edit's default handling. Enter in an empty box passes through.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !edit_->text().isEmpty()) {
                AllFilterWordEditEnter();
                return true;
            }
        }
    } else if (watched == demoEdit_ &&
               (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress)) {
        demoEdit_->hide();
        edit_->setFocus();
        return e->type() == QEvent::MouseButtonPress;
    }
    return QObject::eventFilter(watched, e);
}

void TQuickSearch::AllFilterWordEditEnter() {
    s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
    filterSelectWordViewMenuItem_->setText(QStringLiteral("「") + edit_->text() +
                                           QStringLiteral("」でしぼり込んでいます"));
    // Opens the chooser at the edit's bottom-left corner in screen coordinates.
    filterSelectPopupMenu_->popup(edit_->mapToGlobal(QPoint(0, edit_->height())));
}

void TQuickSearch::Command(TQuickSearchTarget target) {
    // Guards both the buttons and the chooser entries, even though both are already disabled for
    // missing services.
    if (!Available(target))
        return;
    TShineSpeedButton* button = buttons_[IndexOf(target)];
    // The program is restored from minimised only for window targets. The web target never
    // restores it.
    if (target != TQuickSearchTarget::Web) {
        if (restoreApplication_)
            restoreApplication_();
        // With an empty box, the friends, memo and map targets open their window. The web target
        // still builds its menu with the empty word.
        if (edit_->text().isEmpty()) {
            s_.Windows->Open(CommandOf(target));
            return;
        }
    }
    // The menu pops up only when the build succeeded. On failure the error has already been shown.
    if (BuildMenu(target))
        allFilterWordPopupMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

bool TQuickSearch::BuildMenu(TQuickSearchTarget target) {
    s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
    const std::string word = Word();
    try {
        // Only the friends target reads the address file. Memo, map and web all read the memo
        // file.
        const std::string file = target == TQuickSearchTarget::Address
                                     ? s_.Paths.GetAddressFileName()
                                     : s_.Paths.GetMemoFileName();
        switch (target) {
        case TQuickSearchTarget::Address:
            menu_ = BuildAddressSearchMenu(allFilterClientDataSet_, file, word);
            break;
        case TQuickSearchTarget::Memo:
            menu_ = BuildMemoSearchMenu(allFilterClientDataSet_, file, word);
            break;
        case TQuickSearchTarget::Map:
            menu_ = BuildMapSearchMenu(allFilterClientDataSet_, file, word);
            break;
        case TQuickSearchTarget::Web:
            menu_ = BuildWebMenu(allFilterClientDataSet_, file, word);
            break;
        }
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
    // clear() deletes the old actions, and their connections go with them.
    allFilterWordPopupMenu_->clear();
    AddItems(allFilterWordPopupMenu_, menu_.Items);
    return true;
}

// Recurses through nested items. The order of items is kept, and separators become menu
// separators.
void TQuickSearch::AddItems(QMenu* menu, const std::vector<TSearchMenuItem>& items) {
    for (const TSearchMenuItem& item : items) {
        if (item.Separator) {
            menu->addSeparator();
            continue;
        }
        // An item with children becomes a submenu, and its own Tag and Action are not used.
        if (!item.Items.empty()) {
            QMenu* sub = menu->addMenu(QuickSearchIcon(item.Icon), Q(item.Caption));
            AddItems(sub, item.Items);
            continue;
        }
        QAction* action = menu->addAction(QuickSearchIcon(item.Icon), Q(item.Caption));
        action->setData(item.Tag);
        // Items with no action are listed but do nothing when clicked.
        if (item.Action == TSearchAction::None)
            continue;
        // The item is captured by copy, so the click handler does not depend on the items vector
        // that was passed in.
        connect(action, &QAction::triggered, this, [this, item] { ItemClick(item); });
    }
}

void TQuickSearch::ItemClick(const TSearchMenuItem& item) {
    try {
        // A non-negative Tag is a row of the last build's record lists. Other items act on their
        // own Word and Group.
        if (item.Tag >= 0) {
            ItemClickRecord(item);
            return;
        }
        switch (item.Action) {
        case TSearchAction::OpenAddress:
            s_.Windows->OpenAddressWindow({0, item.Word});
            break;
        case TSearchAction::OpenMemo:
            s_.Windows->OpenMemoWindow({0, item.Word, item.Group});
            break;
        case TSearchAction::OpenMap:
            s_.Windows->OpenMapWindow({});
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TQuickSearch::ItemClickRecord(const TSearchMenuItem& item) {
    const std::size_t index = static_cast<std::size_t>(item.Tag);
    // A tag beyond the last build's records is ignored. RecordFiles is indexed the same way as
    // RecordIds.
    if (index >= menu_.RecordIds.size())
        return;
    const TSearchAction action = item.Action;
    const std::string& word = item.Word;
    const std::string id = menu_.RecordIds[index];
    const std::string file = menu_.RecordFiles[index];
    if (action == TSearchAction::OpenAddress) {
        // std::stoi throws on an id that is not a number. The throw is caught and shown by
        // ItemClick.
        s_.Windows->OpenAddressWindow({std::stoi(id), word});
        return;
    }
    if (action == TSearchAction::OpenMap) {
        s_.Windows->OpenMapWindow({file, std::stoi(id), item.Caption});
        return;
    }
    // All remaining actions need the memo record itself. A record missing from its file is skipped
    // silently.
    const TMenuMemo memo = ReadMenuMemo(allFilterClientDataSet_, file, id);
    if (!memo.Found)
        return;
    TWebOpener web(*s_.Urls, s_.Messages, s_.Ini);
    const QString url = QString::fromStdString(memo.HttpUrl);
    // The web searches use the box's current text, not the word the menu was built with.
    const QString searchWord = edit_->text();
    switch (action) {
    case TSearchAction::OpenMemo:
        s_.Windows->OpenMemoWindow({memo.Id, word, memo.MemoGroup});
        break;
    case TSearchAction::OpenMemoAddress:
        web.OpenUrl(owner_, url, memo.UrlIeOpen);
        break;
    case TSearchAction::SearchWithTemplate:
        web.SearchWithTemplate(owner_, url, searchWord, memo.UrlIeOpen);
        break;
    case TSearchAction::SearchWithinSite:
        web.SearchWithinSite(owner_, url, searchWord, memo.UrlIeOpen);
        break;
    default:
        break;
    }
}

// Plays the cancel sound, then shows the exception text in an error box owned by the main window.
void TQuickSearch::ShowError(const std::exception& e) {
    s_.Ini.PlaySoundFile(s_.Ini.CancelWavFileName());
    s_.Messages.Show(owner_, QString::fromStdString(e.what()), TMsgType::Error, TMsgButtons::Ok);
}
